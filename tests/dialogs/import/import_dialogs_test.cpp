// The source import's windows offscreen: what they list, what their buttons
// do, the options they keep, and how they look.
#include "dialogs/import/import_dialogs.h"
#include "platform/tools/datetime.h"
#include "platform/tools/direntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/import/import_model_side.h"
#include "parser/source_import.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"
#include "services/zub_app_services.h"
#include "tests/dialogs/import/model_side.h"
#include "tests/gui/gui_test_app.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace importtest;

// Tests the windows of the source import offscreen: the progress window, the dialog that collects
// files, and the file dialog with its "All" box. The tests mostly call the handlers themselves
// instead of clicking, then compare the lists shown with the vector of files that the dialog was
// given to fill. Import options are read back through the object base or through settings shared
// by the process. The pictures taken along the way serve for a look by eye and as a check that
// drawing works.
class ImportDialogTest : public ::testing::Test {
protected:
    ImportDialogTest() {
        services.OpenTextLibraries();
        base = NewObjectBase(dir.Str());
    }
    // The two import settings belong to no object base, so they would carry over into the next
    // test. The base is a raw pointer and is deleted in the body, while the services and the
    // folder, as members, still exist.
    ~ImportDialogTest() override {
        SetImportAsLibrary(false);
        SetSourceInOemFont(false);
        DeleteObjectBase(base);
    }
    // Draws the window into a PNG (into $ZUB_DIALOG_SHOTS when set, to look at).
    void Shot(Window& window, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (std::string(name) + ".png");
        ASSERT_TRUE(window.SaveScreenshot(String(path.string())));
        // A rough lower limit that catches an empty or broken picture without comparing its
        // content.
        EXPECT_GT(fs::file_size(path), 1000u);
    }
    static std::vector<std::string> Entries(ListBox& list) {
        std::vector<std::string> entries;
        for (uint16_t i = 0; i < list.GetEntryCount(); ++i) entries.push_back(list.GetEntry(i).Std());
        return entries;
    }
    // An overload of its own because this list names its access methods differently; the result
    // has the same form, so the tests compare all lists alike.
    static std::vector<std::string> Entries(const OutlineList& list) {
        std::vector<std::string> entries;
        for (uint16_t i = 0; i < list.GetItemCount(); ++i) entries.push_back(list.GetItemText(i).Std());
        return entries;
    }
    static std::vector<std::string> Entries(ObjectListBox& list) {
        std::vector<std::string> entries;
        for (uint16_t i = 0; i < list.GetEntryCount(); ++i) entries.push_back(list.GetEntry(i).Std());
        return entries;
    }

    // Declared before the services, whose file paths are built from it, and therefore destroyed
    // after them.
    testsupport::TempDir dir;
    ZubAppServices services{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                            String((dir / "users.zub").string())};
    ObjectBase* base = nullptr;
};

TEST_F(ImportDialogTest, ProgressWindowListsFilesByTheirNames) {
    SourceImportWindow window(nullptr, *base);
    window.AddToParse(String("/src/Shapes.H"));
    window.AddToParse(String("/src/shapes.h"));
    window.AddToParse(String("/src/point.cpp"));
    window.AddParsing(String("/src/shapes.h"));
    window.SetCurrentFile(String("/src/shapes.h"));
    window.SetLine(1234);
    // Three files were added but two are listed: "Shapes.H" and "shapes.h" count as one, folders
    // are dropped and the names are sorted. A file being parsed also stays in this list until it
    // is marked as parsed.
    EXPECT_EQ(Entries(window.GetToParse()), (std::vector<std::string>{"point.cpp", "shapes.h"}));
    EXPECT_EQ(Entries(window.GetParsing()), (std::vector<std::string>{"shapes.h"}));
    EXPECT_EQ(window.GetCurrentFileText().Std(), "shapes.h");
    EXPECT_EQ(window.GetLineText().Std(), "1234");
    EXPECT_EQ(window.GetLine(), 1234u);
    window.Show();
    Shot(window, "import-from-source");

    // Takes the file out of both earlier lists and puts it into the third.
    window.MarkParsed(String("/src/shapes.h"));
    EXPECT_EQ(Entries(window.GetToParse()), (std::vector<std::string>{"point.cpp"}));
    EXPECT_TRUE(Entries(window.GetParsing()).empty());
    EXPECT_EQ(Entries(window.GetParsed()), (std::vector<std::string>{"shapes.h"}));
    window.SetCurrentFile(String());
    EXPECT_EQ(window.GetCurrentFileText().Std(), "");

    EXPECT_FALSE(IsStopRequested(*base));
    // Only sets a request on the object base, which the import can query.
    window.OnStop(nullptr);
    EXPECT_TRUE(IsStopRequested(*base)) << "Stop asks the run to end; the window stays";
}

