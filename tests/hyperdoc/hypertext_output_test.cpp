// The documentation of an object base as written files: HTML pages and a
// WinHelp project byte for byte, the pages read back by a real HTML parser,
// the same files from run to run, and the two commands with their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/tools/direntry.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "tests/hyperdoc/every_kind_model.h"
#include "tests/hyperdoc/help_fixture.h"
#include "tests/hyperdoc/html_reader.h"
#include "tests/support/test_support.h"

namespace {

using hyperdoctest::Crlf;
using testsupport::ReadFileBytes;
using testsupport::TempDir;

// Builds the documentation of a small object base, writes it to temporary folders and compares the
// result with exact text, parsed pages or a second run. A test changes the model first and then
// calls Build(), which puts a new builder in place; the save functions return null on success, and
// the files are read back from disk. This map holds a folder as file name to bytes, sorted by
// name, so two folders compare equal whatever order the system lists them in. Later tests swap the
// hooks of the shared busy indicator, and the last ones run the commands with dialog answers
// queued beforehand.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files[e.path().filename().string()] = ReadFileBytes(e.path());
    return files;
}

// Stops right after the opening TITLE tag, so an expected page goes on with its own title. The
// line ends are bare \n here and pass through Crlf together with the rest of the expected text.
const char kPageHead[] =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN//2.0\">\n<HTML>\n\n<HEAD>\n<TITLE>";

class OutputTest : public hypertexttest::EveryKindTest {};

// With short names the start page keeps the name given to SaveHtml and the other pages are
// numbered, as in 18.htm for Widget. The numbers are part of the expected text, so a change to the
// shared model that adds or reorders topics shifts them here too.
TEST_F(OutputTest, HtmlPagesByteForByte) {
    BuildEveryKind();
    Build();
    TempDir out;
    // An error stops the test at this point, since the comparisons below would otherwise read
    // pages that were not written.
    ASSERT_EQ(builder->SaveHtml((out / "start.htm").string(), true), nullptr);
    EXPECT_EQ(ReadFileBytes(out / "start.htm"),
              Crlf(std::string(kPageHead) +
                   "Demo</TITLE>\n</HEAD>\n\n<BODY>\n<H1>Demo</H1>\n"
                   " <BR>\n<BR>The $Demo$ model.<BR>See <A HREF=\"18.htm\">the widget</A>.<BR> <BR>\n"
                   "<BR><A HREF=\"2.htm\">List Of Classes</A><BR> <BR>\n"
                   "<BR><A HREF=\"20.htm\">List Of Datatypes</A><BR> <BR>\n"
                   "<BR>Made by hand.<BR><HR><A HREF=\"index.htm\">Index</A> &nbsp;&nbsp;&nbsp\n"
                   "<BR></BODY>\n</HTML>\n"));
    // The class page: members as declarations; names of pages that were not
    // written (containers, the excluded class) as plain text.
    EXPECT_EQ(ReadFileBytes(out / "18.htm"),
              Crlf(std::string(kPageHead) +
                   "Widget</TITLE>\n</HEAD>\n\n<BODY>\n<H1>Widget</H1>\n"
                   "#include &quot;widget.hpp&quot; &nbsp;&nbsp;&nbsp; <A HREF=\"9.htm\">Specification Comment</A>"
                   " &nbsp;&nbsp;&nbsp; <A HREF=\"10.htm\">Implementation Comment</A> &nbsp;&nbsp;&nbsp; "
                   "<A HREF=\"11.htm\">Subclasses</A> &nbsp;&nbsp;&nbsp; <BR> <BR>\n"
                   "<BR><CODE><BR>class Widget: public <A HREF=\"5.htm\">Base</A>, protected virtual "
                   "<A HREF=\"8.htm\">Mixin</A><BR>{<BR></CODE><CODE><BLOCKQUOTE><BR></CODE></BLOCKQUOTE>"
                   "<CODE><BR>public:<BR></CODE><CODE><BLOCKQUOTE><BR>int count;<BR>// How many.<BR>"
                   "static const char * names [3];<BR><A HREF=\"5.htm\">Base</A>* parent;<BR>"
                   "<A HREF=\"5.htm\">Base</A> holder;<BR><A HREF=\"21.htm\">Colour</A> tint;<BR>"
                   "ZubList&lt; <A HREF=\"6.htm\">Button</A>* &gt; children;<BR>ZubArray /*&lt;short&gt;*/ parts;<BR>"
                   "Hidden* secret;<BR>int flagged;<BR>enum <A HREF=\"12.htm\">Widget::Mode</A><BR>"
                   "virtual void <A HREF=\"13.htm\">Draw</A> (const <A HREF=\"5.htm\">Base</A>&amp; on, "
                   "<A HREF=\"22.htm\">Size</A> times = 1) const =0;<BR>// Draws @@SlotName.<BR>"
                   "<A HREF=\"14.htm\">Widget</A> (int n);<BR>virtual <A HREF=\"15.htm\">~Widget</A> ();<BR>"
                   "static inline Widget* <A HREF=\"16.htm\">Make</A> ();<BR>"
                   "int <A HREF=\"17.htm\">Check</A> () throw (Base);<BR></CODE></BLOCKQUOTE>"
                   "<CODE><BR>protected:<BR></CODE><CODE><BLOCKQUOTE><BR>// Section of @@ClassName<BR>"
                   "#ifdef DEBUG<BR>#include &lt;extras&gt;\n<BR>int extra;<BR>//{{AFX_MSG(Widget<BR>"
                   "//}}AFX_MSG<BR>class <A HREF=\"19.htm\">Part</A> { ... };<BR></CODE></BLOCKQUOTE>"
                   "<CODE><BR>private:<BR></CODE><CODE><BLOCKQUOTE><BR>double&amp; weight;<BR></CODE></BLOCKQUOTE>"
                   "<CODE><BR>};<BR> <BR>\n<BR></CODE><HR>"
                   "<A HREF=\"start.htm\">Contents</A> &nbsp;&nbsp;&nbsp;<A HREF=\"8.htm\">Previous</A> &nbsp;&nbsp;&nbsp;"
                   "<A HREF=\"19.htm\">Next</A> &nbsp;&nbsp;&nbsp;<A HREF=\"index.htm\">Index</A> &nbsp;&nbsp;&nbsp\n"
                   "<BR></BODY>\n</HTML>\n"));
}

