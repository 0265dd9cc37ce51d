/*
 * Carries out the menu commands of an object base and of the application by mapping command ids to
 * dialogs, generators, document operations and windows. The two Execute functions return true for
 * an id they know, even when the user cancels or a window factory is not filled in, and false for
 * an unknown one. Windows come from factories in service structures that other code fills.
 * InstallObjectBaseCommands works the other way round: it hands functions from here to the file,
 * make and statistics services, so it has to run before those services need them.
 */
#include "commands/object_base_commands.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "codegen/code_generation.h"
#include "codegen/makefile_generator.h"
#include "commands/program_start.h"
#include "dialogs/creation/creation_dialogs.h"
#include "dialogs/datatypes/datatype_dialogs.h"
#include "dialogs/instances/instance_dialogs.h"
#include "dialogs/modules/module_dialogs.h"
#include "dialogs/objectbase/object_base_dialogs.h"
#include "dialogs/project/project_dialogs.h"
#include "dialogs/views/view_dialogs.h"
#include "foundation/file_utils.h"
#include "gui/modeless_dialog.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/view.h"
#include "model/window_layout.h"
#include "objectbase/desktop_file.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_importer.h"
#include "parser/source_import.h"
#include "objectbase/object_base_services.h"
#include "objectbase/statistics.h"
#include "platform/gui/filedialog.h"
#include "platform/tools/direntry.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr long TextEditMakefile = 1021;
constexpr long TextEditScheme = 1137;
constexpr long TextNoScheme = 1138;
constexpr long TextEditLinkfile = 1578;
constexpr const char* SchemeInitialText = "@@CompileRules\r\n\r\n@@LinkRules\r\n";

// The commands built here; every other id of the object base's table waits
// for its subsystem.
const std::set<uint16_t>& BuiltCommands() {
    // Kept in step with the switch in ExecuteObjectBaseCommand: a new command needs an entry here
    // and a case there, or IsObjectBaseCommandBuilt and the execution disagree. The ids for single
    // views are left out because IsViewWindowCommand tests them as ranges.
    static const std::set<uint16_t> built = {
        CmdGenerateAll, CmdSave, CmdSaveAs, CmdImportObjectBase, CmdGlobalFilenames, CmdMake, CmdEditMakefile,
        CmdImportSource,
        CmdExecute, CmdMakeOptions, CmdGenerateMakefile, CmdUpdateSource, CmdObjectBaseComments,
        CmdEditMakefileScheme, CmdQuickReference, CmdBuild, CmdBackupFiles, CmdWarnings, CmdBorlandProject,
        CmdSlotFilter, CmdCodeGenerator, CmdDefaultComments, CmdOwlSupport, CmdClose, CmdPoetSupport,
        CmdObjectStoreSupport, CmdMfcSupport, CmdEditLinkfile, CmdQuery, CmdStatisticsAll, CmdAutoSave,
        CmdSqlSupport, CmdSqlOptions, CmdImportChangedModules, CmdNewRelationshipWindow, CmdNewInheritanceWindow,
        CmdExplorer, CmdEditDatatypes, CmdDefaultInheritance, CmdContainerClasses,
        CmdObjectStoreOptions, CmdModules, CmdFindReplace};
    return built;
}

// The ids following each of the two "new window" commands stand for views, up to
// MaxViewMenuEntries of them. The base id itself is excluded, since it opens a window without a
// view and has its own case in the switch.
bool IsViewWindowCommand(uint16_t id) {
    return (id > CmdNewRelationshipWindow && id <= CmdNewRelationshipWindow + MaxViewMenuEntries) ||
           (id > CmdNewInheritanceWindow && id <= CmdNewInheritanceWindow + MaxViewMenuEntries);
}

// Resolves a file name against the directory of the object base: "app.mak" with the directory
// "/proj" gives "/proj/app.mak". An empty name and one starting with "/" come back unchanged.
String BaseFile(ObjectBase& base, const String& name) {
    if (name.IsEmpty() || name.GetStr()[0] == '/') return name;
    return DirEntry(base.GetDirectory().AsString() + "/" + name).GetFull();
}

