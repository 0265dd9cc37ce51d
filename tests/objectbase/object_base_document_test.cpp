// Opening, saving and closing an object base: the boxes, the kept file, the
// safe save with its backups and catalogue, and the close question.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/file_utils.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "objectbase/object_base_document.h"
#include "objectbase/object_base_file.h"
#include "objectbase/object_base_services.h"
#include "platform/tools/config.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/objectbase/fixture_writer.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using testob::AddClass;

// A window that adds one to a counter in the test when it is destroyed, so a test can tell whether
// a close deleted the windows of an object base or kept them. It holds the counter by reference,
// so the counter must outlive the window.
class CountingWindow : public ObjectBaseWindow {
public:
    explicit CountingWindow(int& deleted) : deleted_(deleted) {}
    ~CountingWindow() override { ++deleted_; }
    int GetWindowType() const override { return WindowInheritance; }

private:
    int& deleted_;
};

// Fixture for tests that run into dialogs. Answers are queued in ScriptedResponder before the call
// that shows the dialogs and are used up in the order pushed, so a test pushes one answer for each
// dialog it expects, in the order they appear. The file services are global, which is why the
// constructor installs a save dialog and the destructor resets them.
class ObjectBaseDocumentTest : public testob::ObjectBaseTest {
protected:
    ObjectBaseDocumentTest() {
        // The save dialog the commands layer installs, answered by the responder.
        GetObjectBaseFileServices().askSavePath = [](Window*, uint32_t helpId, const String&, const String&,
                                                     String& path) {
            AskedDialog asked;
            asked.kind = DialogKind::File;
            asked.helpId = helpId;
            auto answer = ScriptedResponder::Take(asked);
            // A dialog with no scripted answer counts as cancelled, just like an answer with code
            // 0, and leaves the path as it was.
            if (!answer || answer->code == 0) return false;
            path = answer->fileName;
            return true;
        };
    }
    // Runs before the base fixture is torn down. By then the locals of the test body are gone, and
    // service functions installed by a test may still hold references to them, so the services are
    // reset first. An answer left in the queue means that a dialog the test counted on never came
    // up, which fails the test.
    ~ObjectBaseDocumentTest() override {
        ResetObjectBaseFileServices();
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an expected dialog was not shown";
    }

    // A saved object base with one class, written by a first object base.
    std::string SavedFile(const std::string& name, const char* className = "A") {
        // The object base is closed again before the path is returned, so the file is no longer
        // held and the test can open it with a second one. The close also leaves the file in the
        // history, which the history test relies on.
        ObjectBase* base = NewObjectBase();
        AddClass(base, className);
        const std::string path = Path(name);
        EXPECT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
        EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
        return path;
    }

    // Expects the open to succeed but returns the object base either way, so the path in the
    // failure message tells which file it was. A caller whose file raises a question must push the
    // answer first.
    ObjectBase* Open(const std::string& path) {
        ObjectBase* base = NewObjectBase();
        EXPECT_TRUE(ObjectBaseDocument::Open(*base, String(path.c_str()), nullptr)) << path;
        return base;
    }

    // The files beside the object bases, without the settings file (the file history).
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        // The order in which a directory is listed is unspecified, so the names are sorted to make
        // them comparable with a fixed list.
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename() != "zub.ini") names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The log must not be empty. It records file dialogs as well as message boxes, so after a Save
    // as this is the message box only if one followed the dialog.
    static const AskedDialog& LastBox() { return ScriptedResponder::Log().back(); }
};

TEST_F(ObjectBaseDocumentTest, SavedFileOpensWithItsModelAndKeepsTheFileLocked) {
    const std::string path = SavedFile("m.zub");
    ObjectBase* base = Open(path);
    EXPECT_NE(base->FindClass("A"), nullptr);
    EXPECT_FALSE(base->IsModified());
    // The object base keeps the file open after reading. That handle is what makes the attempt to
    // open the file for writing fail below.
    EXPECT_NE(base->GetFile(), nullptr);
    EXPECT_EQ(std::string(base->GetFileName().GetStr()), "m.zub");
    // Others cannot write the open file.
    EXPECT_EQ(OpenFile(String(path.c_str()), "r+b", ShareCompat), nullptr);
    EXPECT_TRUE(ScriptedResponder::Log().empty());
}

