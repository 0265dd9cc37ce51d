/*
 * Exercises the file helpers on real files in a test directory: opening with sharing rules, line
 * and byte reads, path building, copying and numbered backups. Written results are read back as
 * raw bytes through the test support, so a helper is not judged by another helper. Text output
 * depends on the path style source, which outlives a test body, so the fixture resets it at
 * teardown. Write failures are provoked with WriteFailureScope, and the backup tests extend the
 * same fixture with helpers that save a model and list its backups.
 */
#include "foundation/file_utils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tools/file_stream.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/foundation/text_table.h"
#include "tests/support/test_support.h"

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

String P(const std::filesystem::path& p) { return String(p.string()); }

// The i / 251 term shifts the letters every 251 bytes, so the 26-byte cycle of i * 7 does not
// repeat evenly and a block copied twice or misplaced shows up. For i = 251 the sum is 1757 + 1 =
// 1758, which leaves 16, so the letter is 'Q' rather than 'P'. The result holds capitals only, so
// line-end conversion cannot change it.
std::string Pattern(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + (i * 7 + i / 251) % 26);
    return s;
}

// Fixture for the file tests; gtest builds a new one for each test, so settings kept outside it
// must be undone by hand.
class FileUtilsTest : public ::testing::Test {
protected:
    // Tests install lambdas that refer to their own local variables. Without this reset a later
    // test could call one whose variables are gone.
    void TearDown() override { SetPathStyleSource(nullptr); }
    TempDir dir;
};

}  // namespace

TEST_F(FileUtilsTest, OpenReadFileModes) {
    WriteFileBytes(dir / "data.bin", "abc");
    const struct {
        int mode;
        bool writable;
    } cases[] = {{OpenModeRead, false}, {OpenModeReadWrite, true}, {0x0001, true}, {0x0008, true}, {0x0000, false}};
    for (const auto& c : cases) {
        FILE* f = OpenReadFile(P(dir / "data.bin"), c.mode, ShareAll);
        ASSERT_NE(f, nullptr) << c.mode;
        // A write may only reach the stream's buffer, so the flush is part of the test: a mode
        // counts as writable only if both steps succeed.
        bool wrote = std::fputc('x', f) != EOF && std::fflush(f) == 0;
        EXPECT_EQ(wrote, c.writable) << std::hex << c.mode;
        CloseFile(f);
    }
    EXPECT_EQ(OpenReadFile(P(dir / "missing.bin"), OpenModeRead, ShareAll), nullptr);
    // Closing a null stream is allowed and reports -1, so a caller may pass on the result of a
    // failed open.
    EXPECT_EQ(CloseFile(nullptr), -1);
}

