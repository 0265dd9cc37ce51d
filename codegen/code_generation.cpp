/*
 * Carries out the two generation commands of an object base, which differ only in the update flag
 * passed to GenerateCode. Model changes come first: empty modules are deleted and the global types
 * module is made, so that the list of files is complete. Then the due paths are offered in a list,
 * the user shortens it, and files outside the base's folder need a further yes. What is left is
 * written in one batch: modules, ObjectStore files, the Borland project, the SQL script. A module
 * that fails stops everything after it.
 */
#include "codegen/code_generation.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "codegen/generation_dialogs.h"
#include "codegen/generation_support.h"
#include "codegen/module_generation.h"
#include "codegen/object_store_files.h"
#include "codegen/sql_schema.h"
#include "foundation/file_utils.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// A static inside the function is built at the first call, so a maker can be set while other
// files' globals are still being initialized.
GeneratedFilesListMaker& ListMaker() {
    static GeneratedFilesListMaker maker;
    return maker;
}

String ModulePath(const Module& module) { return module.GetFullPath(false).AsString(); }

// Every datatype include names the "Global types" module; it is made before
// the modules are listed, so that the file those includes name is written too.
void MakeIncludedTypesModule(ObjectBase& base) {
    // GetGlobalTypesModule is called for its effect, as it makes the module when there is none.
    // One include is enough, and returning at once keeps the loops from going on over a list that
    // has just grown.
    for (Module* module : base.GetModuleList().Items<Module>()) {
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
            if (element->GetKind() == ElementMetaCommand &&
                static_cast<MetaCommandElement*>(element)->GetCommand() == MetaDatatypeInclude) {
                base.GetGlobalTypesModule();
                return;
            }
        }
    }
}

}  // namespace

void PlainGeneratedFilesList::AddFile(const String& path) { paths_.insert(path.Std()); }

bool PlainGeneratedFilesList::IsListed(const String& path) const { return paths_.count(path.Std()) > 0; }

// Setting an empty maker brings back the plain list.
void SetGeneratedFilesListMaker(GeneratedFilesListMaker maker) { ListMaker() = std::move(maker); }

std::unique_ptr<GeneratedFilesList> MakeGeneratedFilesList(Window* parent) {
    if (ListMaker()) {
        // A maker that returns null falls through to the plain list, so the caller gets a list in
        // either case.
        if (auto list = ListMaker()(parent)) return list;
    }
    return std::make_unique<PlainGeneratedFilesList>();
}

// Compares full paths by their leading characters and returns the full form, not the path as
// passed in. A base without a directory has no outside, so the result is empty and no question
// follows.
std::vector<String> PathsOutsideBase(const ObjectBase& base, const std::vector<String>& paths) {
    std::vector<String> outside;
    if (base.GetDirectory().IsEmpty()) return outside;
    String root = DirEntry(base.GetDirectory().AsString()).GetFull();
    // The closing slash keeps a sibling folder out: with root "/work/app/" the file
    // "/work/app2/x.cpp" counts as outside, while a bare "/work/app" would match it.
    if (root.IsEmpty() || root.GetChar(root.Len() - 1) != '/') root += "/";
    for (const String& path : paths) {
        const String full = DirEntry(path).GetFull();
        if (full.Len() <= root.Len() || full.View().substr(0, root.Len()) != root.View()) outside.push_back(full);
    }
    return outside;
}

bool ConfirmWritingOutsideBase(const ObjectBase& base, Window* parent, const std::vector<String>& paths) {
    const std::vector<String> outside = PathsOutsideBase(base, paths);
    if (outside.empty()) return true;
    String text = LoadResString(1406);
    text += "\n";
    for (const String& path : outside) text += "\n" + path;
    QueryMessageBox box(parent, MessageStyleYesNo | MessageStyleDefNo, text);
    box.ChangeHelpId(3126);
    // Any answer but yes counts as no.
    return ShowMessageBox(&box) == MessageResultYes;
}