TEST_F(OutputTest, WinHelpProjectByteForByte) {
    // Braces and the backslash are control characters in RTF, so the expected text has them
    // escaped: "{tiny} \" comes out as "\{tiny\} \\".
    base.SetDescription("A {tiny} \\ model");
    ModelClass* point = NewClass("Point");
    // The ampersand and angle brackets mean nothing to RTF, so this comment has to reach the file
    // unchanged, where an HTML page would need entities.
    NewSlot(point, SlotInteger, "x")->SetComment("X & <y>");
    NewMethod(point, "Move", "void", "int dx");
    auto* id = new Datatype(&base);
    id->SetName("Id");
    id->SetDefinition("long Id");
    id->SetComment("");
    base.GetDatatypeList().Append(id);
    Build();
    TempDir out;
    // The name given is that of the compiled help file, but what gets written are its sources
    // under the same base name: proj.rtf, proj.hpj and proj.bat, checked in turn below.
    ASSERT_EQ(builder->SaveWinHelp((out / "proj.hlp").string()), nullptr);
    // Font, size and indents are repeated wherever a style is used, because in RTF \s with a
    // number merely names a style and does not apply its formatting. The same strings therefore
    // serve for the style sheet entries and for the text.
    const char style0[] = "\\s0 \\f0 \\fs20 \\li0 \\fi0 ";
    const char style1[] = "\\s1 \\f1 \\fs22 \\li0 \\fi0 ";
    const char style2[] = "\\s2 \\f0 \\fs20 \\li1134 \\fi-567 ";
    // Opens a group that the expected text closes with "}" after the title's paragraph marks, so
    // the title's formatting ends there and the default style has to follow.
    const char title[] = "{\n\\s4 \\f2 \\fs36 \\li0 \\fi0 ";
    EXPECT_EQ(ReadFileBytes(out / "proj.rtf"),
              Crlf(std::string("{\\rtf1\\ansi \\deff0\\deflang1024 \n"
                               "{\\fonttbl\n{\\f0\\fmodern Courier;}\n{\\f1\\froman Times;}\n{\\f2\\fswiss Helv;}\n}\n"
                               "{\\stylesheet\n") +
                   "{" + style0 + " Code Style;}\n{" + style1 + " Default Style;}\n{" + style2 +
                   " Indented Code Style;}\n{\\s3 \\f2 \\fs30 \\li0 \\fi0  Sub Title Style;}\n"
                   "{\\s4 \\f2 \\fs36 \\li0 \\fi0  Title Style;}\n}\n"
                   // Contents
                   "{#{\\footnote # Contents}}\n{${\\footnote $ Demo}}\n" + title + "Demo\\par\\par\n}\n" + style1 +
                   "\\par\n\\par\nA \\{tiny\\} \\\\ model\\par\n\\par\n\\par\n"
                   "{\\uldb List Of Classes}{\\v ListAOfAClasses}\\par\n\\par\n\\par\n"
                   "{\\uldb List Of Datatypes}{\\v ListAOfADatatypes}\\par\n\\pard\\plain\\page\n"
                   // The datatype page
                   "{#{\\footnote # Id}}\n{${\\footnote $ Id}}\n{+{\\footnote + seq3:00000}}\n{K{\\footnote K Id}}\n" +
                   title + "Id\\par\\par\n}\n" + style1 + style0 + "\\par\ntypedef long Id;\\par\n" + style1 +
                   "\\par\n\\par\n\\par\n\\pard\\plain\\page\n"
                   // The lists
                   "{#{\\footnote # ListAOfAClasses}}\n{${\\footnote $ List Of Classes}}\n{K{\\footnote K Classes}}\n" +
                   title + "List Of Classes\\par\\par\n}\n" + style1 + "{\\uldb Point}{\\v Point}\\par\n\\pard\\plain\\page\n"
                   "{#{\\footnote # ListAOfADatatypes}}\n{${\\footnote $ List Of Datatypes}}\n"
                   "{K{\\footnote K Datatypes}}\n" +
                   title + "List Of Datatypes\\par\\par\n}\n" + style1 + "{\\uldb Id}{\\v Id}\\par\n\\pard\\plain\\page\n"
                   // The class page
                   "{#{\\footnote # Point}}\n{${\\footnote $ Point}}\n{+{\\footnote + seq1:00000}}\n"
                   "{K{\\footnote K Point}}\n" +
                   title + "Point\\par\\par\n}\n" + style1 + "#include \"point.hpp\"     \\par\n\\par\n\\par\n" + style0 +
                   "\\par\nclass Point\\par\n\\{\\par\n" + style2 + "\\par\n" + style0 + "\\par\npublic:\\par\n" + style2 +
                   "\\par\nint x;\\par\n// X & <y>\\par\nvoid {\\uldb Move}{\\v PointaaMoveAIintAdxJ} (int dx);\\par\n" +
                   style0 + "\\par\n\\};\\par\n\\par\n\\par\n\\pard\\plain\\page\n"
                   // The method topic
                   "{#{\\footnote # PointaaMoveAIintAdxJ}}\n{${\\footnote $ Point::Move (int dx)}}\n"
                   "{+{\\footnote + seq2:00000}}\n{K{\\footnote K Move}}\n" +
                   title + "Point::Move()\\par\\par\n}\n" + style1 + style0 + "\\par\nvoid Move (int dx);\\par\n" + style1 +
                   "\\par\n\\pard\\plain\\page\n}\n"));
    // The project and the batch file name their files by full path without the extension, so the
    // expected text has to be put together from the temporary folder of this run.
    const std::string basePath = (out / "proj").string();
    EXPECT_EQ(ReadFileBytes(out / "proj.hpj"),
              Crlf("[OPTIONS]\nERRORLOG=" + basePath + ".err\nCOMPRESS=HIGH\nCONTENTS=Contents\nTITLE=Demo\n\n"
                   "[WINDOWS]\nmain=,,0,,,0\n\n[FILES]\n" + basePath + ".rtf\n\n[CONFIG]\nBrowseButtons()\n\n"));
    // The .ph file is the phrase table that the help compiler keeps from an earlier run and would
    // use again; the batch file deletes it first so that the table is made from the current text.
    EXPECT_EQ(ReadFileBytes(out / "proj.bat"),
              Crlf("del \"" + basePath + ".ph\"\nhc \"" + basePath + ".hpj\"\n"));
}

