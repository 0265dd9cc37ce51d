// A user's run through the object base commands: new object bases from the
// dialog, saving, closing, reopening from the history, automatic save, the
// backup settings and the save question on closing. Every dialog is answered
// by the script.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commands/auto_save.h"
#include "commands/object_base_commands.h"
#include "commands/program_start.h"
#include "dialogs/objectbase/import_object_base_dialog.h"
#include "dialogs/objectbase/new_object_base_dialog.h"
#include "dialogs/objectbase/save_options_dialogs.h"
#include "dialogs/project/file_name_dialogs.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "services/modal_tracker.h"
#include "services/zub_app_services.h"
#include "tests/commands/model_side.h"
#include "tests/gui/gui_test_app.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace commandtest;

// Fixture for whole runs with real files in a temporary folder. Dialogs and message boxes take
// their answers from a queue in the order pushed, so an answer must be queued before the step that
// asks for it.
class ScriptedRunTest : public ::testing::Test {
protected:
    ScriptedRunTest() {
        app.OpenTextLibraries();
        app.SetDefaultUser();
        fs::create_directories(dir / "template");
        NewObjectBaseDialog::SetTemplateDirectory(String((dir / "template").string()));
        InstallObjectBaseCommands();
        InstallFakeWindows();
    }
    // The window table, the template directory and the program starter outlive a test. They are
    // put back here, the starter above all because tests store lambdas in it that refer to their
    // locals.
    ~ScriptedRunTest() override {
        UninstallFakeWindows();
        NewObjectBaseDialog::SetTemplateDirectory(String());
        GetProgramStarter() = nullptr;
    }
    std::string Path(const char* name) const { return (dir / name).string(); }

    // Answers the "New ObjectBase" dialog: the file, the template entry
    // (0: none), OK.
    void ScriptNewDialog(const std::string& path, int templatePos, bool relationshipWindow = false) {
        // Only queues the answer. The action runs later, when the dialog opens, so it captures its
        // values by copy: this function's parameters are gone by then.
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 1;
        answer.action = [=](void* d) {
            // The pointer arrives as a ModalDialog. It is cast back to that type first and then
            // down to the real dialog, because going straight from void* would skip any pointer
            // adjustment between the two.
            auto* dialog = static_cast<NewObjectBaseDialog*>(static_cast<ModalDialog*>(d));
            // Queued inside the action, right before OnSelectFile opens the file selection that
            // takes it.
            ScriptedResponder::PushFile(String(path));
            dialog->OnSelectFile(nullptr);
            dialog->GetTemplateList().SelectEntryPos(static_cast<uint16_t>(templatePos));
            // The handler is called by hand after the entry is selected, as a user's click would
            // do.
            dialog->OnTemplateSelect(nullptr);
            dialog->GetRelationshipBox().Check(relationshipWindow);
        };
        ScriptedResponder::Push(answer);
    }

    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    ScopedResponder responder;
};