TEST_F(ObjectBaseDocumentTest, FilesThatCannotBeReadAreRefusedWithABox) {
    const std::string missing = Path("missing.zub");
    struct Case {
        std::string name;
        std::string bytes;
        std::string text;
        uint32_t helpId;
    };
    fixture::File newer;
    newer.version = 50;
    const std::string good = fixture::WriteFile(fixture::File{});
    // Each case stops the reader at a different place. The first two have a bad kind tag: 0, and
    // 4717, stored low byte first as 6D 12. The third has a valid kind but version 50, one above
    // the highest version 49. The last is a valid file without its final three bytes, so it begins
    // correctly and ends too early. The raw strings need the explicit length 4, as they would
    // otherwise stop at their first NUL.
    const std::vector<Case> cases = {
        {"tag0.zub", std::string("\0\0\x31\0", 4), "This file is not an objectbase of a known kind.", 3157},
        {"tag4717.zub", std::string("\x6D\x12\x31\0", 4), "This file is not an objectbase of a known kind.", 3157},
        {"newer.zub", fixture::WriteFile(newer), "This file was written by a newer version of ZUB and cannot be read.", 3157},
        {"cut.zub", good.substr(0, good.size() - 3), "This file is damaged and cannot be read.", 3157},
    };
    for (const Case& c : cases) {
        testsupport::WriteFileBytes(dir / c.name, c.bytes);
        // The box is answered while Open runs, so the answer has to be waiting before the call.
        ScriptedResponder::PushButton(MessageResultOk);
        ObjectBase* base = NewObjectBase();
        EXPECT_FALSE(ObjectBaseDocument::Open(*base, String(Path(c.name).c_str()), nullptr)) << c.name;
        ASSERT_FALSE(ScriptedResponder::Log().empty());
        EXPECT_EQ(LastBox().text, String(Path(c.name).c_str()) + ": " + c.text.c_str()) << c.name;
        EXPECT_EQ(LastBox().helpId, c.helpId);
        // A refused file must not stay held by the object base that failed to read it.
        EXPECT_EQ(base->GetFile(), nullptr) << c.name;
        // The caller closes a refused object base without a question.
        base->SetModified(false);
        EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
    }
    // A file that is not there gets its own text and the help id 3156, unlike the 3157 of files
    // that open but cannot be read.
    ObjectBase* base = NewObjectBase();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::Open(*base, String(missing.c_str()), nullptr));
    EXPECT_EQ(LastBox().text, String(missing.c_str()) + ": The file cannot be opened.");
    EXPECT_EQ(LastBox().helpId, 3156u);
}

TEST_F(ObjectBaseDocumentTest, FileOpenForWritingElsewhereCannotBeOpened) {
    const std::string path = SavedFile("w.zub");
    // The reverse of the locking check on an opened file: here the writer comes first and the
    // object base has to give way. The refusal has the same text as the one for a missing file.
    FILE* writer = OpenFile(String(path.c_str()), "r+b", ShareCompat);
    ASSERT_NE(writer, nullptr);
    ObjectBase* base = NewObjectBase();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::Open(*base, String(path.c_str()), nullptr));
    EXPECT_EQ(LastBox().text, String(path.c_str()) + ": The file cannot be opened.");
    std::fclose(writer);
}

TEST_F(ObjectBaseDocumentTest, SameFileThroughAnotherPathIsNotOpenedTwice) {
    const std::string path = SavedFile("same.zub");
    std::filesystem::create_directory(dir / "sub");
    std::filesystem::create_symlink(path, dir / "sub" / "link.zub");
    Open(path);
    // Both paths differ from the opened one as text. The first leads back through "..", which
    // needs the directory sub to exist, and the second goes through a symbolic link, so comparing
    // path strings would miss both.
    for (const std::string& other : {Path("sub/../same.zub"), Path("sub/link.zub")}) {
        ObjectBase* second = NewObjectBase();
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(ObjectBaseDocument::Open(*second, String(other.c_str()), nullptr)) << other;
        EXPECT_EQ(LastBox().kind, DialogKind::MessageBox);
        EXPECT_EQ(LastBox().helpId, 3214u);
        EXPECT_NE(std::string(LastBox().text.GetStr()).find("This objectbase is already open!"), std::string::npos);
    }
}