// Names and comments with the characters HTML and paths treat specially.
TEST_F(OutputTest, PagesReadBackByARealParser) {
    BuildEveryKind();
    // These names strain different places: <, & and quotes in text and attributes, the backslash,
    // "../up" and "a/b" where a file name is made from a class name.
    const std::vector<std::string> names = {"a<b", "R&D", "say \"hi\"", "back\\slash", "{brace}", "../up", "a/b"};
    for (const std::string& name : names) {
        ModelClass* cls = NewClass(name.c_str());
        // Of the two links in the comment, the one to Widget has to work and the script one must
        // leave just its text "run". The link check below enforces this, as it accepts nothing but
        // anchors and pages that exist.
        cls->SetComment(("About " + name + ": %h%run%javascript:alert(1)% and %i%the widget%Widget%").c_str());
        NewSlot(cls, SlotReference, "link")->SetValueClass(widget);
    }
    // Both ways of naming files are tried on the same model: numbers, and names made from the
    // titles, where the odd characters reach the file system.
    for (bool shortNames : {true, false}) {
        Build();
        TempDir parent;
        const std::filesystem::path dir = parent / "out";
        std::filesystem::create_directory(dir);
        ASSERT_EQ(builder->SaveHtml((dir / "main.html").string(), shortNames), nullptr);
        // The output folder is the sole entry of its parent. A page that "../up" had led out of
        // the folder would show up here as a second entry.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(parent.Path()), {}), 1);

        std::map<std::string, hyperdoctest::ParsedPage> pages;
        // The list of pages is a file of the writer's own and not HTML, so it is neither parsed
        // nor counted.
        for (const auto& [file, bytes] : FolderBytes(dir))
            if (file != HelpDocument::PageListName()) pages[file] = hyperdoctest::Parse(bytes);
        // Two topics given the same file name would overwrite each other and make this count too
        // small, which the links alone might not reveal.
        EXPECT_EQ(pages.size(), builder->GetDocument().GetTopics().Count() + 1);   // and the index
        std::set<std::string> titles;
        std::string allText;
        for (const auto& [file, page] : pages) {
            titles.insert(page.title);
            allText += page.text;
            for (const std::string& href : page.hrefs) {
                // An empty href reads as a null character here, goes on to the page lookup and
                // fails there.
                if (href[0] == '#') {
                    EXPECT_TRUE(page.anchors.count(href.substr(1))) << file << " " << href;
                    continue;
                }
                // Links hold the file name in percent-encoded form while the map is keyed by names
                // on disk, so the link is decoded first. A slash that appears after decoding would
                // mean a link out of the folder.
                const std::string target = hyperdoctest::PercentDecoded(href);
                EXPECT_EQ(target.find('/'), std::string::npos) << href;
                EXPECT_TRUE(pages.count(target)) << file << " links to " << href;
            }
        }
        for (const std::string& name : names) {
            // The parsed pages are compared as UTF-8, so the name is converted the same way before
            // the search.
            const std::string utf8 = String(name).ToUtf8();
            EXPECT_TRUE(titles.count(utf8)) << name;
            // Both links of the comment must have shrunk to their texts, with the name in front of
            // them back in its original characters after parsing.
            EXPECT_NE(allText.find("About " + utf8 + ": run and the widget"), std::string::npos) << name;
        }
    }
}

