/*
 * Exercises opening, sharing, writing and replacing files through stdio streams, on real files in
 * a temporary folder. A save runs in a fixed order: reserve a temporary name, write to it, close
 * it with SyncAndClose, whose result tells whether the data got out, and only then call
 * ReplaceFile. Two kinds of state reach beyond a single call: a share mode holds until its stream
 * is closed, and a write limit applies to streams opened while its scope lives. Contents are
 * checked by reading the files back from disk, using their stored spelling.
 */
#include "platform/tools/file_stream.h"

#include "platform/tools/direntry.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string StreamStr(const String& s) { return s.Std(); }

// GoogleTest builds a new fixture for each test, so each one starts with its own folder and no
// open streams from another.
class FileStreamTest : public ::testing::Test {
protected:
    String PathOf(const std::string& rel) const { return String((tmp / rel).c_str()); }
    TempDir tmp;
};

TEST_F(FileStreamTest, OpensResolveCaseInsensitively)
{
    tmp.Write("Base/Model.ZUB", "data");
    FILE* in = OpenFile(PathOf("base/model.zub"), "rb");
    ASSERT_NE(in, nullptr);
    // Eight zeroed bytes for four of data leave a terminator in place for the string comparison.
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, sizeof buf, in), 4u);
    EXPECT_STREQ(buf, "data");
    std::fclose(in);

    // a new file: the directory resolves, the name is kept as given
    FILE* out = OpenFile(PathOf("BASE/new.h"), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("new", out);
    // SyncAndClose also closes the stream, so no fclose follows. Reading the file back has to wait
    // for it, since buffered text may not have reached the disk before.
    ASSERT_TRUE(SyncAndClose(out));
    EXPECT_EQ(tmp.ReadRel("Base/new.h"), "new");

    // an existing file in another case is overwritten, not doubled
    out = OpenFile(PathOf("base/model.zub"), "w+b");
    ASSERT_NE(out, nullptr);
    std::fputs("over", out);
    std::fclose(out);
    EXPECT_EQ(tmp.ReadRel("Base/Model.ZUB"), "over");
    EXPECT_FALSE(tmp.Has("Base/model.zub"));

    // Cleared first, so that ENOENT can only come from the open below.
    errno = 0;
    EXPECT_EQ(OpenFile(PathOf("base/none.zub"), "rb"), nullptr);
    EXPECT_EQ(errno, ENOENT);
    // Only the last part of a path may be missing when writing; a missing folder is not created.
    EXPECT_EQ(OpenFile(PathOf("nodir/x.h"), "wb"), nullptr);
    EXPECT_EQ(OpenFile(PathOf("base"), "rb"), nullptr);    // a directory
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(OpenFile(PathOf("base/model.zub"), "q"), nullptr);
}

