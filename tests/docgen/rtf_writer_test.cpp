// The RTF writer byte for byte: head and style sheet, paragraphs and the
// escaping of texts, header and footer, tables, and what happens to the file
// when it cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "docgen/docu_table.h"
#include "docgen/rtf_writer.h"
#include "platform/tools/file_stream.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace {

// Writes small RTF files into a temporary folder and compares their bytes with the expected text.
// Document opens a writer, lets the test's callback write, closes it and reads the file back; Body
// does the same and cuts off the head and the closing brace. The target file is replaced only by a
// successful Close, which the tests on failed and abandoned writes rely on. The escaping of header
// and footer texts is checked at the end without a file.
const std::string kHead = "{\\rtf1\r\n\\ansi\r\n{\\stylesheet\r\n";
// The first brace closes the style sheet. Body looks for this text to find where the document's
// own content begins.
const std::string kHeadEnd = "}\r\n\\par\r\n\\pard\r\n";

class RtfWriterTest : public ::testing::Test {
protected:
    RtfWriterTest() { app.OpenTextLibraries(); }

    std::string Path(const char* name) const { return (dir / name).string(); }
    // The file a writer of the set produced from what `write` did between Open
    // and Close.
    template <class Write>
    std::string Document(bool tableStyles, Write write) {
        RtfWriter writer(tableStyles);
        EXPECT_TRUE(writer.Open(String(Path("doc.rtf").c_str())));
        write(writer);
        EXPECT_TRUE(writer.Close());
        // Read after Close, because until then the content is not under the final name.
        return testsupport::ReadFileBytes(dir / "doc.rtf");
    }
    // What a document holds after its head and before the closing brace.
    template <class Write>
    std::string Body(Write write) {
        const std::string file = Document(false, write);
        const size_t start = file.find(kHeadEnd);
        EXPECT_NE(start, std::string::npos);
        EXPECT_EQ(file.back(), '}');
        // The last 1 takes off the closing brace checked above.
        return file.substr(start + kHeadEnd.size(), file.size() - start - kHeadEnd.size() - 1);
    }

    // Must be declared before app, whose initializer uses it for its file paths.
    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
};

TEST_F(RtfWriterTest, EmptyManualDocumentMatchesItsGoldenFile) {
    const std::string file = Document(false, [](RtfWriter&) {});
    // Compared byte for byte, so a changed line end or style entry is enough to fail.
    EXPECT_EQ(file, testsupport::ReadFileBytes(std::filesystem::path(ZUB_DOCGEN_GOLDEN) / "manual_empty.rtf"));
}

TEST_F(RtfWriterTest, StyleSheetEntriesOfBothSets) {
    const std::string manual = Document(false, [](RtfWriter&) {});
    ASSERT_EQ(manual.substr(0, kHead.size()), kHead);
    // A style's number is its key plus 100, so key 232 appears as 332. Entries that begin with the
    // closing brace of the one before also fix the order of their neighbours.
    for (const char* entry : {
             "{\\s100\r\nZUB Header;\r\n}{\\s101\r\nZUB Footer;\r\n}",
             "}{\\s326\r\nManual Standard;\r\n}{\\s327\r\n\\sbasedon326\r\n\\b\r\n\\sb60\r\n\\keepn\r\n\\fs28\r\n"
             "Manual Heading 1;\r\n}",
             "}{\\s332\r\nManual Code;\r\n}",   // key 232: no base
             "}{\\s338\r\n\\sbasedon104\r\n",
         })
        EXPECT_NE(manual.find(entry), std::string::npos) << entry;
    EXPECT_EQ(manual.find("{\\s340\r\n"), std::string::npos);   // keys 240 to 242 are not in the set

    // In the last entry below, the double brace closes style 325 and the style sheet together, so
    // 325 is the final style of this set.
    const std::string tables = Document(true, [](RtfWriter&) {});
    for (const char* entry : {
             "}{\\s105\r\nZUB Table Title;\r\n}{\\s106\r\nZUB Table Text;\r\n}{\\s107\r\n\\sbasedon106\r\n",
             "}{\\s210\r\n\\sbasedon113\r\nMethods Implementation comment Heading;\r\n}",
             "}{\\s212\r\n\\sbasedon111\r\nMethods Authors Heading;\r\n}",
             "}{\\s325\r\n\\sbasedon122\r\nModules File name;\r\n}}\r\n\\par\r\n",
         })
        EXPECT_NE(tables.find(entry), std::string::npos) << entry;
    EXPECT_EQ(tables.find("{\\s236\r\n"), std::string::npos);
    // 326 begins the manual set, so finding it here would mean that the two sets were mixed.
    EXPECT_EQ(tables.find("{\\s326\r\n"), std::string::npos);
}