// Elements without a name, as an object base file may hold them, get pages
// of their own under the unnamed name, and links lead there.
TEST_F(OutputTest, ElementsWithoutANameAreDocumentedUnderTheUnnamedName) {
    base.SetName("");
    ModelClass* nameless = NewClass("");
    ModelClass* sub = NewClass("Sub");
    Inherit(nameless, sub);
    NewSlot(sub, SlotReference, "up")->SetValueClass(nameless);
    // The name shown for a nameless element comes from the resources, so the test follows whatever
    // text is set there.
    const std::string unnamed = LoadResString(1132).Std();

    Build();
    TempDir out;
    ASSERT_EQ(builder->SaveHtml((out / "start.htm").string(), true), nullptr);
    std::map<std::string, hyperdoctest::ParsedPage> pages;
    for (const auto& [file, bytes] : FolderBytes(out.Path()))
        if (file != HelpDocument::PageListName()) pages[file] = hyperdoctest::Parse(bytes);
    // File names are numbers here, so pages are found through their titles. Should two pages share
    // a title, the one with the later file name stays in the map.
    std::map<std::string, std::string> fileOfTitle;
    for (const auto& [file, page] : pages) fileOfTitle[page.title] = file;
    ASSERT_TRUE(fileOfTitle.count(unnamed));
    ASSERT_TRUE(fileOfTitle.count("Sub"));
    const std::string namelessPage = fileOfTitle[unnamed];
    EXPECT_NE(pages[namelessPage].text.find("class " + unnamed), std::string::npos);
    // The class list, the subclass's head and its member lead to the page.
    const auto& subLinks = pages[fileOfTitle["Sub"]].hrefs;
    EXPECT_EQ(std::count(subLinks.begin(), subLinks.end(), namelessPage), 2);
    const auto& listLinks = pages[fileOfTitle["List Of Classes"]].hrefs;
    EXPECT_EQ(std::count(listLinks.begin(), listLinks.end(), namelessPage), 1);

    // Datatypes without a name (an enumeration with a nameless element too).
    for (DatatypeKind kind : {DatatypeEnumeration, DatatypeTypedef}) {
        auto* type = new Datatype(&base);
        type->SetName("");
        type->SetKind(kind);
        // The enumeration also gets an element without a name, so that both levels of missing
        // names pass through the writers.
        if (kind == DatatypeEnumeration) type->AppendElement("");
        type->SetComment("");
        base.GetDatatypeList().Append(type);
    }
    // The builder made earlier does not know the new datatypes; the document has to be built again
    // before saving.
    Build();
    ASSERT_EQ(builder->SaveHtml((out / "start.htm").string(), true), nullptr);
    ASSERT_EQ(builder->SaveWinHelp((out / "proj.hlp").string()), nullptr);
    const std::string rtf = ReadFileBytes(out / "proj.rtf");
    // The context id is made from the title text, so the nameless topics share one. The footnote
    // stands at the head of a topic while links carry their target in \v text, so counting
    // footnotes counts topics. The closing braces keep longer ids with the same beginning out of
    // the count.
    const std::string idFootnote = "{#{\\footnote # " + ContextIdOf(unnamed).Std() + "}}";
    size_t found = 0;
    for (size_t at = rtf.find(idFootnote); at != std::string::npos; at = rtf.find(idFootnote, at + 1)) ++found;
    EXPECT_EQ(found, 3u);   // the class and the two datatypes
}

