/*
 * Runs the application object through construction, settings, text libraries, ownership of object
 * bases, autosave suspension and history, with real ini files in a temporary folder. GetZubApp
 * gives the one instance while it lives. Many tests therefore keep the application in an inner
 * block and, after its end, look at what it left behind: file contents, global settings or deleted
 * objects. Settings and history are read by calls of their own, ReadStartSettings and ReadHistory,
 * which a test makes after construction.
 */
#include "services/zub_app_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/file_utils.h"
#include "platform/tools/config.h"
#include "platform/tools/datetime.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"
#include "tests/support/test_support.h"

// The application only ever sees object bases through pointers; this one
// records its end and leaves the list the way a real one does.
class ObjectBase {
public:
    // The counter belongs to the test and must outlive the application, whose end may still delete
    // object bases.
    explicit ObjectBase(int* deleted) : deleted_(deleted) {}
    // Calls back into the application, so it needs the guard for when none exists. Whoever deletes
    // listed object bases must expect the list to shrink during the delete.
    ~ObjectBase() {
        if (ZubAppServices* app = GetZubApp()) {
            app->RemoveObjectBase(this);
            app->ForgetObjectBase(this);
        }
        ++*deleted_;
    }

private:
    int* deleted_;
};

namespace {

class AppTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Only forms the path; no file is created, so a test starts without settings unless it writes
    // them.
    String Path(const char* name) { return String((dir / name).string()); }
};

TEST_F(AppTest, OneApplicationWithDefaultSupervisor) {
    // Also shows that no earlier test left an application behind.
    EXPECT_EQ(GetZubApp(), nullptr);
    {
        ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"), Path("users.zub"));
        EXPECT_EQ(GetZubApp(), &app);
        EXPECT_EQ(app.GetUsersFilePath(), Path("users.zub"));
        const User* user = app.GetCurrentUser();
        EXPECT_STREQ(user->GetName().GetStr(), "ZUB");
        EXPECT_STREQ(user->GetInitials().GetStr(), "ZUB");
        EXPECT_TRUE(user->IsSupervisor());
        EXPECT_STREQ(app.GetCurrentGroup()->GetName().GetStr(), "ZUB");
        EXPECT_EQ(app.GetCurrentGroup()->GetLevel(), 0);
        EXPECT_EQ(app.GetMainWindow(), nullptr);
        EXPECT_FALSE(app.StartProgram("true"));
    }
    EXPECT_EQ(GetZubApp(), nullptr);
}

TEST_F(AppTest, DefaultPathsLieBesideTheProgram) {
    // Just the user's ini is given, so the other two paths fall back to the program folder.
    ZubAppServices app(Path("zub.ini"));
    EXPECT_EQ(app.GetSystemSettings().GetPathName(), GetProgramDir() + "/zubsys.ini");
    EXPECT_EQ(app.GetUsersFilePath(), GetProgramDir() + "/users.zub");
}

TEST_F(AppTest, SystemSettingsGoWhereTheUserMayWrite) {
    const String program = Path("program");
    const String settings = Path("settings");
    // Creates "program" only; "settings" has to be made by SystemSettingsPath when it is needed.
    std::filesystem::create_directories(dir / "program");
    testsupport::WriteFileBytes(dir / "program" / "zubsys.ini", "[Make]\r\nMakeCmd=make -f%s\r\n");
    // A folder the program may write: beside the program, as before.
    EXPECT_TRUE(ZubAppServices::IsFolderWritable(program));
    EXPECT_EQ(ZubAppServices::SystemSettingsPath(program, settings, true), program + "/zubsys.ini");
    // Choosing the program folder must not leave an empty settings folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings"));
    // An installed program: the user's folder, filled from the installed copy once.
    EXPECT_EQ(ZubAppServices::SystemSettingsPath(program, settings, false), settings + "/zubsys.ini");
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "settings" / "zubsys.ini"), "[Make]\r\nMakeCmd=make -f%s\r\n");
    // The user's copy is read from then on, the installed one left alone.
    testsupport::WriteFileBytes(dir / "settings" / "zubsys.ini", "[Make]\r\nMakeCmd=mine\r\n");
    // A second call must find the existing copy and leave it; copying again would lose the user's
    // changes.
    EXPECT_EQ(ZubAppServices::SystemSettingsPath(program, settings, false), settings + "/zubsys.ini");
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "settings" / "zubsys.ini"), "[Make]\r\nMakeCmd=mine\r\n");
    // Without an installed copy the user's folder starts empty.
    const String other = Path("other settings");
    // The path is returned even though there is nothing to copy and no file exists there yet.
    EXPECT_EQ(ZubAppServices::SystemSettingsPath(Path("empty program"), other, false), other + "/zubsys.ini");
    EXPECT_FALSE(std::filesystem::exists(dir / "other settings" / "zubsys.ini"));
    // Not even the administrator creates files here.
    EXPECT_FALSE(ZubAppServices::IsFolderWritable(String("/proc/self")));
    // A missing folder counts as not writable.
    EXPECT_FALSE(ZubAppServices::IsFolderWritable(Path("no such folder")));
}