bool OpenInEditor(const String& path, long title, const String& initialText) {
    ZubAppServices* app = GetZubApp();
    return app && app->OpenInEditor(path, LoadResString(title), initialText);
}

void EditMakefileScheme(ObjectBase& base, Window* parent) {
    const String scheme(base.GetMakefileScheme());
    if (scheme.IsEmpty()) {
        auto box = std::make_unique<ErrorMessageBox>(parent, MessageStyleOk, LoadResString(TextNoScheme));
        box->ChangeHelpId(3143);
        ShowMessageBox(box.get());
        return;
    }
    const String path = BaseFile(base, scheme);
    // The backup has to come before the editor opens, while the file still holds its earlier
    // content. It depends on the same switch that CmdWarnings toggles.
    if (base.AreWarningsEnabled()) MakeNumberedBackup(path, nullptr, 999);
    OpenInEditor(path, TextEditScheme, String(SchemeInitialText));
}

// The run asks (a file not found, ...) while it holds modules and classes:
// nothing may be deleted under it from a modeless dialog meanwhile.
void ImportSources(ObjectBase& base, Window* parent, const std::vector<String>* initial) {
    // The hold lasts until the function returns. The menu command, ImportChangedModules and the
    // hook set in InstallObjectBaseCommands all reach the source import through here and so share
    // it.
    ModelessDialogsHeld held;
    SelectAndImportSources(base, parent, initial);
}

void ImportChangedModules(ObjectBase& base) {
    std::vector<String> paths;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        // Without a stored time stamp there is nothing to compare with, so such a module is passed
        // over. Otherwise the file must be strictly newer: a stored 100 and a current 120 list the
        // module, a current 100 or 90 does not, and a current 0 counts as no time at all.
        if (module->IsDefault() || module->GetFileTimeStamp() == 0) continue;
        const uint32_t current = module->ReadFileTime();
        if (current != 0 && current > module->GetFileTimeStamp()) paths.push_back(module->GetFullPath().AsString());
    }
    if (paths.empty()) return;
    ZubAppServices* app = GetZubApp();
    ImportSources(base, app ? app->GetMainWindow() : nullptr, &paths);
}

// A new diagram window, showing the view when one is given.
void NewDiagramWindow(ObjectBase& base, int32_t type, View* view) {
    auto& create = GetDesktopWindowServices().createDiagramWindow;
    if (!create) return;
    ObjectBaseWindow* window = create(base, type);
    if (!window) return;
    if (view) {
        WindowLayout layout;
        // The layout is read from the window first, so that applying it changes the view and its
        // exclusive flag and keeps the other values. This comes before Refresh and Show, so the
        // window first appears with its view.
        window->GetLayout(layout);
        layout.view = view;
        layout.viewExclusive = true;
        window->ApplyLayout(layout);
    }
    window->Refresh(UpdateRebuild);
    window->Show();
}

// The file dialog for saving an object base, starting at the path given: true
// with the chosen path.
bool AskSavePathDialog(Window* parent, uint32_t helpId, const String& extension, const String& filters,
                       String& path) {
    FileDialog dialog(parent, WB_SAVEAS | WB_STDDIALOG);
    dialog.ChangeHelpId(helpId);
    dialog.SetDefaultExt(extension);
    AddFileFilters(dialog, filters);
    // The path goes both ways: it presets the dialog when not empty, and is overwritten after a
    // confirmed choice. On cancel it keeps the caller's value.
    if (!path.IsEmpty()) dialog.SetPath(path);
    if (dialog.Execute() != 1) return false;
    path = dialog.GetPath();
    return true;
}

void OpenExplorer(ObjectBase& base) {
    // Unlike the quick reference and the query window, no existing explorer is looked up, so each
    // call asks the factory for a window and adds the result to the browsers of the object base.
    auto& create = GetDesktopWindowServices().createExplorerWindow;
    if (!create) return;
    if (ObjectBaseWindow* window = create(base)) {
        base.AddBrowser(window);
        window->Show();
    }
}

}  // namespace