// One long run in which each stage works on the file the stage before it left. Saved results are
// read back with ClassesInFile, so they are checked on disk and not just in memory.
TEST_F(ScriptedRunTest, NewSaveCloseReopenAutosaveAndClose) {
    // A new object base without a template, with both windows.
    ScriptNewDialog(Path("first.zub"), 0, true);
    ASSERT_TRUE(ExecuteApplicationCommand(CmdNewObjectBase, nullptr));
    ObjectBase* base = app.GetCurrentObjectBase();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(PathName(*base), Path("first.zub"));
    EXPECT_TRUE(fs::exists(Path("first.zub")));
    // The checked relationship box accounts for one of the two windows; the template test leaves
    // it unchecked and gets a single one.
    EXPECT_EQ(CountDiagramWindows(*base), 2);
    EXPECT_FALSE(IsModified(*base));
    ASSERT_FALSE(app.GetHistory().empty());
    EXPECT_EQ(app.GetHistory()[0].Std(), Path("first.zub"));

    // A class through the model, saved by the command.
    AddModelClass(*base, "Account");
    EXPECT_TRUE(IsModified(*base));
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdSave, nullptr));
    EXPECT_FALSE(IsModified(*base));
    EXPECT_EQ(ClassesInFile(Path("first.zub")), std::vector<std::string>{"Account"});
    EXPECT_TRUE(fs::exists(Path("first.zdt")));   // the desktop file of the save

    // Backup settings from their dialog: on, at most 2 copies.
    ScriptedAnswer backups;
    backups.kind = DialogKind::Modal;
    // Values are addressed by control name and given as text.
    backups.values["RadioButton_1"] = String("1");
    backups.values["Edit_1"] = String("2");
    ScriptedResponder::Push(backups);
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdBackupFiles, nullptr));
    EXPECT_TRUE(BackupsOn(*base));
    EXPECT_EQ(BackupCount(*base), 2);

    // Close, then reopen from the history.
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdClose, nullptr));
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
    // The old pointer is dead after the close, so the variable takes the newly opened base.
    base = OpenObjectBaseFile(app.GetHistory()[0], nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(HasClass(*base, "Account"));
    EXPECT_EQ(CountDiagramWindows(*base), 2);   // as the desktop file kept them
    EXPECT_TRUE(BackupsOn(*base));
    EXPECT_EQ(BackupCount(*base), 2);

    // A change, saved automatically when its minutes are up.
    SetAutoSave(*base, true, true, 2, 3);
    // The application's timer gives the current object base one tick a minute.
    auto minutes = [&](int n) {
        for (int i = 0; i < n; ++i) AutoSaveTick(*base);
    };
    AddModelClass(*base, "Ledger");
    EXPECT_EQ(Countdown(*base), 2);
    minutes(1);
    EXPECT_EQ(Countdown(*base), 1);
    ScriptedResponder::PushButton(MessageResultCancel);   // "Press OK to save now" declined
    minutes(1);
    EXPECT_TRUE(IsModified(*base));
    EXPECT_EQ(Countdown(*base), 3);   // the repeat interval
    // No answer is queued for these two ticks, because neither may ask.
    minutes(2);
    EXPECT_TRUE(IsModified(*base));
    ScriptedResponder::PushButton(MessageResultOk);
    minutes(1);
    EXPECT_FALSE(IsModified(*base));
    EXPECT_EQ(Countdown(*base), 2);
    EXPECT_EQ(ClassesInFile(Path("first.zub")), (std::vector<std::string>{"Account", "Ledger"}));
    // Two saves since the backups went on: copies kept, at most two.
    int copies = 0;
    // Counts files such as first.001: the stem "first" and a four-character extension, dot
    // included, with a digit after the dot. That leaves out first.zub and first.zdt.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().stem() == "first" && entry.path().extension().string().size() == 4 &&
            std::isdigit(static_cast<unsigned char>(entry.path().extension().string()[1])))
            ++copies;
    EXPECT_GE(copies, 1);
    EXPECT_LE(copies, 2);

    // Closing a changed object base: Cancel keeps it, Yes saves, No drops.
    AddModelClass(*base, "Journal");
    ScriptedResponder::PushButton(MessageResultCancel);
    // The command returns true even though Cancel keeps the base open. The result says that the
    // command was handled, not that the base was closed, so the count below decides.
    EXPECT_TRUE(ExecuteObjectBaseCommand(*base, CmdClose, nullptr));
    ASSERT_EQ(app.GetObjectBaseCount(), 1u);
    EXPECT_TRUE(IsModified(*base));
    ScriptedResponder::PushButton(MessageResultYes);
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
    // The classes come back in the order they were added.
    EXPECT_EQ(ClassesInFile(Path("first.zub")), (std::vector<std::string>{"Account", "Ledger", "Journal"}));

    base = OpenObjectBaseFile(String(Path("first.zub")), nullptr);
    ASSERT_NE(base, nullptr);
    AddModelClass(*base, "Scratch");
    ScriptedResponder::PushButton(MessageResultNo);
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
    EXPECT_EQ(ClassesInFile(Path("first.zub")), (std::vector<std::string>{"Account", "Ledger", "Journal"}));
    // An empty queue shows that the questions scripted above were really asked.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
}