TEST_F(RtfWriterTest, ParagraphTextsAreEscapedLineByLine) {
    struct Case {
        const char* text;
        const char* expected;   // after the paragraph start, before \par
    };
    // A line end goes before each escaped character or control word; RTF readers skip bare line
    // ends, so the text is unchanged. In the third case the carriage return passes through and the
    // line feed alone becomes the line command. Bytes from 0x80 up and the control byte 0x01
    // become two lower-case hex digits, while the form feed is dropped.
    const Case cases[] = {
        {"a{b}\"c\\d", "a\r\n\\{b\r\n\\}\r\n\\'22c\r\n\\\\d\r\n"},
        {"x\ty", "x\r\n\\tab\r\ny\r\n"},
        {"one\r\ntwo", "one\r\r\n\\line\r\ntwo\r\n"},
        {"Gr\xFC\xDF\xC4 caf\xE9 \x80\x01!\x0C", "Gr\r\n\\'fc\r\n\\'df\r\n\\'c4 caf\r\n\\'e9 \r\n\\'80\r\n\\'01!\r\n"},
        {"", "\r\n"},
    };
    for (const Case& c : cases) {
        const std::string body = Body([&](RtfWriter& w) { w.WriteParagraph(c.text, 5); });
        // Style key 5 gives paragraph style 105.
        EXPECT_EQ(body, std::string("\\pard\r\n\\plain\r\n\\s105\r\n") + c.expected + "\\par\r\n") << c.text;
    }
}

TEST_F(RtfWriterTest, HeaderAndFooterKeepTheirTextAndUseStyles100And101) {
    const std::string body = Body([](RtfWriter& w) {
        // The text goes out as it is, RTF codes included. A caller with text from the model has to
        // put it through EscapeRtfText first, or a brace in a name would break the document.
        w.WriteHeader("{\\b Title}");
        w.WriteFooter("12/15/2026");
        w.PageBreak();
    });
    EXPECT_EQ(body,
              "\\pard\r\n\\plain\r\n\\s100\r\n{\\header\r\n{\\b Title}\r\n}"
              "\\pard\r\n\\plain\r\n\\s101\r\n{\\footer\r\n12/15/2026\r\n}"
              "\\page\r\n");
}

TEST_F(RtfWriterTest, TableRowsCellsAndBorders) {
    DocTable table(2, 2);
    // Weights 1 and 3 share the 9072 units of the table: the first cell ends at 9072 * 1 / 4 =
    // 2268 and the last at 9072.
    table.ColumnWidth(0) = 1;
    table.ColumnWidth(1) = 3;
    table.SetCell(0, 0, "A", 31);
    table.SetCell(0, 1, "B", 33);
    // A brace in a cell must be escaped as in a paragraph, and the empty text beside it must still
    // produce a complete cell.
    table.SetCell(1, 0, "x{", 32);
    table.SetCell(1, 1, "", 34);
    const std::string border = "\\brdrs\r\n\\brdrw";
    // An outer edge has width 30 and an inner one 15. The top left cell thus has 30 at the top and
    // left and 15 at the bottom and right.
    const auto cellBorders = [&](int top, int left, int bottom, int right) {
        return "\\clbrdrt\r\n" + border + std::to_string(top) + "\r\n\\clbrdrl\r\n" + border + std::to_string(left) +
               "\r\n\\clbrdrb\r\n" + border + std::to_string(bottom) + "\r\n\\clbrdrr\r\n" + border +
               std::to_string(right) + "\r\n";
    };
    const std::string start = "\\pard\r\n\\plain\r\n\\s";
    // A row first gives the borders and right edge of all its cells and then their contents. The
    // closing paragraph after the last row ends the table.
    const std::string expected =
        "\\trowd\r\n" + cellBorders(30, 30, 15, 15) + "\\cellx2268\r\n" + cellBorders(30, 15, 15, 30) +
        "\\cellx9072\r\n" + start + "131\r\n\\intbl\r\nA\r\n\\cell\r\n" + start +
        "133\r\n\\intbl\r\nB\r\n\\cell\r\n\\pard\r\n\\intbl\r\n\\row\r\n"
        "\\trowd\r\n" + cellBorders(15, 30, 30, 15) + "\\cellx2268\r\n" + cellBorders(15, 15, 30, 30) +
        "\\cellx9072\r\n" + start + "132\r\n\\intbl\r\nx\r\n\\{\r\n\\cell\r\n" + start +
        "134\r\n\\intbl\r\n\r\n\\cell\r\n\\pard\r\n\\intbl\r\n\\row\r\n\\pard\r\n\\par\r\n";
    EXPECT_EQ(Body([&](RtfWriter& w) { w.WriteTable(table, true); }), expected);
}

