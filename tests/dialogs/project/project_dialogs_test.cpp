// The project dialogs offscreen: what they show, what their buttons do, what
// they store, and how they look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "codegen/code_generation.h"
#include "dialogs/project/editor_choice.h"
#include "dialogs/project/file_name_dialogs.h"
#include "dialogs/project/generated_files_dialog.h"
#include "dialogs/project/object_base_settings.h"
#include "dialogs/project/option_dialogs.h"
#include "dialogs/project/project_dialogs.h"
#include "dialogs/project/sql_dialogs.h"
#include "editor/editor_button.h"
#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "editor/editor_service.h"
#include "editor/engine/editor_engine.h"
#include "model/sql_type_conversion.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"
#include "tests/dialogs/project/model_side.h"
#include "tests/gui/gui_test_app.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace dialogtest;

// Takes over the constructors of ZubAppServices, so the fixture can build it straight from its
// three file paths.
class TestServices : public ZubAppServices {
public:
    using ZubAppServices::ZubAppServices;
};

// Gives each test a fresh directory, fresh services and a fresh object base. GoogleTest builds a
// new fixture object for every test, so what one test stores in the base or in the ini files is
// not seen by the next.
class ProjectDialogTest : public ::testing::Test {
protected:
    // The base gets the temporary directory as its own and the file name shapes.zub; the absolute
    // paths expected below, such as the one ending in makedb.bas, start with that directory.
    ProjectDialogTest() {
        services.OpenTextLibraries();
        base = NewObjectBase(dir.Str());
        InstallProjectDialogs();
    }
    // The body of the destructor runs before the members go. The dialogs are therefore uninstalled
    // while the base still exists, and the base is deleted while the services and the directory
    // are still there.
    ~ProjectDialogTest() override {
        UninstallProjectDialogs();
        DeleteObjectBase(base);
    }
    // Draws the dialog into a PNG (into $ZUB_DIALOG_SHOTS when set, to look at).
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (std::string(name) + ".png");
        // ASSERT_TRUE leaves only this method. A picture that cannot be saved fails the test, but
        // the caller goes on with its other checks. The early return also keeps file_size from
        // throwing on a file that was never written.
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(fs::file_size(path), 1000u);
    }
    static std::vector<std::string> Entries(ObjectMultiListBox& list) {
        std::vector<std::string> entries;
        for (uint16_t i = 0; i < list.GetEntryCount(); ++i) entries.push_back(list.GetEntry(i).Std());
        return entries;
    }
    // Modify() follows SetText so that the dialog's handler runs as it does for typed text; the
    // tests count on this when they expect OK to become enabled.
    static void Type(Edit& edit, const char* text) {
        edit.SetText(String(text));
        edit.Modify();
    }

    // Must stay declared above the services, which take their file paths from it: members are
    // built in the order of their declaration and destroyed in reverse.
    testsupport::TempDir dir;
    TestServices services{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                          String((dir / "users.zub").string())};
    // Owned by the fixture: made in the constructor body and deleted in the destructor body, so
    // the tests only borrow it.
    ObjectBase* base = nullptr;
};

// ---------------------------------------------------------------------------
// Generated files

TEST_F(ProjectDialogTest, GeneratedFilesAreTakenOffTheList) {
    GeneratedFilesDialog dialog(nullptr);
    // The list keeps the order of adding and does not merge equal paths: a.hpp is at 0, a.cpp at
    // 1, b.cpp at 2 and a.cpp again at 3.
    for (const char* path : {"/p/a.hpp", "/p/a.cpp", "/p/b.cpp", "/p/a.cpp"}) dialog.AddFile(String(path));
    Shot(dialog, "8905_generated_files");
    EXPECT_TRUE(dialog.IsListed(String("/p/b.cpp")));
    // The look-up minds upper and lower case, so B.cpp is not found although b.cpp is listed.
    EXPECT_FALSE(dialog.IsListed(String("/p/B.cpp")));
    // The second call adds to the selection and does not replace it. Positions 1 and 2, the first
    // a.cpp and b.cpp, go in one OnRemove, which leaves a.hpp and the a.cpp that was at 3.
    dialog.GetList().SelectEntryPos(1);
    dialog.GetList().SelectEntryPos(2);
    dialog.OnRemove(nullptr);
    EXPECT_EQ(Entries(dialog.GetList()), (std::vector<std::string>{"/p/a.hpp", "/p/a.cpp"}));
    // One of two equal entries went; the file is still listed.
    EXPECT_TRUE(dialog.IsListed(String("/p/a.cpp")));
    EXPECT_FALSE(dialog.IsListed(String("/p/b.cpp")));
    dialog.GetList().SelectEntryPos(0);
    dialog.GetList().SelectEntryPos(1);
    dialog.OnRemove(nullptr);
    EXPECT_EQ(dialog.GetList().GetEntryCount(), 0u);
}