// With an interval of 1 and no question before saving, any tick on a modified base is due. A tick
// that falls into a dialog or an import saves nothing, but the save is not lost: the next free
// tick performs it.
TEST_F(ScriptedRunTest, AutosaveWaitsForDialogsAndImports) {
    ScriptNewDialog(Path("busy.zub"), 0);
    ObjectBase* base = NewObjectBase(nullptr);
    ASSERT_NE(base, nullptr);
    SetAutoSave(*base, true, false, 1, 3);
    // Unmodified: the countdown stands still.
    for (int i = 0; i < 10; ++i) AutoSaveTick(*base);
    EXPECT_EQ(Countdown(*base), 1);
    AddModelClass(*base, "Pending");
    // A modal dialog open, then an import running: no save.
    GetModalDialogTracker().Enter(nullptr);
    AutoSaveTick(*base);
    EXPECT_TRUE(IsModified(*base));
    GetModalDialogTracker().Leave(nullptr);
    app.SuspendAutoSave();
    AutoSaveTick(*base);
    EXPECT_TRUE(IsModified(*base));
    app.ResumeAutoSave();
    // The first tick afterwards saves.
    AutoSaveTick(*base);
    EXPECT_FALSE(IsModified(*base));
    EXPECT_EQ(ClassesInFile(Path("busy.zub")), std::vector<std::string>{"Pending"});
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
}

// Creates a base from a template file and checks both sides: the new file holds the template's
// classes, and the template keeps its time and size.
TEST_F(ScriptedRunTest, NewFromTemplateCopiesItAndLeavesTheTemplateAlone) {
    const std::string templatePath = (dir / "template" / "shop.zub").string();
    WriteObjectBaseFile(templatePath, {"Product", "Order"});
    // Taken after the template is written and before the dialog runs, so any later write to it
    // would show.
    const auto before = fs::last_write_time(templatePath);
    const auto size = fs::file_size(templatePath);

    // Position 0 is the entry for no template, so the single template in the folder is at position
    // 1.
    ScriptNewDialog(Path("shop_copy.zub"), 1);
    ObjectBase* base = NewObjectBase(nullptr);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(PathName(*base), Path("shop_copy.zub"));
    EXPECT_EQ(ClassNames(*base), (std::vector<std::string>{"Product", "Order"}));
    EXPECT_EQ(ClassesInFile(Path("shop_copy.zub")), (std::vector<std::string>{"Product", "Order"}));
    EXPECT_EQ(fs::last_write_time(templatePath), before);
    EXPECT_EQ(fs::file_size(templatePath), size);
    EXPECT_EQ(CountDiagramWindows(*base), 1);
    // The template chosen is remembered for the next time.
    Config& settings = app.GetUserSettings();
    // ReadKey looks in the group selected last, so the group has to be set first.
    settings.SetGroup(String("objectbase template"));
    EXPECT_EQ(settings.ReadKey(String("default")).Std(), "shop.zub");
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
}

// Code 0 without an action is a plain cancel. Neither an entry in the application's list nor a
// current object base may remain.
TEST_F(ScriptedRunTest, CancelledNewDialogLeavesNothingBehind) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    ScriptedResponder::Push(answer);
    EXPECT_EQ(NewObjectBase(nullptr), nullptr);
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
    EXPECT_EQ(app.GetCurrentObjectBase(), nullptr);
}

// Follows a make command from its settings template to the argument list. The replaced starter
// records the arguments and the directory and returns true, so no process runs.
TEST_F(ScriptedRunTest, MakeStartsFromArgumentsInTheObjectBaseDirectory) {
    ScriptNewDialog(Path("make.zub"), 0);
    ObjectBase* base = NewObjectBase(nullptr);
    ASSERT_NE(base, nullptr);
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> directories;
    GetProgramStarter() = [&](const std::vector<String>& argv, const String& directory) {
        std::vector<std::string> args;
        for (const String& arg : argv) args.push_back(arg.Std());
        started.push_back(args);
        directories.push_back(directory.Std());
        return true;
    };
    // A makefile name with blanks and shell characters stays one argument,
    // however long the line gets.
    const std::string name = "my make file; rm -rf x $(y) " + std::string(80, 'm') + ".mak";
    SetMakefileName(*base, name.c_str());
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdMake, nullptr));
    ASSERT_EQ(started.size(), 1u);
    // The name lands inside the argument that contains %s, so its blanks and semicolon split
    // nothing: "-f%s" becomes one argument however long the name is. The program is started as
    // "make", without the extension the template gives it.
    EXPECT_EQ(started[0], (std::vector<std::string>{"make", "-f" + name}));
    // Compares the folders themselves and not their spelling, so a different form of the same path
    // passes.
    EXPECT_TRUE(fs::equivalent(directories[0], dir.Path()));
    // A template without the key gets the default written back.
    Config& system = app.GetSystemSettings();
    system.SetGroup(String("Make"));
    EXPECT_EQ(system.ReadKey(String("MakeCmd")).Std(), "make.pif -f%s");
    // The quotes keep a program path with a blank together and are not part of the argument. The
    // template yields four arguments: the program, /f, the makefile name and /nologo.
    system.WriteKey(String("MakeCmd"), String("\"/opt/my tools/nmake\" /f %s /nologo"));
    SetMakefileName(*base, "makefile");
    ExecuteObjectBaseCommand(*base, CmdMake, nullptr);
    EXPECT_EQ(started[1], (std::vector<std::string>{"/opt/my tools/nmake", "/f", "makefile", "/nologo"}));
    // The makefile names changed the object base: the close asks.
    ScriptedResponder::PushButton(MessageResultNo);
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
}

