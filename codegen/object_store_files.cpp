/*
 * Generates the ObjectStore support files as CRLF text built in memory. Each public writer near
 * the end describes its output as a SchemeFile and hands it to WriteSchemeFile, which goes through
 * the scheme piece by piece and calls a block function wherever a marker stands. The block
 * functions append to the string they are given, so the markers and the built-in layouts share
 * them. Which types appear is decided in TypeNames and SchemaClasses alone.
 */
#include "codegen/object_store_files.h"

#include <cstring>
#include <vector>

#include "codegen/generated_file.h"
#include "codegen/generation_support.h"
#include "foundation/file_utils.h"
#include "foundation/indexed_list.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "services/busy_indicator.h"
#include "services/text_loader.h"

namespace {

// The names of the types that get a type spec: the global datatypes that are
// no library types, then the persistent classes that are not nested.
std::vector<std::string> TypeNames(ObjectBase& base) {
    // The declarations, definitions and initialisations each call this afresh, so a change to the
    // filter or the order reaches all three blocks together.
    std::vector<std::string> names;
    for (Datatype* datatype : base.GetDatatypeList().Items<Datatype>())
        if (!datatype->IsLibraryType()) names.emplace_back(datatype->GetName().GetStr());
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        if (cls->IsPersistent() && !cls->IsNested()) names.emplace_back(cls->GetName().GetStr());
    return names;
}

// Uses the same class filter as TypeNames but leaves out the datatypes: a global datatype gets a
// type spec yet no schema mark. Keep both filters in step.
std::vector<ModelClass*> SchemaClasses(ObjectBase& base) {
    std::vector<ModelClass*> classes;
    for (ModelClass* cls : base.GetClassList().Items<ModelClass>())
        if (cls->IsPersistent() && !cls->IsNested()) classes.push_back(cls);
    return classes;
}

struct Marker {
    const char* text;
    void (*block)(ObjectBase&, std::string&);   // none: the line goes
};

// Filled by position in the three public writers, so reordering the fields means reordering their
// initialisers. The helpId goes to the error boxes.
struct SchemeFile {
    String name;        // the file written
    String scheme;      // the scheme it is built from
    uint32_t helpId;
    std::vector<Marker> markers;
    void (*builtIn)(ObjectBase&, std::string&);
};

void BuiltInHeader(ObjectBase& base, std::string& output) {
    output += "#include <ostore\\ostore.hh>\r\n";
    WriteTypespecDeclarations(base, output);
}

// The initialisations are assignments, which C++ does not allow at file scope, hence the function
// around them. Without any types the function is still written, with an empty body.
void BuiltInSource(ObjectBase& base, std::string& output) {
    WriteTypespecDefinitions(base, output);
    output += "\r\nstatic void dummy()\r\n{\r\n";
    WriteTypespecInitialisations(base, output);
    output += "\r\n}\r\n";
}

void BuiltInSchema(ObjectBase& base, std::string& output) {
    output += "#include <ostore\\ostore.hh>\r\n#include <ostore\\manschem.hh>\r\n";
    WriteSchemaIncludes(base, output);
    output += "\r\nstatic void dummy()\r\n{\r\n";
    WriteSchemaMarks(base, output);
    output += "\r\n}\r\n";
}

bool WriteSchemeFile(ObjectBase& base, const SchemeFile& file) {
    const String path = codegen::ResolveBaseFile(base, file.name);
    GetBusyIndicator().SetStatusText(LoadResText(1110).GetStr(), file.name.GetStr());
    // Opened before the scheme is read, so an output that cannot be created ends the run before
    // any block is generated.
    GeneratedFile output(path);
    if (!output.Open()) {
        codegen::ShowErrorBox(nullptr, file.name + ": " + LoadResString(1409), file.helpId);
        return false;
    }
    std::string text;
    FILE* scheme = OpenReadFile(codegen::ResolveBaseFile(base, file.scheme), OpenModeRead, ShareAll);
    if (scheme) {
        codegen::ReadSchemePieces(scheme, [&](const std::string& piece) {
            GetBusyIndicator().Reschedule();
            // The first marker that fits wins, so one that is a prefix of another would have to
            // come after it. "@@MarkSchemaTypes" and "@@MarkSchemaTypeIncludes" part at "s" and
            // "I", so their order is free.
            for (const Marker& marker : file.markers) {
                if (!codegen::BeginsWithMarker(piece, marker.text)) continue;
                if (marker.block) marker.block(base, text);
                // Leaves only the lambda: this piece is done and reading goes on with the next
                // one. The piece itself is not copied, so other text in it is lost.
                return;
            }
            text += piece;
        });
        CloseFile(scheme);
        text += "\r\n";
    } else {
        file.builtIn(base, text);
    }
    // Commit is tried only after a successful Write; a failure of either gives the same message.
    if (!output.Write(text) || !output.Commit()) {
        codegen::ShowErrorBox(nullptr, file.name + ": " + LoadResString(1412), file.helpId);
        return false;
    }
    return true;
}

}  // namespace