TEST_F(ObjectBaseDocumentTest, ImportOpensTheFileForReadingOnly) {
    const std::string path = SavedFile("i.zub");
    // This object base stays open and keeps holding the file, so the import has to read the file
    // while it is in use.
    ObjectBase* open = Open(path);
    ObjectBase* import = NewObjectBase();
    import->SetImporting(true);
    EXPECT_TRUE(ObjectBaseDocument::Open(*import, String(path.c_str()), nullptr));
    // Open clears the importing flag itself, so the flag covers one open and must be set again for
    // another import.
    EXPECT_FALSE(import->IsImporting());
    EXPECT_NE(import->FindClass("A"), nullptr);
    ObjectBaseDocument::Close(*import, false);
    // Closing the import must not take away the object base that has the same file open.
    EXPECT_TRUE(app.IsObjectBaseOpen(open));
}

TEST_F(ObjectBaseDocumentTest, SaveAsOntoAFileOpenElsewhereIsRefused) {
    const std::string path = SavedFile("held.zub");
    const std::string before = testsupport::ReadFileBytes(path);
    Open(path);
    ObjectBase* other = NewObjectBase();
    AddClass(other, "Other");
    // Two answers in the order they are needed: the path for the file dialog, then OK for the box
    // that refuses it.
    ScriptedResponder::PushFile(String(path.c_str()));
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::SaveAsCommand(*other, nullptr));
    EXPECT_EQ(LastBox().helpId, 3131u);
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    // The new name is taken over only after a successful save, so a refused one leaves the object
    // base unnamed.
    EXPECT_EQ(std::string(other->GetName()), "Unnamed");
}

TEST_F(ObjectBaseDocumentTest, ChangedModulesAreOfferedForImport) {
    ObjectBase* base = NewObjectBase();
    base->SetWarningsEnabled(false);   // keeps the empty module "never"
    ModelClass* a = AddClass(base, "A");
    Module* module = a->GetHeaderModule(false);
    const std::string source = Path("a.h");
    testsupport::WriteFileBytes(source, "class A {};\n");
    module->SetFileName(source.c_str());
    // This module names the same source file as the header module of A, but its time stamp is set
    // to 0. It must not be offered for import, and the list checked below holds a single path.
    Module* never = new Module(*base->GetDefaultModule(), StringI("never"));
    never->SetFileName(source.c_str());
    never->SetFileTimeStamp(0);
    // Moves the remembered time 100 back, so that the file on disk counts as changed since the
    // module last saw it. The stamp is saved with the object base and compared when the file is
    // opened again.
    module->SetFileTimeStamp(module->GetFileTimeStamp() - 100);
    const std::string path = Path("c.zub");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    ASSERT_TRUE(ObjectBaseDocument::Close(*base, false));

    std::vector<String> offered;
    // Stands in for the import and only records what it is given. It stays installed for the whole
    // test, so the list is emptied before the next open to show that No does not call it.
    GetObjectBaseFileServices().importChangedModules = [&](ObjectBase*, Window*, const std::vector<String>& paths) {
        offered = paths;
    };
    ScriptedResponder::PushButton(MessageResultYes);
    Open(path);
    EXPECT_EQ(LastBox().helpId, 3154u);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], String(source.c_str()));

    // No: nothing imported; Warnings off: no question.
    offered.clear();
    ScriptedResponder::PushButton(MessageResultNo);
    ObjectBase* again = NewObjectBase();
    ASSERT_TRUE(ObjectBaseDocument::FindOpen(String(path.c_str())));
    // The object base opened above was not kept in a variable, so it is looked up by its path. It
    // has to be closed before the next open: otherwise the box about an already open objectbase
    // would come up and take the No meant for the import question.
    ObjectBaseDocument::Close(*ObjectBaseDocument::FindOpen(String(path.c_str())), false);
    EXPECT_TRUE(ObjectBaseDocument::Open(*again, String(path.c_str()), nullptr));
    EXPECT_TRUE(offered.empty());
    ObjectBaseDocument::Close(*again, false);
    ObjectBase* quiet = NewObjectBase();
    quiet->SetWarningsEnabled(false);
    // The log still holds the boxes from earlier in the test, so silence is shown by an unchanged
    // size, not by an empty log.
    const size_t boxes = ScriptedResponder::Log().size();
    EXPECT_TRUE(ObjectBaseDocument::Open(*quiet, String(path.c_str()), nullptr));
    EXPECT_EQ(ScriptedResponder::Log().size(), boxes);
}