// The directory must come from the base the command was given, not from the one opened last.
// Commands therefore run on both bases, the later one first, and each recorded folder is compared
// with its own base.
TEST_F(ScriptedRunTest, ExecuteStartsFromArgumentsInItsObjectBaseDirectory) {
    // Two object bases open in different folders, one with blanks in its name.
    fs::create_directories(dir / "first");
    fs::create_directories(dir / "second folder");
    WriteObjectBaseFile((dir / "first" / "one.zub").string(), {"Alpha"});
    WriteObjectBaseFile((dir / "second folder" / "two.zub").string(), {"Beta"});
    ObjectBase* first = OpenObjectBaseFile(String((dir / "first" / "one.zub").string()), nullptr);
    ObjectBase* second = OpenObjectBaseFile(String((dir / "second folder" / "two.zub").string()), nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> directories;
    GetProgramStarter() = [&](const std::vector<String>& argv, const String& directory) {
        std::vector<std::string> args;
        for (const String& arg : argv) args.push_back(arg.Std());
        started.push_back(args);
        directories.push_back(directory.Std());
        return true;
    };
    // Types the command line into the Execute dialog and starts it.
    auto scriptExecute = [](const std::string& commandLine) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 1;
        // The command line is captured by copy, because the dialog opens after this helper has
        // returned.
        answer.action = [=](void* d) {
            auto* dialog = static_cast<ExecuteDialog*>(static_cast<ModalDialog*>(d));
            dialog->GetCommandEdit().SetText(String(commandLine));
            // Called by hand after SetText, so that the dialog's modify handling runs before the
            // command starts.
            dialog->GetCommandEdit().Modify();
            dialog->OnExecute(nullptr);
        };
        ScriptedResponder::Push(answer);
    };
    // A quoted program path with blanks and shell characters is one argument,
    // however long the line gets.
    const std::string program = (dir / ("my tools; $(x) " + std::string(120, 'p')) / "run it").string();
    // Two quoted parts and a plain one give exactly three arguments, with the quotes removed.
    scriptExecute("\"" + program + "\" \"input file.txt\" -v");
    ASSERT_TRUE(ExecuteObjectBaseCommand(*second, CmdExecute, nullptr));
    scriptExecute("demo");
    ASSERT_TRUE(ExecuteObjectBaseCommand(*first, CmdExecute, nullptr));
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{program, "input file.txt", "-v"}));
    EXPECT_EQ(started[1], (std::vector<std::string>{"demo"}));
    EXPECT_TRUE(fs::equivalent(directories[0], dir / "second folder"));
    EXPECT_TRUE(fs::equivalent(directories[1], dir / "first"));
    ExecuteObjectBaseCommand(*second, CmdClose, nullptr);
    ExecuteObjectBaseCommand(*first, CmdClose, nullptr);
}