TEST_F(ImportDialogTest, FilesAreAddedOnceLowerCasedAndRemoved) {
    std::vector<String> files;
    SelectImportFilesDialog dialog(nullptr, files, *base, nullptr);
    EXPECT_FALSE(dialog.GetStartButton().IsEnabled());
    EXPECT_FALSE(dialog.GetRemoveButton().IsEnabled());
    dialog.AddFile(String("/src/x.cpp"));
    dialog.AddFile(String("/SRC/X.CPP"));
    // A folder followed by names separated with bars stands for several files at once. Here it
    // gives /src/a.h and /src/b.h, while the upper-case path before it adds nothing because it
    // differs from the first only in case.
    dialog.AddFile(String("/src/|a.h|b.h"));
    dialog.RefreshList();
    EXPECT_EQ(Entries(dialog.GetFileList()), (std::vector<std::string>{"/src/x.cpp", "/src/a.h", "/src/b.h"}));
    EXPECT_TRUE(dialog.GetStartButton().IsEnabled());
    dialog.Show();
    Shot(dialog, "select-files-to-import");

    dialog.GetFileList().SelectItemPos(1);
    dialog.OnSelect(nullptr);
    EXPECT_TRUE(dialog.GetRemoveButton().IsEnabled());
    dialog.OnRemove(nullptr);
    EXPECT_EQ(Entries(dialog.GetFileList()), (std::vector<std::string>{"/src/x.cpp", "/src/b.h"}));
    EXPECT_EQ(files.size(), 2u);
    // The removed row took the selection with it, so there is nothing left to remove.
    EXPECT_FALSE(dialog.GetRemoveButton().IsEnabled());
    // Both rows are selected before a single call, so the removal has to cope with positions that
    // shift as entries go.
    for (uint16_t i = 0; i < 2; ++i) dialog.GetFileList().SelectItemPos(i);
    dialog.OnRemove(nullptr);
    EXPECT_TRUE(Entries(dialog.GetFileList()).empty());
    EXPECT_TRUE(files.empty());
    EXPECT_FALSE(dialog.GetStartButton().IsEnabled()) << "the last file removed disables Start";
}

TEST_F(ImportDialogTest, DroppedObjectBasesAndProjectObjectsAreLeftOut) {
    std::vector<String> files;
    const std::vector<String> initial{String("/src/a.cpp")};
    SelectImportFilesDialog dialog(nullptr, files, *base, &initial);
    // The initial files count from the start, before anything is added.
    EXPECT_TRUE(dialog.GetStartButton().IsEnabled());
    dialog.Drop({String("/src/other.zub"), String("/src/b.h")});
    EXPECT_EQ(Entries(dialog.GetFileList()), (std::vector<std::string>{"/src/a.cpp", "/src/b.h"}));
}

