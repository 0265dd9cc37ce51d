// The commands "Generate all..." and "Update source...": what is offered,
// what the user keeps, and what is written in which order.
#include "codegen/code_generation.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "codegen/generation_dialogs.h"
#include "codegen/module_generation.h"
#include "foundation/file_primitives.h"
#include "platform/tools/scripted_responder.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/codegen/rich_model.h"

namespace {

namespace fs = std::filesystem;
using testcodegen::Framework;
using testcodegen::RichModelTest;

// The generated-files dialog as a test drives it: it records what it was
// offered, takes off the entries the test names and ends with the test's code.
struct FilesDialogScript {
    // Keeps each path passed to AddFile in order, including those that Run later takes off the
    // list.
    std::vector<std::string> offered;
    // Full paths, compared as exact text with the listed ones. A path that was not offered is
    // ignored.
    std::vector<std::string> remove;
    // The result of Run: 1 lets the command write, 0 cancels it.
    int code = 1;
    // Lets a test show that the dialog did not come up at all.
    int runs = 0;
};

// The command receives the list as a unique_ptr from the maker, so the test cannot look into it
// afterwards. What it needs to see is therefore recorded in the script, while paths_ holds the
// selection that is left.
class ScriptedFilesList : public GeneratedFilesList {
public:
    explicit ScriptedFilesList(FilesDialogScript& script) : script_(script) {}
    void AddFile(const String& path) override {
        paths_.push_back(path);
        script_.offered.push_back(path.Std());
    }
    // Answers from the current selection, so after Run an entry that was taken off is no longer
    // listed.
    bool IsListed(const String& path) const override {
        for (const String& p : paths_)
            if (p == path) return true;
        return false;
    }
    // Removal waits until Run, as with a user who first sees the full list. The break is required
    // because erase invalidates the iterator; it also means that one name removes one entry at
    // most.
    int Run() override {
        ++script_.runs;
        for (const std::string& gone : script_.remove) {
            for (auto it = paths_.begin(); it != paths_.end(); ++it) {
                if (it->Std() == gone) {
                    paths_.erase(it);
                    break;
                }
            }
        }
        return script_.code;
    }

private:
    // A reference, so the script has to outlive the list.
    FilesDialogScript& script_;
    std::vector<String> paths_;
};

// The status lines the busy indicator shows, in order.
class StatusLog : public BusyIndicatorHooks {
public:
    void SetWaitState(bool) override {}
    bool GetWaitState() const override { return false; }
    void EnableWindow(Window*, bool) override {}
    // Plain status text and progress text go into the same log, which preserves their order across
    // both channels.
    void ShowStatusText(const String& text) override { lines.push_back(text.Std()); }
    void OpenProgressBox(const String&, bool) override {}
    void SetProgressTitle(const String&) override {}
    void SetProgressStatus(const String& text) override { lines.push_back(text.Std()); }
    void CloseProgressBox() override {}
    void Reschedule() override {}
    std::vector<std::string> lines;
};

// Installs a scripted files dialog, a status log and a fixed clock around the rich model. File
// ages are set by hand, so that whether a file is due does not depend on how fast a test runs.
class CodeGenerationTest : public RichModelTest {
protected:
    // The model is made two hours ago, so that files written now and then set
    // back by one hour are still newer than the model.
    CodeGenerationTest() {
        const time_t start = std::time(nullptr) - 7200;
        // The lambda captures the value, so the clock stands still and changes made under it all
        // get the same time.
        SetClockSource([start] { return start; });
        base.SetWarningsEnabled(false);
        // The maker refers to the files member, so a test can replace the script's contents
        // between runs and the next dialog sees them.
        SetGeneratedFilesListMaker([this](Window*) { return std::make_unique<ScriptedFilesList>(files); });
        GetBusyIndicator().SetHooks(&status);
    }
    // The maker captures this and the indicator holds a pointer to status. Both must be withdrawn
    // here, before the members are destroyed, or later tests would reach into a dead fixture.
    ~CodeGenerationTest() override {
        SetGeneratedFilesListMaker(nullptr);
        GetBusyIndicator().SetHooks(nullptr);
        SetClockSource(nullptr);
    }
    std::string Path(const char* name) const { return (dir / name).string(); }
    // The files of the generated modules with their times set back, so that a
    // later write shows.
    std::map<std::string, fs::file_time_type> AgeGeneratedFiles() {
        std::map<std::string, fs::file_time_type> times;
        const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
        for (Module* module : Writable()) {
            const std::string path = module->GetFullPath(false).GetStr();
            // A module whose file was not written has no time to set back, and asking for it would
            // throw.
            if (!fs::exists(path)) continue;
            fs::last_write_time(path, past);
            // The module has to learn the new time. Otherwise the file would look as if it had
            // been changed outside and would be offered for that reason alone.
            module->TakeFileTime();
            times[path] = past;
        }
        return times;
    }
    // Reports bare file names in the order of the map's paths, so shape.cpp comes before shape.hpp
    // although the dialog offers the header first.
    std::vector<std::string> Rewritten(const std::map<std::string, fs::file_time_type>& times) {
        std::vector<std::string> changed;
        for (const auto& [path, time] : times)
            if (fs::last_write_time(path) != time) changed.push_back(fs::path(path).filename().string());
        return changed;
    }