TEST_F(ProjectDialogTest, GenerationWritesOnlyWhatTheDialogStillLists) {
    AddClassModule(*base, "shapes", "shapes.hpp", "Shape");
    AddClassModule(*base, "points", "points.hpp", "Point");
    ScopedResponder responder;
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    std::vector<std::string> shown;
    // The action runs while the dialog is up. It first copies the entries into shown and then
    // removes one, so shown still has points.hpp when it is compared after the command.
    answer.action = [&](void* d) {
        // A static_cast from void* is valid only to the type the pointer was made from, hence the
        // step through ModalDialog before the cast down to the real dialog.
        auto* dialog = static_cast<GeneratedFilesDialog*>(static_cast<ModalDialog*>(d));
        shown = Entries(dialog->GetList());
        dialog->GetList().SelectEntry(String((dir / "points.hpp").string()));
        dialog->OnRemove(nullptr);
    };
    // The answer has to be waiting before the command starts, because the command opens the dialog
    // and returns only when it is over.
    ScriptedResponder::Push(answer);
    GenerateAllCommand(*base, nullptr);
    // Absolute paths, also of the datatype module every header includes.
    EXPECT_EQ(shown, (std::vector<std::string>{(dir / "shapes.hpp").string(), (dir / "points.hpp").string(),
                                               (dir / "types.hpp").string()}));
    EXPECT_TRUE(fs::exists(dir / "shapes.hpp"));
    EXPECT_FALSE(fs::exists(dir / "points.hpp"));
}

// ---------------------------------------------------------------------------
// SQL dialogs

TEST_F(ProjectDialogTest, SqlOptionsSwitchTheSchemeFileWithTheKind) {
    SqlOptionsDialog dialog(nullptr, base);
    Shot(dialog, "9029_sql_options");
    // The name starts as a bare file name without a directory. Only a change of kind below turns
    // it into a full path in the base's directory.
    EXPECT_EQ(dialog.GetFileNameEdit().GetText().Std(), "makedb.sql");
    EXPECT_TRUE(dialog.GetCommandFileButton().IsChecked());
    EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
    // A change of kind swaps the ending that belongs to the kind: makedb.sql becomes makedb.bas in
    // the base's directory, and the way back gives makedb.sql there.
    dialog.GetAccessBasicButton().Click();
    EXPECT_EQ(dialog.GetFileNameEdit().GetText().Std(), (dir / "makedb.bas").string());
    EXPECT_TRUE(dialog.GetOkButton().IsEnabled());
    dialog.GetCommandFileButton().Click();
    EXPECT_EQ(dialog.GetFileNameEdit().GetText().Std(), (dir / "makedb.sql").string());
    Type(dialog.GetFileNameEdit(), "schema/create.txt");
    // A name that does not carry the ending of the old kind keeps its own. schema/create.txt only
    // gets the directory in front and stays a .txt file.
    dialog.GetAccessBasicButton().Click();
    EXPECT_EQ(dialog.GetFileNameEdit().GetText().Std(), (dir / "schema/create.txt").string());
    // Cleared just before OK, so that the IsModified check at the end can only be met by what OK
    // stores.
    SetModified(*base, false);
    dialog.GetOkButton().Click();
    EXPECT_EQ(ReadSqlSettings(*base).scriptFile.Std(), (dir / "schema/create.txt").string());
    EXPECT_TRUE(ReadSqlSettings(*base).accessBasic);
    EXPECT_TRUE(IsModified(*base));
}

