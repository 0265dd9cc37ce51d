/*
 * Moves groups of settings between an object base and plain values, so that dialogs can edit
 * copies and write them back in one go. Several groups are arrays whose elements are told apart by
 * index alone, so a reader, its writer and the dialog using them must keep the same order. The SQL
 * type conversions are the exception: they are handed out by reference.
 */
#include "dialogs/project/object_base_settings.h"

#include <new>

#include "codegen/generation_support.h"
#include "model/module.h"
#include "model/object_base.h"

FileNameSettings ReadFileNameSettings(ObjectBase& base) {
    FileNameSettings settings;
    // The mode decides which pair of names fills scheme and makefile: the Borland project's or the
    // makefile's.
    settings.projectMode = base.HasBorlandProjectFile();
    settings.scheme = settings.projectMode ? base.GetBorlandDefaultProject() : base.GetMakefileScheme();
    settings.makefile = settings.projectMode ? base.GetBorlandProjectFile() : base.GetMakefileName();
    // Without a global types module the name stays empty.
    if (Module* types = base.GetGlobalTypesModule()) settings.typesModule = types->GetName().AsString();
    settings.headerPath = base.GetHeaderPath().AsString();
    settings.sourcePath = base.GetSourcePath().AsString();
    settings.headerExtension = base.GetHeaderExtension();
    settings.sourceExtension = base.GetSourceExtension();
    settings.baseFileName = base.GetFileName().AsString();
    return settings;
}

void WriteFileNameSettings(ObjectBase& base, const FileNameSettings& settings) {
    // The base's current mode decides, not settings.projectMode, which a caller may have left
    // unset.
    if (base.HasBorlandProjectFile()) {
        base.SetBorlandDefaultProject(settings.scheme.GetStr());
        base.SetBorlandProjectFile(settings.makefile.GetStr());
    } else {
        base.SetMakefileScheme(settings.scheme.GetStr());
        base.SetMakefileName(settings.makefile.GetStr());
    }
    base.SetHeaderPath(settings.headerPath.GetStr());
    base.SetHeaderExtension(settings.headerExtension.GetStr());
    // Naming a module that does not exist creates it: typing "Shared types" with no such module
    // makes a header module of that name from the default module, with a file name derived from
    // the new module.
    Module* types = base.FindModule(settings.typesModule.GetStr());
    if (!types) {
        if (Module* pattern = base.GetDefaultModule()) {
            types = new (std::nothrow) Module(*pattern, StringI(settings.typesModule));
            if (types) {
                types->SetHeader(true);
                types->SetLibrary(false);
                types->SetFileName(types->MakeDefaultFileName().GetStr());
            }
        }
    }
    // If there is no default module to copy or the allocation fails, types is null and the base
    // keeps the global types module it had.
    if (types) base.SetGlobalTypesModule(types);
    base.SetSourcePath(settings.sourcePath.GetStr());
    base.SetSourceExtension(settings.sourceExtension.GetStr());
    // Comes last so that the new paths and extensions are already set when the options are
    // written.
    base.WritePathOptions();
}

MakefileSettings ReadMakefileSettings(ObjectBase& base) {
    // The order is the one MakefileOptionsDialog::GetEdit uses: index 0 is the compiler name,
    // index 7 the .DEF file.
    return {base.GetCompilerName().AsString(), base.GetCompilerOptions().AsString(), String(base.GetLinkerName()),
            String(base.GetLinkerOptions()),   String(base.GetExeFileName()),       String(base.GetMapFileName()),
            String(base.GetLibraries()),       String(base.GetDefFileName())};
}

void WriteMakefileSettings(ObjectBase& base, const MakefileSettings& settings) {
    base.SetCompilerName(settings[0].GetStr());
    base.SetCompilerOptions(settings[1].GetStr());
    base.SetLinkerName(settings[2].GetStr());
    base.SetLinkerOptions(settings[3].GetStr());
    base.SetExeFileName(settings[4].GetStr());
    base.SetMapFileName(settings[5].GetStr());
    base.SetLibraries(settings[6].GetStr());
    base.SetDefFileName(settings[7].GetStr());
}

CodeGeneratorSettings ReadCodeGeneratorSettings(ObjectBase& base) {
    // All four are plain flags, so the compiler would not notice a swap; the order must match the
    // writer below.
    return {base.GetIncludeForReferences(), base.GetSmartIncludes(), base.IsOemOutput(),
            base.GetReplaceCommentVariables()};
}

void WriteCodeGeneratorSettings(ObjectBase& base, const CodeGeneratorSettings& settings) {
    base.SetIncludeForReferences(settings[0]);
    base.SetSmartIncludes(settings[1]);
    base.SetOemOutput(settings[2]);
    base.SetReplaceCommentVariables(settings[3]);
}

DefaultComments ReadDefaultComments(ObjectBase& base) {
    // Module, class, class implementation, slot, slot implementation, datatype: indexes 0 to 5, as
    // the writer expects them.
    return {base.GetDefaultModuleComment().AsString(), base.GetDefaultClassComment().AsString(),
            base.GetDefaultClassImplComment().AsString(), base.GetDefaultSlotComment().AsString(),
            base.GetDefaultSlotImplComment().AsString(), base.GetDefaultDatatypeComment().AsString()};
}

void WriteDefaultComments(ObjectBase& base, const DefaultComments& comments) {
    base.SetDefaultModuleComment(comments[0].GetStr());
    base.SetDefaultClassComment(comments[1].GetStr());
    base.SetDefaultClassImplComment(comments[2].GetStr());
    base.SetDefaultSlotComment(comments[3].GetStr());
    base.SetDefaultSlotImplComment(comments[4].GetStr());
    base.SetDefaultDatatypeComment(comments[5].GetStr());
    // This is the one writer here that marks the base as modified itself.
    base.SetModified();
}

InformationSettings ReadInformation(ObjectBase& base) {
    return {String(base.GetName()), base.GetDescription().AsString(), base.GetComment().AsString()};
}

void WriteInformation(ObjectBase& base, const InformationSettings& settings) {
    base.SetDescription(settings.description.GetStr());
    base.SetComment(settings.comment.GetStr());
    base.SetName(settings.name.GetStr());
}

SqlSettings ReadSqlSettings(ObjectBase& base) { return {base.GetSqlScriptFile().AsString(), base.IsSqlAccessBasic()}; }

void WriteSqlSettings(ObjectBase& base, const SqlSettings& settings) {
    base.SetSqlScriptFile(settings.scriptFile.GetStr());
    base.SetSqlAccessBasic(settings.accessBasic);
}

// Gives the base's own table, not a copy: a change made through it takes effect at once, with no
// write step.
SqlTypeConversionTable& GetSqlConversions(ObjectBase& base) { return base.GetSqlTypeConversions(); }

String ResolveObjectBaseFile(ObjectBase& base, const String& name) { return codegen::ResolveBaseFile(base, name); }