TEST_F(OutputTest, TheSameModelWritesTheSameFiles) {
    BuildEveryKind();
    TempDir first;
    TempDir second;
    Build();
    // The start page is index0.htm because index.htm is the name of the index page that is written
    // along with it.
    ASSERT_EQ(builder->SaveHtml((first / "index0.htm").string(), true), nullptr);
    Build();
    ASSERT_EQ(builder->SaveHtml((second / "index0.htm").string(), true), nullptr);
    // Names and contents are compared together, so a missing page, an extra one or a single
    // different byte fails the test.
    EXPECT_EQ(FolderBytes(first.Path()), FolderBytes(second.Path()));

    // A class taken out leaves no page of its own behind.
    const size_t before = FolderBytes(first.Path()).size();
    delete button;
    // The fixture still holds this pointer, so it is cleared once the class is gone.
    button = nullptr;
    Build();
    // Saving goes into the folder that still holds the earlier pages, so the count can only fall
    // if the writer removes files it no longer needs.
    ASSERT_EQ(builder->SaveHtml((first / "index0.htm").string(), true), nullptr);
    // Button was the sole subclass of Widget, so Widget's list of subclasses disappears along with
    // Button's page. Counts are compared and not names, since the remaining pages are numbered
    // anew.
    EXPECT_EQ(FolderBytes(first.Path()).size(), before - 2);   // the page and the subclass popup
}

// The status lines of the busy phases.
class StatusRecorder : public BusyIndicatorHooks {
public:
    // Kept so that GetWaitState answers with what was last set, as a real window system would.
    void SetWaitState(bool on) override { wait = on; }
    bool GetWaitState() const override { return wait; }
    void EnableWindow(Window*, bool) override {}
    void ShowStatusText(const String& text) override { lines.push_back(text.Std()); }
    void OpenProgressBox(const String&, bool) override {}
    void SetProgressTitle(const String&) override {}
    void SetProgressStatus(const String&) override {}
    void CloseProgressBox() override {}
    void Reschedule() override { ++reschedules; }
    std::vector<std::string> lines;
    int reschedules = 0;
    bool wait = false;
};

