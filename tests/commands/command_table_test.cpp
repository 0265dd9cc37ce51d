// The object base's command table: switches, the Options popup, the new
// window commands with their views, and the makefile editing commands.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "commands/object_base_commands.h"
#include "model/module.h"
#include "model/object_base.h"
#include "parser/import_progress.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/zub_app_services.h"
#include "tests/commands/model_side.h"
#include "tests/gui/modeless_probe.h"
#include "tests/support/test_support.h"

namespace {

using namespace commandtest;

// Stands in for the application so that no editor is launched. A row of `opened` holds path, title
// and initial text at indexes 0, 1 and 2, which the makefile test reads by number. Returning true
// tells the caller that the editor took the file.
class EditorRecordingApp : public ZubAppServices {
public:
    using ZubAppServices::ZubAppServices;
    bool OpenInEditor(const String& path, const String& title, const String& initialText) override {
        opened.push_back({path.Std(), title.Std(), initialText.Std()});
        return true;
    }
    std::vector<std::vector<std::string>> opened;
};

// Fixture with one unsaved object base named tools.zub in a temporary folder. The application
// member is built before the constructor body runs, because MakeUnsavedBase appends the new base
// to the running application.
class CommandTableTest : public ::testing::Test {
protected:
    CommandTableTest() {
        app.OpenTextLibraries();
        InstallFakeWindows();
        base = MakeUnsavedBase(dir.Str());
    }
    ~CommandTableTest() override {
        // The tests store lambdas in this global table that capture their own locals by reference.
        // Replacing the whole table drops them, so a later test cannot call into a finished one.
        GetCommandWindowServices() = CommandWindowServices();
        UninstallFakeWindows();
    }

    // Declared first because the application's settings paths are built from it. Members are
    // destroyed in reverse order, so the folder also outlives the application.
    testsupport::TempDir dir;
    EditorRecordingApp app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                           String((dir / "users.zub").string())};
    ScopedResponder responder;
    // Not owned here: MakeUnsavedBase hands the base to the application's list. After CmdClose the
    // pointer must not be used again.
    ObjectBase* base = nullptr;
};