CommandWindowServices& GetCommandWindowServices() {
    // One instance for the whole program, created at the first call, so the hooks can be filled in
    // without regard to the order in which source files are initialised.
    static CommandWindowServices services;
    return services;
}

// The position in this list is what a view window command encodes in its id. A different order
// here than in the menu would make ExecuteObjectBaseCommand open the wrong view.
std::vector<View*> FillSortedViewList(ObjectBase& base) {
    std::vector<View*> views;
    for (View* view : base.GetViewList().Items<View>()) views.push_back(view);
    // By name without regard to case, as the Window menu lists them; equal
    // names in list order.
    std::stable_sort(views.begin(), views.end(), [](View* a, View* b) {
        return a->GetName().AsString().CompareIgnoreCase(b->GetName().AsString()) < 0;
    });
    return views;
}

bool IsObjectBaseCommandBuilt(uint16_t id) { return BuiltCommands().count(id) > 0 || IsViewWindowCommand(id); }

bool ExecuteObjectBaseCommand(ObjectBase& base, uint16_t id, Window* parent) {
    if (IsViewWindowCommand(id)) {
        // Tells the two ranges apart by one comparison, which needs the relationship ids to lie
        // below the inheritance ids.
        const bool relationship = id < CmdNewInheritanceWindow;
        // Positions count from 1: CmdNewRelationshipWindow + 3 gives position 3 and so views[2].
        // Position 0 cannot occur, because IsViewWindowCommand rejects the base ids, and that
        // keeps position - 1 from wrapping around.
        const size_t position = id - (relationship ? CmdNewRelationshipWindow : CmdNewInheritanceWindow);
        const std::vector<View*> views = FillSortedViewList(base);
        // The object base may have fewer views than the id range allows; such an id counts as
        // handled and opens nothing.
        if (position > views.size()) return true;
        NewDiagramWindow(base, relationship ? 1 : 0, views[position - 1]);
        return true;
    }
    switch (id) {
    case CmdGenerateAll: GenerateAllCommand(base, parent); return true;
    case CmdSave: ObjectBaseDocument::SaveCommand(base, parent); return true;
    case CmdSaveAs: ObjectBaseDocument::SaveAsCommand(base, parent); return true;
    case CmdImportObjectBase: {
        String path;
        // A cancelled file dialog leaves before the modified flag is set, so the object base does
        // not count as changed.
        if (!AskObjectBaseFile(parent, path)) return true;
        ImportObjectBase(base, path, parent);
        base.UpdateWindows(0, nullptr, nullptr);
        base.SetModified(true);
        return true;
    }
    case CmdImportSource: ImportSources(base, parent, nullptr); return true;
    case CmdGlobalFilenames: EditGlobalFilenames(base, parent); return true;
    case CmdMake: RunMake(base); return true;
    case CmdEditMakefile:
        OpenInEditor(BaseFile(base, String(base.GetMakefileName())), TextEditMakefile, String());
        return true;
    case CmdExecute:
        // The lambda refers to the object base by reference, so it must not be kept longer than
        // the object base lives.
        ExecuteProgram(parent, [&base](const String& line) { return StartInObjectBaseDirectory(base, line); });
        return true;
    case CmdMakeOptions: EditMakefileOptions(base, parent); return true;
    case CmdGenerateMakefile: GenerateMakefileCommand(base, parent); return true;
    case CmdUpdateSource: UpdateSourceCommand(base, parent); return true;
    case CmdObjectBaseComments: EditInformation(base, parent); return true;
    case CmdEditMakefileScheme: EditMakefileScheme(base, parent); return true;
    case CmdQuickReference: ShowQuickReference(base); return true;
    case CmdBuild: BuildProgramCommand(base, parent); return true;
    case CmdBackupFiles: EditBackupFiles(base, parent); return true;
    case CmdWarnings: base.SetWarningsEnabled(!base.AreWarningsEnabled()); return true;
    case CmdBorlandProject:
        // Switching the project file on clears MFC support, and the MFC case clears this flag in
        // turn. OWL support is left alone, so the two can be on together.
        base.SetBorlandProjectFile(!base.HasBorlandProjectFile());
        if (base.HasBorlandProjectFile()) base.SetMfcSupport(false);
        return true;
    case CmdSlotFilter:
        base.EditSlotListOptions(parent);
        return true;
    case CmdCodeGenerator: EditCodeGeneratorOptions(base, parent); return true;
    case CmdEditDatatypes: ShowDatatypeList(base, parent); return true;
    case CmdDefaultInheritance: RunDefaultInheritance(base, parent); return true;
    case CmdContainerClasses: RunContainerClasses(base, parent); return true;
    case CmdObjectStoreOptions: EditObjectStoreOptions(base, parent); return true;
    case CmdModules: ShowModulesList(base, parent); return true;
    case CmdDefaultComments: EditDefaultComments(base, parent); return true;
    case CmdOwlSupport:
        // Switching off restores nothing: with MFC on, choosing OWL twice first replaces MFC by
        // OWL and then leaves both off.
        base.SetOwlSupport(!base.HasOwlSupport());
        if (base.HasOwlSupport()) base.SetMfcSupport(false);
        return true;
    case CmdMfcSupport:
        base.SetMfcSupport(!base.HasMfcSupport());
        if (base.HasMfcSupport()) {
            base.SetOwlSupport(false);
            base.SetBorlandProjectFile(false);
        }
        return true;
    case CmdClose: ObjectBaseDocument::Close(base, true); return true;
    case CmdPoetSupport:
        if (!base.HasPoetSupport()) {
            // The three modes are exclusive: SQL goes off as well.
            base.SetSqlSupport(false);
            base.SetPoetSupport(true);
            base.SetObjectStoreSupport(false);
        } else {
            base.SetPoetSupport(false);
        }
        return true;
    case CmdObjectStoreSupport:
        // The other modes are cleared only on the way in. With SQL on, choosing this command twice
        // ends with all three modes off.
        if (!base.HasObjectStoreSupport()) {
            base.SetSqlSupport(false);
            base.SetObjectStoreSupport(true);
            base.SetPoetSupport(false);
        } else {
            base.SetObjectStoreSupport(false);
        }
        return true;
    case CmdSqlSupport:
        if (!base.HasSqlSupport()) {
            base.SetPoetSupport(false);
            base.SetObjectStoreSupport(false);
            base.SetSqlSupport(true);
        } else {
            base.SetSqlSupport(false);
        }
        return true;
    case CmdEditLinkfile: {
        // The link file takes its name from the makefile: "/proj/app.mak" gives "/proj/app.lnk".
        // ChangeFileExtension returns an array the caller owns, so it is held here until the
        // editor has its own String.
        std::unique_ptr<char[]> linkfile(ChangeFileExtension(BaseFile(base, String(base.GetMakefileName())), "lnk"));
        OpenInEditor(String(linkfile.get()), TextEditLinkfile, String());
        return true;
    }
    case CmdQuery: ShowQueryWindow(base); return true;
    case CmdFindReplace:
        if (auto& findReplace = GetCommandWindowServices().findReplace) findReplace(base, parent);
        return true;
    case CmdStatisticsAll: ShowStatistics(base, parent, eAll, nullptr); return true;
    case CmdAutoSave: EditAutoSave(base, parent); return true;
    case CmdSqlOptions: RunSqlOptions(base, parent); return true;
    case CmdImportChangedModules: ImportChangedModules(base); return true;
    case CmdNewRelationshipWindow: NewDiagramWindow(base, 1, nullptr); return true;
    case CmdNewInheritanceWindow: NewDiagramWindow(base, 0, nullptr); return true;
    case CmdExplorer: OpenExplorer(base); return true;
    default: return false;
    }
}