TEST_F(ImportDialogTest, FilesDroppedOnTheListAreAddedWithoutObjectBases) {
    std::vector<String> files;
    const std::vector<String> initial{String("/src/a.cpp")};
    SelectImportFilesDialog dialog(nullptr, files, *base, &initial);
    dialog.Show();
    // Text is no file: refused.
    DragServer::Clear();
    DragServer::CopyString(String("/src/c.h"));
    // The offer to copy is turned down, so the drop reports that nothing was done.
    EXPECT_EQ(SimulateDrop(&dialog.GetFileList(), Point(20, 10), DROP_COPY), DROP_NONE);

    FillDragServerFromFiles({String("/src/Model.zub"), String("/src/Shapes.h")});
    EXPECT_EQ(SimulateDrop(&dialog.GetFileList(), Point(20, 10), DROP_COPY), DROP_COPY);
    // The capital S of the dropped file is kept. The object base is left out without refusing the
    // rest of the drop.
    EXPECT_EQ(Entries(dialog.GetFileList()), (std::vector<std::string>{"/src/a.cpp", "/src/Shapes.h"}));
    EXPECT_EQ(files.size(), 2u);
    Shot(dialog, "select-files-to-import-dropped");
}

TEST_F(ImportDialogTest, ModulesButtonAddsTheProjectModules) {
    AddModule(*base, "shapes", "shapes.h", false);
    AddModule(*base, "lib", "lib.h", true);
    std::vector<String> files;
    SelectImportFilesDialog dialog(nullptr, files, *base, nullptr);
    dialog.OnModules(nullptr);
    std::vector<std::string> names;
    // Reduced to the bare names, so the result does not depend on the folder the modules are
    // given.
    for (const String& file : files) names.push_back(fs::path(file.Std()).filename().string());
    EXPECT_NE(std::find(names.begin(), names.end(), "shapes.h"), names.end());
    // This module was added with the last argument true and must stay out.
    EXPECT_EQ(std::find(names.begin(), names.end(), "lib.h"), names.end());
}

TEST_F(ImportDialogTest, AllTakesEveryFileOfTheChosenKind) {
    for (const char* name : {"a.cpp", "x.cpp", "x.h"}) testsupport::WriteFileBytes(dir / name, "int a;\n");
    // A folder whose name ends like a source file must not be taken for one.
    fs::create_directories(dir / "sub.cpp");
    ImportFileDialog dialog(nullptr);
    dialog.SetPath(String((dir / "x.cpp").string()));
    EXPECT_EQ(dialog.GetSelection().Std(), (dir / "x.cpp").string());
    dialog.GetAllBox().Check(true);
    // With the box checked, the selection changes from one path to the folder and its names
    // separated by bars, which is the form AddFile splits again below. The chosen x.cpp sets the
    // kind, so x.h is missing.
    EXPECT_EQ(dialog.GetSelection().Std(), dir.Str() + "/|a.cpp|x.cpp");
    dialog.Show();
    Shot(dialog, "import-file-dialog");

    std::vector<String> files;
    SelectImportFilesDialog select(nullptr, files, *base, nullptr);
    select.AddFile(dialog.GetSelection());
    EXPECT_EQ(files.size(), 2u);
}

// The box speaks the program's language: "~Alle" in German, "~All" otherwise.
TEST_F(ImportDialogTest, TheAllBoxSpeaksTheProgramsLanguage) {
    // The default language is shared by the process, so it is kept and set again after the cases.
    const International saved = International::GetDefault();
    struct Case {
        uint16_t language;
        const char* text;
    };
    for (const Case& c : {Case{LANGUAGE_GERMAN, "~Alle"}, Case{LANGUAGE_ENGLISH, "~All"}}) {
        // Has to come before the dialog is built, since the text of the box is compared right
        // after construction.
        International::SetDefault(International(COUNTRY_DONTKNOW, c.language));
        ImportFileDialog dialog(nullptr);
        EXPECT_EQ(dialog.GetAllBox().GetText().Std(), c.text);
    }
    International::SetDefault(saved);
}