TEST_F(ObjectBaseDocumentTest, SaveClearsTheModifiedFlagAndReplacesTheFile) {
    ObjectBase* base = NewObjectBase();
    base->SetWarningsEnabled(false);
    for (int i = 0; i < 20; ++i) AddClass(base, ("Class" + std::to_string(i)).c_str());
    base->SetModified(true);
    // A running countdown, which the successful save must set back to the full frequency.
    base->SetAutoSaveCountdown(2);
    const std::string path = Path("s.zub");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    EXPECT_FALSE(base->IsModified());
    EXPECT_EQ(base->GetAutoSaveCountdown(), base->GetAutoSaveFrequency());
    const auto big = std::filesystem::file_size(path);

    // A smaller object base leaves no old bytes behind.
    while (base->GetClassList().Count() > 1) delete static_cast<ModelClass*>(base->GetClassList().GetObject(2));
    // The loop before this save deletes the second class until one is left, 19 deletions for the
    // 20 classes. List positions count from 1, and deleting a class takes it out of the list,
    // which is what lets the loop end.
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    EXPECT_LT(std::filesystem::file_size(path), big);
    // Only the second save had a file to replace, so there is one backup. The exact list also
    // shows that no working file is left behind.
    EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"s.000", "s.zub"}));
    ASSERT_TRUE(ObjectBaseDocument::Close(*base, false));
    ObjectBase* loaded = Open(path);
    EXPECT_EQ(loaded->GetClassList().Count(), 1);
}

TEST_F(ObjectBaseDocumentTest, FailedSaveLeavesTheOldFileAndTheModifiedFlag) {
    const std::string path = SavedFile("f.zub");
    const std::string before = testsupport::ReadFileBytes(path);
    ObjectBase* base = Open(path);
    // Makes the object base large enough that the save also fails at the highest limit used below.
    for (int i = 0; i < 50; ++i) AddClass(base, ("More" + std::to_string(i)).c_str());
    base->SetModified(true);
    // The write breaks off at different points: at once with limit 0, and after some output with
    // 10 and 300. Wherever it stops, the result must be the same.
    for (long long limit : {0LL, 10LL, 300LL}) {
        // The simulated shortage lasts as long as this object, so it ends with each pass and the
        // save after the loop can succeed.
        WriteFailureScope full(limit);
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str()))) << limit;
        EXPECT_TRUE(base->IsModified());
        EXPECT_EQ(LastBox().text, String(path.c_str()) + ": The file cannot be created or written.");
        EXPECT_EQ(LastBox().helpId, 3131u);
        EXPECT_EQ(testsupport::ReadFileBytes(path), before) << limit;
        // The failed save leaves neither a partly written file nor a backup beside the old one.
        EXPECT_EQ(FilesInDir(), (std::vector<std::string>{"f.zub"})) << limit;
    }
    // The disk has room again.
    EXPECT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    EXPECT_FALSE(base->IsModified());
}

TEST_F(ObjectBaseDocumentTest, BackupKeepsThePreviousContents) {
    const std::string path = SavedFile("b.zub");
    const std::string first = testsupport::ReadFileBytes(path);
    ObjectBase* base = Open(path);
    AddClass(base, "B");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    // The backup holds the bytes from before this save, without class B. Its extension is a number
    // that starts at 000.
    EXPECT_EQ(testsupport::ReadFileBytes(Path("b.000")), first);
    base->SetBackupFiles(false);
    AddClass(base, "C");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str())));
    // With backups switched off, the second replacement must not produce the next number after
    // b.000.
    EXPECT_FALSE(std::filesystem::exists(Path("b.001")));
}