TEST_F(RtfWriterTest, ColumnEdgesAndTheBordersOfAOneCellTable) {
    struct Case {
        int32_t w0, w1;
        const char* edges;
    };
    // The edges are running sums of the weights: 1 and 2 give 9072 / 3 = 3024 for the first cell.
    // Two weights of 0 count as 1 each and split the table in half at 4536.
    for (const Case& c : {Case{1, 1, "\\cellx4536\r\n\\cellx9072\r\n"}, Case{1, 3, "\\cellx2268\r\n\\cellx9072\r\n"},
                          Case{1, 2, "\\cellx3024\r\n\\cellx9072\r\n"}, Case{0, 0, "\\cellx4536\r\n\\cellx9072\r\n"}}) {
        DocTable table(1, 2);
        table.ColumnWidth(0) = c.w0;
        table.ColumnWidth(1) = c.w1;
        const std::string body = Body([&](RtfWriter& w) { w.WriteTable(table, false); });
        // 8 is the length of the row start with its line end. The edges must follow at once, as no
        // borders are asked for.
        EXPECT_EQ(body.substr(0, 8 + std::string(c.edges).size()), std::string("\\trowd\r\n") + c.edges) << c.w0;
        EXPECT_EQ(body.find("clbrdr"), std::string::npos);
    }
    DocTable one(1, 1);
    const std::string body = Body([&](RtfWriter& w) { w.WriteTable(one, true); });
    for (const char* side : {"t", "l", "b", "r"})
        EXPECT_NE(body.find(std::string("\\clbrdr") + side + "\r\n\\brdrs\r\n\\brdrw30\r\n"), std::string::npos);
    // The sides of a single cell are all outer edges, so the inner width must not occur.
    EXPECT_EQ(body.find("brdrw15"), std::string::npos);
}

TEST_F(RtfWriterTest, AFileThatCannotBeCreatedIsRefusedAndNothingIsWritten) {
    RtfWriter writer(true);
    EXPECT_FALSE(writer.Open(String(Path("missing/doc.rtf").c_str())));
    EXPECT_FALSE(writer.IsOpen());
    // Open must not create the folder on its own.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    // Close on a writer that never opened reports failure too.
    EXPECT_FALSE(writer.Close());
}

// The temporary file of a failed or abandoned write goes also where the
// folder's name is not ASCII (the program's path is Windows-1252, the disk's UTF-8).
TEST_F(RtfWriterTest, NoTemporaryFileStaysInAFolderWithANonAsciiName) {
    const std::filesystem::path folder = dir.Path() / std::filesystem::path(u8"Entw\u00fcrfe");
    std::filesystem::create_directory(folder);
    // The same folder name as above in Windows-1252, where the byte 0xFC is the letter U+00FC.
    const String target = String(dir.Path().string() + "/Entw\xfcrfe/doc.rtf");
    {
        // Declared before the writer and so destroyed after it: the limit of 100 bytes still holds
        // while the writer cleans up. The block makes both go before the folder is looked at.
        WriteFailureScope full(100);
        RtfWriter writer(true);
        // Open succeeds even under the limit; the failed write is reported by Close, so a caller
        // has to check that result.
        ASSERT_TRUE(writer.Open(target));
        writer.WriteParagraph("text", 5);
        EXPECT_FALSE(writer.Close());
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "a failed write left its temporary file";
    {
        // With no call to Close, removing the temporary file is left to the destructor.
        RtfWriter writer(true);
        ASSERT_TRUE(writer.Open(target));
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "an abandoned write left its temporary file";
}

TEST_F(RtfWriterTest, AFailedOrAbandonedWriteKeepsTheOldFile) {
    // The old content stands for an earlier document, which must survive until a new one is
    // complete.
    testsupport::WriteFileBytes(dir / "doc.rtf", "old");
    {
        WriteFailureScope full(100);
        RtfWriter writer(true);
        ASSERT_TRUE(writer.Open(String(Path("doc.rtf").c_str())));
        writer.WriteParagraph("text", 5);
        EXPECT_FALSE(writer.Close());   // the style sheet alone is larger than 100 bytes
    }
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "doc.rtf"), "old");
    {
        RtfWriter writer(true);
        ASSERT_TRUE(writer.Open(String(Path("doc.rtf").c_str())));
        writer.WriteParagraph("text", 5);
    }   // deleted without Close: a cancelled run
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "doc.rtf"), "old");
    int files = 0;
    // Each entry adds 1 unless it is an .ini file, since the application services keep theirs in
    // the same folder. doc.rtf alone gives 1, and a leftover temporary file would make it 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.path().extension() != ".ini";
    EXPECT_EQ(files, 1);   // no temporary file left behind
}

TEST(RtfEscapeTest, ModelTextsForHeaderAndFooterAreEscapedWithoutLineEnds) {
    // Unlike the paragraph writer, this function puts no line ends around the escapes.
    EXPECT_EQ(EscapeRtfText("a{b}\"c\\d"), "a\\{b\\}\\'22c\\\\d");
    // The space after a control word ends it and is not part of the text; without it "tab" and "y"
    // would read as one word. The form feed is dropped here as well.
    EXPECT_EQ(EscapeRtfText("x\ty\nz\x0C\xE4"), "x\\tab y\\line z\\'e4");
    // A null text gives an empty string, so a caller need not test for it.
    EXPECT_EQ(EscapeRtfText(nullptr), "");
}

}  // namespace