TEST_F(AppTest, PathStyleAndWordWrapFromUserSettings) {
    // A null stored means the key is absent; that and "0" both give style 3.
    struct Case {
        const char* stored;
        int style;
    } cases[] = {{nullptr, 3}, {"0", 3}, {"5", 5}, {"1", 1}};
    for (const Case& c : cases) {
        // A fresh folder for each case, so that nothing written in one case is read in the next.
        testsupport::TempDir d;
        // Word wrap is on by default, so storing 0 proves that the value is really read.
        std::string ini = "[Editor]\r\nEnableWordWrap=0\r\n";
        if (c.stored) ini += std::string("[CodeGen]\r\nPathStyle=") + c.stored + "\r\n";
        testsupport::WriteFileBytes(d / "zub.ini", ini);
        {
            ZubAppServices app(String((d / "zub.ini").string()), String((d / "zubsys.ini").string()));
            app.ReadStartSettings();
            EXPECT_EQ(app.GetPathStyle(), c.style) << (c.stored ? c.stored : "absent");
            // The file helpers follow the application's style.
            EXPECT_EQ(CurrentPathStyle(), c.style);
            EXPECT_FALSE(app.IsWordWrapEnabled());
        }
        // 0 is not written back.
        if (c.stored && std::string(c.stored) == "0") {
            // Style 3 is in force, yet the file must keep the 0 it had.
            EXPECT_NE(testsupport::ReadFileBytes(d / "zub.ini").find("PathStyle=0"), std::string::npos);
        }
    }
    // The last case ran with style 1, so the 3 here shows that the helpers return to the default
    // when the application ends.
    EXPECT_EQ(CurrentPathStyle(), 3);
}

TEST_F(AppTest, WordWrapDefaultIsWrittenBack) {
    {
        ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"));
        app.ReadStartSettings();
        EXPECT_TRUE(app.IsWordWrapEnabled());
    }
    // No ini file existed before, so this line comes from ReadStartSettings filling in the missing
    // key.
    EXPECT_NE(testsupport::ReadFileBytes(dir / "zub.ini").find("EnableWordWrap=1\r\n"), std::string::npos);
}

TEST_F(AppTest, TextLibrariesAndConventions) {
    // Starts from German conventions, so that opening the English library has something to change.
    International::SetDefault(International(0, LANGUAGE_GERMAN));
    {
        ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"));
        app.OpenTextLibraries();
        ASSERT_NE(app.GetResMgr1(), nullptr);
        EXPECT_TRUE(app.GetResMgr1()->IsLoaded());
        EXPECT_TRUE(app.GetResMgr2()->IsLoaded());
        EXPECT_TRUE(app.GetResMgr3()->IsLoaded());
        // GetTextLibrary counts from 0 while the getters count from 1.
        EXPECT_EQ(GetTextLibrary(1), app.GetResMgr2());
        // The delivered library says "English".
        EXPECT_FALSE(International::GetDefault().IsGerman());
        EXPECT_EQ(LoadResString(2082), String("Ready"));
    }
    // The application has ended, and the global lookup must not keep pointing to its libraries.
    EXPECT_EQ(GetTextLibrary(0), nullptr);
}

