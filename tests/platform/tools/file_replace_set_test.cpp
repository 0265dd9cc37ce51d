// Files of one folder replaced together: unchanged files stay untouched, a
// commit that fails halfway leaves every file as it was.
#include "platform/tools/file_stream.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

namespace {

// Maps each entry's stored name to its bytes, so comparing two maps reveals changed contents,
// missing files and leftover staged copies alike. A subfolder shows up with an empty string, since
// nothing can be read from it.
std::map<std::string, std::string> FolderBytes(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[e.path().filename().string()] = bytes.str();
    }
    return files;
}

// A file put in place by a rename brings its own inode number, so an unchanged number shows that
// the file was not replaced. The zeroed struct makes the result 0 if stat fails.
ino_t Inode(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

// Each test runs once with the rename exchange enabled and once without. The switch outlives the
// fixture, so the destructor turns it back on for whatever runs next.
class FileReplaceSetTest : public ::testing::TestWithParam<bool> {
protected:
    FileReplaceSetTest() { SetRenameExchangeEnabled(GetParam()); }
    ~FileReplaceSetTest() override { SetRenameExchangeEnabled(true); }
    String PathOf(const std::string& rel) const { return String((tmp / rel).c_str()); }
    TempDir tmp;
};

TEST_P(FileReplaceSetTest, CommitPutsChangedAndNewFilesInPlaceAndLeavesTheRest)
{
    tmp.Write("same.htm", "same");
    tmp.Write("Changed.htm", "old");
    ::chmod((tmp / "Changed.htm").c_str(), 0640);
    const ino_t same = Inode(tmp / "same.htm");
    {
        FileReplaceSet set;
        EXPECT_EQ(set.Stage(PathOf("same.htm"), "same"), FileReplaceSet::StageResult::Unchanged);
        // The lower-case path has to resolve to the existing Changed.htm. The final comparison
        // expects that stored spelling and no second file beside it.
        EXPECT_EQ(set.Stage(PathOf("changed.htm"), "new"), FileReplaceSet::StageResult::Staged);
        EXPECT_EQ(set.Stage(PathOf("added.htm"), "added"), FileReplaceSet::StageResult::Staged);
        // Nothing is in place before the commit.
        EXPECT_EQ(FolderBytes(tmp.Path()).count("added.htm"), 0u);
        EXPECT_EQ(FolderBytes(tmp.Path())["Changed.htm"], "old");
        ASSERT_TRUE(set.Commit());
    }
    // Comparing the whole folder also shows that no staged copy is left behind.
    EXPECT_EQ(FolderBytes(tmp.Path()), (std::map<std::string, std::string>{
                                           {"same.htm", "same"}, {"Changed.htm", "new"}, {"added.htm", "added"}}));
    EXPECT_EQ(Inode(tmp / "same.htm"), same);
    struct stat st {};
    ::stat((tmp / "Changed.htm").c_str(), &st);
    // The mask drops the file type bits from st_mode. The new contents arrive in another file, so
    // the 0640 set above has to be carried over to it.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_P(FileReplaceSetTest, AFailedCommitOrNoCommitLeavesTheFolderAsItWas)
{
    tmp.Write("a.htm", "old a");
    tmp.Write("c.htm", "old c");
    const auto before = FolderBytes(tmp.Path());
    {
        // The block destroys the set before the folder is compared, so the cleanup of staged
        // copies is part of what is checked.
        FileReplaceSet set;
        ASSERT_EQ(set.Stage(PathOf("a.htm"), "new a"), FileReplaceSet::StageResult::Staged);
        ASSERT_EQ(set.Stage(PathOf("b.htm"), "new b"), FileReplaceSet::StageResult::Staged);
        // The staged copy lies in the same folder under a name the test does not know, so the loop
        // below finds it by its bytes.
        ASSERT_EQ(set.Stage(PathOf("c.htm"), "new c"), FileReplaceSet::StageResult::Staged);
        // The last file's staged copy vanishes: its step fails after the
        // first two were done.
        for (const auto& [name, bytes] : FolderBytes(tmp.Path()))
            if (bytes == "new c") std::filesystem::remove(tmp / name);
        EXPECT_FALSE(set.Commit());
    }
    EXPECT_EQ(FolderBytes(tmp.Path()), before);
    {
        // Without a commit, destroying the set has to remove both staged copies.
        FileReplaceSet set;
        ASSERT_EQ(set.Stage(PathOf("a.htm"), "new a"), FileReplaceSet::StageResult::Staged);
        ASSERT_EQ(set.Stage(PathOf("b.htm"), "new b"), FileReplaceSet::StageResult::Staged);
    }
    EXPECT_EQ(FolderBytes(tmp.Path()), before);

    // A failed write stages nothing; a folder is no file to replace.
    std::filesystem::create_directory(tmp / "dir.htm");
    FileReplaceSet set;
    {
        // "new a" has five bytes, so a limit of 3 makes the write fail partway. The scope ends
        // before the next Stage, whose failure then comes from the folder alone.
        WriteFailureScope diskFull(3);
        EXPECT_EQ(set.Stage(PathOf("a.htm"), "new a"), FileReplaceSet::StageResult::Failed);
    }
    EXPECT_EQ(set.Stage(PathOf("dir.htm"), "x"), FileReplaceSet::StageResult::Failed);
    // Failed stages leave nothing to do, and committing an empty set counts as success.
    EXPECT_TRUE(set.Commit());
    EXPECT_EQ(FolderBytes(tmp.Path()), (std::map<std::string, std::string>{
                                           {"a.htm", "old a"}, {"c.htm", "old c"}, {"dir.htm", ""}}));
}

// The generator turns the parameter into a readable suffix: true gives Exchanging, false gives
// MovingAside.
INSTANTIATE_TEST_SUITE_P(Exchange, FileReplaceSetTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Exchanging" : "MovingAside"; });

}  // namespace