// The first handle stays open while the second writer and the reader try the same path; closing it
// earlier would remove the conflict being tested.
TEST_F(FileUtilsTest, OpenWriteFileTruncatesAndDeniesOtherWriters) {
    WriteFileBytes(dir / "out.txt", "old contents");
    FILE* f = OpenWriteFile(P(dir / "out.txt"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(OpenWriteFile(P(dir / "out.txt")), nullptr);
    FILE* reader = OpenReadFile(P(dir / "out.txt"), OpenModeRead, ShareAll);
    EXPECT_NE(reader, nullptr);   // others may read
    CloseFile(reader);
    // Three characters replace twelve, so any tail of the old contents would show if the open had
    // not truncated the file. The text may sit in the buffer until CloseFile, hence the check
    // comes after it.
    std::fputs("new", f);
    CloseFile(f);
    EXPECT_EQ(ReadFileBytes(dir / "out.txt"), "new");

    EXPECT_TRUE(FileExists(P(dir / "out.txt")));
    EXPECT_TRUE(FileExists(P(dir / "OUT.TXT")));   // found without regard to case
    EXPECT_FALSE(FileExists(P(dir / "none.txt")));
    EXPECT_FALSE(FileExists(P(dir.Path())));       // a directory is no file
}

TEST_F(FileUtilsTest, WriteTextConvertsLineEndsUnderPathStyles5And6) {
    // Holds all three line ends: CR LF, a lone CR and a lone LF. Under styles 5 and 6 each becomes
    // one LF, so the 8 characters shrink to 7 bytes.
    const String text("a\r\nb\rc\nd");
    const struct {
        int style;
        std::string written;
    } cases[] = {{0, "a\r\nb\rc\nd"}, {3, "a\r\nb\rc\nd"}, {5, "a\nb\nc\nd"}, {6, "a\nb\nc\nd"}};
    for (const auto& c : cases) {
        // The lambda refers to the current table row, and each pass replaces the one before. The
        // last one stays installed until TearDown.
        SetPathStyleSource([&] { return c.style; });
        FILE* f = OpenWriteFile(P(dir / "t.txt"));
        // The result counts the characters handed in, not the bytes written: it is 8 under style 5
        // too, although the file then holds 7.
        EXPECT_EQ(WriteText(f, text), text.Len()) << c.style;
        CloseFile(f);
        EXPECT_EQ(ReadFileBytes(dir / "t.txt"), c.written) << c.style;
    }
}

TEST_F(FileUtilsTest, FilePrintfHasNoLengthLimit) {
    std::string body = Pattern(100000);
    FILE* f = OpenWriteFile(P(dir / "p.txt"));
    // The 7 extra characters are the two brackets, the bar, the two digits of 42 and the CR LF,
    // giving 100007 in all.
    EXPECT_EQ(FilePrintf(f, "[%s|%d]\r\n", body.c_str(), 42), static_cast<long>(body.size() + 7));
    // Empty output also returns 0, the same value a failed write gives, so 0 alone does not prove
    // a failure.
    EXPECT_EQ(FilePrintf(f, "%s", ""), 0);
    CloseFile(f);
    EXPECT_EQ(ReadFileBytes(dir / "p.txt"), "[" + body + "|42]\r\n");

    // Formatted output passes through the same line-end conversion as WriteText: the CR LF in the
    // format string arrives as a single LF.
    SetPathStyleSource([] { return 5; });
    f = OpenWriteFile(P(dir / "p.txt"));
    FilePrintf(f, "%s\r\n%s", "x", "y");
    CloseFile(f);
    EXPECT_EQ(ReadFileBytes(dir / "p.txt"), "x\ny");
}

// Opening still succeeds inside the failure scope; the writes are what fail. Both texts are far
// larger than the scope's 10, and the result must be 0 rather than a partial count.
TEST_F(FileUtilsTest, FailedWritesReturnZero) {
    WriteFailureScope failing(10);
    FILE* f = OpenWriteFile(P(dir / "full.txt"));
    ASSERT_NE(f, nullptr);
    std::string body = Pattern(20000);
    EXPECT_EQ(FilePrintf(f, "%s", body.c_str()), 0);
    EXPECT_EQ(WriteText(f, String(Pattern(30000))), 0);
    CloseFile(f);
}

TEST_F(FileUtilsTest, ReadLineSplitsLines) {
    // The explicit length 20 keeps the embedded NUL, at which a plain C string would end. The
    // literal is split after \x1A because the following 'e' is a hex digit and would otherwise be
    // read as part of the escape.
    WriteFileBytes(dir / "lines.txt", std::string("ab\r\ncd\x1A" "e\nf\0g\nhijklmn", 20));
    FILE* f = OpenReadFile(P(dir / "lines.txt"), OpenModeRead, ShareAll);
    // ReadLine's count leaves out the terminator, so the buffer must be one longer than the count:
    // 256 characters plus the NUL.
    char buf[257];
    ASSERT_NE(ReadLine(buf, 256, f), nullptr);
    EXPECT_STREQ(buf, "ab\r\n");
    ASSERT_NE(ReadLine(buf, 256, f), nullptr);
    EXPECT_STREQ(buf, "cde\n");       // Ctrl-Z dropped
    ASSERT_NE(ReadLine(buf, 256, f), nullptr);
    EXPECT_STREQ(buf, "f");           // a NUL ends the line unstored
    ASSERT_NE(ReadLine(buf, 256, f), nullptr);
    EXPECT_STREQ(buf, "g\n");
    ASSERT_NE(ReadLine(buf, 3, f), nullptr);
    EXPECT_STREQ(buf, "hij");         // at most n characters
    // A line cut short by the count is continued by the next call. This last one has no line end
    // and is closed by the end of the file.
    ASSERT_NE(ReadLine(buf, 256, f), nullptr);
    EXPECT_STREQ(buf, "klmn");
    // At the end of the file the buffer is emptied as well as null returned, so no text of the
    // previous line remains in it.
    EXPECT_EQ(ReadLine(buf, 256, f), nullptr);
    EXPECT_STREQ(buf, "");
    CloseFile(f);

    WriteFileBytes(dir / "z.txt", "ab\x1A" "cd");
    f = OpenReadFile(P(dir / "z.txt"), OpenModeRead, ShareAll);
    // With a count of 3 the call consumes 'a', 'b' and the Ctrl-Z but stores two characters; the
    // next call therefore starts at 'c'.
    ASSERT_NE(ReadLine(buf, 3, f), nullptr);
    EXPECT_STREQ(buf, "ab");          // the dropped Ctrl-Z counts as read
    ASSERT_NE(ReadLine(buf, 3, f), nullptr);
    EXPECT_STREQ(buf, "cd");
    CloseFile(f);
}

TEST_F(FileUtilsTest, ReadBytesNulAndFileLength) {
    WriteFileBytes(dir / "b.bin", "0123456789");
    FILE* f = OpenReadFile(P(dir / "b.bin"), OpenModeRead, ShareAll);
    char buf[8];
    // The terminator is stored after the bytes read, so a count of 4 needs room for 5.
    EXPECT_EQ(ReadBytesNul(f, buf, 4), 4u);
    EXPECT_STREQ(buf, "0123");
    // Measured in mid-file on purpose: the length covers all 10 bytes, and the position 4 must
    // survive because the next read goes on from there.
    EXPECT_EQ(GetFileLength(f), 10);
    EXPECT_EQ(std::ftell(f), 4);   // back where it was
    char rest[16];
    // Asking for 15 with 6 left gives a short count, and the NUL follows the sixth byte rather
    // than the fifteenth.
    EXPECT_EQ(ReadBytesNul(f, rest, 15), 6u);
    EXPECT_STREQ(rest, "456789");
    CloseFile(f);
}

// Sizes on both sides of the limit: 65534 is the largest file read, and 65535 already gives null.
// An empty file gives a valid pointer to an empty string, so null stays reserved for refusal or a
// missing file.
TEST_F(FileUtilsTest, ReadWholeFileBelow65535Bytes) {
    const struct {
        size_t size;
        bool read;
    } cases[] = {{0, true}, {65534, true}, {65535, false}, {70000, false}};
    for (const auto& c : cases) {
        std::string bytes = Pattern(c.size);
        WriteFileBytes(dir / "whole.bin", bytes);
        char* data = ReadWholeFile(P(dir / "whole.bin"));
        ASSERT_EQ(data != nullptr, c.read) << c.size;
        if (data) {
            EXPECT_EQ(std::string(data, c.size), bytes);
            EXPECT_EQ(data[c.size], '\0');
            // The buffer comes from new[] and belongs to the caller.
            delete[] data;
        }
    }
    EXPECT_EQ(ReadWholeFile(P(dir / "none")), nullptr);
}

TEST_F(FileUtilsTest, GetFileModTime) {
    WriteFileBytes(dir / "m.txt", "x");
    struct stat st;
    // The expected time is taken straight from the system, so the helper is compared with an
    // independent source. A missing file reports 0.
    ASSERT_EQ(stat((dir / "m.txt").c_str(), &st), 0);
    EXPECT_EQ(GetFileModTime(P(dir / "m.txt")), static_cast<uint32_t>(st.st_mtime));
    EXPECT_EQ(GetFileModTime(P(dir / "none.txt")), 0u);
}

TEST_F(FileUtilsTest, PathHelpersKeepCase) {
    StringI directory, name;
    // Works on the text of the path alone, since neither Sub nor the model is created here. The
    // directory comes back without a trailing separator.
    SplitPath(P(dir / "Sub" / "Model.ZUB"), directory, name);
    EXPECT_EQ(std::string(directory.GetStr()), (dir / "Sub").string());
    EXPECT_STREQ(name.GetStr(), "Model.ZUB");

    // JoinPath returns a new[] string that the caller must release, as ChangeFileExtension does
    // below. JoinPathI returns a string object instead.
    char* joined = JoinPath(P(dir.Path()), "Src/Main.cpp");
    EXPECT_EQ(std::string(joined), (dir / "Src" / "Main.cpp").string());
    delete[] joined;
    joined = JoinPath(P(dir.Path()), "/abs/x.h");   // an absolute name stays
    EXPECT_STREQ(joined, "/abs/x.h");
    delete[] joined;
    // The backslash inside the name is turned into a separator, so a\b.h ends up as b.h in the
    // subdirectory a.
    EXPECT_EQ(std::string(JoinPathI(StringI(dir.Str().c_str()), StringI("a\\b.h")).GetStr()),
              (dir / "a" / "b.h").string());

    // The new extension is given without its dot; the old dot is kept, and the case of both parts
    // is preserved.
    char* changed = ChangeFileExtension(P(dir / "Model.zub"), "ZDT");
    EXPECT_EQ(std::string(changed), (dir / "Model.ZDT").string());
    delete[] changed;
}

TEST_F(FileUtilsTest, FindFileInPathSearchesEachDirectory) {
    std::filesystem::create_directory(dir / "one");
    std::filesystem::create_directory(dir / "two");
    WriteFileBytes(dir / "two" / "Header.h", "");
    // Directories are separated by semicolons. The file lies in the second one, so a miss in the
    // first must not end the search.
    String search = P(dir / "one") + ";" + P(dir / "two");
    char* found = FindFileInPath(search, "Header.h");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::string(found), (dir / "two" / "Header.h").string());
    delete[] found;
    found = FindFileInPath(search, "header.h");   // found without regard to case
    EXPECT_NE(found, nullptr);
    delete[] found;
    EXPECT_EQ(FindFileInPath(search, "absent.h"), nullptr);
}

TEST_F(FileUtilsTest, ChangeDirectory) {
    // The working directory belongs to the whole process, so it is saved here and restored at the
    // end for the tests that follow.
    auto old = std::filesystem::current_path();
    ChangeDirectory(P(dir.Path()));
    // The system reports the directory with symbolic links resolved, so the expected path must be
    // resolved too if the temporary directory lies behind a link.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.Path()));
    std::filesystem::current_path(old);
}

TEST_F(FileUtilsTest, CopyFileToReplacesTheTarget) {
    WriteFileBytes(dir / "src.txt", "source");
    // The old target is longer than the source, so leftover bytes would show if it were
    // overwritten in place without truncation.
    WriteFileBytes(dir / "dst.txt", "older and longer target");
    EXPECT_EQ(CopyFileTo(P(dir / "src.txt"), P(dir / "dst.txt")), 0);
    EXPECT_EQ(ReadFileBytes(dir / "dst.txt"), "source");
    // Nothing to copy: the target stays.
    EXPECT_NE(CopyFileTo(P(dir / "gone.txt"), P(dir / "dst.txt")), 0);
    EXPECT_EQ(ReadFileBytes(dir / "dst.txt"), "source");
}

TEST_F(FileUtilsTest, CopyStreamToFileCopiesWholeStreamFromItsStart) {
    std::string bytes = Pattern(70000);   // pieces of 30000, 30000 and 10000
    WriteFileBytes(dir / "big.bin", bytes);
    FILE* f = OpenReadFile(P(dir / "big.bin"), OpenModeRead, ShareAll);
    // The starting position must not matter: the copy is expected to hold all 70000 bytes,
    // including the 1234 skipped here.
    std::fseek(f, 1234, SEEK_SET);
    EXPECT_EQ(CopyStreamToFile(f, P(dir / "copy.bin")), 0);
    EXPECT_EQ(std::ftell(f), 70000);      // left where the copy ended
    EXPECT_EQ(ReadFileBytes(dir / "copy.bin"), bytes);

    EXPECT_EQ(CopyStreamToFile(nullptr, P(dir / "x.bin")), CopyStreamError);
    EXPECT_EQ(CopyStreamToFile(f, P(dir / "no" / "such" / "dir.bin")), CopyStreamError);
    {
        // The limit of 40000 lies beyond the first piece of 30000 and inside the second, so the
        // copy fails with a partly written target, which must then be deleted.
        WriteFailureScope failing(40000);
        EXPECT_EQ(CopyStreamToFile(f, P(dir / "partial.bin")), CopyStreamError);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "partial.bin"));
    CloseFile(f);
}