void ShowQuickReference(ObjectBase& base) {
    CommandWindowServices& services = GetCommandWindowServices();
    // A window already recorded is shown, raised and focused. Otherwise the result of the factory
    // is recorded, and if that is null the next call tries again.
    if (ObjectBaseWindow* window = base.GetQuickReference()) {
        window->Show();
        window->ToTop();
        window->GrabFocus();
    } else if (services.createQuickReference) {
        base.SetQuickReference(services.createQuickReference(base));
    }
}

void ShowQueryWindow(ObjectBase& base) {
    CommandWindowServices& services = GetCommandWindowServices();
    ObjectBaseWindow* window = base.GetQueryWindow();
    // A new window is recorded in the object base only when the factory delivered one. An existing
    // window is first restored, if that hook is filled, and then both paths meet in the same Show,
    // ToTop and GrabFocus.
    if (!window) {
        if (!services.createQueryWindow) return;
        window = services.createQueryWindow(base);
        if (!window) return;
        base.SetQueryWindow(window);
    } else if (services.restoreWindow) {
        services.restoreWindow(window);
    }
    window->Show();
    window->ToTop();
    window->GrabFocus();
}

// Must name the same ids as the switch in ExecuteApplicationCommand.
bool IsApplicationCommandBuilt(uint16_t id) {
    return id == CmdAbout || id == CmdNewObjectBase || id == CmdEditGroups || id == CmdEditUsers;
}

