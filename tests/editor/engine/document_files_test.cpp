// Loading and saving source documents: line ends, long lines, byte-exact round
// trips, the changed-file question and failed saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/engine/source_document.h"
#include "platform/tools/file_stream.h"
#include "platform/tools/scripted_responder.h"
#include "tests/editor/engine/engine_test_env.h"
#include "tests/support/test_support.h"

using enginetest::Lines;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// One file content and the lines expected from it. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct LoadCase {
    const char* name;
    // A std::string and not a char pointer, because the EightBit case has a zero byte in the
    // middle.
    std::string bytes;
    std::vector<std::string> lines;
};

class DocumentLoadTest : public ::testing::TestWithParam<LoadCase> {};

// The bytes are written raw, so nothing translates the line ends before Load sees them.
TEST_P(DocumentLoadTest, LoadsLines) {
    TempDir dir;
    const auto path = dir / "in.cpp";
    WriteFileBytes(path, GetParam().bytes);
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String(path.string())));
    EXPECT_EQ(Lines(doc), GetParam().lines);
    EXPECT_EQ(doc.GetFileName(), String(path.string()));
}

// CR, LF, CR LF and LF CR each count as one line end, but the same character twice is two ends
// with an empty line between. A line end at the close of the file opens a last empty line, which
// is how "a\r\n" and "a" stay apart. An empty file still gives one line.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, DocumentLoadTest,
    ::testing::Values(LoadCase{"Empty", "", {""}},
                      LoadCase{"CrLfAtEnd", "a\r\n", {"a", ""}},
                      LoadCase{"NoFinalEnd", "a\r\nb", {"a", "b"}},
                      LoadCase{"Lf", "x\ny", {"x", "y"}},
                      LoadCase{"Cr", "x\ry", {"x", "y"}},
                      LoadCase{"CrLf", "x\r\ny", {"x", "y"}},
                      LoadCase{"LfCr", "x\n\ry", {"x", "y"}},
                      LoadCase{"Mixed", std::string("a\rb\n\nc"), {"a", "b", "", "c"}},
                      LoadCase{"TwoCrLf", "x\r\n\r\ny", {"x", "", "y"}},
                      LoadCase{"CrCr", "x\r\ry", {"x", "", "y"}},
                      LoadCase{"EightBit", std::string("\xe4\x80\0\xff", 4), {std::string("\xe4\x80\0\xff", 4)}}),
    [](const auto& info) { return info.param.name; });

TEST(DocumentLoad, LineEndsAtEveryPlaceOfTheReadBlocks) {
    // Lines of 1 to 40 characters with CR, LF, CR LF and LF CR in turn, past
    // two blocks of the reader, so every end falls at every offset.
    const char* const ends[] = {"\r", "\n", "\r\n", "\n\r"};
    std::string bytes;
    std::vector<std::string> lines;
    for (int i = 0; bytes.size() < 70000; ++i) {
        // A line has at least one character. Without it, the CR of one end could meet the LF of
        // the next and the two would be read as a single end.
        std::string line(static_cast<size_t>(i % 40 + 1), static_cast<char>('a' + i % 26));
        // Values from 0x80 to 0xff, so each line starts with a byte outside ASCII that can be
        // neither CR nor LF.
        line[0] = static_cast<char>(0x80 + i % 128);
        bytes += line + ends[i % 4];
        lines.push_back(line);
    }
    // The last generated line has a line end as well, which opens an empty line behind it.
    lines.push_back("");
    TempDir dir;
    WriteFileBytes(dir / "ends.txt", bytes);
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String((dir / "ends.txt").string())));
    EXPECT_EQ(Lines(doc), lines);
}

TEST(DocumentLoad, MissingFileLeavesOneEmptyLineAndKeepsName) {
    TempDir dir;
    WriteFileBytes(dir / "a.txt", "abc");
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String((dir / "a.txt").string())));
    // A failed load has already dropped the old text, but the document keeps the name of the last
    // file that did load.
    EXPECT_FALSE(doc.Load(String((dir / "missing.txt").string())));
    EXPECT_EQ(Lines(doc), std::vector<std::string>{""});
    EXPECT_EQ(doc.GetFileName(), String((dir / "a.txt").string()));
}