// Runs a table of before, command and after. POET, ObjectStore and SQL exclude one another, and so
// do MFC, OWL and the Borland project. Choosing a switch that is off turns it on and clears the
// rest of its group; choosing one that is on turns it off. In the last row both MFC and OWL are
// on, so the OWL command clears OWL and leaves MFC alone.
TEST_F(CommandTableTest, Switches) {
    // Before (POET, ObjectStore, SQL, MFC, OWL, Borland), command, after. (The
    // Options popup's items 779 and 9005 follow the flags when it opens.)
    struct Case {
        std::vector<bool> before;
        uint16_t id;
        std::vector<bool> after;
    };
    const Case cases[] = {
        {{0, 0, 1, 0, 0, 0}, CmdObjectStoreSupport, {0, 1, 0, 0, 0, 0}},
        {{0, 1, 0, 0, 0, 0}, CmdObjectStoreSupport, {0, 0, 0, 0, 0, 0}},
        {{0, 1, 0, 0, 0, 0}, CmdPoetSupport, {1, 0, 0, 0, 0, 0}},
        {{1, 0, 0, 0, 0, 0}, CmdPoetSupport, {0, 0, 0, 0, 0, 0}},
        {{0, 0, 1, 0, 0, 0}, CmdPoetSupport, {1, 0, 0, 0, 0, 0}},
        {{1, 1, 0, 0, 0, 0}, CmdSqlSupport, {0, 0, 1, 0, 0, 0}},
        {{0, 0, 1, 0, 0, 0}, CmdSqlSupport, {0, 0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 1, 1}, CmdMfcSupport, {0, 0, 0, 1, 0, 0}},
        {{0, 0, 0, 1, 0, 0}, CmdOwlSupport, {0, 0, 0, 0, 1, 0}},
        {{0, 0, 0, 1, 0, 0}, CmdBorlandProject, {0, 0, 0, 0, 0, 1}},
        {{0, 0, 0, 1, 1, 0}, CmdOwlSupport, {0, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Sets all six flags, so nothing of the previous row's result carries over.
        SetSwitches(*base, c.before);
        EXPECT_TRUE(ExecuteObjectBaseCommand(*base, c.id, nullptr));
        EXPECT_EQ(Switches(*base), c.after);
    }
    // A number outside the table gives false, which is how a caller tells an unknown command from
    // one that ran.
    EXPECT_FALSE(ExecuteObjectBaseCommand(*base, 12345, nullptr));
    // Find/Replace reaches the window layer's search.
    EXPECT_TRUE(IsObjectBaseCommandBuilt(CmdFindReplace));
    int findReplaceRuns = 0;
    // Adds one when the command hands over the very base it was given; another base would leave
    // the count at 0.
    GetCommandWindowServices().findReplace = [&](ObjectBase& b, Window*) { findReplaceRuns += &b == base; };
    EXPECT_TRUE(ExecuteObjectBaseCommand(*base, CmdFindReplace, nullptr));
    EXPECT_EQ(findReplaceRuns, 1);
    // The lambda refers to the local counter, so it is taken out before that goes out of scope.
    GetCommandWindowServices().findReplace = nullptr;
}

// The offset from a window command's first number selects the view: 0 means no view, k means the
// k-th view in sorted order. The names are added from v25 down to v01, so a command that used the
// list's own order would pick the wrong one.
TEST_F(CommandTableTest, WindowCommandsTakeTheViewAtTheirSortedPosition) {
    std::vector<std::string> names;
    // The leading zero makes text order equal number order: "v09" comes before "v10", while "v9"
    // would come after it.
    for (int i = 25; i >= 1; --i) names.push_back("v" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    names.push_back("V");   // upper case sorts first
    AddViews(*base, names);
    const std::vector<std::string> sorted = SortedViewNames(*base);
    ASSERT_EQ(sorted.size(), 26u);
    EXPECT_EQ(sorted[0], "V");
    EXPECT_EQ(sorted[1], "v01");
    ExecuteObjectBaseCommand(*base, CmdNewInheritanceWindow + 1, nullptr);
    EXPECT_EQ(NewestWindowType(*base), 0);
    EXPECT_EQ(NewestWindowView(*base), "V");
    // Offset 20 reads sorted[19]. "V" holds index 0 and "v01" index 1, so index 19 is "v19".
    ExecuteObjectBaseCommand(*base, CmdNewRelationshipWindow + 20, nullptr);
    EXPECT_EQ(NewestWindowType(*base), 1);
    EXPECT_EQ(NewestWindowView(*base), "v19");
    ExecuteObjectBaseCommand(*base, CmdNewRelationshipWindow, nullptr);
    EXPECT_EQ(NewestWindowView(*base), "");
    // Each of the three commands added a window; none reused or replaced an earlier one.
    EXPECT_EQ(CountDiagramWindows(*base), 3);
    // Beyond the 20 entries of the submenu: not one of these commands.
    EXPECT_FALSE(IsObjectBaseCommandBuilt(CmdNewInheritanceWindow + 21));
}

// Checks that the sorted list and the command offsets agree for names in mixed case. The
// underscore (0x5F) lies between 'Z' (0x5A) and 'a' (0x61), so it follows the letters only when
// they are compared as upper case.
TEST_F(CommandTableTest, ViewCommandsCountViewsWithoutRegardToCaseAsTheMenuShowsThem) {
    AddViews(*base, {"beta", "Alpha", "Gamma", "delta", "_under"});
    // Letters without regard to case; '_' sorts after the letters, as upper case.
    EXPECT_EQ(SortedViewNames(*base), (std::vector<std::string>{"Alpha", "beta", "delta", "Gamma", "_under"}));
    const std::vector<std::string> sorted = SortedViewNames(*base);
    // Starts at 1 because offset 0 opens a window without a view; offset k therefore belongs to
    // sorted[k - 1].
    for (size_t k = 1; k <= sorted.size(); ++k) {
        ExecuteObjectBaseCommand(*base, uint16_t(CmdNewInheritanceWindow + k), nullptr);
        EXPECT_EQ(NewestWindowView(*base), sorted[k - 1]) << k;
    }
}

// A second run of either command brings back the existing window instead of making another. The
// counters show the path taken: `made` stays at 1 while the show, focus and restore calls go up.
TEST_F(CommandTableTest, QueryAndQuickReferenceWindowsExistOnce) {
    WindowCalls query;
    InstallFakeQueryWindows(query);
    ExecuteObjectBaseCommand(*base, CmdQuery, nullptr);
    EXPECT_TRUE(HasQueryWindow(*base));
    EXPECT_EQ(std::make_tuple(query.made, query.shown, query.focused, query.restored), std::make_tuple(1, 1, 1, 0));
    ExecuteObjectBaseCommand(*base, CmdQuery, nullptr);
    EXPECT_EQ(std::make_tuple(query.made, query.shown, query.focused, query.restored), std::make_tuple(1, 2, 2, 1));

    WindowCalls quick;
    // Replaces the factories, so the quick reference counts into `quick`. The query window made
    // earlier keeps its reference to `query`.
    InstallFakeQueryWindows(quick);
    ExecuteObjectBaseCommand(*base, CmdQuickReference, nullptr);
    EXPECT_TRUE(HasQuickReference(*base));
    EXPECT_EQ(std::make_tuple(quick.made, quick.shown), std::make_tuple(1, 0));   // it shows itself
    ExecuteObjectBaseCommand(*base, CmdQuickReference, nullptr);
    EXPECT_EQ(std::make_tuple(quick.made, quick.shown, quick.focused), std::make_tuple(1, 1, 1));
    // The object base deletes both with itself.
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
}

// Relative makefile names are resolved against the object base's directory before the editor is
// asked to open them. An empty scheme name gives a message instead of an editor.
TEST_F(CommandTableTest, MakefileFilesOpenFromTheObjectBaseDirectory) {
    SetMakefileName(*base, "project.mak");
    SetMakefileScheme(*base, "");
    // The answer is queued before the command, since the message box takes it from the script as
    // soon as it appears.
    ScriptedResponder::PushButton(MessageResultOk);
    ExecuteObjectBaseCommand(*base, CmdEditMakefileScheme, nullptr);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(), "No makefile scheme is set.");
    EXPECT_TRUE(app.opened.empty());

    SetMakefileScheme(*base, "scheme.mtp");
    ExecuteObjectBaseCommand(*base, CmdEditMakefileScheme, nullptr);
    ExecuteObjectBaseCommand(*base, CmdEditMakefile, nullptr);
    ExecuteObjectBaseCommand(*base, CmdEditLinkfile, nullptr);
    ASSERT_EQ(app.opened.size(), 3u);
    EXPECT_EQ(app.opened[0][0], (dir / "scheme.mtp").string());
    // No scheme.mtp exists in the folder, and the editor is offered this starting text with its
    // two section headings.
    EXPECT_EQ(app.opened[0][2], "@@CompileRules\r\n\r\n@@LinkRules\r\n");
    EXPECT_EQ(app.opened[1][0], (dir / "project.mak").string());
    EXPECT_EQ(app.opened[1][1], "Edit Makefile");
    // The link file has no name of its own here: it is the makefile's name with the extension
    // changed, project.mak to project.lnk.
    EXPECT_EQ(app.opened[2][0], (dir / "project.lnk").string());
}

}  // namespace

namespace {

// Replaces the file selection with a recorder. The plain import passes no initial list, whereas
// the changed-modules command passes the files it found, and opens no selection when there are
// none.
TEST_F(CommandTableTest, SourceImportCommandsOpenTheFileSelection) {
    std::vector<std::vector<std::string>> calls;   // initial files of each selection, "-" for none
    // A null `initial` is recorded as "-" to keep it apart from an empty list. Returning 0 leaves
    // `files` untouched, so no import follows.
    SetImportFileSelection([&](ObjectBase&, Window*, std::vector<String>&, const std::vector<String>* initial) {
        std::vector<std::string> names;
        if (!initial) names.push_back("-");
        else
            for (const String& path : *initial) names.push_back(path.Std());
        calls.push_back(names);
        return 0;
    });
    ASSERT_TRUE(IsObjectBaseCommandBuilt(CmdImportSource));
    EXPECT_TRUE(ExecuteObjectBaseCommand(*base, CmdImportSource, nullptr));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string>{"-"});

    // Only a module whose file is newer than its stamp is offered; none changed, nothing asked.
    const std::string source = (dir / "changed.h").string();
    testsupport::WriteFileBytes(source, "class Changed {};\n");
    // Built with the default module as its first argument; the command finds it without any
    // further registration here.
    Module* changed = new Module(*base->GetDefaultModule(), StringI("changed"));
    changed->SetFileName(source.c_str());
    // Needs the file name set first. With the stamp taken from the file just written, the module
    // counts as unchanged.
    changed->TakeFileTime();
    EXPECT_TRUE(ExecuteObjectBaseCommand(*base, CmdImportChangedModules, nullptr));
    EXPECT_EQ(calls.size(), 1u);
    // Moving the stamp back makes the file look newer without rewriting it or waiting for the
    // clock to advance.
    changed->SetFileTimeStamp(changed->GetFileTimeStamp() - 100);
    EXPECT_TRUE(ExecuteObjectBaseCommand(*base, CmdImportChangedModules, nullptr));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::vector<std::string>{source});
    // The recorder captures the local `calls`, so it must not stay installed after the test.
    SetImportFileSelection(nullptr);
}