TEST_F(AppTest, ObjectBasesAreOwnedAndForgotten) {
    int deleted = 0;
    {
        ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"));
        auto* a = new ObjectBase(&deleted);
        auto* b = new ObjectBase(&deleted);
        app.AppendObjectBase(a);
        app.AppendObjectBase(b);
        EXPECT_EQ(app.GetObjectBaseCount(), 2u);
        EXPECT_EQ(app.GetObjectBase(1), b);
        // An index past the end gives null.
        EXPECT_EQ(app.GetObjectBase(2), nullptr);
        app.SetCurrentObjectBase(a);
        // Forgetting clears the current object base only if it is the one given. Here a is
        // current, so it stays, and b remains listed, as the checks at the end of the block show.
        app.ForgetObjectBase(b);
        EXPECT_EQ(app.GetCurrentObjectBase(), a);
        // An object base that goes takes itself out of the list.
        delete a;
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(app.GetObjectBaseCount(), 1u);
        // Cleared by the ForgetObjectBase call in the destructor of a.
        EXPECT_EQ(app.GetCurrentObjectBase(), nullptr);
        // The pointer is dangling by now, so the lookup may compare it but not follow it.
        EXPECT_FALSE(app.IsObjectBaseOpen(a));
        EXPECT_TRUE(app.IsObjectBaseOpen(b));
    }
    // The application deletes what is still listed.
    EXPECT_EQ(deleted, 2);
}

TEST_F(AppTest, AutoSavePermissionCounts) {
    ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"));
    EXPECT_TRUE(app.IsIdle());
    app.SuspendAutoSave();
    // Suspensions are counted: after two of them, one resume leaves a count of 1 and the
    // application is not idle until the second.
    app.SuspendAutoSave();
    EXPECT_FALSE(app.IsIdle());
    app.ResumeAutoSave();
    EXPECT_FALSE(app.IsIdle());
    app.ResumeAutoSave();
    EXPECT_TRUE(app.IsIdle());
}

TEST_F(AppTest, HistoryKeepsTheLatestEntries) {
    testsupport::WriteFileBytes(dir / "zub.ini", "[History]\r\nMaxHistoryCount=2\r\n");
    {
        ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"));
        app.ReadHistory();
        EXPECT_EQ(app.GetMaxHistoryCount(), 2);
        EXPECT_TRUE(app.GetHistory().empty());
        app.AddToHistory("/p/a.zub");
        app.AddToHistory("/p/b.zub");
        // New entries go to the front and the list is cut to the maximum: a, then b a, then c b a,
        // of which c b remain.
        app.AddToHistory("/p/c.zub");
        ASSERT_EQ(app.GetHistory().size(), 2u);
        EXPECT_EQ(app.GetHistory()[0], String("/p/c.zub"));
        EXPECT_EQ(app.GetHistory()[1], String("/p/b.zub"));
        // An entry opened again moves to the top.
        app.AddToHistory("/p/b.zub");
        // The entry is moved, not added twice, so c is still there in second place.
        EXPECT_EQ(app.GetHistory()[0], String("/p/b.zub"));
        EXPECT_EQ(app.GetHistory()[1], String("/p/c.zub"));
        // Changes the list in memory without writing the file, unlike AddToHistory.
        app.RemoveFromHistory("/p/c.zub");
        EXPECT_EQ(app.GetHistory().size(), 1u);
    }
    // The file was written at the last AddToHistory and kept the removed entry.
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "zub.ini"),
              "[History]\r\nMaxHistoryCount=2\r\nHistoryCount=2\r\nHistory0=/p/b.zub\r\nHistory1=/p/c.zub\r\n");
    // Created after the block because there is one application at a time. It reads two entries,
    // the removed one included.
    ZubAppServices again(Path("zub.ini"), Path("zubsys.ini"));
    again.ReadHistory();
    EXPECT_EQ(again.GetHistory().size(), 2u);
}

TEST_F(AppTest, AbsentMaximumGivesFour) {
    ZubAppServices app(Path("zub.ini"), Path("zubsys.ini"));
    app.ReadHistory();
    EXPECT_EQ(app.GetMaxHistoryCount(), 4);
    // With room for four, the list ends as 5, 4, 3, 2 and "1" drops out.
    for (const char* p : {"1", "2", "3", "4", "5"}) app.AddToHistory(p);
    EXPECT_EQ(app.GetHistory().size(), 4u);
    EXPECT_EQ(app.GetHistory()[0], String("5"));
}

}  // namespace