TEST_F(ObjectBaseDocumentTest, SaveAsBacksUpTheReplacedTargetAndRenamesAnUnnamedBase) {
    const std::string target = SavedFile("target.zub", "Old");
    const std::string previous = testsupport::ReadFileBytes(target);
    ObjectBase* base = NewObjectBase();
    AddClass(base, "New");
    ScriptedResponder::PushFile(String(target.c_str()));
    ASSERT_TRUE(ObjectBaseDocument::SaveAsCommand(*base, nullptr));
    // The backup of the replaced file is the file as it was, not empty.
    EXPECT_EQ(testsupport::ReadFileBytes(Path("target.000")), previous);
    // An unnamed object base takes the file name without its extension as its name, while
    // GetFileName keeps the extension: target and target.zub.
    EXPECT_EQ(std::string(base->GetName()), "target");
    EXPECT_EQ(std::string(base->GetFileName().GetStr()), "target.zub");
    EXPECT_EQ(app.GetHistory().front(), String(target.c_str()));

    // Cancelling the dialog writes nothing.
    ScriptedResponder::PushFile("", 0);
    // The object base has a file by now, but Save as still asks, and cancelling makes the command
    // return false.
    EXPECT_FALSE(ObjectBaseDocument::SaveAsCommand(*base, nullptr));
}

TEST_F(ObjectBaseDocumentTest, SaveOfAnUnnamedBaseRunsSaveAs) {
    ObjectBase* base = NewObjectBase();
    EXPECT_TRUE(base->IsUnnamed());
    ScriptedResponder::PushFile("", 0);
    EXPECT_FALSE(ObjectBaseDocument::SaveCommand(*base, nullptr));
    EXPECT_TRUE(FilesInDir() == std::vector<std::string>{} ||
                std::none_of(FilesInDir().begin(), FilesInDir().end(),
                             [](const std::string& n) { return n.find(".zub") != std::string::npos; }));
    // The path is given without an extension, and the save adds .zub: named becomes named.zub.
    ScriptedResponder::PushFile(String(Path("named").c_str()));
    EXPECT_TRUE(ObjectBaseDocument::SaveCommand(*base, nullptr));
    EXPECT_TRUE(std::filesystem::exists(Path("named.zub")));
    EXPECT_FALSE(base->IsUnnamed());
}

TEST_F(ObjectBaseDocumentTest, CancelOnTheEmptyModulesQuestionWritesNothing) {
    ObjectBase* base = NewObjectBase();
    // The constructor enters the module in the object base, so the pointer is not kept. Warnings
    // are left on here, because with them off the question about empty modules would not be asked.
    new Module(*base->GetDefaultModule(), StringI("empty"));
    base->SetAutoSaveCountdown(3);
    ScriptedResponder::PushButton(MessageResultCancel);
    EXPECT_FALSE(ObjectBaseDocument::Save(*base, nullptr, String(Path("e.zub").c_str())));
    EXPECT_FALSE(std::filesystem::exists(Path("e.zub")));
    // A cancelled save does not count as a save, so the countdown stays at 3 where a successful
    // one would have reset it.
    EXPECT_EQ(base->GetAutoSaveCountdown(), 3);
}

TEST_F(ObjectBaseDocumentTest, TemplateCatalogueNamesTheSavedTemplate) {
    const std::filesystem::path templates = std::string(GetProgramDir().GetStr()) + "/template";
    // The result is false if the directory was already there. It decides at the end whether the
    // whole directory may be removed or only the file this test made.
    const bool made = std::filesystem::create_directory(templates);
    // The process id keeps test runs at the same time from using the same file in the shared
    // program directory. The upper-case extension is deliberate input, because the catalogue key
    // is expected in lower case: ZubTest12.ZUB is found under zubtest12.zub.
    const std::string name = "ZubTest" + std::to_string(::getpid()) + ".ZUB";
    ObjectBase* base = NewObjectBase();
    base->SetName("A template for tests");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String((templates / name).string().c_str())));
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), ::tolower);
    {
        // The catalogue object lives only in this block, so it is finished with contents.ini
        // before the directory may be removed.
        Config catalogue(String((templates / "contents.ini").string().c_str()));
        catalogue.SetGroup("Templates");
        EXPECT_EQ(catalogue.ReadKey(String(key.c_str())), String("A template for tests"));
        // The catalogue may have existed before the test, so the test's own entry is taken out
        // again.
        catalogue.DeleteKey(String(key.c_str()));
    }
    ObjectBaseDocument::Close(*base, false);
    std::filesystem::remove(templates / name);
    if (made) std::filesystem::remove_all(templates);
}