    FilesDialogScript files;
    StatusLog status;
};

TEST_F(CodeGenerationTest, GenerateAllOffersAndWritesEveryFileInOrder) {
    BuildRichModel(Framework::Mfc);
    // These three switches add the files that belong to no module: the script, the ObjectStore
    // files and the project file.
    base.SetSqlSupport(true);
    base.SetObjectStoreSupport(true);
    base.SetBorlandProjectFile(true);
    ScopedResponder responder;
    GenerateAllCommand(base, nullptr);
    EXPECT_TRUE(ScriptedResponder::Log().empty());

    std::vector<std::string> expected;
    std::vector<std::string> moduleNames;
    for (Module* module : base.GetModuleList().Items<Module>()) {
        // Library modules are not generated, so they must appear neither in the dialog nor in the
        // status lines.
        if (module->IsLibrary()) continue;
        expected.push_back(module->GetFullPath(false).GetStr());
        moduleNames.push_back(module->GetName().GetStr());
    }
    // The dialog lists the project file before the other extra files, but the status lines below
    // show it written after the ObjectStore ones. The two orders are checked separately.
    for (const char* name : {"project.prj", "scheme.cpp", "ostypes.hpp", "ostypes.cpp", "makedb.sql"})
        expected.push_back(Path(name));
    EXPECT_EQ(files.offered, expected);
    for (const std::string& path : files.offered) {
        // The project file is checked only as an offered entry and through its status line.
        if (path.find("project.prj") != std::string::npos) continue;
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    // Modules in object base order, then the ObjectStore files and the project file.
    std::vector<std::string> statusOrder{LoadResString(1109).Std()};
    // Every module line repeats the general text of resource 1109, followed by three blanks and
    // the module name.
    for (const std::string& name : moduleNames) statusOrder.push_back(LoadResString(1109).Std() + "   " + name);
    for (const char* name : {"scheme.cpp", "ostypes.hpp", "ostypes.cpp"})
        statusOrder.push_back(LoadResString(1109).Std() + "   writing " + name);
    statusOrder.push_back(LoadResString(1109).Std() + "   " + LoadResString(1199).Std());
    statusOrder.push_back(LoadResString(2082).Std());
    EXPECT_EQ(status.lines, statusOrder);
    EXPECT_FALSE(GetBusyIndicator().IsBusy());
}

TEST_F(CodeGenerationTest, UpdateSourceWritesOnlyWhatChanged) {
    BuildRichModel(Framework::Owl);
    ScopedResponder responder;
    GenerateAllCommand(base, nullptr);
    auto times = AgeGeneratedFiles();

    // Nothing changed: only the information box.
    files = FilesDialogScript();
    // Answers are queued before the command, because the message box takes its button while the
    // command runs.
    ScriptedResponder::PushButton(MessageResultOk);
    UpdateSourceCommand(base, nullptr);
    // ASSERT stops the test here if the log is empty, since the next lines index its first entry.
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, LoadResString(1666));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3126u);
    EXPECT_EQ(files.runs, 0);
    EXPECT_TRUE(Rewritten(times).empty());