TEST_F(OutputTest, BuildAndWriteReportTheirProgress) {
    BuildEveryKind();
    // The indicator is shared by the whole program, so its hooks are remembered and put back at
    // the end of the test.
    BusyIndicatorHooks* old = GetBusyIndicator().GetHooks();
    StatusRecorder recorder;
    GetBusyIndicator().SetHooks(&recorder);
    Build();
    const std::string phase = LoadResString(2316).Std() + "   ";
    // Seven classes (the library and the excluded one count), then two datatypes.
    std::vector<std::string> expected = {LoadResString(2316).Std()};
    // The first 0 opens the count. The classes then share the range up to 90: class i of seven
    // reports i * 90 / 7 rounded down, so 0, 12, 25, up to 77 for the last. The two datatypes
    // share the rest and report 90 and 95.
    for (const char* percent : {"0", "0", "12", "25", "38", "51", "64", "77", "90", "95"})
        expected.push_back(phase + percent + " %");
    ASSERT_FALSE(recorder.lines.empty());
    recorder.lines.pop_back();   // the end of the phase
    EXPECT_EQ(recorder.lines, expected);
    // One turn for the user interface per percentage line: the opening one, seven classes and two
    // datatypes.
    EXPECT_EQ(recorder.reschedules, 10);
    EXPECT_FALSE(GetBusyIndicator().IsBusy());

    recorder.lines.clear();
    TempDir out;
    ASSERT_EQ(builder->SaveHtml((out / "start.htm").string(), true), nullptr);
    // Guards the index below, which would wrap round with fewer than two lines. The last line is
    // the end of the phase, so the 100 % stands just before it.
    ASSERT_GE(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[recorder.lines.size() - 2], LoadResString(2315).Std() + "   100 %");
    EXPECT_FALSE(GetBusyIndicator().IsBusy());
    GetBusyIndicator().SetHooks(old);
}

// The output folder as each turn of the user interface finds it.
class FolderAtEachTurn : public StatusRecorder {
public:
    explicit FolderAtEachTurn(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void Reschedule() override {
        // Keeps the base class's count of turns going while this class adds its look at the
        // folder.
        StatusRecorder::Reschedule();
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.insert(entry.path().filename().string());
        seen.push_back(names);
    }
    std::vector<std::set<std::string>> seen;

private:
    std::filesystem::path folder_;
};

TEST_F(OutputTest, TheUserInterfaceRunsWhileThePagesAreMadeAndWhileTheyGoInPlace) {
    BuildEveryKind();
    Build();
    TempDir out;
    BusyIndicatorHooks* old = GetBusyIndicator().GetHooks();
    FolderAtEachTurn turns(out.Path());
    GetBusyIndicator().SetHooks(&turns);
    ASSERT_EQ(builder->SaveHtml((out / "start.htm").string(), true), nullptr);
    GetBusyIndicator().SetHooks(old);
    // What lies in the folder after the save is the measure for the snapshots: a name seen during
    // the save counts as a placed page if it is still there at the end.
    std::set<std::string> pages;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path())) pages.insert(entry.path().filename().string());
    // Keeps the halves demanded below from shrinking to almost nothing: with more than four files
    // at least two turns of both sorts are needed.
    ASSERT_GT(pages.size(), 4u);

    size_t beforeAnyFile = 0, partlyInPlace = 0;
    for (const std::set<std::string>& names : turns.seen) {
        if (names.empty()) ++beforeAnyFile;
        // Files under temporary names are not in the final set and so do not count as placed.
        const size_t placed = size_t(std::count_if(names.begin(), names.end(), [&](const std::string& n) { return pages.count(n); }));
        // Neither none nor all of the files are there, so this turn fell between the first and the
        // last file going in place.
        if (placed > 0 && placed < pages.size()) ++partlyInPlace;
    }
    // Half the number of files is asked for, which leaves the writer free to give fewer turns than
    // one per page. With 10 files, 5 turns would do for either part.
    EXPECT_GE(beforeAnyFile, pages.size() / 2) << "turns while the pages are made";
    EXPECT_GE(partlyInPlace, pages.size() / 2) << "turns while the pages go in place";
}

// ---- the commands ----

class CommandTest : public hypertexttest::EveryKindTest {
protected:
    CommandTest() {
        BuildEveryKind();
        cwd_ = DirEntry::GetCWD();
        DirEntry(String(dir.Str())).SetCWD();   // "error.txt" of a failed HTML write lands here
    }
    // Runs before the members and the base class are torn down, so the process has left the test's
    // folder by then.
    ~CommandTest() override { cwd_.SetCWD(); }

