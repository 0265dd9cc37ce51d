/*
 * Runs HelpDocument::WriteHtml into temporary folders and compares the files it leaves with exact
 * bytes or exact sets of names. WriteHtml returns null on success and an error text otherwise, so
 * each test checks that result before it looks at the folder. The first tests cover the markup,
 * file names and index page; the later ones cover rejected input, write failures and reruns over a
 * folder that already holds pages. Expected text is written with LF and passed through Crlf, as
 * the pages have CR LF line ends. Tests that make writing fail use a fixture that changes the
 * current directory, since error.txt is written there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "hyperdoc/help_document.h"
#include "platform/tools/file_stream.h"
#include "tests/hyperdoc/help_fixture.h"
#include "tests/support/test_support.h"

using namespace hyperdoctest;
using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

const char kHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//2.0\">\n<HTML>\n\n<HEAD>\n<TITLE>";
const char kHeadEnd[] = "</TITLE>\n</HEAD>\n\n<BODY>\n";
const char kEnd[] = "<BR></BODY>\n</HTML>\n";
// The last &nbsp has no semicolon, and the comparison is byte for byte, so it must stay this way
// here.
const char kIndexLink[] = "<A HREF=\"index.html\">Index</A> &nbsp;&nbsp;&nbsp\n";

// The title must be passed in escaped form, such as "Bar&lt;T&gt;". It returns a std::string so
// that the literals after it can be joined with +.
std::string Head(const std::string& title) { return kHead + title + kHeadEnd; }

// Maps each file name to its content, so that one comparison finds added, missing and changed
// files alike. The folder must hold files only.
std::map<std::string, std::string> PagesIn(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) files[e.path().filename().string()] = ReadFileBytes(e.path());
    return files;
}

// Names only; subfolders are listed too, which the tests on a parent folder rely on.
std::set<std::string> FilesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

TEST(HtmlWriter, WritesEveryPageByteForByte) {
    TempDir dir;
    HelpDocument doc;
    BuildDemo(doc);
    std::vector<long> progress;
    // The link receives a pointer to a long with the percentage. The vector must outlive
    // WriteHtml, because the lambda holds a reference to it.
    doc.SetProgressLink(Link([&](void* p) -> long {
        progress.push_back(*static_cast<long*>(p));
        return 0;
    }));
    ASSERT_EQ(doc.WriteHtml(dir.Str(), "main.html", false), nullptr);

    // Long names are the context ids plus the extension of the main file. The main topic takes the
    // main file name, and the index page takes "index" with the same extension.
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"main.html", "index.html", "BarcTe.html", "Foo.html",
                                                           "ListAOfAClasses.html", "zubdoc.lst"}));
    // The main page has no link to itself in the footer, only the one to the index.
    EXPECT_EQ(ReadFileBytes(dir / "main.html"),
              Crlf(Head("Contents") +
                   "<H1>Contents</H1>\n"
                   "<A HREF=\"ListAOfAClasses.html\">List Of Classes</A><BR><HR>" + kIndexLink + kEnd));
    // This topic is in no browse sequence, so its footer has neither Previous nor Next. The code
    // style opens once and is closed before the rule.
    EXPECT_EQ(ReadFileBytes(dir / "ListAOfAClasses.html"),
              Crlf(Head("List Of Classes") +
                   "<H1>List Of Classes</H1>\n"
                   "<A HREF=\"BarcTe.html\">Bar&lt;T&gt;</A>, <A HREF=\"Foo.html\">Foo</A><BR>"
                   "<CODE><BR>int x;<BR></CODE><HR>"
                   "<A HREF=\"main.html\">Contents</A> &nbsp;&nbsp;&nbsp;" + kIndexLink + kEnd));
    // Foo links to itself and to an unknown topic, and both come out as plain text; the popup to
    // Bar<T> becomes an ordinary link. As the first of its sequence the page has Next but no
    // Previous.
    EXPECT_EQ(ReadFileBytes(dir / "Foo.html"),
              Crlf(Head("Foo") +
                   "<H1>Foo</H1>\n"
                   "A {brace} \\ class &nbsp;&nbsp;&nbsp; end<BR> <BR>\n"
                   "<BR>Foo, none, <A HREF=\"BarcTe.html\">Bar</A><BR><CODE><BR>x &lt; y<BR></CODE><HR>"
                   "<A HREF=\"main.html\">Contents</A> &nbsp;&nbsp;&nbsp;"
                   "<A HREF=\"BarcTe.html\">Next</A> &nbsp;&nbsp;&nbsp;" + kIndexLink + kEnd));
    // The alternative title goes into TITLE and the plain title into the heading. The WinHelp link
    // leaves no trace, and the ampersand in the address is escaped inside the attribute.
    EXPECT_EQ(ReadFileBytes(dir / "BarcTe.html"),
              Crlf(Head("Bar&lt;T&gt; &amp; co") +
                   "<H1>Bar&lt;T&gt;</H1>\n"
                   "<A HREF=\"http://example.com/?a=1&amp;b=2\">site</A><BR><HR>"
                   "<A HREF=\"main.html\">Contents</A> &nbsp;&nbsp;&nbsp;"
                   "<A HREF=\"Foo.html\">Previous</A> &nbsp;&nbsp;&nbsp;" + kIndexLink + kEnd));
    // Initials run from F down to B. A keyword with one topic gets its link on the same line,
    // while Classes, used by two topics, gets an indented list in topic order. The link text is
    // the window title, hence "& co" for Bar<T>.
    EXPECT_EQ(ReadFileBytes(dir / "index.html"),
              Crlf(Head("Index") +
                   "<A HREF=#ZF>F</A>&nbsp;&nbsp;&nbsp;<A HREF=#ZC>C</A>&nbsp;&nbsp;&nbsp;"
                   "<A HREF=#ZB>B</A>&nbsp;&nbsp;&nbsp;\n"
                   "<HR>\n"
                   "<H1>Index</H1><BR>\n"
                   "<A NAME=\"ZF\">\n"
                   "Foo &nbsp;&nbsp; <A HREF=\"Foo.html\">Foo</A><BR></A>\n"
                   "<A NAME=\"ZC\">\n"
                   "Classes\n"
                   "<BLOCKQUOTE>\n"
                   "<A HREF=\"Foo.html\">Foo</A><BR><A HREF=\"ListAOfAClasses.html\">List Of Classes</A><BR>"
                   "</BLOCKQUOTE>\n"
                   "</A>\n"
                   "<A NAME=\"ZB\">\n"
                   "Bar&lt;T&gt; &nbsp;&nbsp; <A HREF=\"BarcTe.html\">Bar&lt;T&gt; &amp; co</A><BR></A>\n"
                   "</BODY>\n"));
    // Four topics give steps of 25; the index page does not count as a step.
    EXPECT_EQ(progress, (std::vector<long>{25, 50, 75, 100}));
    // The index page comes first and the topics follow in the order of their ids, so main.html
    // stands where Contents sorts, between BarcTe and Foo.
    EXPECT_EQ(ReadFileBytes(dir / "zubdoc.lst"),
              Crlf("index.html\nBarcTe.html\nmain.html\nFoo.html\nListAOfAClasses.html\n"));
}

// Name serves as id and title. Without a keyword the topic adds nothing to the index, which keeps
// the index page away in tests that do not want it.
std::unique_ptr<HelpTopic> Topic(const char* name, const char* keyword = nullptr) {
    auto t = std::make_unique<HelpTopic>();
    t->SetId(name);
    t->SetTitle(name);
    if (keyword) t->AddKeyword(keyword);
    return t;
}

TEST(HtmlWriter, ShortNamesUseTheTopicNumber) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("T1");
    // The topics are added in counting order, so T12 gets number 12 although it sorts right after
    // T1, T10 and T11.
    for (int i = 1; i <= 12; ++i) doc.AddTopic(Topic(("T" + std::to_string(i)).c_str()));
    HelpTopic* first = doc.FindTopic("T1");
    first->AddLinkParagraph("twelve", "T12", true);
    ASSERT_EQ(doc.FindTopic("T12")->GetNumber(), 12u);
    // The folder is given with a trailing slash; the path checked at the end shows that no second
    // one is added.
    ASSERT_EQ(doc.WriteHtml(dir.Str() + "/", "start.htm", true), nullptr);
    EXPECT_TRUE(std::filesystem::exists(dir / "12.htm"));
    EXPECT_FALSE(std::filesystem::exists(dir / "1.htm"));   // the main topic has the main file name
    EXPECT_NE(ReadFileBytes(dir / "start.htm").find("<A HREF=\"12.htm\">twelve</A><BR>"), std::string::npos);
    // No topic has a keyword, so the footer ends after the Contents link without one to an index.
    EXPECT_NE(ReadFileBytes(dir / "12.htm").find("<HR><A HREF=\"start.htm\">Contents</A> &nbsp;&nbsp;&nbsp;<BR>"),
              std::string::npos);
    EXPECT_EQ(doc.GetTopicFileName(*doc.FindTopic("T12")), "12.htm");
    EXPECT_EQ(doc.GetTopicPath(*doc.FindTopic("T12")), dir.Str() + "/12.htm");
}

// The limit is on references, not on different keywords: one keyword used by two topics is enough,
// a single reference is not. The link in the footer must come and go with the page, or it would
// lead nowhere.
TEST(HtmlWriter, IndexPageNeedsTwoKeywordReferences) {
    struct Case { std::vector<const char*> keywords; bool index; };
    const std::vector<Case> cases = {{{}, false}, {{"one"}, false}, {{"same", "same"}, true}, {{"a", "b"}, true}};
    for (const Case& c : cases) {
        TempDir dir;
        HelpDocument doc;
        doc.SetMainTopic("M");
        doc.AddTopic(Topic("M"));
        for (size_t i = 0; i < c.keywords.size(); ++i)
            doc.AddTopic(Topic(("K" + std::to_string(i)).c_str(), c.keywords[i]));
        ASSERT_EQ(doc.WriteHtml(dir.Str(), "m.htm", true), nullptr);
        EXPECT_EQ(std::filesystem::exists(dir / "index.htm"), c.index) << c.keywords.size();
        const bool link = ReadFileBytes(dir / "m.htm").find("<A HREF=\"index.htm\">Index</A> &nbsp;&nbsp;&nbsp\r\n") !=
                          std::string::npos;
        EXPECT_EQ(link, c.index) << c.keywords.size();
    }
}

// Entries are grouped by their first character in upper case, so "apple" is listed under A. The
// codes are B 66, A 65, < 60 and the quote 34, and the page runs through them downward.
TEST(HtmlWriter, IndexLettersRunBackwardAndEscapeOddCharacters) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("M");
    doc.AddTopic(Topic("M"));
    doc.AddTopic(Topic("K1", "apple"));
    doc.AddTopic(Topic("K2", "Banana"));
    doc.AddTopic(Topic("K3", "\"quoted"));
    doc.AddTopic(Topic("K4", "<tag>"));
    ASSERT_EQ(doc.WriteHtml(dir.Str(), "m.htm", true), nullptr);
    const std::string index = ReadFileBytes(dir / "index.htm");
    // The anchor names use numeric references such as &#60; because the attribute has no quotes
    // around it and a raw < or quote would break the tag; the visible letter uses &lt; and &quot;.
    EXPECT_NE(index.find("<BODY>\r\n<A HREF=#ZB>B</A>&nbsp;&nbsp;&nbsp;<A HREF=#ZA>A</A>&nbsp;&nbsp;&nbsp;"
                         "<A HREF=#Z&#60;>&lt;</A>&nbsp;&nbsp;&nbsp;<A HREF=#Z&#34;>&quot;</A>&nbsp;&nbsp;&nbsp;\r\n"),
              std::string::npos)
        << index;
    // The file numbers follow the order of adding: M is 1, K1 is 2, K2 is 3 and K4 is 5.
    EXPECT_NE(index.find("<A NAME=\"ZB\">\r\nBanana &nbsp;&nbsp; <A HREF=\"3.htm\">K2</A><BR></A>\r\n"
                         "<A NAME=\"ZA\">\r\napple &nbsp;&nbsp; <A HREF=\"2.htm\">K1</A><BR></A>\r\n"
                         "<A NAME=\"Z&#60;\">\r\n&lt;tag&gt; &nbsp;&nbsp; <A HREF=\"5.htm\">K4</A><BR></A>\r\n"
                         "<A NAME=\"Z&#34;\">\r\n&quot;quoted &nbsp;&nbsp; "),
              std::string::npos)
        << index;
}

// The first topic ends with a style still open. Its closing tags must be written at the end of
// that page and must not carry over, so the second page starts with its bare heading.
TEST(HtmlWriter, StyleClosingTagsStayOnTheirPage) {
    TempDir dir;
    HelpDocument doc;
    AddBuilderStyles(doc);
    SetUpDocument(doc);
    auto a = Topic("Contents");
    a->SetStyle("Indented Code Style");
    a->AddTextParagraph("code");
    doc.AddTopic(std::move(a));
    auto b = Topic("Next");
    b->AddTextParagraph("text");
    doc.AddTopic(std::move(b));
    ASSERT_EQ(doc.WriteHtml(dir.Str(), "c.htm", true), nullptr);
    EXPECT_NE(ReadFileBytes(dir / "c.htm").find("<H1>Contents</H1>\r\n<CODE><BLOCKQUOTE><BR>code<BR>"
                                                 "</CODE></BLOCKQUOTE><HR>"),
              std::string::npos);
    EXPECT_NE(ReadFileBytes(dir / "2.htm").find("<BODY>\r\n<H1>Next</H1>\r\ntext<BR><HR>"), std::string::npos);
}

// Each case fills one topic and gives the markup expected between the page head and the footer
// rule. The fill functions are plain function pointers, so the lambdas cannot capture anything.
TEST(HtmlWriter, ItemForms) {
    struct Case { const char* name; void (*fill)(HelpTopic&); std::string expected; };
    const std::vector<Case> cases = {
        {"style change paragraph", [](HelpTopic& t) { t.SetStyle("Sub Title Style"); }, "<H2><BR></H2>"},
        {"block quote style", [](HelpTopic& t) { t.SetStyle("Quote"); }, "<BLOCKQUOTE><BR></BLOCKQUOTE>"},
        {"one line break", [](HelpTopic& t) { t.AddLineBreak(1); }, " <BR>\n<BR>"},
        {"empty paragraph", [](HelpTopic& t) { t.AddParagraph(std::make_unique<HelpParagraph>()); }, ""},
        {"popup link is a plain link", [](HelpTopic& t) { t.AddLinkParagraph("o", "Other", false); },
         "<A HREF=\"Other.html\">o</A><BR>"},
        {"link to itself", [](HelpTopic& t) { t.AddLinkParagraph("me", "Page", true); }, "me<BR>"},
        {"link to no topic", [](HelpTopic& t) { t.AddLinkParagraph("<x>", "None", true); }, "&lt;x&gt;<BR>"},
        {"link without target", [](HelpTopic& t) { t.AddLinkParagraph("x", "", true); }, "<BR>"},
        {"winhelp link writes nothing",
         [](HelpTopic& t) {
             auto p = std::make_unique<HelpParagraph>();
             p->AddItem(std::make_unique<HelpItemWinHelpLink>("w", "Other", true));
             t.AddParagraph(std::move(p));
         },
         "<BR>"},
        {"html link cannot leave its attribute",
         [](HelpTopic& t) {
             // The address holds a quote and a tag that would end the attribute early; escaped, it
             // stays one attribute value.
             auto p = std::make_unique<HelpParagraph>();
             p->AddItem(std::make_unique<HelpItemHtmlLink>("a&b", "x\"><script>alert(1)</script>", true));
             t.AddParagraph(std::move(p));
         },
         "<A HREF=\"x&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">a&amp;b</A><BR>"},
        {"script address stays text",
         [](HelpTopic& t) {
             // An address with the javascript scheme gets no link at all; only its label is
             // written.
             auto p = std::make_unique<HelpParagraph>();
             p->AddItem(std::make_unique<HelpItemHtmlLink>("click", "javascript:alert(1)", true));
             t.AddParagraph(std::move(p));
         },
         "click<BR>"},
        {"comma separated with tab",
         [](HelpTopic& t) {
             // The separator goes before the text after the tab but not before the tab itself, so
             // three items yield one comma.
             auto p = std::make_unique<HelpParagraph>();
             p->SetCommaSeparated();
             p->AddText("a");
             p->AddTab();
             p->AddText("b");
             t.AddParagraph(std::move(p));
         },
         "a &nbsp;&nbsp;&nbsp; , b<BR>"},
        {"text escaped", [](HelpTopic& t) { t.AddTextParagraph("\"x\" & <y> '\xE4'"); },
         "&quot;x&quot; &amp; &lt;y&gt; '\xE4'<BR>"},
    };
    for (const Case& c : cases) {
        HelpDocument doc;
        AddBuilderStyles(doc);
        // Adds HTML kind 1, the block quote, which none of the builder styles has.
        AddStyle(doc, "Quote", 1, 0, "", -1, -1, -1);
        doc.SetMainTopic("Other");
        doc.AddTopic(Topic("Other"));
        auto page = std::make_unique<HelpTopic>();
        page->SetId("Page");
        c.fill(*page);
        doc.AddTopic(std::move(page));
        TempDir dir;
        ASSERT_EQ(doc.WriteHtml(dir.Str(), "Other.html", false), nullptr) << c.name;
        // Page has no title, so TITLE is empty and no heading is written; the expected markup
        // follows the head directly.
        EXPECT_EQ(ReadFileBytes(dir / "Page.html"),
                  Crlf(Head("") + c.expected + "<HR><A HREF=\"Other.html\">Contents</A> &nbsp;&nbsp;&nbsp;" + kEnd))
            << c.name;
    }
}

// The input is checked before the first file is opened. Every case starts from the valid demo
// document, so the one change or the main file name is the only cause of its error. A main file
// name must be a plain name, without a path or line break, and must not equal the page list, whose
// name is compared without regard to case.
TEST(HtmlWriter, ContentErrorsWriteNothing) {
    struct Case { const char* name; void (*change)(HelpDocument&); const char* mainFile; const char* error; };
    const std::vector<Case> cases = {
        {"no main topic set", [](HelpDocument& d) { d.SetMainTopic(""); }, "m.html", "no main topic set"},
        {"main topic not defined", [](HelpDocument& d) { d.SetMainTopic("Nowhere"); }, "m.html",
         "main topic not defined"},
        {"undefined style",
         [](HelpDocument& d) {
             auto t = std::make_unique<HelpTopic>();
             t->SetId("Z");
             t->SetStyle("Missing");
             d.AddTopic(std::move(t));
         },
         "m.html", "undefined style referenced"},
        {"main file outside the folder", [](HelpDocument&) {}, "../m.html", "invalid main file name"},
        {"main file in a subfolder", [](HelpDocument&) {}, "sub/m.html", "invalid main file name"},
        {"main file with a backslash", [](HelpDocument&) {}, "..\\m.html", "invalid main file name"},
        {"main file ..", [](HelpDocument&) {}, "..", "invalid main file name"},
        {"main file empty", [](HelpDocument&) {}, "", "invalid main file name"},
        {"main file with a line break", [](HelpDocument&) {}, "a\nb.htm", "invalid main file name"},
        {"main file is the page list", [](HelpDocument&) {}, "ZUBDOC.LST", "invalid main file name"},
    };
    for (const Case& c : cases) {
        TempDir parent;
        std::filesystem::create_directory(parent / "out");
        HelpDocument doc;
        BuildDemo(doc);
        c.change(doc);
        EXPECT_STREQ(doc.WriteHtml((parent / "out").string(), c.mainFile, false), c.error) << c.name;
        EXPECT_TRUE(FilesIn(parent / "out").empty()) << c.name;
        // Looking at the parent too shows that "../m.html" was not written beside the folder.
        EXPECT_EQ(FilesIn(parent.Path()), (std::set<std::string>{"out"})) << c.name;
    }
}

// Runs with the current directory in a fresh folder.
class HtmlWriterInOtherDirectory : public ::testing::Test {
protected:
    // The current directory belongs to the whole process, so the old one is kept for TearDown to
    // restore.
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(cwd_.Path());
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time cwd_ goes away.
    void TearDown() override { std::filesystem::current_path(old_); }
    TempDir cwd_;
    std::filesystem::path old_;
};

TEST_F(HtmlWriterInOtherDirectory, UnwritableFolderIsRecordedInErrorTxt) {
    TempDir dir;
    const std::string missing = dir.Str() + "/missing";
    HelpDocument doc;
    doc.SetMainTopic("M");
    // A sorts before M, so its page is the first to fail and the one named in error.txt.
    doc.AddTopic(Topic("A"));
    doc.AddTopic(Topic("M"));
    EXPECT_STREQ(doc.WriteHtml(missing, "m.html", false), "unable to open html-file");
    EXPECT_EQ(ReadFileBytes(cwd_ / "error.txt"), missing + "/A.html");
    // A second failure appends.
    EXPECT_STREQ(doc.WriteHtml(missing, "m.html", true), "unable to open html-file");
    // The entries follow each other without a separator. The second run uses short names, where A
    // is topic number 1.
    EXPECT_EQ(ReadFileBytes(cwd_ / "error.txt"), missing + "/A.html" + missing + "/1.htm");

    // With an index page, that page fails first.
    HelpDocument indexed;
    BuildDemo(indexed);
    EXPECT_STREQ(indexed.WriteHtml(missing, "m.html", false), "unable to open idx-file");
}

TEST_F(HtmlWriterInOtherDirectory, FailedPageWriteKeepsTheOldPage) {
    TempDir dir;
    HelpDocument doc;
    BuildDemo(doc);
    testsupport::WriteFileBytes(dir / "BarcTe.html", "old page");
    {
        // The simulated failure lasts until the end of this block, so the file is read back under
        // normal conditions.
        WriteFailureScope diskFull(10);
        EXPECT_NE(doc.WriteHtml(dir.Str(), "m.html", false), nullptr);
    }
    EXPECT_EQ(ReadFileBytes(dir / "BarcTe.html"), "old page");
}

// Runs once into an empty folder and once over the pages of an earlier run. In both cases the
// folder must end up exactly as it was before the failing run.
TEST_F(HtmlWriterInOtherDirectory, ARunThatFailsLeavesNoNewFileInTheFolder) {
    // The disk fills up at the last page; an earlier run may have written the
    // first pages under the same names.
    auto build = [](HelpDocument& doc, bool more) {
        doc.SetMainTopic("C");
        doc.AddTopic(Topic("C"));
        doc.AddTopic(Topic("Bar"));
        if (!more) return;
        doc.AddTopic(Topic("New"));
        // Zbig sorts last and its 5000 characters do not fit under the limit set below, while the
        // small pages do. So the failure comes after other pages have been written.
        auto big = Topic("Zbig");
        big->AddTextParagraph(std::string(5000, 'z').c_str());
        doc.AddTopic(std::move(big));
    };
    auto folderBytes = [](const std::filesystem::path& dir) {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            files[e.path().filename().string()] = ReadFileBytes(e.path());
        return files;
    };
    for (bool earlierRun : {false, true}) {
        TempDir dir;
        if (earlierRun) {
            HelpDocument earlier;
            build(earlier, false);
            ASSERT_EQ(earlier.WriteHtml(dir.Str(), "c.htm", true), nullptr);
        }
        // Taken before the failure: an empty map in the first round, the earlier run's files in
        // the second.
        const auto before = folderBytes(dir.Path());
        HelpDocument doc;
        build(doc, true);
        {
            WriteFailureScope diskFull(2000);
            EXPECT_STREQ(doc.WriteHtml(dir.Str(), "c.htm", true), "unable to open html-file") << earlierRun;
        }
        EXPECT_EQ(folderBytes(dir.Path()), before) << earlierRun;
    }
}

// The folder of an earlier run: a page whose bytes stay the same is left
// alone, the changed ones are replaced without a sync each.
TEST(HtmlWriter, ARerunRewritesOnlyChangedPagesAndSyncsOnce) {
    TempDir dir, fresh;
    // The document is gone when this returns, so the result may only be compared with null, or
    // must not point into the document.
    auto write = [](const std::filesystem::path& folder, const char* mainFile) {
        HelpDocument doc;
        BuildHostile(doc);
        return doc.WriteHtml(folder.string(), mainFile, true);
    };
    // A file replaced by renaming a new one over it gets another inode, while an untouched one
    // keeps its own. Comparing the numbers therefore shows rewrites that equal bytes would hide.
    auto inodes = [&] {
        std::map<std::string, ino_t> result;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            struct stat st {};
            ::stat(e.path().c_str(), &st);
            result[e.path().filename().string()] = st.st_ino;
        }
        return result;
    };
    ASSERT_EQ(write(dir.Path(), "c.htm"), nullptr);
    const auto first = inodes();
    // Guards against comparing two nearly empty folders.
    ASSERT_GT(first.size(), 10u);
    // The counters run on through the whole process, so only the difference between two snapshots
    // says something about one run.
    const FileSystemCounts before = GetFileSystemCounts();
    ASSERT_EQ(write(dir.Path(), "c.htm"), nullptr);
    EXPECT_EQ(inodes(), first);
    EXPECT_EQ(GetFileSystemCounts().renames, before.renames);

    // Every page links to the main page: all of them change.
    const FileSystemCounts again = GetFileSystemCounts();
    ASSERT_EQ(write(dir.Path(), "d.htm"), nullptr);
    // One sync at most for the whole run, however many pages were replaced.
    EXPECT_LE(GetFileSystemCounts().syncs - again.syncs, 1u);
    ASSERT_EQ(write(fresh.Path(), "d.htm"), nullptr);
    // A rerun must end like a first run into an empty folder, which also means that the old main
    // page c.htm is gone.
    EXPECT_EQ(PagesIn(dir.Path()), PagesIn(fresh.Path()));
}

// The disk fills up at the last page of a run that changes the pages of an
// earlier one: every page of the earlier run stays as it was, so no page
// links to one the failed run added.
TEST_F(HtmlWriterInOtherDirectory, AFailedRunOverAnEarlierOneKeepsItsPages) {
    TempDir dir;
    {
        HelpDocument earlier;
        BuildDemo(earlier);
        ASSERT_EQ(earlier.WriteHtml(dir.Str(), "c.htm", true), nullptr);
    }
    const auto before = PagesIn(dir.Path());
    // Makes sure the earlier run had an index page, so that it is among the pages to be kept.
    ASSERT_TRUE(before.count("index.htm"));
    HelpDocument doc;
    BuildDemo(doc);
    // The keyword Classes is already in the index, so the new topics would change the index page
    // as well as add pages.
    for (const char* name : {"New1", "New2"}) doc.AddTopic(Topic(name, "Classes"));
    auto big = Topic("Zbig");
    big->AddTextParagraph(std::string(5000, 'z').c_str());
    doc.AddTopic(std::move(big));
    {
        WriteFailureScope diskFull(2000);
        EXPECT_STREQ(doc.WriteHtml(dir.Str(), "c.htm", true), "unable to open html-file");
    }
    EXPECT_EQ(PagesIn(dir.Path()), before);
}

// File names are compared without regard to case, and a taken name gets _2, _3 and so on. The main
// file has the first claim, so the index page becomes index_2.html. AUB sorts before the two aUb
// topics and keeps its plain name. Long ids are cut to 200 characters, which makes the last two
// equal and gives one of them a suffix.
TEST(HtmlWriter, TopicsNeverShareAFile) {
    TempDir dir;
    HelpDocument doc;
    doc.SetMainTopic("index");
    doc.AddTopic(Topic("index"));                  // main page "index.html" takes the index page's name
    auto a1 = Topic("a_b");                        // aUb
    a1->AddKeyword("k");
    doc.AddTopic(std::move(a1));
    auto a2 = Topic("aUb");                        // the same context id
    a2->AddKeyword("k");
    doc.AddTopic(std::move(a2));
    doc.AddTopic(Topic("AUB"));                    // differs only in case
    doc.AddTopic(Topic(std::string(300, 'x').c_str()));
    doc.AddTopic(Topic((std::string(200, 'x') + "y").c_str()));

    ASSERT_EQ(doc.WriteHtml(dir.Str(), "INDEX.HTML", false), nullptr);
    EXPECT_EQ(FilesIn(dir.Path()),
              (std::set<std::string>{"INDEX.HTML", "index_2.html", "AUB.html", "aUb_2.html", "aUb_3.html",
                                     std::string(200, 'x') + ".html", std::string(200, 'x') + "_2.html",
                                     "zubdoc.lst"}));
    EXPECT_NE(ReadFileBytes(dir / "AUB.html").find("<A HREF=\"index_2.html\">Index</A>"), std::string::npos);
    // The index refers to topics by context id, and an id shared by two topics finds the first, so
    // both links lead to aUb_2.html.
    EXPECT_NE(ReadFileBytes(dir / "index_2.html").find("<A HREF=\"aUb_2.html\">a_b</A><BR><A HREF=\"aUb_2.html\">"),
              std::string::npos);
}

TEST(HtmlWriter, RerunsGiveTheSameBytesAndRemoveTheirStalePages) {
    TempDir parent;
    const std::filesystem::path dir = parent / "out";
    std::filesystem::create_directory(dir);
    // This file is in no page list, so none of the runs below may remove it.
    testsupport::WriteFileBytes(dir / "mine.htm", "the user's own file");
    auto build = [](HelpDocument& doc, bool withFoo) {
        doc.SetMainTopic("C");
        doc.AddTopic(Topic("C"));
        if (withFoo) doc.AddTopic(Topic("Foo"));
        doc.AddTopic(Topic("Bar"));
    };
    auto write = [&](bool withFoo) {
        HelpDocument doc;
        build(doc, withFoo);
        return doc.WriteHtml(dir.string(), "c.htm", true);
    };
    // With Foo the numbers are C 1, Foo 2 and Bar 3; C is the main page, which leaves 2.htm and
    // 3.htm.
    ASSERT_EQ(write(true), nullptr);
    const std::string first = ReadFileBytes(dir / "3.htm");
    // The same model again in the same program run.
    ASSERT_EQ(write(true), nullptr);
    EXPECT_EQ(ReadFileBytes(dir / "3.htm"), first);
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"c.htm", "2.htm", "3.htm", "mine.htm", "zubdoc.lst"}));
    // Foo is gone, and so is the page the last run wrote for Bar.
    ASSERT_EQ(write(false), nullptr);
    // Without Foo, Bar moves up to number 2. 2.htm is written anew, and 3.htm is removed because
    // the old page list names it and the new run did not write it.
    EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"c.htm", "2.htm", "mine.htm", "zubdoc.lst"}));

    // A page list naming files outside the folder removes nothing there.
    testsupport::WriteFileBytes(parent / "victim", "");
    std::filesystem::create_directory(dir / "sub");
    testsupport::WriteFileBytes(dir / "sub" / "x", "");
    // Stands in for the list of an earlier run, with a parent path, an absolute path, a file in a
    // subfolder, the subfolder itself and a backslash path. Only plain names in the folder may be
    // acted on.
    testsupport::WriteFileBytes(dir / "zubdoc.lst", "../victim\r\n" + (parent / "victim").string() +
                                                        "\r\nsub/x\r\nsub\r\n..\\victim\r\n");
    ASSERT_EQ(write(false), nullptr);
    EXPECT_TRUE(std::filesystem::exists(parent / "victim"));
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "x"));
    // The list is written new from this run's pages, so the foreign entries do not survive. Bar
    // sorts before C, hence 2.htm first.
    EXPECT_EQ(ReadFileBytes(dir / "zubdoc.lst"), "2.htm\r\nc.htm\r\n");
}

}  // namespace