    // One class changes: its header and source are offered and written.
    const time_t later = std::time(nullptr) - 1800;
    // The model dates from two hours ago and the files from one. A change half an hour ago is
    // newer than both, so just the modules it touches become due.
    SetClockSource([later] { return later; });
    Slot* layer = NewMethod(shape, "Layer", "int");
    layer->GetDefinitionModule(true);
    layer->Changed(true);
    files = FilesDialogScript();
    // The information box of the step before is still in the log and would spoil the check for an
    // empty one.
    ScriptedResponder::ClearLog();
    UpdateSourceCommand(base, nullptr);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_EQ(files.offered, (std::vector<std::string>{Path("shape.hpp"), Path("shape.cpp")}));
    EXPECT_EQ(Rewritten(times), (std::vector<std::string>{"shape.cpp", "shape.hpp"}));
    EXPECT_NE(FileBytes("shape.cpp").find("int Shape::Layer ()"), std::string::npos);

    // A module changed outside is offered, and writing it asks first.
    testsupport::WriteFileBytes(dir / "point.hpp", "// edited\r\n");
    // Ten minutes ago differs from the time the module took over when the files were aged, and
    // that difference marks the file as edited outside.
    fs::last_write_time(dir / "point.hpp", fs::file_time_type::clock::now() - std::chrono::minutes(10));
    files = FilesDialogScript();
    // The file is offered first and the question comes when it is about to be written; No must
    // leave the edited text as it is.
    ScriptedResponder::PushButton(MessageResultNo);
    UpdateSourceCommand(base, nullptr);
    EXPECT_EQ(files.offered, (std::vector<std::string>{Path("point.hpp")}));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3161u);
    EXPECT_EQ(FileBytes("point.hpp"), "// edited\r\n");
}

TEST_F(CodeGenerationTest, ScriptAndExtraFilesWhenOnlyTheSchemaChanged) {
    Module* header = NewModule("things", "things.hpp", true);
    ModelClass* thing = NewClass("Thing");
    thing->MoveDeclaration(header);
    thing->SetPersistence(1);
    Slot* id = NewSlot(thing, SlotInteger, "id");
    id->SetSqlPrimaryKey(true);
    base.SetSqlSupport(true);
    // Cleared before reading, so that the conversions come from the system settings alone.
    base.GetSqlTypeConversions().Clear();
    base.GetSqlTypeConversions().ReadConfig(app.GetSystemSettings());
    base.SetObjectStoreSupport(true);
    base.SetSmartIncludes(false);
    ScopedResponder responder;
    GenerateAllCommand(base, nullptr);
    ASSERT_TRUE(fs::exists(dir / "makedb.sql"));
    AgeGeneratedFiles();
    // The script belongs to no module, so AgeGeneratedFiles does not reach it and its time is set
    // back here.
    fs::last_write_time(dir / "makedb.sql", fs::file_time_type::clock::now() - std::chrono::hours(1));

    // The script is newer than the schema: nothing is due, nothing is offered.
    base.SetSchemaChangeTime(GetFileModTime(Path("makedb.sql").c_str()) - 10);
    files = FilesDialogScript();
    ScriptedResponder::PushButton(MessageResultOk);
    UpdateSourceCommand(base, nullptr);
    EXPECT_EQ(files.runs, 0);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);

    // The schema changed after the script: the script and the ObjectStore files.
    base.SetSchemaChangeTime(GetFileModTime(Path("makedb.sql").c_str()) + 10);
    files = FilesDialogScript();
    // The file is both deleted and taken off the list. Were it still on disk, its presence at the
    // end would not show whether the command had respected the removal.
    files.remove = {Path("ostypes.cpp")};
    fs::remove(dir / "ostypes.cpp");
    UpdateSourceCommand(base, nullptr);
    // The module's header things.hpp is missing from the list because only the schema time moved.
    EXPECT_EQ(files.offered, (std::vector<std::string>{Path("scheme.cpp"), Path("ostypes.hpp"), Path("ostypes.cpp"),
                                                       Path("makedb.sql")}));
    EXPECT_FALSE(fs::exists(dir / "ostypes.cpp"));
    // The script was an hour old before the run, so a time within the last ten minutes proves that
    // it was written again.
    EXPECT_GT(fs::last_write_time(dir / "makedb.sql"), fs::file_time_type::clock::now() - std::chrono::minutes(10));
}

