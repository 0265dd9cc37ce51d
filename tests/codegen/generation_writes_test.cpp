// What "Generate all" does on the disk: each changed file is written once
// with the safe write (synced, renamed over its target), the folder is synced
// once at the end, a file whose bytes did not change is not written again,
// and the folder is not listed once per file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

#include "codegen/code_generation.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

namespace fs = std::filesystem;
using testcodegen::CodegenTest;

class GenerationWritesTest : public CodegenTest {
protected:
    GenerationWritesTest() { base.SetWarningsEnabled(false); }
    // Generate all; the platform's file-system calls it made.
    FileSystemCounts GenerateAll() {
        const FileSystemCounts before = GetFileSystemCounts();
        ScopedResponder responder;
        GenerateAllCommand(base, nullptr);
        EXPECT_TRUE(ScriptedResponder::Log().empty());
        const FileSystemCounts after = GetFileSystemCounts();
        return {after.statCalls - before.statCalls, after.directoryListings - before.directoryListings,
                after.syncs - before.syncs, after.renames - before.renames};
    }
    void AddClasses(int from, int count) {
        char name[32];
        for (int i = from; i < from + count; ++i) {
            std::snprintf(name, sizeof name, "Part%03d", i);
            NewData(NewClass(name), "int", "n");
        }
    }
    size_t GeneratedFiles() const {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            count += entry.path().extension() == ".hpp" || entry.path().extension() == ".cpp";
        return count;
    }
    ino_t Inode(const std::string& name) const {
        struct stat st {};
        ::stat((dir / name).c_str(), &st);
        return st.st_ino;
    }
};

TEST_F(GenerationWritesTest, EachChangedFileIsWrittenOnceAndTheFolderListedNotPerFile) {
    AddClasses(0, 10);
    const FileSystemCounts few = GenerateAll();
    const size_t fewFiles = GeneratedFiles();
    ASSERT_GE(fewFiles, 10u);
    EXPECT_EQ(few.renames, fewFiles);
    EXPECT_EQ(few.syncs, fewFiles + 1);   // each file, then the folder once

    std::map<std::string, ino_t> inodes;
    for (const auto& entry : fs::directory_iterator(dir.Path())) inodes[entry.path().filename().string()] = 0;
    for (auto& [name, inode] : inodes) inode = Inode(name);
    AddClasses(10, 60);
    const FileSystemCounts many = GenerateAll();
    const size_t manyFiles = GeneratedFiles();
    ASSERT_EQ(manyFiles, fewFiles + 60);
    // The new files are written, and the forward declarations of the global
    // types; the others keep their bytes and their inodes.
    EXPECT_EQ(many.renames, 60u + 1u);
    EXPECT_EQ(many.syncs, 60u + 1u + 1u);
    for (const auto& [name, inode] : inodes)
        EXPECT_EQ(Inode(name) == inode, name != "types.hpp") << name;
    // The folder's listing is kept and follows the run's own files.
    EXPECT_LE(many.directoryListings, 3u);
    EXPECT_LE(many.directoryListings, few.directoryListings + 1);

    // Nothing changed: nothing is written or synced.
    const FileSystemCounts again = GenerateAll();
    EXPECT_EQ(again.renames, 0u);
    EXPECT_EQ(again.syncs, 0u);

    // One class changes: its header alone is written.
    NewData(base.FindClass("Part005"), "long", "more");
    const FileSystemCounts one = GenerateAll();
    EXPECT_EQ(one.renames, 1u);
    EXPECT_EQ(one.syncs, 2u);
    EXPECT_NE(FileBytes("part005.hpp").find("more"), std::string::npos);
}

}  // namespace