// Follows the counter through one file: 6 after the write, 0 after Rewind, 3 after the read and 5
// after skipping 2. Seek sets it to the absolute position, whatever the short read before it left,
// and Close returns it to 0.
TEST_F(FileUtilsTest, ByteFileCountsItsOwnMoves) {
    ByteFile file;
    ASSERT_NE(file.Open(P(dir / "b.prj"), "w+b"), nullptr);
    EXPECT_EQ(file.Write("header", 6), 0);
    EXPECT_EQ(file.GetCounter(), 6u);
    file.Rewind();
    EXPECT_EQ(file.GetCounter(), 0u);
    char buf[8];
    EXPECT_EQ(file.Read(buf, 3), 0);
    EXPECT_EQ(std::string(buf, 3), "hea");
    file.Skip(2);
    EXPECT_EQ(file.GetCounter(), 5u);
    EXPECT_EQ(file.Read(buf, 4), 1);   // only one byte left
    file.Seek(1);
    EXPECT_EQ(file.GetCounter(), 1u);
    EXPECT_EQ(file.Read(buf, 2), 0);
    EXPECT_EQ(std::string(buf, 2), "ea");
    file.Close();
    EXPECT_EQ(file.GetCounter(), 0u);
    EXPECT_EQ(file.Open(P(dir / "none.prj"), "rb"), nullptr);
}