TEST_F(ProjectDialogTest, ConversionsChangedUnderSqlOptionsStayWhenItIsCancelled) {
    // A reference to the table of the base itself. The conversion list works on that table
    // directly, so an entry made there is already in the model when the outer dialog is cancelled.
    SqlTypeConversionTable& table = GetSqlConversions(*base);
    table.Clear();
    SetModified(*base, false);
    ScopedResponder responder;
    // SQL options: "Types...", then Cancel.
    ScriptedAnswer options;
    options.kind = DialogKind::Modal;
    // Code 0 is the Cancel that RunSqlOptions returns below; the two dialogs nested inside it are
    // closed with 1.
    options.code = 0;
    // The click opens the next modal dialog from within this action, so the three dialogs are
    // nested and this action ends last.
    options.action = [](void* d) { static_cast<SqlOptionsDialog*>(static_cast<ModalDialog*>(d))->GetTypesButton().Click(); };
    // The conversions: "New", then Close.
    ScriptedAnswer conversions;
    conversions.kind = DialogKind::Modal;
    conversions.code = 1;
    conversions.action = [](void* d) {
        auto* dialog = static_cast<SqlTypeConversionsDialog*>(static_cast<ModalDialog*>(d));
        EXPECT_FALSE(dialog->GetDefaultButton().IsVisible());
        // Click returns only after the edit dialog has been answered, so the next check already
        // sees the new entry.
        dialog->GetNewButton().Click();
        EXPECT_EQ(Entries(dialog->GetList()), (std::vector<std::string>{"bool -> SMALLINT"}));
        EXPECT_TRUE(dialog->GetList().IsEntryPosSelected(0));
    };
    // The new conversion.
    ScriptedAnswer edit;
    edit.kind = DialogKind::Modal;
    edit.code = 1;
    edit.action = [](void* d) {
        auto* dialog = static_cast<EditSqlConversionDialog*>(static_cast<ModalDialog*>(d));
        Type(dialog->GetCppTypeEdit(), "bool");
        dialog->GetSqlTypeBox().SetText(String("SMALLINT"));
    };
    // The answers are used in the order in which the dialogs open: the options first, then the
    // list opened by "Types...", then the editor opened by "New".
    for (const ScriptedAnswer& a : {options, conversions, edit}) ScriptedResponder::Push(a);
    EXPECT_EQ(RunSqlOptions(*base, nullptr), 0);
    // Nothing left waiting means that the three dialogs did open. Without this check an action
    // that never ran would take its expectations with it unnoticed.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_EQ(table.FindSqlType(StringI("bool")).GetStr(), std::string("SMALLINT"));
    EXPECT_TRUE(IsModified(*base));
    // The script file still has its first value, so Cancel held back the settings of the options
    // dialog itself while the conversion stayed.
    EXPECT_EQ(ReadSqlSettings(*base).scriptFile.Std(), "makedb.sql");
}