    DirEntry cwd_;
    TempDir out;
};

TEST_F(CommandTest, WinHelpShowsTheNoteOnlyAfterWritingTheProject) {
    // Answers are queued before the command runs. The fixture's destructor expects none to be left
    // over, so a dialog that fails to appear is noticed as well.
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(WriteWinHelpDocumentation(base, job, (out / "proj.hlp").string()));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, LoadResString(2317));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 121u);
    // The note alone would not prove that anything was written; a link to Widget in the RTF does.
    EXPECT_NE(ReadFileBytes(out / "proj.rtf").find("{\\v Widget}"), std::string::npos);

    // A folder that is not there: the writer's error, and no note.
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    const std::string missing = (out / "missing" / "proj.hlp").string();
    EXPECT_FALSE(WriteWinHelpDocumentation(base, job, missing));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text,
              "The documentation could not be written to " + missing + ":\nunable to open rtf-file");
}

TEST_F(CommandTest, WinHelpAsksBeforeReplacingFilesOfTheSameName) {
    testsupport::WriteFileBytes(out / "proj.rtf", "earlier table documentation");
    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_FALSE(WriteWinHelpDocumentation(base, job, (out / "proj.hlp").string()));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    // The question names the file that is in the way and leaves out proj.hpj, which does not exist
    // yet.
    EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find((out / "proj.rtf").string()), std::string::npos);
    EXPECT_EQ(ScriptedResponder::Log()[0].text.Std().find("proj.hpj"), std::string::npos);
    // After No, the old file keeps its contents and none of the project may have been started,
    // hence the look for proj.hpj.
    EXPECT_EQ(ReadFileBytes(out / "proj.rtf"), "earlier table documentation");
    EXPECT_FALSE(std::filesystem::exists(out / "proj.hpj"));

    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultYes);
    // Two answers are needed this time: Yes to the question, then OK to the note after writing.
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(WriteWinHelpDocumentation(base, job, (out / "proj.hlp").string()));
    EXPECT_EQ(ScriptedResponder::Log().size(), 2u);
    // A result of 0 from a backward search started at 0 means that the file begins with this text,
    // so the old contents are gone.
    EXPECT_EQ(ReadFileBytes(out / "proj.rtf").rfind("{\\rtf1", 0), 0u);
}

TEST_F(CommandTest, HtmlWritesThePagesOrShowsTheWritersError) {
    EXPECT_TRUE(WriteHtmlDocumentation(base, job, (out / "doc.htm").string(), true));
    // Unlike the WinHelp command, a successful HTML write shows no message.
    EXPECT_TRUE(ScriptedResponder::Log().empty());
    EXPECT_NE(ReadFileBytes(out / "doc.htm").find("<TITLE>Demo</TITLE>"), std::string::npos);

    ScriptedResponder::PushButton(MessageResultOk);
    const std::string missing = (out / "missing" / "doc.htm").string();
    EXPECT_FALSE(WriteHtmlDocumentation(base, job, missing, true));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].kind, DialogKind::MessageBox);
    EXPECT_NE(ScriptedResponder::Log()[0].text.Std().find("unable to open"), std::string::npos);
}

TEST_F(CommandTest, HtmlNamesThePageThatFailedAndTheSystemsReason) {
    // A folder where the class page would go: that page cannot be written.
    const std::filesystem::path blocked = out / "Widget.html";
    std::filesystem::create_directory(blocked);
    ScriptedResponder::PushButton(MessageResultOk);
    // Long names are used so that the class page is called Widget.html and the blocked path can be
    // known in advance; a numbered page would depend on the model.
    EXPECT_FALSE(WriteHtmlDocumentation(base, job, (out / "doc.htm").string(), false));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "The documentation could not be written to " + blocked.string() +
                                                    ":\nunable to open html-file: " + std::strerror(EISDIR));
    // The file in the working directory holds the bare path of the page that failed, with no line
    // end.
    EXPECT_EQ(ReadFileBytes(dir / "error.txt"), blocked.string());
    // A failure on one page must not leave a start page that leads to an incomplete set.
    EXPECT_FALSE(std::filesystem::exists(out / "doc.htm"));
}

}  // namespace