// A list longer than the file's counts can carry refuses the save before
// anything is written, and the box says which list it is.
TEST_F(ObjectBaseDocumentTest, SaveRefusedForALongListNamesTheList) {
    struct Case {
        const char* list;
        // Fills one list past its limit. The loops below run from 0 to 32767 inclusive and so add
        // 32768 entries, one more than the 32767 that the file can carry.
        void (*fill)(ObjectBase*);
    } cases[] = {
        {"SQL type conversions",
         [](ObjectBase* base) {
             for (int i = 0; i <= 32767; ++i) base->GetSqlTypeConversions().Append(StringI("int"), StringI("INTEGER"));
         }},
        {"module elements",
         [](ObjectBase* base) {
             Module* module = new Module(base, StringI("long"));
             // The element attaches itself to the module in its constructor, so nothing here keeps
             // the pointer.
             for (int i = 0; i <= 32767; ++i) new CommentElement(module);
         }},
    };
    for (const Case& c : cases) {
        ObjectBase* base = NewObjectBase();
        // Without warnings no other question comes up, and the single OK pushed below goes to the
        // refusal.
        base->SetWarningsEnabled(false);
        c.fill(base);
        base->SetModified(true);
        const std::string path = Path("long.zub");
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(ObjectBaseDocument::Save(*base, nullptr, String(path.c_str()))) << c.list;
        EXPECT_EQ(LastBox().helpId, 3131u);
        EXPECT_EQ(LastBox().text, String(path.c_str()) + ": The file cannot be created or written.\n" +
                                      "It would hold more than 32767 " + c.list + ".");
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_TRUE(base->IsModified());
        // The refused save left the flag set, and Close would ask about it. No answer is queued
        // for that question.
        base->SetModified(false);
        EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
    }
}

// An object base whose file is held open for writing elsewhere keeps no file
// of its own: Save runs Save as, which does not replace the held file.
TEST_F(ObjectBaseDocumentTest, SaveOfAFileHeldForWritingElsewhereRunsSaveAs) {
    const std::string path = SavedFile("held.zub");
    ObjectBase* base = Open(path);
    AddClass(base, "B");
    base->SetModified(true);
    // The lock is gone and another program writes the file.
    base->CloseObjectBaseFile();
    // This succeeds only because the object base has just given up its own handle. While it held
    // the file, opening it for writing would fail.
    FILE* writer = OpenFile(String(path.c_str()), "r+b", ShareCompat);
    ASSERT_NE(writer, nullptr);
    const std::string before = testsupport::ReadFileBytes(path);

    // Save as onto the held file is refused; onto another file it saves.
    ScriptedResponder::PushFile(String(path.c_str()));
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::SaveCommand(*base, nullptr));
    // The base already has a name and a path, yet the first dialog in the log is the file dialog.
    // This shows that Save turned into Save as instead of writing to the old path.
    EXPECT_EQ(ScriptedResponder::Log().front().kind, DialogKind::File);
    EXPECT_EQ(LastBox().helpId, 3131u);
    EXPECT_TRUE(testsupport::ReadFileBytes(path) == before);
    EXPECT_TRUE(base->IsModified());

    const std::string other = Path("other.zub");
    ScriptedResponder::PushFile(String(other.c_str()));
    // The refused attempt gave the object base no file, so this Save asks for a path again. After
    // it the object base holds the new file, as the checks below show.
    EXPECT_TRUE(ObjectBaseDocument::SaveCommand(*base, nullptr));
    EXPECT_TRUE(testsupport::ReadFileBytes(path) == before);
    EXPECT_STREQ(base->GetFileName().GetStr(), "other.zub");
    EXPECT_NE(base->GetFile(), nullptr);
    std::fclose(writer);
    ASSERT_TRUE(ObjectBaseDocument::Close(*base, false));
    EXPECT_NE(Open(other)->FindClass("B"), nullptr);
}