TEST_F(ProjectDialogTest, ConversionListButtonsFollowTheSelection) {
    SqlTypeConversionTable& table = GetSqlConversions(*base);
    table.Clear();
    table.Append(StringI("int"), StringI("INT"));
    table.Append(StringI("char *"), StringI("VARCHAR"));
    table.Append(StringI("double"), StringI("FLOAT"));
    SqlTypeConversionsDialog dialog(nullptr, &table);
    Shot(dialog, "9025_sql_type_conversions");
    // The list is sorted.
    EXPECT_EQ(Entries(dialog.GetList()), (std::vector<std::string>{"char * -> VARCHAR", "double -> FLOAT", "int -> INT"}));
    // Edit needs exactly one selected entry and Delete at least one. With nothing selected both
    // are off, with entry 1 both are on, and with entries 0 and 2 only Delete is on.
    struct Case {
        std::vector<uint16_t> selected;
        bool edit;
        bool remove;
    } cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 2}, false, true}};
    for (const Case& c : cases) {
        dialog.GetList().SetNoSelection();
        for (uint16_t pos : c.selected) dialog.GetList().SelectEntryPos(pos);
        // The handler is called by hand after the selection was set from code, so that the buttons
        // are worked out anew for it.
        dialog.OnSelect(nullptr);
        EXPECT_EQ(dialog.GetEditButton().IsEnabled(), c.edit) << c.selected.size();
        EXPECT_EQ(dialog.GetDeleteButton().IsEnabled(), c.remove) << c.selected.size();
    }

    // Editing the one selected entry puts it back at the end, selected.
    ScopedResponder responder;
    ScriptedAnswer edit;
    edit.kind = DialogKind::Modal;
    edit.code = 1;
    edit.action = [](void* d) {
        auto* e = static_cast<EditSqlConversionDialog*>(static_cast<ModalDialog*>(d));
        EXPECT_EQ(e->GetCppTypeEdit().GetText().Std(), "char *");
        e->GetSqlTypeBox().SetText(String("LONG VARCHAR"));
        // The text of the box was set from code, so the handler that follows a change is called by
        // hand.
        e->OnModify(nullptr);
    };
    ScriptedResponder::Push(edit);
    // The selection left by the last case is cleared first; otherwise the entry would be added to
    // it and Edit would stay off.
    dialog.GetList().SetNoSelection();
    dialog.GetList().SelectEntry(String("char * -> VARCHAR"));
    dialog.OnSelect(nullptr);
    dialog.GetEditButton().Click();
    // The list is still sorted after the edit. The changed entry begins with char and so stays at
    // 0, and it is the only one selected.
    EXPECT_EQ(Entries(dialog.GetList()),
              (std::vector<std::string>{"char * -> LONG VARCHAR", "double -> FLOAT", "int -> INT"}));
    EXPECT_TRUE(dialog.GetList().IsEntryPosSelected(0));
    EXPECT_EQ(dialog.GetList().GetSelectEntryCount(), 1u);

    // Deleting several asks once.
    dialog.GetList().SetNoSelection();
    dialog.GetList().SelectEntry(String("char * -> LONG VARCHAR"));
    dialog.GetList().SelectEntry(String("int -> INT"));
    dialog.OnSelect(nullptr);
    // Two entries are selected but one answer is enough, since the question is asked once for
    // both. No leaves the table at three conversions; the same click answered with Yes takes both
    // out and leaves double.
    ScriptedResponder::PushButton(MessageResultNo);
    dialog.GetDeleteButton().Click();
    EXPECT_EQ(table.Count(), 3);
    ScriptedResponder::PushButton(MessageResultYes);
    dialog.GetDeleteButton().Click();
    EXPECT_EQ(Entries(dialog.GetList()), (std::vector<std::string>{"double -> FLOAT"}));
    EXPECT_EQ(table.Count(), 1);
    // Stops the test here if the log is too short, because back() on an empty log is undefined.
    // The last entry is the question answered with Yes.
    ASSERT_GE(ScriptedResponder::Log().size(), 2u);
    EXPECT_EQ(ScriptedResponder::Log().back().text, LoadResString(1407));
    EXPECT_EQ(ScriptedResponder::Log().back().helpId, 3238u);
}