bool ExecuteApplicationCommand(uint16_t id, Window* parent) {
    switch (id) {
    case CmdAbout: ShowAboutDialog(parent); return true;
    case CmdNewObjectBase: NewObjectBase(parent); return true;
    case CmdEditGroups: EditGroups(parent); return true;
    case CmdEditUsers: EditUsers(parent); return true;
    default: return false;
    }
}

ObjectBase* OpenObjectBaseFile(const String& path, Window* parent) {
    ZubAppServices* app = GetZubApp();
    if (!app) return nullptr;
    // The full path is made once and used for the document, the desktop and the history, so that
    // these agree on the file whatever form the caller passed.
    const String full = DirEntry(path).GetFull();
    auto owned = std::make_unique<ObjectBase>();
    ObjectBase* base = owned.get();
    // Ownership passes to the application before the file is read. From here on the raw pointer is
    // used, and a failed open must go through Close instead of a delete.
    app->AppendObjectBase(owned.release());
    if (!ObjectBaseDocument::Open(*base, full, parent)) {
        // The flag is cleared first, so that Close finds no unsaved changes in an object base that
        // could not be opened. The pointer is not used after Close.
        base->SetModified(false);
        ObjectBaseDocument::Close(*base, false);
        return nullptr;
    }
    // The desktop is read after the document, when the model its windows show has been loaded. The
    // object base becomes the current one as the last step, so a failed open does not change which
    // one is current.
    ReadDesktop(*base, full);
    base->UpdateWindows(0, nullptr, nullptr);
    app->AddToHistory(full);
    app->SetCurrentObjectBase(base);
    return base;
}

ObjectBase* NewObjectBase(Window* parent) {
    bool inheritance = false, relationship = false;
    // The dialog returns the new object base, or null when there is none, and reports through the
    // two flags which diagram windows to open at once.
    ObjectBase* base = RunNewObjectBaseDialog(parent, inheritance, relationship);
    if (!base) return nullptr;
    if (inheritance) NewDiagramWindow(*base, 0, nullptr);
    if (relationship) NewDiagramWindow(*base, 1, nullptr);
    base->UpdateGraphWindows(0, nullptr, nullptr);
    if (ZubAppServices* app = GetZubApp()) app->SetCurrentObjectBase(base);
    return base;
}

void InstallObjectBaseCommands() {
    InstallDesktopFile();
    // Save as, Save of an object base without a file of its own, and Yes to
    // the close question of an unnamed one ask for the file here.
    GetObjectBaseFileServices().askSavePath = AskSavePathDialog;
    InstallImportDialog();
    // Changed modules found after loading go through the source import.
    GetObjectBaseFileServices().importChangedModules = [](ObjectBase* base, Window* parent,
                                                          const std::vector<String>& paths) {
        ImportSources(*base, parent, &paths);
    };
    // The starter's text and window arguments are ignored, so a make started this way runs exactly
    // as CmdMake does.
    SetMakeStarter([](ObjectBase& base, const String&, Window*) { return RunMake(base); });
    GetStatisticsDialogService() = [](Window* parent, const DocTable& table) { ShowStatisticsDialog(parent, table); };
}