namespace {
// Records the two calls AddFileFilters makes on a dialog. It needs no dialog base class, and the
// helper takes it by reference or by pointer.
struct FakeFileDialog {
    std::vector<std::pair<std::string, std::string>> filters;
    std::string current;
    void AddFilter(const String& name, const String& pattern) { filters.emplace_back(name.Std(), pattern.Std()); }
    void SetCurFilter(const String& name) { current = name.Std(); }
};
}  // namespace

TEST_F(FileUtilsTest, AddFileFiltersTakesCompletePairs) {
    FakeFileDialog dialog;
    // The text alternates names and patterns between bars. The fifth part has no pattern to go
    // with it and is dropped, and the first name becomes the current filter.
    AddFileFilters(dialog, StringI("Objectbase (*.zub)|*.zub|All files|*.*|Trailing"));
    ASSERT_EQ(dialog.filters.size(), 2u);
    EXPECT_EQ(dialog.filters[0], std::make_pair(std::string("Objectbase (*.zub)"), std::string("*.zub")));
    EXPECT_EQ(dialog.filters[1], std::make_pair(std::string("All files"), std::string("*.*")));
    EXPECT_EQ(dialog.current, "Objectbase (*.zub)");

    FakeFileDialog other;
    // The bars cut this into three pairs, one with an empty name and one with an empty pattern;
    // two of the three are added.
    AddFileFilters(&other, StringI("|*.h|Sources|*.cpp|Name only|"));
    ASSERT_EQ(other.filters.size(), 2u);
    EXPECT_EQ(other.current, "Sources");   // the first non-empty name

    FakeFileDialog none;
    AddFileFilters(none, StringI("no bar at all"));
    EXPECT_TRUE(none.filters.empty());
    EXPECT_EQ(none.current, "");
}

