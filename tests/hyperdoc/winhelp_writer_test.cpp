/*
 * Compares the WinHelp output of HelpDocument with exact expected text. Most tests fill a
 * document, write it with WriteWinHelpProject into a temporary directory and read the .rtf, .hpj
 * and .bat files back; single topics go through emitRTF into a string instead, which needs no
 * files. Both calls return null on success and a message otherwise, so the error tests compare
 * that message and then look at what is left on disk. Expected text is written with plain line
 * feeds and passed through Crlf where it stands for file contents. The last test calls the
 * escaping functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hyperdoc/help_document.h"
#include "hyperdoc/help_escape.h"
#include "platform/tools/file_stream.h"
#include "tests/hyperdoc/help_fixture.h"
#include "tests/support/test_support.h"

using namespace hyperdoctest;
using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

// The expected .rtf for the document of BuildDemo, with the topics in the order of their ids and
// the styles numbered in the order of their names. The ids differ from the titles: "List Of
// Classes" becomes ListAOfAClasses and "Bar<T>" becomes BarcTe, and the links use the same form.
// The browse numbers are independent of the file order: Foo has 00000 although it stands behind
// BarcTe with 00001.
const char kDemoRtf[] =
    "{\\rtf1\\ansi \\deff0\\deflang1024 \n"
    "{\\fonttbl\n"
    "{\\f0\\fmodern Courier;}\n"
    "{\\f1\\froman Times;}\n"
    "{\\f2\\fswiss Helv;}\n"
    "}\n"
    "{\\stylesheet\n"
    "{\\s0 \\f0 \\fs20 \\li0 \\fi0  Code Style;}\n"
    "{\\s1 \\f1 \\fs22 \\li0 \\fi0  Default Style;}\n"
    "{\\s2 \\f0 \\fs20 \\li1134 \\fi-567  Indented Code Style;}\n"
    "{\\s3 \\f2 \\fs30 \\li0 \\fi0  Sub Title Style;}\n"
    "{\\s4 \\f2 \\fs36 \\li0 \\fi0  Title Style;}\n"
    "}\n"
    // BarcTe
    "{#{\\footnote # BarcTe}}\n"
    "{${\\footnote $ Bar<T> & co}}\n"
    "{+{\\footnote + seq1:00001}}\n"
    "{K{\\footnote K Bar<T>}}\n"
    "{\n"
    "\\s4 \\f2 \\fs36 \\li0 \\fi0 Bar<T>\\par\\par\n"
    "}\n"
    "\\s1 \\f1 \\fs22 \\li0 \\fi0 {\\uldb help}{\\v !Macro(x)}\\par\n"
    "\\pard\\plain\\page\n"
    // Contents
    "{#{\\footnote # Contents}}\n"
    "{${\\footnote $ Contents}}\n"
    "{\n"
    "\\s4 \\f2 \\fs36 \\li0 \\fi0 Contents\\par\\par\n"
    "}\n"
    "\\s1 \\f1 \\fs22 \\li0 \\fi0 {\\uldb List Of Classes}{\\v ListAOfAClasses}\\par\n"
    "\\pard\\plain\\page\n"
    // Foo
    "{#{\\footnote # Foo}}\n"
    "{${\\footnote $ Foo}}\n"
    "{+{\\footnote + seq1:00000}}\n"
    "{K{\\footnote K Classes;Foo}}\n"
    "{\n"
    "\\s4 \\f2 \\fs36 \\li0 \\fi0 Foo\\par\\par\n"
    "}\n"
    "\\s1 \\f1 \\fs22 \\li0 \\fi0 A \\{brace\\} \\\\ class     end\\par\n"
    "\\par\n"
    "\\par\n"
    "Foo, none, {\\ul Bar}{\\v BarcTe}\\par\n"
    "\\s0 \\f0 \\fs20 \\li0 \\fi0 \\par\n"
    "x < y\\par\n"
    "\\pard\\plain\\page\n"
    // ListAOfAClasses
    "{#{\\footnote # ListAOfAClasses}}\n"
    "{${\\footnote $ List Of Classes}}\n"
    "{K{\\footnote K Classes}}\n"
    "{\n"
    "\\s4 \\f2 \\fs36 \\li0 \\fi0 List Of Classes\\par\\par\n"
    "}\n"
    "\\s1 \\f1 \\fs22 \\li0 \\fi0 {\\uldb Bar<T>}{\\v BarcTe}, {\\uldb Foo}{\\v Foo}\\par\n"
    "\\s0 \\f0 \\fs20 \\li0 \\fi0 \\par\n"
    "int x;\\par\n"
    "\\pard\\plain\\page\n"
    "}\n";

// Any change in spacing, order or line ends of the three files fails here, so a deliberate change
// of the format has to be made in kDemoRtf as well.
TEST(WinHelpWriter, WritesTheProjectFilesByteForByte) {
    TempDir dir;
    HelpDocument doc;
    BuildDemo(doc);
    const std::string base = dir.Str() + "/proj";
    std::vector<long> progress;
    // The link hands over a pointer to a long, which is copied at once into the vector, so that
    // the whole sequence can be compared after the call.
    doc.SetProgressLink(Link([&](void* p) -> long {
        progress.push_back(*static_cast<long*>(p));
        return 0;
    }));

    ASSERT_EQ(doc.WriteWinHelpProject(base), nullptr);

    // The topic text is escaped for RTF, where < and & are ordinary characters. The title in the
    // .hpj is likewise expected unchanged.
    EXPECT_EQ(ReadFileBytes(base + ".rtf"), Crlf(kDemoRtf));
    EXPECT_EQ(ReadFileBytes(base + ".hpj"), Crlf("[OPTIONS]\n"
                                                 "ERRORLOG=" + base + ".err\n"
                                                 "COMPRESS=HIGH\n"
                                                 "CONTENTS=Contents\n"
                                                 "TITLE=Demo & <Base>\n"
                                                 "\n"
                                                 "[WINDOWS]\n"
                                                 "main=,,0,,,0\n"
                                                 "\n"
                                                 "[FILES]\n" +
                                                 base + ".rtf\n"
                                                 "\n"
                                                 "[CONFIG]\n"
                                                 "BrowseButtons()\n"
                                                 "\n"));
    // The batch file first deletes the .ph file of the same base name and then runs hc on the
    // project.
    EXPECT_EQ(ReadFileBytes(base + ".bat"), Crlf("del \"" + base + ".ph\"\nhc \"" + base + ".hpj\"\n"));
    // Four topics give one report each, in steps of 100 / 4.
    EXPECT_EQ(progress, (std::vector<long>{25, 50, 75, 100}));
}

// A topic count that does not divide 100 shows the rounding: 100 / 3 = 33 and 200 / 3 = 66 are cut
// down, while the last topic still reaches exactly 100.
TEST(WinHelpWriter, ProgressWithThreeTopicsIs33_66_100) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("a");
    for (const char* name : {"a", "b", "c"}) {
        auto t = std::make_unique<HelpTopic>();
        t->SetId(name);
        doc.AddTopic(std::move(t));
    }
    std::vector<long> progress;
    doc.SetProgressLink(Link([&](void* p) -> long {
        progress.push_back(*static_cast<long*>(p));
        return 0;
    }));
    ASSERT_EQ(doc.WriteWinHelpProject(dir.Str() + "/p"), nullptr);
    EXPECT_EQ(progress, (std::vector<long>{33, 66, 100}));
    // No title and no styles: no TITLE line, no font table, an empty style sheet.
    EXPECT_EQ(ReadFileBytes(dir / "p.rtf"), Crlf("{\\rtf1\\ansi \\deff0\\deflang1024 \n{\\stylesheet\n}\n"
                                                 "{#{\\footnote # a}}\n\\pard\\plain\\page\n"
                                                 "{#{\\footnote # b}}\n\\pard\\plain\\page\n"
                                                 "{#{\\footnote # c}}\n\\pard\\plain\\page\n}\n"));
    // An absent title must leave the whole line out, not write TITLE= with nothing behind it.
    EXPECT_EQ(ReadFileBytes(dir / "p.hpj").find("TITLE="), std::string::npos);
}

TEST(WinHelpWriter, StylesWithoutFontNamesGiveNoFontTable) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("m");
    // An empty font name leaves out \f, and a size or indent of -1 leaves out its control word:
    // Plain has only \fs24 and Other only \li10. Other is added second but becomes \s0, because
    // the styles are numbered by name.
    AddStyle(doc, "Plain", 0, 2, "", 24, -1, -1);
    AddStyle(doc, "Other", 0, 9, "", -1, 10, -1);
    auto t = std::make_unique<HelpTopic>();
    t->SetId("m");
    doc.AddTopic(std::move(t));
    ASSERT_EQ(doc.WriteWinHelpProject(dir.Str() + "/p"), nullptr);
    const std::string head =
        Crlf("{\\rtf1\\ansi \\deff0\\deflang1024 \n{\\stylesheet\n{\\s0 \\li10  Other;}\n{\\s1 \\fs24  Plain;}\n}\n");
    // Only the head is compared; the topic behind it does not matter here.
    EXPECT_EQ(ReadFileBytes(dir / "p.rtf").substr(0, head.size()), head);
}

// One untitled topic "Page" in a document with a code style and a
// topic "Other", written with emitRTF; what comes between its "#" footnote
// and the page end.
std::string TopicBody(void (*fill)(HelpTopic&)) {
    // The document has a single style and a single font, so "Code Style" is \s0 \f0 in the
    // expected texts of ItemForms. "Other" exists to give links a target that can be found.
    HelpDocument doc;
    AddStyle(doc, "Code Style", 2, 3, "Courier", 20, 0, 0);
    auto other = std::make_unique<HelpTopic>();
    other->SetId("Other");
    doc.AddTopic(std::move(other));
    auto page = std::make_unique<HelpTopic>();
    page->SetId("Page");
    fill(*page);
    // The document takes ownership of the topic; the pointer returned by AddTopic is the way to
    // reach it afterwards.
    HelpTopic* p = doc.AddTopic(std::move(page));
    std::string out;
    const char* error = p->emitRTF(out, doc, doc.GetStyles(), "", "");
    // An error comes back as text before the head and tail are checked, so a case in the table can
    // expect a failure just like normal output.
    if (error) return std::string("error: ") + error;
    // No topic may stay marked as current once it has been written.
    EXPECT_EQ(doc.GetCurrentTopicId(), "");
    const std::string head = "{#{\\footnote # Page}}\n";
    // The frame around the body is checked here and then cut off, so the table in ItemForms lists
    // only what the items themselves produce.
    EXPECT_EQ(out.substr(0, head.size()), head);
    const std::string tail = "\\pard\\plain\\page\n";
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
    return out.substr(head.size(), out.size() - head.size() - tail.size());
}

TEST(WinHelpWriter, ItemForms) {
    // fill is a plain function pointer, so the lambdas in the table cannot capture anything; each
    // builds its paragraph from literals alone.
    struct Case { const char* name; void (*fill)(HelpTopic&); std::string expected; };
    // Links become links only if their target is another existing topic: an unknown target or the
    // page itself leaves the bare text, and a missing text or target leaves nothing. A paragraph
    // that holds an item still ends in \par even when that item writes nothing, while a paragraph
    // without items writes nothing at all. AddLineBreak(n) gives n + 1 \par, one for each break
    // and one for the end of its paragraph.
    const std::vector<Case> cases = {
        {"jump link", [](HelpTopic& t) { t.AddLinkParagraph("go", "Other", true); }, "{\\uldb go}{\\v Other}\\par\n"},
        {"popup link", [](HelpTopic& t) { t.AddLinkParagraph("go", "Other", false); }, "{\\ul go}{\\v Other}\\par\n"},
        {"link to no topic", [](HelpTopic& t) { t.AddLinkParagraph("g{o}", "Nowhere", true); }, "g\\{o\\}\\par\n"},
        {"link to itself", [](HelpTopic& t) { t.AddLinkParagraph("me", "Page", true); }, "me\\par\n"},
        {"link without target", [](HelpTopic& t) { t.AddLinkParagraph("text", "", true); }, "\\par\n"},
        {"link without text", [](HelpTopic& t) { t.AddLinkParagraph("", "Other", true); }, "\\par\n"},
        {"winhelp link escapes its target",
         [](HelpTopic& t) {
             auto p = std::make_unique<HelpParagraph>();
             // The target is not looked up among the topics, but its braces and backslash must be
             // escaped, or the brace in a}b would close the hidden group early.
             p->AddItem(std::make_unique<HelpItemWinHelpLink>("m", "!Run(\"a}b\\c{\")", false));
             t.AddParagraph(std::move(p));
         },
         "{\\ul m}{\\v !Run(\"a\\}b\\\\c\\{\")}\\par\n"},
        {"html link writes nothing",
         [](HelpTopic& t) {
             auto p = std::make_unique<HelpParagraph>();
             p->AddItem(std::make_unique<HelpItemHtmlLink>("m", "http://x", true));
             t.AddParagraph(std::move(p));
         },
         "\\par\n"},
        {"style change paragraph", [](HelpTopic& t) { t.SetStyle("Code Style"); }, "\\s0 \\f0 \\fs20 \\li0 \\fi0 \\par\n"},
        {"one line break", [](HelpTopic& t) { t.AddLineBreak(1); }, "\\par\n\\par\n"},
        {"three line breaks", [](HelpTopic& t) { t.AddLineBreak(3); }, "\\par\n\\par\n\\par\n\\par\n"},
        {"tab", [](HelpTopic& t) {
             auto p = std::make_unique<HelpParagraph>();
             p->AddTab();
             t.AddParagraph(std::move(p));
         }, "     \\par\n"},
        {"empty paragraph", [](HelpTopic& t) { t.AddParagraph(std::make_unique<HelpParagraph>()); }, ""},
        {"special characters",
         [](HelpTopic& t) { t.AddTextParagraph("\xE4\xFF\x80 {a}\\b\r\nc"); },
         "\\'e4\\'ff\\'80 \\{a\\}\\\\b\\par\nc\\par\n"},
        {"comma separator skips style changes and tabs",
         [](HelpTopic& t) {
             // Traced: the style change gets no comma and does not count as a first entry, so "a"
             // has none before it either. The tab adds five spaces without a comma, "b" gets one
             // because "a" came before, and the empty link still gets the last one.
             auto p = std::make_unique<HelpParagraph>();
             p->SetCommaSeparated();
             p->AddItem(std::make_unique<HelpItemStyleChange>("Code Style"));
             p->AddText("a");
             p->AddTab();
             p->AddLink("b", "Nowhere", true);
             p->AddLink("", "", true);   // writes nothing, but the separator before it
             t.AddParagraph(std::move(p));
         },
         "\\s0 \\f0 \\fs20 \\li0 \\fi0 a     , b, \\par\n"},
        {"undefined style", [](HelpTopic& t) { t.SetStyle("Missing"); }, "error: undefined style referenced"},
    };
    // The case name is printed on failure, because the line number is the same for the whole
    // table.
    for (const Case& c : cases) EXPECT_EQ(TopicBody(c.fill), c.expected) << c.name;
}

TEST(WinHelpWriter, TitlesAreEscapedAndCutTo128InTheFootnote) {
    HelpDocument doc;
    auto t = std::make_unique<HelpTopic>();
    t->SetId("T");
    // The brace is character 128, the last one that fits, so the cut falls exactly on a character
    // that needs escaping.
    const std::string longTitle = std::string(127, 'x') + "{" + std::string(72, 'y');   // 200 characters
    t->SetTitle(longTitle);
    t->AddKeyword("a{b}");
    t->AddKeyword("c\\d");
    HelpTopic* topic = doc.AddTopic(std::move(t));
    std::string out;
    ASSERT_EQ(topic->emitRTF(out, doc, doc.GetStyles(), "", ""), nullptr);
    const std::string escaped = std::string(127, 'x') + "\\{" + std::string(72, 'y');
    // The cut counts unescaped characters: 127 x and the brace make 128, and escaping then adds
    // the backslash. Cutting the escaped text instead would keep the backslash and lose the brace,
    // and that backslash would escape the closing brace of the footnote. The heading below keeps
    // the whole title. Keywords are escaped one by one and joined with semicolons.
    EXPECT_EQ(out, "{#{\\footnote # T}}\n"
                   "{${\\footnote $ " + std::string(127, 'x') + "\\{}}\n"
                   "{K{\\footnote K a\\{b\\};c\\\\d}}\n" +
                   escaped + "\\par\\par\n"
                   "\\pard\\plain\\page\n");
}

TEST(WinHelpWriter, EqualContextIdsAreBothWritten) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("aUb");
    auto same1 = std::make_unique<HelpTopic>();
    same1->SetId("a_b");   // "aUb"
    same1->SetTitle("first");
    auto same2 = std::make_unique<HelpTopic>();
    same2->SetId("aUb");
    same2->SetTitle("second");
    HelpTopic* first = doc.AddTopic(std::move(same1));
    doc.AddTopic(std::move(same2));
    // With equal ids the lookup gives the topic that was added first.
    EXPECT_EQ(doc.FindTopic("aUb"), first);

    ASSERT_EQ(doc.WriteWinHelpProject(dir.Str() + "/p"), nullptr);
    const std::string rtf = ReadFileBytes(dir / "p.rtf");
    // The id alone cannot tell the two topics apart, so each search takes in the title footnote on
    // the next line. The line ends are \r\n because this is the file as written.
    const size_t a = rtf.find("{#{\\footnote # aUb}}\r\n{${\\footnote $ first}}");
    const size_t b = rtf.find("{#{\\footnote # aUb}}\r\n{${\\footnote $ second}}");
    EXPECT_NE(a, std::string::npos);
    EXPECT_NE(b, std::string::npos);
    // Topics with equal ids keep the order in which they were added.
    EXPECT_LT(a, b);
}

// Content errors have to be found before any file is replaced. The old files are given
// recognisable contents, so a truncated or partly written one would show.
TEST(WinHelpWriter, ContentErrorsLeaveExistingFilesAlone) {
    TempDir dir;
    const std::string base = dir.Str() + "/p";
    testsupport::WriteFileBytes(base + ".rtf", "old rtf");
    testsupport::WriteFileBytes(base + ".hpj", "old hpj");

    HelpDocument noMain;
    BuildDemo(noMain);
    noMain.SetMainTopic("");
    EXPECT_STREQ(noMain.WriteWinHelpProject(base), "no main topic set");

    HelpDocument badStyle;
    BuildDemo(badStyle);
    auto t = std::make_unique<HelpTopic>();
    // By its id this topic comes behind all those of the demo, so the error appears only after the
    // others have been turned into RTF.
    t->SetId("ZZZ");
    t->SetStyle("No Such Style");
    badStyle.AddTopic(std::move(t));
    EXPECT_STREQ(badStyle.WriteWinHelpProject(base), "undefined style referenced");

    EXPECT_EQ(ReadFileBytes(base + ".rtf"), "old rtf");
    EXPECT_EQ(ReadFileBytes(base + ".hpj"), "old hpj");
    // No new file may appear either.
    EXPECT_FALSE(std::filesystem::exists(base + ".bat"));

    // A main context id without a topic is still written.
    HelpDocument missingMain;
    BuildDemo(missingMain);
    missingMain.SetMainTopic("Nowhere");
    // The base is the same as above, so this successful write also replaces the old files.
    EXPECT_EQ(missingMain.WriteWinHelpProject(base), nullptr);
    EXPECT_NE(ReadFileBytes(base + ".hpj").find("CONTENTS=Nowhere\r\n"), std::string::npos);
}

TEST(WinHelpWriter, FileFailuresAreReported) {
    TempDir dir;
    HelpDocument doc;
    BuildDemo(doc);
    // The directory does not exist, so the .rtf, which is written first, cannot be opened.
    EXPECT_STREQ(doc.WriteWinHelpProject(dir.Str() + "/missing/p"), "unable to open rtf-file");

    const std::string base = dir.Str() + "/p";
    testsupport::WriteFileBytes(base + ".rtf", "old rtf");
    {
        // The failure holds only inside this block; the next write has to get past the .rtf to
        // reach the .hpj.
        WriteFailureScope diskFull(100);
        EXPECT_STREQ(doc.WriteWinHelpProject(base), "unable to write rtf-file");
    }
    EXPECT_EQ(ReadFileBytes(base + ".rtf"), "old rtf");   // the old file survives a failed write

    std::filesystem::create_directory(base + ".hpj");     // cannot be replaced by a file
    EXPECT_STREQ(doc.WriteWinHelpProject(base), "unable to write .hpj-file");
    // The files are not replaced as a set: when the .hpj fails, the new .rtf is already in place.
    EXPECT_EQ(ReadFileBytes(base + ".rtf"), Crlf(kDemoRtf));   // written before the failure
}

// The directory name has spaces and the base name has an ampersand and percent signs. Quotes
// protect the first two in a batch file, but %PATH% would be expanded even inside quotes, so each
// percent sign has to be doubled there. The file on disk keeps single ones.
TEST(WinHelpWriter, BatchFileQuotesItsPaths) {
    TempDir dir;
    HelpDocument doc;
    BuildDemo(doc);
    std::filesystem::create_directory(dir / "my docs");
    const std::string base = dir.Str() + "/my docs/a & b %PATH%";
    ASSERT_EQ(doc.WriteWinHelpProject(base), nullptr);
    EXPECT_EQ(ReadFileBytes(base + ".bat"), Crlf("del \"" + dir.Str() + "/my docs/a & b %%PATH%%.ph\"\n"
                                                 "hc \"" + dir.Str() + "/my docs/a & b %%PATH%%.hpj\"\n"));
    // A quote or a line break cannot be written safely into either file.
    EXPECT_STREQ(doc.WriteWinHelpProject(dir.Str() + "/a\"b"), "invalid project path");
    EXPECT_STREQ(doc.WriteWinHelpProject(dir.Str() + "/a\nb"), "invalid project path");
    // The path is rejected before the first file is created.
    EXPECT_FALSE(std::filesystem::exists(dir.Str() + "/a\"b.rtf"));
}

TEST(WinHelpWriter, FontTableEscapesNamesAndSharesEqualFonts) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("m");
    AddStyle(doc, "A", 0, 6, "Tech{1}", 20, -1, -1);
    AddStyle(doc, "B", 0, 3, "Courier", 20, -1, -1);
    AddStyle(doc, "C", 0, 3, "courier", 20, -1, -1);   // another name: case counts
    // A and D} name the same font with different families, 6 and 4. They share \f0, and the entry
    // keeps \ftech from the first of them, A.
    AddStyle(doc, "D}", 0, 4, "Tech{1}", 20, -1, -1);
    auto t = std::make_unique<HelpTopic>();
    t->SetId("m");
    doc.AddTopic(std::move(t));
    ASSERT_EQ(doc.WriteWinHelpProject(dir.Str() + "/p"), nullptr);
    const std::string rtf = ReadFileBytes(dir / "p.rtf");
    // Font names and style names are both escaped, since a bare brace in either would end its
    // table entry.
    EXPECT_NE(rtf.find(Crlf("{\\fonttbl\n{\\f0\\ftech Tech\\{1\\};}\n{\\f1\\fmodern Courier;}\n"
                            "{\\f2\\fmodern courier;}\n}\n{\\stylesheet\n"
                            "{\\s0 \\f0 \\fs20  A;}\n{\\s1 \\f1 \\fs20  B;}\n{\\s2 \\f2 \\fs20  C;}\n"
                            "{\\s3 \\f0 \\fs20  D\\};}\n}\n")),
              std::string::npos)
        << rtf;
}

TEST(HelpEscaping, RtfAndHtmlSpecialCharacters) {
    // A carriage return with its line feed gives one \par, not two, and a byte above 127 becomes a
    // two-digit hex escape.
    EXPECT_EQ(EscapeRtf("a\\b{c}d\r\ne\xE9"), "a\\\\b\\{c\\}d\\par\ne\\'e9");
    // An ampersand is escaped even where it already starts an entity, so the reader sees the
    // source text &amp; itself. The apostrophe and the backslash stay as they are.
    EXPECT_EQ(EscapeHtml("<a href=\"x\">&amp;</a>'\\"), "&lt;a href=&quot;x&quot;&gt;&amp;amp;&lt;/a&gt;'\\");
    EXPECT_EQ(HtmlFileHref("index.html"), "index.html");
    // A bare # or ? would end the file name and begin a fragment or a query.
    EXPECT_EQ(HtmlFileHref("my page#1?.htm"), "my%20page%231%3F.htm");
    EXPECT_EQ(HtmlFileHref("\xE4.htm"), "%C3%A4.htm");   // the name on disk is UTF-8
    // A colon alone does not decide: here it also stands in the path, behind an accepted scheme.
    EXPECT_TRUE(IsSafeHtmlAddress("http://example.com/a:b"));
    EXPECT_TRUE(IsSafeHtmlAddress("page.html"));
    // Without a colon this is just a relative file name.
    EXPECT_TRUE(IsSafeHtmlAddress("javascript"));
    EXPECT_FALSE(IsSafeHtmlAddress("javascript:alert(1)"));
    // Browsers ignore case, leading spaces, and tabs inside an address, so the scheme has to be
    // recognised in spite of them.
    EXPECT_FALSE(IsSafeHtmlAddress(" JavaScript:x"));
    EXPECT_FALSE(IsSafeHtmlAddress("java\tscript:x"));
    EXPECT_FALSE(IsSafeHtmlAddress("VBScript:x"));
    EXPECT_FALSE(IsSafeHtmlAddress("data:text/html,<b>"));
}

}  // namespace