TEST_F(ProjectDialogTest, AConversionForATypeThatHasOneIsRefused) {
    SqlTypeConversionTable table;
    table.Append(StringI("int"), StringI("INT"));
    table.Append(StringI("wchar_t"), StringI(""));
    // The conversion under edit is not in the table. The dialog gets its address and writes to it
    // only when OnOk accepts, which is why it still reads long after the refusal.
    SqlTypeConversion conversion(StringI("long"), StringI("INT"));
    EditSqlConversionDialog dialog(nullptr, &conversion, &table);
    Shot(dialog, "9028_edit_sql_conversion");
    EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
    EXPECT_EQ(dialog.GetSqlTypeBox().GetEntryCount(), 16u);
    Type(dialog.GetCppTypeEdit(), "");
    EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
    ScopedResponder responder;
    // A duplicate does not disable OK. The button only follows whether something was changed and a
    // type is there; the clash with the int already in the table is found in OnOk.
    Type(dialog.GetCppTypeEdit(), "int");
    EXPECT_TRUE(dialog.GetOkButton().IsEnabled());
    ScriptedResponder::PushButton(MessageResultOk);
    // The result 0 means refused: one message appears and the conversion is left as it was. The
    // second try below gives 1 and writes both the type and the SQL type.
    EXPECT_EQ(dialog.OnOk(nullptr), 0);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, LoadResString(962));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3237u);
    EXPECT_EQ(conversion.GetCppType().GetStr(), std::string("long"));
    // A type whose only conversion is empty is no duplicate.
    Type(dialog.GetCppTypeEdit(), "wchar_t");
    dialog.GetSqlTypeBox().SetText(String("CHAR"));
    EXPECT_EQ(dialog.OnOk(nullptr), 1);
    EXPECT_EQ(conversion.GetCppType().GetStr(), std::string("wchar_t"));
    EXPECT_EQ(conversion.GetSqlType().GetStr(), std::string("CHAR"));
}

// ---------------------------------------------------------------------------
// File names, makefile options, execute

TEST_F(ProjectDialogTest, GlobalFilenamesDefaults) {
    {
        // In a block of its own, so that this dialog is gone, without OK, before the settings are
        // read and the next one is opened on the same base.
        EditGlobalFilenamesDialog dialog(nullptr, base);
        Shot(dialog, "288_edit_global_filenames");
        EXPECT_EQ(dialog.GetSchemeLabel().GetText(), LoadResString(1196));
        EXPECT_EQ(dialog.GetSchemeEdit().GetText().Std(), "default.mtp");
        EXPECT_EQ(dialog.GetDatatypeModuleEdit().GetText().Std(), "Global types");
        EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
        // Cancel after "Default" changes nothing.
        dialog.GetDefaultButton().Click();
        EXPECT_TRUE(dialog.GetOkButton().IsEnabled());
    }
    EXPECT_EQ(ReadFileNameSettings(*base).scheme.Std(), "default.mtp");

    EditGlobalFilenamesDialog dialog(nullptr, base);
    dialog.GetDefaultButton().Click();
    // Typed after "Default", so that it is not overwritten by it. The name ends up as that of the
    // base's global types module, which TypesModuleName reads back from the model.
    Type(dialog.GetDatatypeModuleEdit(), "Types");
    dialog.GetOkButton().Click();
    const FileNameSettings settings = ReadFileNameSettings(*base);
    EXPECT_EQ(settings.scheme.Std(), "makefile.mtp");
    EXPECT_EQ(settings.makefile.Std(), "makefile.");
    EXPECT_EQ(settings.headerExtension.Std(), "hxx");
    EXPECT_EQ(settings.sourceExtension.Std(), "cxx");
    EXPECT_EQ(settings.headerPath.Std(), "");
    EXPECT_EQ(TypesModuleName(*base), "Types");
    EXPECT_TRUE(IsModified(*base));
    Config& config = services.GetUserSettings();
    // The two extensions go to the user's settings as well as to the base. SetGroup picks the
    // group that the ReadKey calls below look in.
    config.SetGroup("Path Options");
    EXPECT_EQ(config.ReadKey("DefHPPExtension").Std(), "hxx");
    EXPECT_EQ(config.ReadKey("DefCPPExtension").Std(), "cxx");

    // The project file mode shows its own pair.
    SetProjectFileMode(*base, true);
    // Built after the mode was switched, since the labels and the names shown depend on the mode.
    // In this mode the makefile field holds project.prj and not the makefile. stored above.
    EditGlobalFilenamesDialog project(nullptr, base);
    EXPECT_EQ(project.GetSchemeLabel().GetText(), LoadResString(1195));
    EXPECT_EQ(project.GetMakefileLabel().GetText(), LoadResString(1197));
    EXPECT_EQ(project.GetMakefileEdit().GetText().Std(), "project.prj");
    // The default in this mode is made from the base's own file name: shapes.zub gives shapes.prj.
    project.GetDefaultButton().Click();
    EXPECT_EQ(project.GetMakefileEdit().GetText().Std(), "shapes.prj");
}

