// Faults of the file, path and settings layer found in review: each test shows
// data that was lost, a file that was never saved, or an open that hung.
#include "platform/tools/config.h"
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

std::string StdStr(const String& s) { return s.Std(); }

class ReviewTest : public ::testing::Test {
protected:
    String PathOf(const std::string& rel) const { return String((tmp / rel).c_str()); }
    size_t EntryCount(const std::string& rel = "") const
    {
        const std::filesystem::path dir = rel.empty() ? tmp.Path() : tmp / rel;
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                 std::filesystem::directory_iterator()));
    }
    TempDir tmp;
};

// A copy that fails half way must not cost the file it was to replace.
TEST_F(ReviewTest, FailedCopyKeepsTheOldTarget)
{
    tmp.Write("src.bin", std::string(100000, 's'));
    tmp.Write("dst.bin", "the only copy of something else");
    {
        WriteFailureScope full(5000);
        EXPECT_EQ(DirEntry(PathOf("src.bin")).CopyTo(DirEntry(PathOf("DST.bin"))), FileErrorNoSpace);
    }
    EXPECT_EQ(tmp.ReadRel("dst.bin"), "the only copy of something else");
    EXPECT_EQ(EntryCount(), 2u);   // no temporary file left behind

    // a good copy replaces it, under its name on disk and with the source's permissions
    ::chmod((tmp / "src.bin").c_str(), 0640);
    EXPECT_EQ(DirEntry(PathOf("src.bin")).CopyTo(DirEntry(PathOf("DST.bin"))), FileErrorNone);
    EXPECT_TRUE(tmp.ReadRel("dst.bin") == std::string(100000, 's'));
    EXPECT_FALSE(tmp.Has("DST.bin"));
    struct stat st;
    ASSERT_EQ(::stat((tmp / "dst.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(EntryCount(), 2u);

    // a target held against writers elsewhere stays as it is
    tmp.Write("held.bin", "held");
    FILE* holder = OpenFile(PathOf("held.bin"), "rb", ShareDenyWrite);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(DirEntry(PathOf("src.bin")).CopyTo(DirEntry(PathOf("held.bin"))), FileErrorAccess);
    std::fclose(holder);
    EXPECT_EQ(tmp.ReadRel("held.bin"), "held");
    EXPECT_EQ(EntryCount(), 3u);
}

// Settings whose file is a link into another file system (a shared dot-files
// folder) must still be saved: the temporary file has to lie beside the file the
// link names, or the final rename cannot work.
TEST_F(ReviewTest, SaveThroughALinkIntoAnotherFileSystem)
{
    struct stat here, shm;
    if (::stat(tmp.Path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev ||
        ::access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "no second file system to link into";
    std::string far = "/dev/shm/zubreview-XXXXXX";
    ASSERT_NE(::mkdtemp(far.data()), nullptr);
    struct Cleanup {
        std::string dir;
        ~Cleanup() { std::filesystem::remove_all(dir); }
    } cleanup{far};
    { std::ofstream(far + "/zub.ini", std::ios::binary) << "[App]\nKeep=1\n"; }
    ::symlink((far + "/zub.ini").c_str(), (tmp / "zub.ini").c_str());

    {
        Config c(PathOf("zub.ini"));
        c.SetGroup("App");
        EXPECT_EQ(StdStr(c.ReadKey("Keep")), "1");
        c.WriteKey("New", "2");
        EXPECT_TRUE(c.Flush());
        EXPECT_FALSE(c.IsModified());
    }
    EXPECT_EQ(TempDir::Read(far + "/zub.ini"), "[App]\r\nKeep=1\r\nNew=2\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(tmp / "zub.ini"));
    EXPECT_EQ(EntryCount(), 1u);
    EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(far),
                                                std::filesystem::directory_iterator())),
              1u);
}

// Group names written by the program (user names are part of the desktop file's
// group names) and key names (template file names in the catalogue) must read back
// as they were written, without taking other keys with them.
TEST_F(ReviewTest, BracketsInNamesSurviveARoundTrip)
{
    {
        Config c(PathOf("b.ini"));
        c.SetGroup("Templates");
        c.WriteKey("[old] model.zub", "Old model");
        c.WriteKey("plain.zub", "Plain");
        c.SetGroup("Ann]e.Windows.0");
        c.WriteKey("Count", "3");
        c.SetGroup("Ann");
        c.WriteKey("Count", "1");
    }
    Config c(PathOf("b.ini"));
    EXPECT_EQ(c.GetGroupCount(), 3);
    c.SetGroup("Templates");
    EXPECT_EQ(c.GetKeyCount(), 2);
    EXPECT_EQ(StdStr(c.ReadKey("[old] model.zub")), "Old model");
    EXPECT_EQ(StdStr(c.ReadKey("plain.zub")), "Plain");
    c.SetGroup("Ann]e.Windows.0");
    EXPECT_EQ(StdStr(c.ReadKey("Count")), "3");
    c.SetGroup("Ann");
    EXPECT_EQ(StdStr(c.ReadKey("Count")), "1");

    // headers with text after them still read as headers
    tmp.Write("h.ini", "[G] ; comment\ng=1\n[H]\nh=2\n");
    Config h(PathOf("h.ini"));
    h.SetGroup("G");
    EXPECT_EQ(StdStr(h.ReadKey("g")), "1");
    EXPECT_EQ(h.GetGroupCount(), 2);
}

// Names are trimmed when written, so they must be trimmed when looked up; else a
// value written under " Editor " is shadowed by the old one after a reload.
TEST_F(ReviewTest, NamesAreLookedUpAsTheyAreWritten)
{
    tmp.Write("n.ini", "[Editor]\nTabSize=4\n");
    {
        Config c(PathOf("n.ini"));
        c.SetGroup(" Editor ");
        EXPECT_EQ(StdStr(c.ReadKey(" TabSize")), "4");
        c.WriteKey("TabSize ", "8");
        EXPECT_EQ(StdStr(c.ReadKey("TabSize")), "8");
        EXPECT_TRUE(c.HasGroup("Editor "));
        c.WriteKey("Gone", "x");
        c.DeleteKey(" Gone ");
        EXPECT_EQ(c.GetKeyCount(), 1);
    }
    Config again(PathOf("n.ini"));
    again.SetGroup("Editor");
    EXPECT_EQ(StdStr(again.ReadKey("TabSize")), "8");
    EXPECT_EQ(again.GetGroupCount(), 1);
}

// A settings file that exists but could not be read must not be replaced by the
// few keys written afterwards.
TEST_F(ReviewTest, UnreadableSettingsAreNotOverwritten)
{
    const std::string original = "[History]\nHistory0=/a.zub\n[Options]\nWriteDesktop=1\n";
    tmp.Write("s.ini", original);

    // no descriptor left for the open
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowest = ::dup(0);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    std::unique_ptr<Config> c;
    {
        struct rlimit tight = old;
        tight.rlim_cur = static_cast<rlim_t>(lowest);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        c = std::make_unique<Config>(PathOf("s.ini"));
        ::setrlimit(RLIMIT_NOFILE, &old);
    }
    c->SetGroup("Options");
    c->WriteKey("WriteDesktop", "0");
    EXPECT_FALSE(c->Flush());
    EXPECT_TRUE(c->IsModified());
    c.reset();
    EXPECT_EQ(tmp.ReadRel("s.ini"), original);
    EXPECT_EQ(EntryCount(), 1u);
}

// A name read from disk is a name, never a drive: "x:y.txt" listed or copied
// into a directory must not turn into "y.txt", another file.
TEST_F(ReviewTest, DiskNamesAreNotTakenForDrives)
{
    tmp.Write("list/x:y.txt", "colon");
    tmp.Write("list/y.txt", "plain");
    Dir listing(DirEntry(PathOf("list")), "*.txt");
    ASSERT_EQ(listing.Count(), 2);
    for (uint16_t i = 0; i < listing.Count(); ++i) {
        FILE* f = OpenFile(listing[i].GetFull(), "rb");
        ASSERT_NE(f, nullptr);
        char buf[16] = {};
        std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        EXPECT_EQ(std::string(buf), StdStr(listing.GetName(i)) == "x:y.txt" ? "colon" : "plain") << StdStr(listing.GetName(i));
    }

    tmp.Write("into/y.txt", "keep");
    EXPECT_EQ(DirEntry(PathOf("list/x:y.txt")).CopyTo(DirEntry(PathOf("into"))), FileErrorNone);
    EXPECT_EQ(tmp.ReadRel("into/x:y.txt"), "colon");
    EXPECT_EQ(tmp.ReadRel("into/y.txt"), "keep");
    EXPECT_EQ(DirEntry(PathOf("into/x:y.txt")).MoveTo(DirEntry(PathOf("list"))), FileErrorNone);
    EXPECT_EQ(tmp.ReadRel("list/y.txt"), "plain");
    EXPECT_EQ(tmp.ReadRel("list/x:y.txt"), "colon");
    EXPECT_FALSE(tmp.Has("into/x:y.txt"));
}

volatile sig_atomic_t g_alarms = 0;
extern "C" void NoteAlarm(int) { g_alarms = g_alarms + 1; }

// A named pipe where a file is expected must not hang the program.
TEST_F(ReviewTest, NamedPipeDoesNotHang)
{
    ASSERT_EQ(::mkfifo((tmp / "pipe.ini").c_str(), 0600), 0);
    // a hang becomes an interrupted open (counted) instead of a test that never ends
    struct sigaction act, oldAct;
    std::memset(&act, 0, sizeof act);
    act.sa_handler = NoteAlarm;
    ::sigaction(SIGALRM, &act, &oldAct);
    struct itimerval every{{2, 0}, {2, 0}}, oldTimer;
    ::setitimer(ITIMER_REAL, &every, &oldTimer);
    g_alarms = 0;

    FILE* in = OpenFile(PathOf("pipe.ini"), "rb");
    EXPECT_EQ(g_alarms, 0) << "reading open blocked";
    if (in != nullptr) {
        char buf[4];
        EXPECT_EQ(std::fread(buf, 1, sizeof buf, in), 0u);   // no writer: nothing to read
        std::fclose(in);
    }
    g_alarms = 0;
    FILE* out = OpenFile(PathOf("pipe.ini"), "wb");   // no reader
    EXPECT_EQ(g_alarms, 0) << "writing open blocked";
    EXPECT_EQ(out, nullptr);
    if (out != nullptr)
        std::fclose(out);
    g_alarms = 0;
    {
        Config c(PathOf("pipe.ini"));
        c.SetGroup("G");
        EXPECT_EQ(StdStr(c.ReadKey("K")), "");
    }
    EXPECT_EQ(g_alarms, 0) << "settings load blocked";

    ::setitimer(ITIMER_REAL, &oldTimer, nullptr);
    ::sigaction(SIGALRM, &oldAct, nullptr);
}

} // namespace