void GenerateCode(ObjectBase& base, Window* parent, bool update) {
    if (!DeleteEmptyModules(parent, &base)) return;
    base.ChangeToBaseDirectory();
    MakeIncludedTypesModule(base);

    std::vector<Module*> candidates;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        if (module->IsLibrary()) continue;
        // An update takes the modules that NeedsGeneration picks; a full generation takes every
        // module that is not a library.
        if (!update || NeedsGeneration(*module)) candidates.push_back(module);
    }
    const String sqlScript = codegen::ResolveBaseFile(base, base.GetSqlScriptFile().AsString());
    bool sqlDue = false;
    if (base.HasSqlSupport()) {
        const uint32_t scriptTime = GetFileModTime(sqlScript);
        // A script time of 0 makes the script due even in an update. Otherwise the schema must
        // have changed later than the script; equal times leave it alone.
        sqlDue = !update || scriptTime == 0 ||
                 static_cast<int32_t>(base.GetSchemaChangeTime()) > static_cast<int32_t>(scriptTime);
    }
    // The ObjectStore and project files do not count here: with no module and no SQL script due,
    // the command ends with the message and they are not offered.
    if (candidates.empty() && !sqlDue) {
        InfoMessageBox box(parent, LoadResString(1666));
        box.ChangeHelpId(3126);
        ShowMessageBox(&box);
        return;
    }

    const String project = codegen::ResolveBaseFile(base, base.GetBorlandProjectFile());
    const String schema = codegen::ResolveBaseFile(base, base.GetObjectStoreSchemaFile().AsString());
    const String typespecHeader = codegen::ResolveBaseFile(base, base.GetObjectStoreTypespecHeaderFile().AsString());
    const String typespecSource = codegen::ResolveBaseFile(base, base.GetObjectStoreTypespecSourceFile().AsString());
    std::unique_ptr<GeneratedFilesList> list = MakeGeneratedFilesList(parent);
    std::vector<String> offered;
    auto offer = [&](const String& path) {
        list->AddFile(path);
        offered.push_back(path);
    };
    for (Module* module : candidates) offer(ModulePath(*module));
    if (base.HasBorlandProjectFile()) offer(project);
    if (base.HasObjectStoreSupport()) {
        offer(schema);
        offer(typespecHeader);
        offer(typespecSource);
    }
    if (sqlDue) offer(sqlScript);
    // Nothing has been generated up to here, so leaving writes no file; changes to the model made
    // above stay.
    if (list->Run() != 1) return;

    // Each offered path is asked about once; only offered paths can be listed.
    std::vector<String> listed;
    std::unordered_set<std::string> listedPaths;
    for (const String& path : offered) {
        if (!list->IsListed(path)) continue;
        listed.push_back(path);
        listedPaths.insert(path.Std());
    }
    auto isListed = [&](const String& path) { return listedPaths.count(path.Std()) > 0; };
    if (!ConfirmWritingOutsideBase(base, parent, listed)) return;

    // The busy phase holds a pointer to this flag, and a failed module sets it too. It is read
    // before each module and before each group of extra files.
    uint8_t abort = 0;
    BusyIndicator& busy = GetBusyIndicator();
    BusyPhase phase(ZubMainWindow(), LoadResString(1109), false, &abort);
    {
        // One batch: each file is synced before its rename, the directories once at the end;
        // each folder is made once.
        FileWriteBatch batch;
        // Locals are destroyed in reverse order, so the folders go before the batch, and both
        // before phase.End() below.
        GenerationFolders folders;
        // Walks the base's list again, not the candidates: a module that was not due is passed
        // over because its path was not offered, unless it shares the path of one that was.
        for (Module* module : base.GetModuleList().Items<Module>()) {
            if (abort) break;
            if (module->IsLibrary() || !isListed(ModulePath(*module))) continue;
            busy.SetStatusText("%s", module->GetName().GetStr());
            if (!GenerateModule(*module, update, parent)) abort = 1;
        }
        if (!abort && base.HasObjectStoreSupport()) {
            if (isListed(schema)) WriteObjectStoreSchema(base);
            if (isListed(typespecHeader)) WriteObjectStoreTypespecHeader(base);
            if (isListed(typespecSource)) WriteObjectStoreTypespecSource(base);
        }
        if (!abort && base.HasBorlandProjectFile() && isListed(project)) {
            busy.SetStatusText("%s", LoadResString(1199).GetStr());
            base.UpdateBorlandProjectFile();
        }
        // The script was offered only when due, so being listed already implies that.
        if (!abort && base.HasSqlSupport() && isListed(sqlScript)) {
            SqlSchemaGenerator generator(ZubMainWindow(), &base);
            generator.Generate();
            if (generator.HasError()) codegen::ShowErrorBox(parent, generator.GetErrorText().AsString(), 3236);
        }
    }
    phase.End();
}

void GenerateAllCommand(ObjectBase& base, Window* parent) { GenerateCode(base, parent, false); }

void UpdateSourceCommand(ObjectBase& base, Window* parent) { GenerateCode(base, parent, true); }