TEST_F(ProjectDialogTest, MakefileOptionsAndExecute) {
    {
        MakefileOptionsDialog dialog(nullptr, base);
        Shot(dialog, "292_makefile_options");
        EXPECT_EQ(dialog.GetEdit(4).GetText().Std(), "main.exe");
        EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
        // One value for each of the edits 0 to 7, in the same order as the stored settings: edit 0
        // comes back as settings[0], edit 3 as settings[3] and edit 7 as settings[7].
        const char* values[] = {"gcc", "-O2", "ld", "-s", "app", "app.map", "m", "app.def"};
        for (int i = 0; i < 8; ++i) Type(dialog.GetEdit(i), values[i]);
        EXPECT_TRUE(dialog.GetOkButton().IsEnabled());
        dialog.GetOkButton().Click();
    }
    const MakefileSettings settings = ReadMakefileSettings(*base);
    EXPECT_EQ(settings[0].Std(), "gcc");
    EXPECT_EQ(settings[3].Std(), "-s");
    EXPECT_EQ(settings[7].Std(), "app.def");

    std::vector<std::string> started;
    bool startSucceeds = false;
    // Stands in for the real start of a program. It captures by reference, so a later change of
    // startSucceeds alters the outcome for the dialog that already exists.
    ExecuteDialog execute(nullptr, [&](const String& commandLine) {
        started.push_back(commandLine.Std());
        return startSucceeds;
    });
    Shot(execute, "289_execute");
    EXPECT_FALSE(execute.GetExecuteButton().IsEnabled());
    Type(execute.GetCommandEdit(), "demo --run");
    // OnExecute hands on the outcome of the start: 0 when it failed, 1 when it worked. The command
    // is recorded both times, so it appears twice in started.
    EXPECT_EQ(execute.OnExecute(nullptr), 0);
    startSucceeds = true;
    EXPECT_EQ(execute.OnExecute(nullptr), 1);
    EXPECT_EQ(started, (std::vector<std::string>{"demo --run", "demo --run"}));
}

// ---------------------------------------------------------------------------
// Options and texts

TEST_F(ProjectDialogTest, CodeGeneratorOptions) {
    const CodeGeneratorSettings before = ReadCodeGeneratorSettings(*base);
    CodeGeneratorOptionsDialog dialog(nullptr, base);
    Shot(dialog, "304_code_generator_options");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog.GetCheckBox(i).IsChecked(), before[static_cast<size_t>(i)]);
    EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
    // The new state is the opposite of the stored one, whatever the defaults are, so the test does
    // not depend on them.
    dialog.GetCheckBox(0).Check(!before[0]);
    // Click runs the handler, which enables OK, and does not turn the box back: after[0] is still
    // the opposite of before[0]. Box 3 is set without a Click and is stored too, so OK goes by the
    // state of the boxes.
    dialog.GetCheckBox(0).Click();
    dialog.GetCheckBox(3).Check(!before[3]);
    EXPECT_TRUE(dialog.GetOkButton().IsEnabled());
    dialog.GetOkButton().Click();
    const CodeGeneratorSettings after = ReadCodeGeneratorSettings(*base);
    EXPECT_EQ(after[0], !before[0]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], !before[3]);
}