TEST_F(ImportDialogTest, OptionsAreStoredAtStartAndShownAgain) {
    std::vector<String> files{String("/src/a.cpp")};
    {
        SelectImportFilesDialog dialog(nullptr, files, *base, nullptr);
        dialog.StoreOptions();
    }
    // A dialog whose options nobody touched stores this mode.
    EXPECT_EQ(import_model::GetIncludeMode(*base), static_cast<uint32_t>(SelectedOnly));
    import_model::SetIncludeMode(*base, ExecuteIncludes);
    import_model::SetIncludePath(*base, String("inc;lib"));
    SetImportAsLibrary(true);
    SelectImportFilesDialog again(nullptr, files, *base, nullptr);
    // Writes back what the dialog holds. Had it not taken over the values set above when it was
    // built, this call would overwrite them and the checks below would fail.
    again.StoreOptions();
    EXPECT_EQ(import_model::GetIncludeMode(*base), static_cast<uint32_t>(ExecuteIncludes));
    EXPECT_EQ(import_model::GetIncludePath(*base).Std(), "inc;lib");
    EXPECT_TRUE(IsImportAsLibrary());
}

}  // namespace

TEST_F(ImportDialogTest, AddAsksForAFileOnceAndListsIt) {
    ScopedResponder responder;
    testsupport::WriteFileBytes(dir / "one.h", "int a;\n");
    std::vector<String> files;
    SelectImportFilesDialog select(nullptr, files, *base, nullptr);
    ScriptedResponder::PushFile(String((dir / "one.h").string()));
    select.OnAdd(nullptr);
    // The queued answer was used, so the file dialog really was opened.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    // One file dialog, not a second one after the choice.
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(fs::path(files[0].Std()), dir / "one.h");
    EXPECT_EQ(Entries(select.GetFileList()), std::vector<std::string>{files[0].Std()});
}

namespace {

// A project file as the IDE writes it: the header and the file list record.
std::string ProjectListing(const std::vector<std::string>& names) {
    std::string bytes("Turbo C Project File \x1A", 22);
    bytes += '\0';
    // The length is passed because the bytes end in a zero, which would be lost if they were read
    // as a C string.
    bytes += std::string("\x01\x0D\x12\x17\x01\x1A\x00", 7);
    bytes += std::string("\x01\x07", 2);
    auto entry = [](const std::string& name, bool terminator) {
        // Each entry has a fixed size of 108 bytes with the name from offset 20, padded with
        // zeros. A name may have at most 88 characters, or the entry would grow and shift those
        // behind it.
        std::string e(108, '\0');
        if (terminator) e[1] = static_cast<char>(0x80);
        e.replace(20, name.size(), name);
        return e;
    };
    std::string list;
    for (const std::string& name : names) list += entry(name, false);
    // The list ends with an entry without a name whose flag bit is set.
    list += entry("", true);
    // Writes the low byte first, whatever the byte order of the machine.
    auto put16 = [&](uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    put16(53);
    // The length counts the closing entry too: three names give 4 * 108 = 432 bytes. It has to fit
    // into 16 bits, which limits the list to 606 entries.
    put16(static_cast<uint16_t>(list.size()));
    bytes += list;
    put16(0xFFFF);
    put16(0);
    return bytes;
}

class ProjectDialogTest : public ImportDialogTest {};

// A project that lists itself, and two that list each other, give each of
// their files once (the dialog used to expand them without end).
TEST_F(ProjectDialogTest, ProjectFilesListingEachOtherAreExpandedOnce) {
    // The project names are relative, so the test works inside its folder and returns to the old
    // one at the end.
    const DirEntry previous = DirEntry::GetCWD();
    DirEntry(String(dir.Str())).SetCWD();
    testsupport::WriteFileBytes(dir / "a.prj", ProjectListing({"a.prj", "b.prj", "x.cpp"}));
    testsupport::WriteFileBytes(dir / "b.prj", ProjectListing({"a.prj", "b.prj", "y.cpp"}));
    std::vector<String> files;
    {
        SelectImportFilesDialog dialog(nullptr, files, *base, nullptr);
        dialog.AddFile(String("a.prj"));
        dialog.AddFile(String("b.prj"));
        dialog.RefreshList();
        // The order shows how the files are expanded: a.prj skips itself, opens b.prj at once,
        // which adds y.cpp, and only then goes on to x.cpp. Adding b.prj afterwards brings nothing
        // new.
        EXPECT_EQ(Entries(dialog.GetFileList()), (std::vector<std::string>{"y.cpp", "x.cpp"}));
    }
    previous.SetCWD();
}

}  // namespace