TEST_F(CodeGenerationTest, RemovedAndCancelledFilesAreNotWritten) {
    BuildRichModel(Framework::Mfc);
    // A header and a source are removed separately; point.cpp must still be written without
    // point.hpp.
    files.remove = {Path("point.hpp"), Path("extras.cpp")};
    GenerateAllCommand(base, nullptr);
    EXPECT_FALSE(fs::exists(dir / "point.hpp"));
    EXPECT_FALSE(fs::exists(dir / "extras.cpp"));
    EXPECT_TRUE(fs::exists(dir / "point.cpp"));

    // Deleted first, because a file left from the run above would hide whether the cancelled run
    // wrote anything.
    fs::remove(dir / "point.cpp");
    files = FilesDialogScript();
    files.code = 0;
    GenerateAllCommand(base, nullptr);
    EXPECT_FALSE(fs::exists(dir / "point.cpp"));
}

TEST_F(CodeGenerationTest, AFailingModuleStopsTheRun) {
    BuildRichModel(Framework::Mfc);
    base.SetSqlSupport(true);
    base.SetObjectStoreSupport(true);
    // The class Shape's header cannot be generated.
    auto* orphan = new Instance("orphan");
    // Placing the instance in Shape's header makes that module fail, in the middle of the module
    // order and not at its start.
    orphan->SetDeclarationModule(shape->GetHeaderModule(false));
    ScopedResponder responder;
    ScriptedResponder::PushButton(MessageResultOk);
    GenerateAllCommand(base, nullptr);
    // One message for the whole run: the modules that follow and the extra files are not tried.
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text,
              String("Shape header: orphan (instance declaration): ") + LoadResString(1405));
    // The point header comes earlier in the order and stays on disk; a failure does not undo what
    // was already written. The circle header and the extra files come later and are missing.
    EXPECT_TRUE(fs::exists(dir / "point.hpp"));
    EXPECT_FALSE(fs::exists(dir / "shape.hpp"));
    EXPECT_FALSE(fs::exists(dir / "circle.hpp"));
    EXPECT_FALSE(fs::exists(dir / "scheme.cpp"));
    EXPECT_FALSE(fs::exists(dir / "makedb.sql"));
    // The test created the instance itself and removes it while the object base and its module
    // still exist.
    delete orphan;
}

TEST_F(CodeGenerationTest, FilesOutsideTheObjectBaseFolderAreAskedAbout) {
    Module* header = NewModule("things", "things.hpp", true);
    NewClass("Thing")->MoveDeclaration(header);
    testsupport::TempDir elsewhere;
    // An absolute name in a second temporary folder puts the file outside the object base's
    // directory.
    header->SetFileName((elsewhere.Str() + "/things.hpp").c_str());
    ScopedResponder responder;
    // No skips the file and Yes in the second run writes it, so the answer is asked for again on
    // each run.
    ScriptedResponder::PushButton(MessageResultNo);
    GenerateAllCommand(base, nullptr);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find(elsewhere.Str() + "/things.hpp"), std::string::npos);
    EXPECT_FALSE(fs::exists(elsewhere / "things.hpp"));
    ScriptedResponder::PushButton(MessageResultYes);
    GenerateAllCommand(base, nullptr);
    EXPECT_TRUE(fs::exists(elsewhere / "things.hpp"));
    // A relative name that climbs out of the folder counts as outside.
    EXPECT_EQ(PathsOutsideBase(base, {String(Path("../x.hpp").c_str()), String(Path("sub/y.hpp").c_str())}).size(),
              1u);
}

TEST_F(CodeGenerationTest, SchemaErrorsAreShown) {
    base.SetSqlSupport(true);
    ModelClass* order = NewClass("Order");
    order->SetPersistence(1);
    Slot* when = NewSlot(order, SlotUserDefined, "when");
    // No conversion exists for this type name, so the column for Order::when cannot be given an
    // SQL type.
    when->SetUserTypeName("Moment");
    ScopedResponder responder;
    ScriptedResponder::PushButton(MessageResultOk);
    GenerateAllCommand(base, nullptr);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3236u);
    // The text names the class and the slot first and ends with the type that could not be
    // converted.
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std(), "Order::when: " + LoadResString(2120).Std() + "Moment");
    // A schema error must not leave a partial script behind.
    EXPECT_FALSE(fs::exists(dir / "makedb.sql"));
}

}  // namespace