// Imports two of three classes from another file. A class whose name is already taken is offered
// under a new one, so "Alpha" arrives as "Alpha_1" beside the existing "Alpha".
TEST_F(ScriptedRunTest, ImportFromAnotherObjectBaseThroughItsDialog) {
    WriteObjectBaseFile(Path("mine.zub"), {"Alpha"});
    WriteObjectBaseFile(Path("other.zub"), {"Alpha", "Gamma", "Delta"});
    // Read before the import, so the comparison at the end shows whether the source was written
    // to.
    const std::string otherBytes = testsupport::ReadFileBytes(dir / "other.zub");
    ObjectBase* base = OpenObjectBaseFile(String(Path("mine.zub")), nullptr);
    ASSERT_NE(base, nullptr);

    // Queued ahead of the dialog's answer because the source file is asked for before the import
    // dialog opens.
    ScriptedResponder::PushFile(String(Path("other.zub")));
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    std::vector<std::string> entries;
    bool importEnabledAtStart = true;
    // Capturing by reference works here: the action runs inside the command below, while these
    // locals still exist.
    answer.action = [&](void* d) {
        auto* dialog = static_cast<ImportObjectBaseDialog*>(static_cast<ModalDialog*>(d));
        // Must be read before anything is selected, because the test expects the button to start
        // disabled.
        importEnabledAtStart = dialog->GetImportButton().IsEnabled();
        for (uint16_t i = 0; i < dialog->GetList().GetEntryCount(); ++i)
            entries.push_back(dialog->GetList().GetEntry(i).Std());
        // The screenshot goes to the folder named by the environment variable, or to the temporary
        // folder if that is unset.
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        dialog->SaveScreenshot(String(((shots ? fs::path(shots) : dir.Path()) / "280_import.png").string()));
        dialog->GetList().SelectEntry(String("Alpha->Alpha_1"));
        dialog->GetList().SelectEntry(String("Gamma"));
        dialog->OnSelect(nullptr);
    };
    ScriptedResponder::Push(answer);
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdImportObjectBase, nullptr));
    EXPECT_FALSE(importEnabledAtStart);
    // Guards the range below, which reads four entries from the start.
    ASSERT_GE(entries.size(), 4u);
    // The heading comes first and the names follow in alphabetical order, although the file holds
    // Gamma before Delta.
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 4),
              (std::vector<std::string>{"Classes", "Alpha->Alpha_1", "Delta", "Gamma"}));
    // Delta was not selected and stays out; the imported classes follow the one already there.
    EXPECT_EQ(ClassNames(*base), (std::vector<std::string>{"Alpha", "Alpha_1", "Gamma"}));
    EXPECT_TRUE(IsModified(*base));
    // The source was open during the import and must be closed again, leaving just the target.
    EXPECT_EQ(app.GetObjectBaseCount(), 1u);
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "other.zub"), otherBytes);
    ScriptedResponder::PushButton(MessageResultNo);
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
}

// Uses the real SpawnProgram and a real child process, so it needs neither the fixture nor a
// replaced starter.
TEST(ProgramStartTest, StartedProgramRunsInTheGivenDirectoryWithoutAShell) {
    testsupport::TempDir dir;
    long pid = 0;
    // "touch" gets the name as one argument: no shell splits or expands it.
    ASSERT_TRUE(SpawnProgram({String("touch"), String("a b;$(c)")}, String(dir.Str()), &pid));
    int status = 0;
    // Waits for the child to end before looking for its file; otherwise the check could run before
    // "touch" has created it.
    ASSERT_EQ(::waitpid(static_cast<pid_t>(pid), &status, 0), pid);
    EXPECT_TRUE(fs::exists(dir / "a b;$(c)"));
    // A program that cannot be found must be reported to the caller by the return value.
    EXPECT_FALSE(SpawnProgram({String("no-such-program-here")}, String(dir.Str())));
}

}  // namespace

namespace {

// Compares paths element by element and not as text, so a doubled separator makes no difference.
bool InHistory(ZubAppServices& app, const std::string& path) {
    for (const String& entry : app.GetHistory())
        if (fs::path(entry.Std()) == fs::path(path)) return true;
    return false;
}

}  // namespace

