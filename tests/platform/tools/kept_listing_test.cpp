// The listings that case-insensitive resolution keeps, the safe whole-file
// write that leaves unchanged files alone, and batches of writes.
#include "platform/tools/direntry.h"
#include "platform/tools/file_stream.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

class KeptListingTest : public ::testing::Test {
protected:
    ~KeptListingTest() override { SetDirectoryListingClock(nullptr); }
    String PathOf(const std::string& rel) const { return String((tmp / rel).c_str()); }
    std::string Resolved(const std::string& rel) const { return ResolveDiskPath(PathOf(rel)); }
    static unsigned long long Listings() { return GetFileSystemCounts().directoryListings; }
    // A clock past every change: each listing is kept.
    static void KeepEveryListing()
    {
        SetDirectoryListingClock([] { return timespec{std::time(nullptr) + 3600, 0}; });
    }
    ino_t Inode(const std::string& rel) const
    {
        struct stat st {};
        ::stat((tmp / rel).c_str(), &st);
        return st.st_ino;
    }
    TempDir tmp;
};

TEST_F(KeptListingTest, AKeptListingIsReadOnceAndChangesAreSeen)
{
    tmp.Write("Alpha.txt", "a");
    KeepEveryListing();
    EXPECT_EQ(Resolved("alpha.txt"), tmp / "Alpha.txt");
    const unsigned long long listed = Listings();
    for (const char* missing : {"beta.txt", "gamma.txt", "ALPHA.TXT"})
        Resolved(missing);
    EXPECT_EQ(Listings(), listed);

    // A file another program makes is seen (with the real clock, a listing
    // read in the tick of the last change is not kept).
    SetDirectoryListingClock(nullptr);
    tmp.Write("BETA.txt", "b");
    EXPECT_EQ(Resolved("beta.txt"), tmp / "BETA.txt");
    std::filesystem::remove(tmp / "BETA.txt");
    EXPECT_EQ(Resolved("beta.txt"), tmp / "beta.txt");
}

TEST_F(KeptListingTest, AListingOfTheDirectorysLastTickIsNotKept)
{
    tmp.Write("Alpha.txt", "a");
    struct stat st {};
    ASSERT_EQ(::stat(tmp.Path().c_str(), &st), 0);
    const timespec changed = st.st_ctim;
    SetDirectoryListingClock([changed] { return changed; });
    Resolved("beta.txt");
    const unsigned long long listed = Listings();
    Resolved("beta.txt");
    EXPECT_EQ(Listings(), listed + 1);
}

TEST_F(KeptListingTest, UnchangedBytesAreNotWrittenAgain)
{
    tmp.Write("Same.h", "same bytes");
    const ino_t inode = Inode("Same.h");
    std::filesystem::last_write_time(tmp / "Same.h", std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    const FileSystemCounts before = GetFileSystemCounts();
    EXPECT_EQ(WriteWholeFile(PathOf("same.h"), "same bytes"), WholeFileResult::Unchanged);
    EXPECT_EQ(GetFileSystemCounts().syncs, before.syncs);
    EXPECT_EQ(GetFileSystemCounts().renames, before.renames);
    EXPECT_EQ(Inode("Same.h"), inode);
    // ... but its time is now's, as after a write.
    EXPECT_GT(std::filesystem::last_write_time(tmp / "Same.h"),
              std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));

    // Other bytes (also of the same length) go through the safe write, into
    // the file of the other case.
    EXPECT_EQ(WriteWholeFile(PathOf("same.h"), "SAME BYTES"), WholeFileResult::Written);
    EXPECT_EQ(tmp.ReadRel("Same.h"), "SAME BYTES");
    EXPECT_NE(Inode("Same.h"), inode);
    EXPECT_FALSE(std::filesystem::exists(tmp / "same.h"));
    EXPECT_EQ(WriteWholeFile(PathOf("new.h"), ""), WholeFileResult::Written);
    EXPECT_EQ(tmp.ReadRel("new.h"), "");
    EXPECT_EQ(WriteWholeFile(PathOf("missing/new.h"), "x"), WholeFileResult::Failed);
    EXPECT_FALSE(CanCreateBeside(PathOf("missing/new.h")));
    EXPECT_TRUE(CanCreateBeside(PathOf("NEW.H")));
}

TEST_F(KeptListingTest, TheWholeFileWriteKeepsPermissionsAndTellsTheTimeItLeft)
{
    const auto modTime = [this](const std::string& rel) {
        struct stat st {};
        return ::stat((tmp / rel).c_str(), &st) == 0 ? st.st_mtime : time_t(-1);
    };
    tmp.Write("Old.h", "old");
    ::chmod((tmp / "Old.h").c_str(), 0640);
    std::filesystem::create_symlink(tmp / "Old.h", tmp / "link.h");
    std::filesystem::last_write_time(tmp / "Old.h", std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    struct Case {
        const char* target;
        const char* bytes;
        const char* file;   // what is on disk afterwards
        WholeFileResult result;
    };
    const Case cases[] = {
        {"old.h", "old", "Old.h", WholeFileResult::Unchanged},
        {"old.h", "newer", "Old.h", WholeFileResult::Written},
        {"link.h", "through the link", "Old.h", WholeFileResult::Written},
        {"fresh.h", "fresh", "fresh.h", WholeFileResult::Written},
    };
    for (const Case& c : cases) {
        time_t written = -1;
        EXPECT_EQ(WriteWholeFile(PathOf(c.target), c.bytes, &written), c.result) << c.target;
        EXPECT_EQ(tmp.ReadRel(c.file), c.bytes) << c.target;
        EXPECT_EQ(written, modTime(c.file)) << c.target;
        EXPECT_GT(written, std::time(nullptr) - 600) << c.target;
    }
    struct stat st {};
    ASSERT_EQ(::lstat((tmp / "link.h").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat((tmp / "Old.h").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    time_t failed = -1;
    EXPECT_EQ(WriteWholeFile(PathOf("missing/new.h"), "x", &failed), WholeFileResult::Failed);
    EXPECT_EQ(failed, 0);
}

TEST_F(KeptListingTest, ABatchSyncsEachDirectoryOnceAndKeepsItsListings)
{
    KeepEveryListing();
    tmp.Write("Kept.h", "k");
    Resolved("first.h");
    const FileSystemCounts before = GetFileSystemCounts();
    {
        FileWriteBatch batch;
        for (int i = 0; i < 20; ++i) {
            const std::string name = "File" + std::to_string(i) + ".h";
            ASSERT_EQ(WriteWholeFile(PathOf(name), name), WholeFileResult::Written);
            // The batch's own files are found in another case without a listing.
            EXPECT_EQ(Resolved("file" + std::to_string(i) + ".H"), tmp / name);
        }
        const FileSystemCounts inside = GetFileSystemCounts();
        EXPECT_EQ(inside.syncs - before.syncs, 20u);
        EXPECT_EQ(inside.renames - before.renames, 20u);
        EXPECT_EQ(inside.directoryListings, before.directoryListings);
    }
    const FileSystemCounts after = GetFileSystemCounts();
    EXPECT_EQ(after.syncs - before.syncs, 21u);
    // The listing the batch kept current is read again afterwards.
    EXPECT_EQ(Resolved("kept.H"), tmp / "Kept.h");
    EXPECT_EQ(GetFileSystemCounts().directoryListings, after.directoryListings + 1);
}

}  // namespace