TEST_F(ProjectDialogTest, DefaultCommentsKeepTheirEditsWhileOthersAreShown) {
    {
        EditDefaultCommentsDialog dialog(nullptr, base);
        Shot(dialog, "305_edit_default_comments");
        EXPECT_EQ(dialog.GetVariableContext(), 2);
        dialog.GetEditor().SetText(String("Module @@ModuleName"));
        // The switch has to put the edited module comment away before the editor is filled with
        // comment 5. Going back to button 0 must show the edited text again and not the stored
        // one.
        dialog.GetRadioButton(5).Click();
        EXPECT_EQ(dialog.GetVariableContext(), 3);
        dialog.GetEditor().SetText(String("A datatype"));
        dialog.GetRadioButton(0).Click();
        EXPECT_EQ(dialog.GetEditor().GetText().Std(), "Module @@ModuleName");
        dialog.GetRadioButton(3).Click();
        EXPECT_EQ(dialog.GetVariableContext(), 7);
        // The edits put away during the switches belong to the dialog only; Cancel drops them, and
        // the base keeps its old comment 0.
        dialog.OnCancel(nullptr);
    }
    EXPECT_NE(ReadDefaultComments(*base)[0].Std(), "Module @@ModuleName");

    EditDefaultCommentsDialog dialog(nullptr, base);
    dialog.GetEditor().SetText(String("Module @@ModuleName"));
    dialog.GetRadioButton(5).Click();
    dialog.GetEditor().SetText(String("A datatype"));
    EXPECT_TRUE(dialog.GetOkButton().IsEnabled());
    // At this point comment 0 was put away by the switch, but comment 5 exists only in the editor.
    // OK has to fetch the text being shown before it stores the comments.
    dialog.GetOkButton().Click();
    const DefaultComments comments = ReadDefaultComments(*base);
    EXPECT_EQ(comments[0].Std(), "Module @@ModuleName");
    EXPECT_EQ(comments[5].Std(), "A datatype");
}

TEST_F(ProjectDialogTest, DefaultCommentEditorFollowsTheCommentShownAndTheSettings) {
    // Indexed by the number of the radio button: comments 1 and 2 share context 5, comments 3 and
    // 4 share 7, while 0 and 5 have one each.
    const int contexts[] = {2, 5, 5, 7, 7, 3};
    for (const char* wrap : {"0", "1"}) {
        services.GetUserSettings().SetGroup("Editor");
        services.GetUserSettings().WriteKey("EnableWordWrap", wrap);
        // Reads the settings again so that the key just written takes effect. It has to come
        // before the dialog is built, as the editor gets its word wrap from there.
        services.ReadStartSettings();
        EditDefaultCommentsDialog dialog(nullptr, base);
        EditorControl& editor = dialog.GetEditor();
        EXPECT_EQ(editor.GetWordWrap(), std::string(wrap) == "1");
        EXPECT_EQ(editor.GetVariableContext(), 2) << "the module comment is shown first";
        // Starts away from 0, which is already shown, and ends on it. No two neighbours are equal,
        // so each click really changes the comment.
        for (int i : {5, 1, 3, 4, 2, 0}) {
            dialog.GetRadioButton(i).Click();
            EXPECT_EQ(editor.GetVariableContext(), contexts[i]) << "comment " << i;
        }
    }
    EditDefaultCommentsDialog dialog(nullptr, base);
    EXPECT_FALSE(dialog.GetOkButton().IsEnabled());
    dialog.GetEditor().SetText(String("Typed"));
    // Marks the text as changed, as typing does; the dialog has to follow this mark and enable OK.
    dialog.GetEditor().SetModified(true);
    EXPECT_TRUE(dialog.GetOkButton().IsEnabled()) << "typing into the comment enables OK";
}