// Saving through a symbolic link whose file does not exist yet makes that
// file and keeps the link.
TEST_F(ObjectBaseDocumentTest, SaveThroughALinkToANewFileKeepsTheLink) {
    std::filesystem::create_directory(dir / "data");
    const std::filesystem::path link = dir / "link.zub";
    const std::filesystem::path target = dir / "data" / "model.zub";
    // The link text is relative and is resolved from the directory of the link, not from the
    // working directory: link.zub leads to data/model.zub beside it. Nothing exists there yet, so
    // the link dangles until the save.
    std::filesystem::create_symlink(std::filesystem::path("data") / "model.zub", link);
    ObjectBase* base = NewObjectBase();
    AddClass(base, "A");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(link.c_str())));
    // A save that put its new file in place of the link path itself would turn the link into a
    // regular file and leave data empty.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ASSERT_TRUE(std::filesystem::is_regular_file(target));
    EXPECT_EQ(std::filesystem::directory_iterator(dir / "data")->path().filename(), "model.zub");
    // Saved again, the link still leads to the file.
    AddClass(base, "B");
    ASSERT_TRUE(ObjectBaseDocument::Save(*base, nullptr, String(link.c_str())));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ASSERT_TRUE(ObjectBaseDocument::Close(*base, false));
    // Opened by the real path, so class B from the second save is shown to be in the target and
    // not in a file at the link.
    ObjectBase* loaded = Open(target.string());
    EXPECT_NE(loaded->FindClass("B"), nullptr);
}

TEST_F(ObjectBaseDocumentTest, CloseAsksOnlyWhenModified) {
    std::vector<std::string> desktops;
    GetObjectBaseFileServices().writeDesktop = [&](ObjectBase*, const String& path) {
        desktops.push_back(path.GetStr());
    };
    const std::string path = SavedFile("k.zub");
    // The helper saves and closes an object base of its own while the recorder is installed, so
    // whatever that recorded is dropped.
    desktops.clear();
    int deleted = 0;
    ObjectBase* base = Open(path);
    // The object base takes over the window, and closing deletes it, which the counter shows
    // below.
    base->AddWindow(new CountingWindow(deleted));
    EXPECT_TRUE(ObjectBaseDocument::Close(*base, true));
    EXPECT_EQ(deleted, 1);
    // Closing with true as the second argument writes the desktop once, under the full path of the
    // object base, even though nothing was modified.
    EXPECT_EQ(desktops, std::vector<std::string>{path});
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_EQ(app.GetObjectBaseCount(), 0u);
}

TEST_F(ObjectBaseDocumentTest, ClosingEntersTheFileInTheHistoryButNotARefusedOne) {
    const std::string first = SavedFile("h1.zub");
    const std::string second = SavedFile("h2.zub");
    // The helper closed both files, so both are already entered, the latest in front.
    ASSERT_EQ(app.GetHistory().size(), 2u);
    EXPECT_EQ(app.GetHistory().front(), String(second.c_str()));
    // Closing an opened file, unchanged or with its changes dropped, puts it on top.
    EXPECT_TRUE(ObjectBaseDocument::Close(*Open(first), true));
    EXPECT_EQ(app.GetHistory().front(), String(first.c_str()));
    ObjectBase* base = Open(second);
    base->SetModified(true);
    // No drops the changes, but the file was open and still moves to the front of the history.
    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
    EXPECT_EQ(app.GetHistory().front(), String(second.c_str()));
    // A file that could not be read, and a base never saved, stay out.
    testsupport::WriteFileBytes(dir / "bad.zub", std::string("\0\0\x31\0", 4));
    base = NewObjectBase();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(ObjectBaseDocument::Open(*base, String(Path("bad.zub").c_str()), nullptr));
    base->SetModified(false);
    EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
    EXPECT_TRUE(ObjectBaseDocument::Close(*NewObjectBase(), false));
    // Reopening moves an entry instead of adding another. The list goes from h2, h1 to h1, h2 and
    // back to h2, h1, and neither the unreadable file nor the unnamed object base adds to it.
    EXPECT_EQ(app.GetHistory(), (std::vector<String>{String(second.c_str()), String(first.c_str())}));
}