TEST(DocumentLoad, OverlongLineIsCutAndSavedWhole) {
    TempDir dir;
    std::string line(40000, 'x');
    line[32765] = 'A';
    line[32766] = 'B';
    const std::string bytes = line + "\r\nnext";
    WriteFileBytes(dir / "long.txt", bytes);
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String((dir / "long.txt").string())));
    // Two pieces of the long line, the second with 7234 characters, and "next".
    ASSERT_EQ(doc.GetLineCount(), 3);
    EXPECT_EQ(doc.GetLine(0)->text.Len(), 32766);
    EXPECT_EQ(doc.GetLine(0)->text.Char(32765), 'A');
    EXPECT_EQ(doc.GetLine(1)->text.Len(), 40000 - 32766);
    EXPECT_EQ(doc.GetLine(1)->text.Char(0), 'B');
    // The cut is no line end: text out and the saved file keep the line whole.
    EXPECT_EQ(doc.GetWholeText(), bytes);
    ASSERT_TRUE(doc.Save(nullptr, String((dir / "out.txt").string())));
    EXPECT_EQ(ReadFileBytes(dir / "out.txt"), bytes);
}

// Saving what was loaded gives back the same bytes for CR LF files.
TEST(DocumentSave, RoundTripsByteExact) {
    // The long entries lie on and around the limit of 32766. A line of just that length needs no
    // cut, one more character needs one, and a full last piece followed by CR LF must keep this
    // real line end. Confusing a cut with a line end would add or lose two bytes.
    std::vector<std::string> files = {
        "",
        "a",
        "a\r\n",
        "a\r\nb",
        "a\r\nb\r\n",
        "\r\n\r\n",
        std::string("\t\x80\x81\x8d\x8f\x90\x9d\xa0\xff\0z\r\n\xe4\xf6\xfc", 17),
        std::string(32766, 'a'),
        std::string(32766, 'a') + "\r\n",
        std::string(32767, 'b') + "\r\nc",
        std::string(65600, 'c'),
        std::string(32766 * 2, 'd') + "\r\n" + std::string(32766 * 2 + 1, 'e'),
    };
    // A large generated source without a final line end.
    std::string big;
    for (int i = 0; i < 100000; ++i) {
        // The line end goes in front of each line but the first, so the text closes without one.
        if (i) big += "\r\n";
        // The blank behind \xa7 is needed: a hex escape takes in all hex digits that follow, and
        // the c of "comment" is one.
        big += "    int value" + std::to_string(i) + " = " + std::to_string(i * 7) + "; // \xa7 comment";
    }
    files.push_back(big);
    TempDir dir;
    int n = 0;
    for (const std::string& bytes : files) {
        SCOPED_TRACE(n);
        const auto in = dir / ("in" + std::to_string(n));
        // Counts up only here, after the name of the input file is made, so both files of a round
        // carry the same number.
        const auto out = dir / ("out" + std::to_string(n++));
        WriteFileBytes(in, bytes);
        SourceDocument doc;
        ASSERT_TRUE(doc.Load(String(in.string())));
        // Checked before saving, so a difference that comes from loading is not taken for one from
        // saving.
        EXPECT_EQ(doc.GetWholeText(), bytes);
        ASSERT_TRUE(doc.Save(nullptr, String(out.string())));
        EXPECT_EQ(ReadFileBytes(out), bytes);
        // Saving again over its own file changes nothing either.
        ASSERT_TRUE(doc.Save(nullptr, String(out.string())));
        EXPECT_EQ(ReadFileBytes(out), bytes);
    }
}