// ---------------------------------------------------------------------------
// Numbered backups

namespace {

// Adds a model file and its numbered backups to the file fixture.
class BackupTest : public FileUtilsTest {
protected:
    String File() { return P(dir / "model.zub"); }
    // Builds the expected name without GetBackupName, so that helper can be tested against it. The
    // number is padded to three digits: 7 gives model.007.
    std::filesystem::path Backup(int k) {
        char name[16];
        std::snprintf(name, sizeof name, "model.%03d", k);
        return dir / name;
    }
    // The numbers 0..999 whose backups exist.
    std::vector<int> Existing() {
        // Filled in ascending order, so tests can compare it directly with a sorted list of
        // numbers.
        std::vector<int> found;
        for (int k = 0; k < 1000; ++k)
            if (std::filesystem::exists(Backup(k))) found.push_back(k);
        return found;
    }
    // Replaces the model on disk and backs it up. The null stream makes the backup take its
    // contents from the file at the given path.
    void Save(const std::string& contents, int count) {
        WriteFileBytes(dir / "model.zub", contents);
        MakeNumberedBackup(File(), nullptr, count);
    }
};

}  // namespace

TEST_F(BackupTest, BackupNameReplacesTheExtension) {
    EXPECT_EQ(GetBackupName(File(), 7), P(Backup(7)));
    EXPECT_EQ(GetBackupName(P(dir / "noext"), 12), P(dir / "noext.012"));
}