TEST_F(ProjectDialogTest, ObjectBaseInformationEditorsAreWired) {
    services.GetUserSettings().SetGroup("Editor");
    services.GetUserSettings().WriteKey("EnableWordWrap", "0");
    services.ReadStartSettings();
    // With the internal editor chosen and a service alive, "Editor..." opens a window inside the
    // test, which GetWindow() then returns.
    UseInternalEditor();
    EditorService editorService(&services.GetUserSettings(), nullptr);
    // Pointers to members let one loop run the same checks on both texts. Each row ties an editor
    // to its own button and to the setting that must receive the text, so crossed wiring would
    // show up.
    struct Row {
        const char* name;
        EditorControl& (ObjectBaseInfoDialog::*editor)();
        EditorButton& (ObjectBaseInfoDialog::*button)();
        String InformationSettings::*field;
    };
    const Row rows[] = {
        {"description", &ObjectBaseInfoDialog::GetDescriptionEditor, &ObjectBaseInfoDialog::GetDescriptionButton,
         &InformationSettings::description},
        {"comment", &ObjectBaseInfoDialog::GetCommentEditor, &ObjectBaseInfoDialog::GetCommentButton,
         &InformationSettings::comment},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            ObjectBaseInfoDialog dialog(nullptr, base);
            EditorControl& editor = (dialog.*row.editor)();
            EXPECT_FALSE(editor.GetWordWrap());
            EXPECT_EQ(editor.GetVariableContext(), 1) << "the object base's template variables";
            editor.SetText(String("typed"));
            editor.SetModified(true);
            EXPECT_TRUE(dialog.GetOkButton().IsEnabled()) << "typing into the editor enables OK";
        }
        // "Editor..." opens the full editor on its own text; OK takes its edit back first.
        ObjectBaseInfoDialog dialog(nullptr, base);
        EditorButton& button = (dialog.*row.button)();
        (dialog.*row.editor)().SetText(String("text"));
        button.Click();
        ASSERT_NE(button.GetWindow(), nullptr);
        EXPECT_EQ(button.GetWindow()->GetText().Std(), dialog.GetText().Std()) << "titled like the dialog";
        // The cursor of the full editor stands at the start of the text, so the character goes in
        // front: "text" becomes "!text".
        button.GetWindow()->GetEngine()->Execute(EditorCmd::InsertChar, '!');
        ScopedResponder responder;
        // OK meets a full editor with an unsaved change and asks about it. Yes takes the change
        // back into the dialog before the settings are written, so the stored text has the
        // exclamation mark.
        ScriptedResponder::PushButton(MessageResultYes);
        // Enabled by hand, since the text of this dialog was set from code without being marked as
        // changed.
        dialog.GetOkButton().Enable();
        dialog.GetOkButton().Click();
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        EXPECT_EQ((ReadInformation(*base).*row.field).Std(), "!text");
        EXPECT_EQ(button.GetWindow(), nullptr);
        Pump();   // the closed editor window goes
    }
}

TEST_F(ProjectDialogTest, ObjectBaseInformation) {
    ObjectBaseInfoDialog dialog(nullptr, base);
    Shot(dialog, "290_object_base_info");
    EXPECT_EQ(dialog.GetNameEdit().GetMaxTextLen(), 99u);
    Type(dialog.GetNameEdit(), "Shapes");
    // Neither editor is marked as changed here; the typed name is the only change announced. OK
    // still stores the three texts, so it reads the editors themselves.
    dialog.GetDescriptionEditor().SetText(String("Plane figures"));
    dialog.GetCommentEditor().SetText(String("Drawn by hand"));
    dialog.GetOkButton().Click();
    const InformationSettings info = ReadInformation(*base);
    EXPECT_EQ(info.name.Std(), "Shapes");
    EXPECT_EQ(info.description.Std(), "Plane figures");
    EXPECT_EQ(info.comment.Std(), "Drawn by hand");
}

TEST_F(ProjectDialogTest, EditorChoice) {
    // The choice of editor is kept outside the fixture and is reached through free functions.
    // Setting it first gives a known start, whatever an earlier test left behind.
    UseInternalEditor();
    {
        EditorOptionsDialog dialog(nullptr);
        Shot(dialog, "264_editor_options");
        EXPECT_TRUE(dialog.GetInternalButton().IsChecked());
        dialog.GetExternalButton().Check(true);
        // External with an empty command is accepted: the choice counts as external and the name
        // is simply empty.
        dialog.GetCommandEdit().SetText(String());
        dialog.OnOk(nullptr);
    }
    EXPECT_TRUE(IsExternalEditor());
    EXPECT_EQ(GetExternalEditorName().Std(), "");
    SetExternalEditor(String("vi"));
    {
        EditorOptionsDialog dialog(nullptr);
        EXPECT_TRUE(dialog.GetExternalButton().IsChecked());
        EXPECT_EQ(dialog.GetCommandEdit().GetText().Std(), "vi");
        // Going back to the internal editor also forgets the command: the next dialog shows an
        // empty field although nobody cleared "vi" there.
        dialog.GetInternalButton().Check(true);
        dialog.OnOk(nullptr);
    }
    EXPECT_FALSE(IsExternalEditor());
    EditorOptionsDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetCommandEdit().GetText().Std(), "");
}

}  // namespace
