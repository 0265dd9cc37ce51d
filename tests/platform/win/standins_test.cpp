/*
 * Tests small replacements for Windows services that work on a directory tree and on process-wide
 * settings: root directory, Windows version, renames at restart, version values, window classes,
 * display depth and replacing file writes. The root decides where the files go, and an explicit
 * setting wins over the environment variable. Since settings, environment and working directory
 * outlive a test, the tests that change them put them back, helped by the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win/delayed_ops.h"
#include "platform/win/display.h"
#include "platform/win/file_replace.h"
#include "platform/tools/file_stream.h"
#include "platform/win/version_info.h"
#include "platform/win/window_class.h"
#include "win_root_fixture.h"

namespace fs = std::filesystem;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

class StandIns : public WinRootTest {};

}  // namespace

TEST_F(StandIns, TheRootComesFromTheSettingElseTheEnvironment) {
    EXPECT_EQ(GetWinRoot(), String(root.Str()));
    EXPECT_EQ(GetWindowsDirectory(), String((root.Path() / "windows").string()));
    EXPECT_TRUE(fs::is_directory(root.Path() / "windows"));
    // An empty root removes the setting, so that the environment variable is consulted.
    SetWinRoot(String());
    setenv("ZUB_WIN_ROOT", "/tmp/zub-win-elsewhere", 1);
    EXPECT_EQ(GetWinRoot(), "/tmp/zub-win-elsewhere");
    unsetenv("ZUB_WIN_ROOT");
    SetWinRoot(String(root.Str()));
}

// A relative root is taken against the working directory of the moment it is set (or
// first read from the environment); changing directory later does not move it.
TEST_F(StandIns, ARelativeRootIsResolvedOnce) {
    // The working directory belongs to the whole process. It has to be restored at the end, before
    // the temporary directory that holds a and b goes away.
    const fs::path old = fs::current_path();
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    fs::current_path(root / "a");
    SetWinRoot("rel/./x/");
    fs::current_path(root / "b");
    // The path is also normalized: "rel/./x/" set while in a becomes a/rel/x, with no dot
    // component and no trailing slash.
    const std::string expected = (root / "a" / "rel" / "x").string();
    EXPECT_EQ(GetWinRoot().Std(), expected);
    EXPECT_EQ(GetWindowsDirectory().Std(), expected + "/windows");
    EXPECT_TRUE(fs::is_directory(root / "a" / "rel" / "x" / "windows"));
    EXPECT_FALSE(fs::exists(root / "b" / "rel"));

    SetWinRoot(String());
    setenv("ZUB_WIN_ROOT", "fromenv", 1);
    // This first read fixes the root below b, so the change to a that follows has no effect on it.
    EXPECT_EQ(GetWinRoot().Std(), (root / "b" / "fromenv").string());
    fs::current_path(root / "a");
    EXPECT_EQ(GetWinRoot().Std(), (root / "b" / "fromenv").string());
    unsetenv("ZUB_WIN_ROOT");
    fs::current_path(old);
    SetWinRoot(String(root.Str()));
}

TEST_F(StandIns, NothingIsCreatedOutsideTheRoot) {
    // The root is moved one level down so that a path that escapes would land in the temporary
    // directory, where the test can look for it.
    SetWinRoot(String((root / "inner").string()));
    EXPECT_EQ(GetWinRootPath("../outside/x.txt"), String());
    // One component down and two up leaves the root, although the path starts inside it.
    EXPECT_EQ(GetWinRootPath("a/../../outside/x.txt"), String());
    EXPECT_EQ(GetWinRootPath((root / "outside" / "x.txt").string()), String());
    EXPECT_FALSE(fs::exists(root / "outside"));
    EXPECT_EQ(GetWinRootPath("registry/x.reg").Std(), (root / "inner" / "registry" / "x.reg").string());
    // Asking for a path creates its parent directory, so a caller can write the file straight
    // away.
    EXPECT_TRUE(fs::is_directory(root / "inner" / "registry"));
    SetWinRoot(String(root.Str()));
}

TEST_F(StandIns, WindowsVersionFromTheSettingElseTheEnvironment) {
    EXPECT_EQ(GetWindowsVersion(), WindowsVersion::NT);
    setenv("ZUB_WIN_VERSION", "95", 1);
    EXPECT_EQ(GetWindowsVersion(), WindowsVersion::Win95);
    SetWindowsVersion(WindowsVersion::Win32s);
    // The environment still says 95 here, so this shows that the setting wins. The fixture's
    // TearDown resets it.
    EXPECT_EQ(GetWindowsVersion(), WindowsVersion::Win32s);
    unsetenv("ZUB_WIN_VERSION");
}

TEST_F(StandIns, DelayedMovesAndWininitRunAtRestart) {
    fs::path a = root / "a.exe", b = root / "b.txt", c = root / "c.txt", d = root / "d.txt";
    WriteFileBytes(a, "A");
    WriteFileBytes(b, "B");
    WriteFileBytes(c, "C");
    // A null target means that the file is deleted at the restart.
    ASSERT_TRUE(MoveFileEx(a.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT));
    ASSERT_TRUE(MoveFileEx(b.c_str(), d.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT));
    auto pending = GetPendingRenames();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].from, String(a.string()));
    EXPECT_TRUE(pending[0].to.IsEmpty());
    EXPECT_TRUE(fs::exists(a));   // nothing happens before the restart

    WriteFileBytes(fs::path(GetWindowsDirectory().Std()) / "WININIT.INI",
                   "[Other]\r\nNUL=" + c.string() + "\r\n[rename]\r\nNUL=" + c.string() + "\r\n");
    // Two pending operations and one line of the [rename] section make 3. The same line under
    // [Other] is not counted.
    EXPECT_EQ(RestartWindows(), 3);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(ReadFileBytes(d), "B");
    EXPECT_FALSE(fs::exists(c));
    EXPECT_TRUE(GetPendingRenames().empty());
    // The file is consumed by the restart, so its entries cannot run a second time.
    EXPECT_FALSE(fs::exists(fs::path(GetWindowsDirectory().Std()) / "WININIT.INI"));
}

TEST_F(StandIns, VersionResourceBesideTheFile) {
    // The program file itself is never created; the value can be stored and read without it.
    String file((root / "morvik32.exe").string());
    String value;
    EXPECT_FALSE(VerQueryFileValue(file, "\\StringFileInfo\\040904b0\\ProductVersion", value));
    ASSERT_TRUE(WriteFileVersionValue(file, "\\StringFileInfo\\040904b0\\ProductVersion", "3.2"));
    // The lookup ignores letter case in the block path.
    EXPECT_TRUE(VerQueryFileValue(file, "\\stringfileinfo\\040904B0\\ProductVersion", value));
    EXPECT_EQ(value, "3.2");
    EXPECT_FALSE(VerQueryFileValue(file, "\\StringFileInfo\\040904b0\\FileVersion", value));
}

TEST_F(StandIns, OneHolderPerWindowClassAndActivationRequests) {
    EXPECT_FALSE(FindWindowClass("Morvik/32 Setup"));
    EXPECT_FALSE(RequestActivation("Morvik/32 Setup"));
    {
        ClassInstance first("Morvik/32 Setup");
        ASSERT_TRUE(first.IsHeld());
        EXPECT_TRUE(FindWindowClass("Morvik/32 Setup"));
        EXPECT_FALSE(FindWindowClass("MorvikClass"));
        // A second instance of a held class is still constructed, but it does not become the
        // holder.
        ClassInstance second("Morvik/32 Setup");
        EXPECT_FALSE(second.IsHeld());
        EXPECT_FALSE(first.TakeActivationRequest());
        EXPECT_TRUE(RequestActivation("Morvik/32 Setup"));
        // Taking a request clears it, so the next call reports none.
        EXPECT_TRUE(first.TakeActivationRequest());
        EXPECT_FALSE(first.TakeActivationRequest());
    }
    // The end of the block destroyed the holder, which released the class.
    EXPECT_FALSE(FindWindowClass("Morvik/32 Setup"));
}

TEST_F(StandIns, SystemPaletteOnlyOnAnEightBitDisplay) {
    SetRealDisplayDepthProvider([] { return 32; });
    // Depth 0 switches the simulation off, and the provider's 32 is reported.
    SetSimulatedDisplayDepth(0);
    EXPECT_EQ(GetDisplayBitsPerPixel(), 32);
    PALETTEENTRY entries[256];
    EXPECT_EQ(GetSystemPaletteEntries(0, 256, entries), 0u);

    SetSimulatedDisplayDepth(8);
    EXPECT_EQ(GetDisplayBitsPerPixel(), 8);
    ASSERT_EQ(GetSystemPaletteEntries(0, 256, entries), 256u);
    EXPECT_EQ(entries[0].peRed + entries[0].peGreen + entries[0].peBlue, 0);
    EXPECT_EQ(entries[255].peRed, 255);
    EXPECT_EQ(entries[255].peGreen, 255);
    EXPECT_EQ(entries[249].peRed, 255);   // red among the high statics
    EXPECT_EQ(entries[249].peGreen, 0);
    // Asking for 10 entries from 250 on is cut at the end of the palette: 250 to 255 are 6.
    EXPECT_EQ(GetSystemPaletteEntries(250, 10, entries), 6u);
    SetSimulatedDisplayDepth(0);
    SetRealDisplayDepthProvider(nullptr);
}

TEST_F(StandIns, AFailedReplacingWriteKeepsTheFileAndLeavesNoTemporaryFile) {
    // The folder's name is not ASCII: the program's path is Windows-1252, the disk's UTF-8.
    const fs::path folder = root.Path() / fs::path(u8"Entw\u00fcrfe");
    fs::create_directory(folder);
    WriteFileBytes(folder / "keep.ini", "old");
    // \xfc is the Windows-1252 byte of the letter that the folder name above holds as UTF-8. The
    // escape ends there because r is not a hexadecimal digit.
    const String path = String(root.Path().string() + "/Entw\xfcrfe/keep.ini");
    {
        // Writes fail while this object lives. Its block ends before the second attempt, which has
        // to succeed.
        WriteFailureScope full(2);
        EXPECT_FALSE(WriteFileReplacing(path, "new text"));
    }
    EXPECT_EQ(ReadFileBytes(folder / "keep.ini"), "old");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, 1) << "a temporary file was left";
    EXPECT_TRUE(WriteFileReplacing(path, "new text"));
    EXPECT_EQ(ReadFileBytes(folder / "keep.ini"), "new text");
}