// The new backup takes the lowest free number from 0 to count, and the number after it, wrapping
// round, is then deleted. With count 2 there are three numbers but at most two backups: v3 goes to
// 002 and frees 000, so v4 finds 000 free and deletes 001.
TEST_F(BackupTest, RingOfCountTwo) {
    Save("v1", 2);
    EXPECT_EQ(Existing(), std::vector<int>{0});
    Save("v2", 2);
    EXPECT_EQ(Existing(), (std::vector<int>{0, 1}));
    Save("v3", 2);
    EXPECT_EQ(Existing(), (std::vector<int>{1, 2}));   // 000 deleted
    EXPECT_EQ(ReadFileBytes(Backup(2)), "v3");
    Save("v4", 2);
    EXPECT_EQ(Existing(), (std::vector<int>{0, 2}));   // back at 000, 001 deleted
    EXPECT_EQ(ReadFileBytes(Backup(0)), "v4");
    EXPECT_EQ(ReadFileBytes(Backup(2)), "v3");
}

TEST_F(BackupTest, CountOneAlternatesAndCountZeroReplaces) {
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 4; ++i) {
        Save("v" + std::to_string(i), 1);
        seen.push_back(Existing());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0}, {1}, {0}, {1}}));
    EXPECT_EQ(ReadFileBytes(Backup(1)), "v3");

    // Clears the last backup so that count 0 starts from nothing. The only number is then 0, whose
    // successor is 0 itself, and deleting that would lose the backup just written.
    std::filesystem::remove(Backup(1));
    Save("once", 0);
    Save("twice", 0);
    EXPECT_EQ(Existing(), std::vector<int>{0});
    EXPECT_EQ(ReadFileBytes(Backup(0)), "twice");   // the new backup itself is kept
}

// With no number free the last one, 999, is overwritten and its successor 000 deleted. That gap is
// where the next save goes, which in turn deletes 001.
TEST_F(BackupTest, FullRingWritesLastNumberAndFreesTheFirst) {
    for (int k = 0; k < 1000; ++k) WriteFileBytes(Backup(k), "old");
    Save("newest", 1000);   // 1000 counts as 999
    EXPECT_EQ(ReadFileBytes(Backup(999)), "newest");
    EXPECT_FALSE(std::filesystem::exists(Backup(0)));
    EXPECT_EQ(Existing().size(), 999u);
    Save("after", -3);      // negative counts as 999 too
    EXPECT_EQ(ReadFileBytes(Backup(0)), "after");
    EXPECT_FALSE(std::filesystem::exists(Backup(1)));
}

TEST_F(BackupTest, StreamIsCopiedFromItsStartAndMissingFileIsSkipped) {
    WriteFileBytes(dir / "model.zub", "on disk");
    FILE* f = std::tmpfile();
    // Leaves the stream at its end, so a copy that did not go back to the start would be empty.
    // The different text on disk shows that a given stream takes precedence over the file.
    std::fputs("from the stream", f);
    MakeNumberedBackup(File(), f, 5);
    std::fclose(f);
    EXPECT_EQ(ReadFileBytes(Backup(0)), "from the stream");

    MakeNumberedBackup(P(dir / "absent.zub"), nullptr, 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "absent.000"));
}

TEST_F(BackupTest, FailedCopyReportsAndDeletesNothing) {
    TextTable texts({{1422, "The backup file could not be created."}});
    ResMgr first(texts.Directory());
    // The libraries are set to the address of a local object, so they must be cleared again before
    // this test ends.
    SetTextLibraries(&first, nullptr, nullptr);
    WriteFileBytes(Backup(0), "kept 0");
    WriteFileBytes(Backup(2), "kept 2");   // the number after the target 1
    WriteFileBytes(dir / "model.zub", "contents");
    FILE* f = OpenReadFile(File(), OpenModeRead, ShareAll);
    {
        ScopedResponder responder;
        ScriptedResponder::PushButton(MessageResultOk);
        WriteFailureScope failing(0);
        MakeNumberedBackup(File(), f, 3);
        // Fatal on purpose, as the next line takes the first log entry.
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        const AskedDialog& box = ScriptedResponder::Log()[0];
        EXPECT_EQ(box.kind, DialogKind::MessageBox);
        EXPECT_EQ(box.text, String("The backup file could not be created."));
        EXPECT_EQ(box.helpId, 3111u);
        EXPECT_EQ(box.style, 0x10);
    }
    CloseFile(f);
    SetTextLibraries(nullptr, nullptr, nullptr);
    EXPECT_EQ(ReadFileBytes(Backup(0)), "kept 0");
    EXPECT_EQ(ReadFileBytes(Backup(2)), "kept 2");
    // The target 001 must not remain after the failed copy, and its successor 002 must still
    // exist: old backups are deleted only once the new one is complete.
    EXPECT_EQ(Existing(), (std::vector<int>{0, 2}));
}