// Looks at a modeless dialog from inside a running import. The selected file does not exist, so
// the run stops at a message box, and the action scripted for that box reads the probe's state.
TEST_F(CommandTableTest, WhileASourceImportRunsTheModelessDialogsWait) {
    // There the user could delete the module or class the run is filling.
    auto* probe = new ModelessProbe;
    const std::string missing = (dir / "missing.h").string();
    // Returning 1 with a file in the list lets the run begin, unlike the recorder in the previous
    // test.
    SetImportFileSelection([&](ObjectBase&, Window*, std::vector<String>& files, const std::vector<String>*) {
        files = {String(missing)};
        return 1;
    });
    const std::string source = (dir / "changed.h").string();
    testsupport::WriteFileBytes(source, "class Changed {};\n");
    Module* changed = new Module(*base->GetDefaultModule(), StringI("changed"));
    changed->SetFileName(source.c_str());
    // A stamp of 1 is older than the file just written, so the changed-modules command has
    // something to offer and reaches the selection too.
    changed->SetFileTimeStamp(1);
    for (uint16_t id : {uint16_t(CmdImportSource), uint16_t(CmdImportChangedModules)}) {
        SCOPED_TRACE(id);
        // Starts as true so that the check below fails if the action is not run at all.
        bool enabledDuring = true;
        ScriptedAnswer notFound;   // "file not found", asked during the run
        notFound.code = MessageResultOk;
        notFound.action = [&enabledDuring, probe](void*) { enabledDuring = probe->IsEnabled(); };
        ScriptedResponder::Push(notFound);
        EXPECT_TRUE(ExecuteObjectBaseCommand(*base, id, nullptr));
        // An empty script proves that the message did appear during the run.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u);
        EXPECT_FALSE(enabledDuring);
        EXPECT_TRUE(probe->IsEnabled()) << "enabled again after the run";
    }
    SetImportFileSelection(nullptr);
    delete probe;
}

}  // namespace