void WriteTypespecDeclarations(ObjectBase& base, std::string& output) {
    for (const std::string& name : TypeNames(base)) output += "extern os_typespec* " + name + "_type;\r\n";
}

void WriteTypespecDefinitions(ObjectBase& base, std::string& output) {
    for (const std::string& name : TypeNames(base)) output += "os_typespec* " + name + "_type;\r\n";
}

// A type named Order gives Order_type = new os_typespec( "Order" ); after a tab, matching the
// Order_type variable from the other two blocks.
void WriteTypespecInitialisations(ObjectBase& base, std::string& output) {
    for (const std::string& name : TypeNames(base))
        output += "\t" + name + "_type = new os_typespec( \"" + name + "\" );\r\n";
}

void WriteSchemaMarks(ObjectBase& base, std::string& output) {
    for (ModelClass* cls : SchemaClasses(base))
        output += std::string("\tOS_MARK_SCHEMA_TYPE( ") + cls->GetName().GetStr() + " );\r\n";
}

void WriteSchemaIncludes(ObjectBase& base, std::string& output) {
    std::vector<Module*> modules;
    for (ModelClass* cls : SchemaClasses(base)) {
        Module* module = cls->GetHeaderModule(true);
        if (!module) continue;
        bool listed = false;
        // Compares module pointers, so a header holding several classes is included once, at the
        // place of its first class: classes in modules M, N, M give M, N.
        for (Module* m : modules) listed = listed || m == module;
        if (listed) continue;
        modules.push_back(module);
        output += std::string("#include \"") + module->GetIncludeName(nullptr).GetStr() + "\"\r\n";
    }
}

bool WriteObjectStoreTypespecHeader(ObjectBase& base) {
    return WriteSchemeFile(base, {base.GetObjectStoreTypespecHeaderFile().AsString(),
                                  base.GetObjectStoreTypespecHeaderScheme().AsString(),
                                  3208,
                                  {{"@@OStoreTypeSpecHeader", WriteTypespecDeclarations}},
                                  BuiltInHeader});
}

bool WriteObjectStoreTypespecSource(ObjectBase& base) {
    // "@@HeaderInclude" has no block, so a piece beginning with it vanishes from the output.
    return WriteSchemeFile(base, {base.GetObjectStoreTypespecSourceFile().AsString(),
                                  base.GetObjectStoreTypespecSourceScheme().AsString(),
                                  3207,
                                  {{"@@InitTypeSpecs", WriteTypespecInitialisations},
                                   {"@@DefineTypeSpecs", WriteTypespecDefinitions},
                                   {"@@HeaderInclude", nullptr}},
                                  BuiltInSource});
}

bool WriteObjectStoreSchema(ObjectBase& base) {
    return WriteSchemeFile(base, {base.GetObjectStoreSchemaFile().AsString(),
                                  base.GetObjectStoreSchemaScheme().AsString(),
                                  3209,
                                  {{"@@MarkSchemaTypes", WriteSchemaMarks},
                                   {"@@MarkSchemaTypeIncludes", WriteSchemaIncludes}},
                                  BuiltInSchema});
}