// The kind of line end is not kept on loading. Each of the four, LF, CR, LF CR and LF, is written
// as CR LF, so such files change when they are saved.
TEST(DocumentSave, OtherLineEndsAreWrittenAsCrLf) {
    TempDir dir;
    WriteFileBytes(dir / "in", "a\nb\rc\n\rd\n");
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String((dir / "in").string())));
    ASSERT_TRUE(doc.Save(nullptr, String((dir / "out").string())));
    EXPECT_EQ(ReadFileBytes(dir / "out"), "a\r\nb\r\nc\r\nd\r\n");
}

TEST(DocumentSave, SoftWrappedLinesGetNoLineEnd) {
    TempDir dir;
    SourceDocument doc;
    doc.SetText("aaaa bbbb \rcccc\rdd");
    doc.GetLine(0)->softWrapped = SoftBreakWrap;
    ASSERT_TRUE(doc.Save(nullptr, String((dir / "out").string())));
    EXPECT_EQ(ReadFileBytes(dir / "out"), "aaaa bbbb cccc\r\ndd");
}

TEST(DocumentSave, FailedWriteKeepsOldFileAndReports) {
    TempDir dir;
    const auto path = dir / "keep.cpp";
    const std::string old = std::string(5000, 'o') + "\r\nold";
    WriteFileBytes(path, old);
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String(path.string())));
    const int64_t time = doc.GetFileTime();
    // Makes the document differ from the file, so finding the old bytes later proves that the save
    // did not touch them.
    doc.InsertText(0, 0, "new text that is longer\r");
    ScopedResponder responder;
    // The answer must be queued before Save, which shows its message while it runs.
    ScriptedResponder::PushButton(1);
    {
        WriteFailureScope fail(100);
        EXPECT_FALSE(doc.Save(nullptr, String(path.string())));
    }
    EXPECT_EQ(ReadFileBytes(path), old);
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    // This number belongs to the save error; the question about a changed file has 3183.
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3184u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text,
              String("Save Error! Possible causes:\n- File write protected\n- Disk full or bad"));
    // A failed save must leave the recorded time alone, as the file on disk is still the one that
    // was loaded.
    EXPECT_EQ(doc.GetFileTime(), time);
    // No temporary file is left beside the target.
    int files = 0;
    // The variable is unused because only the entries are counted. The one that remains is the
    // target itself.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);
}

// The hidden temporary file of a failed save goes also where the folder's
// name is not ASCII (the program's path is Windows-1252, the disk's UTF-8).
TEST(DocumentSave, AFailedSaveLeavesNoTemporaryFileInAFolderWithANonAsciiName) {
    TempDir dir;
    // The same folder is written in two ways: here the u with dots becomes two bytes in UTF-8, in
    // the path below it is the single byte 0xFC.
    const std::filesystem::path folder = dir.Path() / std::filesystem::path(u8"Entw\u00fcrfe");
    std::filesystem::create_directory(folder);
    const String path = String(dir.Path().string() + "/Entw\xfcrfe/keep.cpp");
    SourceDocument doc;
    doc.SetText("text that is saved\rand fails");
    ScopedResponder responder;
    ScriptedResponder::PushButton(1);
    {
        WriteFailureScope fail(5);
        EXPECT_FALSE(doc.Save(nullptr, path));
    }
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    // There was no keep.cpp before, so after the failure neither it nor a temporary file may be
    // there.
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a temporary file was left";
}

TEST(DocumentSave, SaveIntoMissingDirectoryFails) {
    TempDir dir;
    SourceDocument doc;
    doc.SetText("x");
    ScopedResponder responder;
    ScriptedResponder::PushButton(1);
    EXPECT_FALSE(doc.Save(nullptr, String((dir / "no" / "such.txt").string())));
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
    // The new name is taken over only when the save works, so the document still has none.
    EXPECT_TRUE(doc.GetFileName().IsEmpty());
}