// An import opens its source as an object base for a while, but the history should list what the
// user opened. The check is made after the dialog and again after the close, since either step
// could add the entry.
TEST_F(ScriptedRunTest, TheSourceOfAnImportStaysOutOfTheHistory) {
    WriteObjectBaseFile(Path("mine.zub"), {"Alpha"});
    WriteObjectBaseFile(Path("other.zub"), {"Beta"});
    // Written by the test, not opened by the user.
    app.RemoveFromHistory(String(Path("mine.zub")));
    app.RemoveFromHistory(String(Path("other.zub")));
    ASSERT_FALSE(InHistory(app, Path("other.zub")));
    ObjectBase* base = OpenObjectBaseFile(String(Path("mine.zub")), nullptr);
    ASSERT_NE(base, nullptr);
    ScriptedResponder::PushFile(String(Path("other.zub")));
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;   // the import dialog closed without importing
    ScriptedResponder::Push(answer);
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdImportObjectBase, nullptr));
    EXPECT_EQ(app.GetObjectBaseCount(), 1u);
    EXPECT_TRUE(InHistory(app, Path("mine.zub")));
    EXPECT_FALSE(InHistory(app, Path("other.zub")));
    ScriptedResponder::PushButton(MessageResultNo);
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
    EXPECT_FALSE(InHistory(app, Path("other.zub")));
}

// The template is loaded on OK before the new file turns out to be impossible to write. Cancelling
// afterwards must discard the loaded base without leaving it in the application's list or its path
// in the history.
TEST_F(ScriptedRunTest, ATemplateDiscardedByCancelStaysOutOfTheHistory) {
    const std::string templatePath = (dir / "template" / "shop.zub").string();
    WriteObjectBaseFile(templatePath, {"Product"});
    app.RemoveFromHistory(String(templatePath));   // written by the test
    // Asserted because the final check would mean nothing if the history held entries from the
    // start.
    ASSERT_TRUE(app.GetHistory().empty());
    // A file that cannot be created: OK loads the template, the write fails,
    // then the user cancels.
    const std::string target = (dir / "missing folder" / "shop.zub").string();
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 0;
    answer.action = [=](void* d) {
        auto* dialog = static_cast<NewObjectBaseDialog*>(static_cast<ModalDialog*>(d));
        ScriptedResponder::PushFile(String(target));
        dialog->OnSelectFile(nullptr);
        dialog->GetTemplateList().SelectEntryPos(1);
        dialog->OnTemplateSelect(nullptr);
        ScriptedResponder::PushButton(MessageResultOk);   // "cannot be created"
        // A result of 0 means that OK did not go through and the dialog stays open, so the cancel
        // that follows still has something to close.
        EXPECT_EQ(dialog->OnOk(nullptr), 0);
        dialog->OnCancel(nullptr);
    };
    ScriptedResponder::Push(answer);
    EXPECT_EQ(NewObjectBase(nullptr), nullptr);
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
    EXPECT_TRUE(app.GetHistory().empty());
    // Shows that the message about the failed file was really asked for and answered.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
}

// The file is written for the first time while backups are already on. There is no earlier version
// to keep, so no copy may appear until the second save.
TEST_F(ScriptedRunTest, TheFirstSaveOfANewObjectBaseMakesNoBackup) {
    ScriptNewDialog(Path("fresh.zub"), 0);   // backups on, as the dialog starts
    ObjectBase* base = NewObjectBase(nullptr);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(BackupsOn(*base));
    // Numbered copies are named "fresh" with an extension of digits.
    auto backups = [&] {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string ext = entry.path().extension().string();
            // The length test comes first and guards begin() + 1 for a name without an extension.
            // It also rejects a lone dot, for which all_of would be true over an empty range.
            // "fresh.001" passes, "fresh.zub" does not.
            if (entry.path().stem() == "fresh" && ext.size() > 1 &&
                std::all_of(ext.begin() + 1, ext.end(), [](char c) { return c >= '0' && c <= '9'; }))
                found.push_back(entry.path().filename().string());
        }
        return found;
    };
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(backups().empty()) << backups()[0];
    // The next save keeps the first version as a backup.
    AddModelClass(*base, "Later");
    ASSERT_TRUE(ExecuteObjectBaseCommand(*base, CmdSave, nullptr));
    ASSERT_EQ(backups().size(), 1u);
    // A copy of size 0 would mean that the name was made but the first version was not kept.
    EXPECT_GT(fs::file_size(dir / backups()[0]), 0u);
    ExecuteObjectBaseCommand(*base, CmdClose, nullptr);
}