TEST_F(FileStreamTest, DenyWriteRefusesOtherWriters)
{
    tmp.Write("locked.zub", "original");
    // The holder both writes and denies writing, so it conflicts with other writers and also with
    // a reader that asks for deny-write.
    FILE* holder = OpenFile(PathOf("LOCKED.zub"), "r+b", ShareDenyWrite);
    ASSERT_NE(holder, nullptr);

    struct Case { const char* mode; int share; bool opens; };
    const Case cases[] = {
        {"rb", ShareDenyNone, true},        // reading is allowed
        {"rb", ShareCompat, true},
        {"r+b", ShareDenyWrite, false},
        {"r+b", ShareDenyNone, false},
        {"w+b", ShareDenyWrite, false},
        {"wb", ShareCompat, false},
        {"ab", ShareDenyNone, false},
        {"rb", ShareDenyWrite, false},      // it is open for writing elsewhere
    };
    for (const Case& c : cases) {
        // Reset for each case, so that an EACCES left by the previous refusal cannot satisfy the
        // check.
        errno = 0;
        FILE* f = OpenFile(PathOf("locked.zub"), c.mode, c.share);
        EXPECT_EQ(f != nullptr, c.opens) << c.mode << " " << c.share;
        if (f != nullptr)
            std::fclose(f);
        else
            EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(tmp.ReadRel("locked.zub"), "original");   // refused "w" opens truncated nothing

    // Closing the holder releases its claim, and the same open that was refused above now
    // succeeds.
    std::fclose(holder);
    FILE* after = OpenFile(PathOf("locked.zub"), "r+b", ShareDenyWrite);
    EXPECT_NE(after, nullptr);
    std::fclose(after);
}

TEST_F(FileStreamTest, DenyWriteReadersShareAndBlockWriters)
{
    tmp.Write("r.txt", "x");
    FILE* a = OpenFile(PathOf("r.txt"), "rb", ShareDenyWrite);
    FILE* b = OpenFile(PathOf("r.txt"), "rb", ShareDenyWrite);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(OpenFile(PathOf("r.txt"), "wb"), nullptr);
    std::fclose(a);
    // One reader is still open, so the refusal has to last until the second is closed too.
    EXPECT_EQ(OpenFile(PathOf("r.txt"), "wb"), nullptr);
    std::fclose(b);
    FILE* w = OpenFile(PathOf("r.txt"), "ab");
    EXPECT_NE(w, nullptr);
    std::fclose(w);
}

// Runs `open` in a child process and returns whether the child's open succeeded.
bool OpensInChild(const String& path, const char* mode, int share)
{
    // The child reports through its exit code, 0 for a successful open. It leaves with _exit,
    // which skips exit handlers and does not flush stdio buffers copied from the parent, whose
    // contents could otherwise be written twice.
    pid_t pid = ::fork();
    if (pid == 0) {
        FILE* f = OpenFile(path, mode, share);
        ::_exit(f != nullptr ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and counts as a failed open.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileStreamTest, ShareModesHoldAcrossProcesses)
{
    tmp.Write("base.zub", "x");
    const String path = PathOf("Base.ZUB");     // the child resolves the lower-case name too
    // Shows that the open works while nobody holds the file, so the refusals below are due to the
    // holder. The child's exit also gives up its claim, or the next open would fail.
    ASSERT_TRUE(OpensInChild(path, "r+b", ShareDenyWrite));

    FILE* holder = OpenFile(path, "r+b", ShareDenyWrite);
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(OpensInChild(path, "r+b", ShareDenyWrite));
    EXPECT_FALSE(OpensInChild(path, "wb", ShareDenyNone));
    EXPECT_TRUE(OpensInChild(path, "rb", ShareDenyNone));
    std::fclose(holder);
    EXPECT_TRUE(OpensInChild(path, "r+b", ShareDenyWrite));

    // a plain writer here keeps a deny-write open elsewhere out
    FILE* writer = OpenFile(path, "ab", ShareDenyNone);
    ASSERT_NE(writer, nullptr);
    EXPECT_FALSE(OpensInChild(path, "rb", ShareDenyWrite));
    std::fclose(writer);
}

TEST_F(FileStreamTest, TextModeWritesCrLf)
{
    FILE* f = OpenFile(PathOf("t.txt"), "wt");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "line %d\n", 1);
    std::fputs("two\n\nend", f);
    // 20000 lines of three bytes are 60000 bytes going in and 80000 coming out, so the conversion
    // must neither lose nor double a line end where one buffer stops and the next begins.
    std::string big;
    for (int i = 0; i < 20000; ++i)   // well past the stream buffer
        big += "ab\n";
    std::fwrite(big.data(), 1, big.size(), f);
    ASSERT_TRUE(SyncAndClose(f));
    // Each line feed gets its own carriage return, also when two follow one another: "two\n\nend"
    // becomes "two\r\n\r\nend".
    std::string expected = "line 1\r\ntwo\r\n\r\nend";
    for (int i = 0; i < 20000; ++i)
        expected += "ab\r\n";
    EXPECT_EQ(tmp.ReadRel("t.txt"), expected);

    // Appending converts only the new text; the line ends already in the file must not be
    // converted again.
    f = OpenFile(PathOf("t.txt"), "at");
    ASSERT_NE(f, nullptr);
    std::fputs("+\n", f);
    std::fclose(f);
    EXPECT_EQ(tmp.ReadRel("t.txt"), expected + "+\r\n");

    // Binary mode leaves both the bare line feed and the existing pair as they are.
    f = OpenFile(PathOf("b.bin"), "wb");
    std::fputs("a\nb\r\n", f);
    std::fclose(f);
    EXPECT_EQ(tmp.ReadRel("b.bin"), "a\nb\r\n");
}

TEST_F(FileStreamTest, WriteFailureSeamSimulatesFullDisk)
{
    // Opened ahead of the scope on purpose, to show further down that the limit binds to a stream
    // when it is opened.
    FILE* before = OpenFile(PathOf("before.bin"), "wb");
    ASSERT_NE(before, nullptr);
    {
        WriteFailureScope full(10);
        EXPECT_EQ(GetWriteFailureAfter(), 10);
        FILE* f = OpenFile(PathOf("full.bin"), "w+b");
        ASSERT_NE(f, nullptr);
        std::string data(100, 'x');
        std::fwrite(data.data(), 1, data.size(), f);
        errno = 0;
        // The fwrite above may only fill the buffer, so its result is not checked; the flush is
        // where the limit of 10 is met. The error sticks to the stream, and SyncAndClose has to
        // report it as well.
        EXPECT_NE(std::fflush(f), 0);
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_TRUE(std::ferror(f));
        EXPECT_FALSE(SyncAndClose(f));
        // The bytes within the limit are still written, as on a disk that fills up midway: 10 of
        // the 100 arrive.
        EXPECT_EQ(tmp.ReadRel("full.bin").size(), 10u);

        FILE* t = OpenFile(PathOf("full.txt"), "wt");   // text streams too
        // The text has 12 characters, 14 once its line ends are converted, so it passes the limit
        // either way.
        std::fputs("12345\n12345\n", t);
        EXPECT_FALSE(SyncAndClose(t));

        // streams opened before the call are not affected
        std::string more(100, 'y');
        EXPECT_EQ(std::fwrite(more.data(), 1, more.size(), before), 100u);
        EXPECT_TRUE(SyncAndClose(before));
        EXPECT_EQ(tmp.ReadRel("before.bin").size(), 100u);

        // nor reading, and copies fail as writes do, leaving no target
        tmp.Write("src.bin", std::string(50, 's'));
        FILE* r = OpenFile(PathOf("src.bin"), "rb");
        EXPECT_NE(r, nullptr);
        std::fclose(r);
        // The 50 bytes exceed the limit of 10, so the copy breaks off and its partial target has
        // to be removed.
        EXPECT_EQ(DirEntry(PathOf("src.bin")).CopyTo(DirEntry(PathOf("copy.bin"))), FileErrorNoSpace);
        EXPECT_FALSE(tmp.Has("copy.bin"));
    }
    // -1 stands for no limit, which is back once the scope has ended.
    EXPECT_EQ(GetWriteFailureAfter(), -1);
    FILE* f = OpenFile(PathOf("full.bin"), "wb");
    std::string data(100, 'x');
    std::fwrite(data.data(), 1, data.size(), f);
    EXPECT_TRUE(SyncAndClose(f));
    EXPECT_EQ(tmp.ReadRel("full.bin").size(), 100u);
}

TEST_F(FileStreamTest, SafeSaveReplacesTargetInPlace)
{
    // The mixed-case name and the unusual mode 0604 are chosen so that a replacement that took the
    // caller's spelling or default permissions would show.
    tmp.Write("Out/Target.ZUB", "old");
    ::chmod((tmp / "Out/Target.ZUB").c_str(), 0604);
    const String target = PathOf("out/target.zub");

    // The name comes back with an empty file already created in the target's real folder. That
    // reserves it, so the second call below has to choose another, and it keeps the later rename
    // within one folder.
    const String temp = MakeTempNameBeside(target);
    ASSERT_FALSE(temp.IsEmpty());
    EXPECT_EQ(StreamStr(DirEntry(temp).GetPath().GetFull()), tmp / "Out");
    EXPECT_TRUE(DirEntry(temp).IsFile());
    EXPECT_NE(StreamStr(MakeTempNameBeside(target)), StreamStr(temp));

    FILE* f = OpenFile(temp, "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("new contents", f);
    // The data must be complete on disk before the target is given up for it.
    ASSERT_TRUE(SyncAndClose(f));
    ASSERT_TRUE(ReplaceFile(temp, target));
    EXPECT_EQ(tmp.ReadRel("Out/Target.ZUB"), "new contents");
    EXPECT_FALSE(tmp.Has("Out/target.zub"));
    EXPECT_FALSE(DirEntry(temp).Exists());
    struct stat st;
    ASSERT_EQ(::stat((tmp / "Out/Target.ZUB").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);

    // A missing source makes the replacement fail, and the target must keep its contents.
    EXPECT_FALSE(ReplaceFile(PathOf("out/gone.tmp"), target));
    EXPECT_EQ(tmp.ReadRel("Out/Target.ZUB"), "new contents");
    EXPECT_FALSE(SyncAndClose(nullptr));
}

TEST_F(FileStreamTest, TempNamesAreUniqueAbsoluteAndReserved)
{
    const char* old = std::getenv("TMPDIR");
    // Copied into a string, because changing the environment may invalidate the pointer getenv
    // returned.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    const String a = MakeTempName("s");
    const String b = MakeTempName("s");
    // Folder parts in the prefix are dropped: only the "x" is used, and the file still lands in
    // the temporary folder.
    const String c = MakeTempName("../evil/x");
    if (old != nullptr)
        ::setenv("TMPDIR", saved.c_str(), 1);
    else
        ::unsetenv("TMPDIR");

    // The checks start only after TMPDIR is restored, so a failing one cannot leave the changed
    // value to later tests.
    EXPECT_NE(StreamStr(a), StreamStr(b));
    for (const String& name : {a, b, c}) {
        EXPECT_EQ(StreamStr(DirEntry(name).GetPath().GetFull()), tmp.Path()) << StreamStr(name);
        EXPECT_TRUE(DirEntry(name).IsFile());
    }
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix:
    // "s" followed by the process id.
    EXPECT_EQ(StreamStr(DirEntry(a).GetName()).rfind("s" + std::to_string(::getpid()), 0), 0u);
    EXPECT_EQ(StreamStr(DirEntry(c).GetName()).rfind("x", 0), 0u);
}

TEST(FileStreamPlaces, ProgramDirHoldsThisProgram)
{
    const String dir = GetProgramDir();
    EXPECT_EQ(dir.GetChar(0), '/');
    // Ties the test to the name of its own executable; renaming that program breaks this check.
    EXPECT_TRUE(DirEntry(dir + "/test_platform_tools").IsFile());
}

} // namespace