TEST_F(ObjectBaseDocumentTest, CloseQuestionAnswers) {
    const std::string path = SavedFile("q.zub");
    const std::string saved = testsupport::ReadFileBytes(path);
    int deleted = 0;

    // Cancel: open, modified, windows kept.
    ObjectBase* base = Open(path);
    base->AddWindow(new CountingWindow(deleted));
    AddClass(base, "B");
    base->SetModified(true);
    ScriptedResponder::PushButton(MessageResultCancel);
    EXPECT_FALSE(ObjectBaseDocument::Close(*base, true));
    EXPECT_EQ(LastBox().text, String("q.zub: The objectbase has been changed. Do you want to save the changes?"));
    EXPECT_EQ(LastBox().helpId, 3127u);
    EXPECT_TRUE(app.IsObjectBaseOpen(base));
    EXPECT_TRUE(base->IsModified());
    // The windows may be deleted only once the close is certain, so Cancel must leave the counter
    // at 0.
    EXPECT_EQ(deleted, 0);

    // Yes with a full disk: the close is refused and the changes stay.
    ScriptedResponder::PushButton(MessageResultYes);
    // The second answer is for the box that reports the failed write, which follows the Yes to the
    // close question.
    ScriptedResponder::PushButton(MessageResultOk);
    {
        WriteFailureScope full(20);
        // Saving is part of the close here: if it fails, the close returns false and the object
        // base stays open with its changes.
        EXPECT_FALSE(ObjectBaseDocument::Close(*base, true));
    }
    EXPECT_TRUE(app.IsObjectBaseOpen(base));
    EXPECT_TRUE(base->IsModified());
    EXPECT_EQ(testsupport::ReadFileBytes(path), saved);

    // No: closed, the file as it was.
    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_TRUE(ObjectBaseDocument::Close(*base, true));
    EXPECT_EQ(deleted, 1);
    // The changes dropped by No include class B, which no save in this test managed to write.
    EXPECT_EQ(testsupport::ReadFileBytes(path), saved);

    // Yes: saved, then closed.
    base = Open(path);
    AddClass(base, "C");
    base->SetModified(true);
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
    // Reads the file anew with another object base, which proves that C reached the disk before
    // the close.
    ObjectBase* loaded = Open(path);
    EXPECT_NE(loaded->FindClass("C"), nullptr);
}

// A new object base bears the name of an object base never saved, also as
// its file name in the close question.
TEST_F(ObjectBaseDocumentTest, NewObjectBaseIsUnnamedInTheCloseQuestion) {
    ObjectBase* base = NewObjectBase();
    EXPECT_STREQ(base->GetFileName().GetStr(), "Unnamed");
    EXPECT_STREQ(base->GetName(), "Unnamed");
    EXPECT_TRUE(base->IsUnnamed());
    AddClass(base, "A");
    base->SetModified(true);
    // Cancel leaves the object base open, so the same one can be saved below.
    ScriptedResponder::PushButton(MessageResultCancel);
    EXPECT_FALSE(ObjectBaseDocument::Close(*base, false));
    EXPECT_EQ(LastBox().text, String("Unnamed: The objectbase has been changed. Do you want to save the changes?"));
    // Saved, it takes the file's name.
    ScriptedResponder::PushFile(String(Path("first.zub").c_str()));
    ASSERT_TRUE(ObjectBaseDocument::SaveCommand(*base, nullptr));
    EXPECT_STREQ(base->GetFileName().GetStr(), "first.zub");
    EXPECT_FALSE(base->IsUnnamed());
}

TEST_F(ObjectBaseDocumentTest, CloseOfAnUnnamedModifiedBaseAsksForAFile) {
    ObjectBase* base = NewObjectBase();
    AddClass(base, "A");
    base->SetModified(true);
    ScriptedResponder::PushButton(MessageResultYes);
    // The Yes leads to the file dialog because there is no file yet, and code 0 cancels it.
    // Cancelling there cancels the close as well, so the unsaved object base is not lost.
    ScriptedResponder::PushFile("", 0);
    EXPECT_FALSE(ObjectBaseDocument::Close(*base, false));
    EXPECT_TRUE(app.IsObjectBaseOpen(base));

    // The refused close left the object base modified, so the same question comes again, this time
    // followed by a path.
    ScriptedResponder::PushButton(MessageResultYes);
    ScriptedResponder::PushFile(String(Path("u.zub").c_str()));
    EXPECT_TRUE(ObjectBaseDocument::Close(*base, false));
    EXPECT_TRUE(std::filesystem::exists(Path("u.zub")));
    EXPECT_EQ(app.GetHistory().front(), String(Path("u.zub").c_str()));
}

}  // namespace