// The question comes up when the target has the name the document recorded and its file time is no
// longer the recorded one. Both conditions are needed, as the steps below show one by one.
TEST(DocumentSave, FileChangedByAnotherProgramAsksFirst) {
    TempDir dir;
    const auto path = dir / "shared.txt";
    WriteFileBytes(path, "mine");
    SourceDocument doc;
    ASSERT_TRUE(doc.Load(String(path.string())));
    WriteFileBytes(path, "theirs");
    // Moves the time forward explicitly, since two quick writes can get the same file time and the
    // change would go unnoticed.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));

    ScopedResponder responder;
    ScriptedResponder::PushButton(0);   // Cancel
    // Cancel makes Save return false and leaves the other program's text in place.
    EXPECT_FALSE(doc.Save(nullptr, String(path.string())));
    EXPECT_EQ(ReadFileBytes(path), "theirs");
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3183u);

    // A new name is never asked about.
    ASSERT_TRUE(doc.Save(nullptr, String((dir / "other.txt").string())));
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);

    // Back under the first name, now the recorded name differs: no question.
    ASSERT_TRUE(doc.Save(nullptr, String(path.string())));
    // The foreign text is overwritten without a question, and shared.txt is the recorded name
    // again, so the next change to it is noticed.
    EXPECT_EQ(ReadFileBytes(path), "mine");
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);

    // Changed again behind our back, OK overwrites.
    WriteFileBytes(path, "again");
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(9));
    ScriptedResponder::PushButton(1);
    EXPECT_TRUE(doc.Save(nullptr, String(path.string())));
    EXPECT_EQ(ReadFileBytes(path), "mine");
    // The log goes on for the whole test: the cancelled question and this one make two.
    EXPECT_EQ(ScriptedResponder::Log().size(), 2u);
}

TEST(DocumentFiles, SaveRangeWritesTheSelection) {
    TempDir dir;
    SourceDocument doc;
    doc.SetText("abc\rdef\rghi");
    // Column and line of the start, then of the end, which is exclusive: the i at column 2 of the
    // last line is not written.
    ASSERT_TRUE(doc.SaveRange(nullptr, String((dir / "r1").string()), 1, 0, 2, 2));
    EXPECT_EQ(ReadFileBytes(dir / "r1"), "bc\r\ndef\r\ngh");
    ASSERT_TRUE(doc.SaveRange(nullptr, String((dir / "r2").string()), 1, 1, 2, 1));
    EXPECT_EQ(ReadFileBytes(dir / "r2"), "e");
    EXPECT_FALSE(doc.SaveRange(nullptr, String((dir / "r3").string()), 0, 3, 0, 4));
    // Saving a part does not give the document a file name, otherwise a later save could replace
    // the whole text with it in mind.
    EXPECT_TRUE(doc.GetFileName().IsEmpty());
}

TEST(DocumentFiles, InsertFileAndReadFileText) {
    TempDir dir;
    WriteFileBytes(dir / "ins", "a\r\nb");
    SourceDocument doc;
    doc.SetText("12\r34");
    // The file goes in between 1 and 2. Its line end splits the line, and the 2 follows its last
    // character.
    ASSERT_TRUE(doc.InsertFile(String((dir / "ins").string()), 1, 0));
    EXPECT_EQ(doc.GetWholeText(), "1a\r\nb2\r\n34");
    EXPECT_FALSE(doc.InsertFile(String((dir / "none").string()), 0, 0));

    std::unique_ptr<String> text(doc.ReadFileText(String((dir / "ins").string())));
    ASSERT_TRUE(text);
    // The text comes back with a single CR for each line end, the form that SetText and InsertText
    // take, and belongs to the caller.
    EXPECT_EQ(*text, String("a\rb"));
    EXPECT_EQ(doc.ReadFileText(String((dir / "none").string())), nullptr);

    // A long line read in pieces is inserted without a line break inside it.
    const std::string longLine(40000, 'q');
    WriteFileBytes(dir / "long", longLine);
    SourceDocument other;
    ASSERT_TRUE(other.InsertFile(String((dir / "long").string()), 0, 0));
    EXPECT_EQ(other.GetWholeText(), longLine);
}

}  // namespace
