// The manual-style documentation: its paragraphs and their styles, the
// declarations of members, comment headings and markup, and the RTF file it
// writes (read back by an RTF tool when one is installed).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>

#include "cpptext/cpp_scanner.h"
#include "hyperdoc/manual_document.h"
#include "services/message_box.h"
#include "tests/hyperdoc/every_kind_model.h"
#include "tests/support/test_support.h"

namespace {

using testsupport::ReadFileBytes;
using testsupport::TempDir;

// Checks the manual-style documentation, which is a flat list of paragraphs with style numbers
// before it becomes RTF. Dump() builds a new document from the current model and prints that list,
// so a test can change the model and dump again. The comment markup is tested on a document that
// is not built, by adding lines directly. The last tests go through the command that writes the
// file and inspect its styles, page breaks and escapes, or the message shown when it cannot be
// written.
class ManualTest : public hypertexttest::EveryKindTest {
protected:
    // One line per paragraph: the style key, '*' for a new-page mark, the text.
    std::string Dump() {
        document = std::make_unique<ManualDocument>(base, job);
        document->Build();
        std::string out;
        for (const ManualParagraph& p : document->GetParagraphs())
            out += std::to_string(p.style) + (p.newPage ? "*" : "") + " " + p.text.Std() + "\n";
        return out;
    }

    std::unique_ptr<ManualDocument> document;
};

TEST_F(ManualTest, AnEmptyObjectBaseHasTheTitleAndTheChapterHeadings) {
    // The chapter headings appear even with nothing to list, and both begin a new page.
    EXPECT_EQ(Dump(), "227 Demo\n227* List Of Classes\n227* List Of Datatypes\n");
}

TEST_F(ManualTest, ClassesMembersAndDatatypes) {
    BuildEveryKind();
    // Makes the variables in comments come out replaced: the comment of Draw, "Draws @@SlotName.",
    // is expected below as "Draws Draw."
    base.SetReplaceCommentVariables(true);
    // Classes are sorted by name, and the first section of a chapter has no new-page mark because
    // its chapter heading has just begun a page. Links in comments vanish together with their
    // text, so "See the widget." leaves "See ." behind. The excluded class Hidden gets no section,
    // yet its name still appears as the type of secret.
    EXPECT_EQ(Dump(),
              "227 Demo\n"
              "240 The $Demo$ model.\n"
              "240 See .\n"
              "241 Made by hand.\n"
              "227* List Of Classes\n"
              "228 Base\n"
              "233 #include \"base.hpp\"\n"
              "234 class Base\n"
              "229 Description\n"
              "243 The root.\n"
              "229 Subclasses\n"
              "245 Widget\n"
              "228* Button\n"
              "233 #include \"button.hpp\"\n"
              "234 class Button: public Widget\n"
              "228* Mixin\n"
              "233 #include \"mixin.hpp\"\n"
              "234 struct Mixin\n"
              "229 Subclasses\n"
              "245 Widget\n"
              "228* Widget\n"
              "233 #include \"widget.hpp\"\n"
              "234 class Widget: public Base, protected virtual Mixin\n"
              "229 Description\n"
              "243 A widget.\n"
              "230 Use\n"
              "243 Draw it with .\n"
              "229 Implementation comment\n"
              "244 Kept in Widget.\n"
              "229 Subclasses\n"
              "245 Button\n"
              "229 count\n"
              "236 public int count;\n"
              "248 How many.\n"
              "229 names\n"
              "236 public static const char * names [3];\n"
              "229 parent\n"
              "236 public Base* parent;\n"
              "229 holder\n"
              "236 public Base holder;\n"
              "229 tint\n"
              "236 public Colour tint;\n"
              "229 children\n"
              "236 public ZubList< Button* > children;\n"
              "229 parts\n"
              "236 public ZubArray /*<short>*/ parts;\n"
              "229 secret\n"
              "236 public Hidden* secret;\n"
              "229 flagged\n"
              "236 public int flagged;\n"
              "229 Widget::Mode\n"
              "235 enum Widget::Mode\n"
              "235 {\n"
              "235 Idle,\n"
              "235 }\n"
              "229 Draw\n"
              "237 public virtual void Draw (const Base& on, Size times = 1) const =0;\n"
              "249 Draws Draw.\n"
              "250 Pure.\n"
              "229 Widget\n"
              "237 public Widget (int n);\n"
              "229 ~Widget\n"
              "237 public virtual ~Widget ();\n"
              "229 Make\n"
              "237 public static inline Widget* Make ();\n"
              "229 Check\n"
              "237 public int Check () throw (Base);\n"
              "229 weight\n"
              "236 private double& weight;\n"
              "228* Widget::Part\n"
              "233 #include \"widget.hpp\"\n"
              "234 class Widget::Part\n"
              "227* List Of Datatypes\n"
              "228 Colour\n"
              "229 Colour\n"
              "235 enum Colour\n"
              "235 {\n"
              "235 Red,\n"
              "235 Green,\n"
              "235 }\n"
              "247 Two colours.\n"
              "228* Size\n"
              "229 Size\n"
              "235 typedef unsigned long Size;\n");
}

TEST_F(ManualTest, CommentLinesLoseTheirMarkupAndBecomeHeadings) {
    struct Case {
        const char* line;
        const char* paragraph;
    };
    // A line wrapped in $ becomes a heading in style 230, and a single $ is too short for that. A
    // link needs its letter, text, target and the closing %; it is then cut out whole, and the
    // blanks on both sides stay, giving "before  after" with two. Capital H works too, and links
    // may touch. Unknown letters and unfinished links remain as plain text.
    const Case cases[] = {
        {"$word$", "230 word"},
        {"$", "243 $"},
        {"$$", "230 "},
        {"before %i%the list%ListBox% after", "243 before  after"},
        {"a %H%x%y%%w%p%q% b", "243 a  b"},
        {"%i%text%ListBox", "243 %i%text%ListBox"},
        {"100% sure", "243 100% sure"},
        {"%x%a%b%", "243 %x%a%b%"},
        {"trailing %", "243 trailing %"},
        {"", "243 "},
    };
    ManualDocument manual(base, job);
    for (const Case& c : cases) {
        manual.AddTextLine(c.line, 243, 4);
        // Adding a line appends its paragraph at the end, so the last one belongs to the current
        // case.
        const ManualParagraph& p = manual.GetParagraphs().back();
        EXPECT_EQ(std::to_string(p.style) + " " + p.text.Std(), c.paragraph) << c.line;
    }
    // A carriage return ends a paragraph and takes a following newline with it, while a newline by
    // itself stays inside the text. The line end after "four" opens no empty paragraph, or the
    // last three would not be these.
    manual.AddText(StringI("one\r\ntwo\rthree\nfour\r\n"), 248, 4);
    std::string last;
    for (size_t i = manual.GetParagraphs().size() - 3; i < manual.GetParagraphs().size(); ++i)
        last += manual.GetParagraphs()[i].text.Std() + "|";
    EXPECT_EQ(last, "one|two|three\nfour|");
}

TEST_F(ManualTest, APureSpecifierIsPrintedWithoutTheBlanksAroundIt) {
    BuildEveryKind();
    for (const char* body : {"  =0", "=0  ", "\t=0\r\n", "\r\n=0\r\n\r\n", " = 0 "}) {
        draw->SetBody(body);
        // Blanks and line ends are cut at the two ends only, so " = 0 " keeps its inner blank and
        // prints as "= 0", whereas the other bodies give "=0".
        const std::string specifier = std::string(body).find("= 0") != std::string::npos ? "= 0" : "=0";
        // The search text includes the line breaks and the style of the next paragraph, so a stray
        // blank or line end after the specifier would be found out.
        EXPECT_NE(Dump().find("\n237 public virtual void Draw (const Base& on, Size times = 1) const " + specifier +
                              ";\n249 "),
                  std::string::npos)
            << body;
    }
}

TEST_F(ManualTest, DeclarationsByFlavour) {
    ModelClass* shape = NewClass("Shape", ClassTypeStruct);
    NewSlot(shape, SlotInteger, "count");
    Slot* area = NewMethod(shape, "Area", "long", "int x");
    area->SetVirtual(true);
    area->SetConst(true);
    ModelClass* both = NewClass("Both", ClassTypeUnion);
    NewSlot(both, SlotInteger, "count");
    auto* flags = new Datatype(&base);
    // An enumeration that carries the resource's unnamed name is printed as a bare "enum", without
    // that name.
    flags->SetName(LoadResText(1132));
    flags->SetKind(DatatypeEnumeration);
    flags->AppendElement("FlagA");
    flags->SetComment("");
    base.GetDatatypeList().Append(flags);
    auto* hiddenType = new Datatype(&base);
    hiddenType->SetName("Hidden");
    hiddenType->SetLibraryType(true);
    base.GetDatatypeList().Append(hiddenType);
    NewClass("LibraryClass")->SetLibraryClass(true);
    const std::string all = Dump();
    EXPECT_NE(all.find("229 count\n236 public int count;\n229 Area\n237 public virtual long Area (int x) const;\n"),
              std::string::npos);
    // Members of a union are declared without an access word, while those of the struct above have
    // "public".
    EXPECT_NE(all.find("234 union Both\n229 count\n236 int count;\n"), std::string::npos);
    EXPECT_NE(all.find("235 enum\n235 {\n235 FlagA,\n235 }\n"), std::string::npos);
    // This model has no other use of either name, so one occurrence anywhere would mean that a
    // library element was documented.
    EXPECT_EQ(all.find("Hidden"), std::string::npos);
    EXPECT_EQ(all.find("LibraryClass"), std::string::npos);
}

TEST_F(ManualTest, FrameworkMacros) {
    base.SetMfcSupport(true);
    ModelClass* foo = NewClass("Foo");
    NewMethod(foo, "DECLARE_DYNAMIC", "");
    NewMethod(foo, "DECLARE_MESSAGE_MAP", "");
    NewMethod(foo, "Run", "int", "long n")->SetConst(true);
    // The macro table is shared beyond this test, so it matters whether the entry was there
    // before: a known entry gets its old flag back, a new one is deleted.
    const bool known = CppScanner::FindMacro("DECLARE_DYNAMIC") != nullptr;
    CppMacro* entry = CppScanner::AddMacro("DECLARE_DYNAMIC", 0);
    const uint8_t flag = entry->endsWithSemicolon;
    entry->endsWithSemicolon = 0;
    // The flag is read while the document is built, so the dump has to be taken before the flag is
    // restored.
    const std::string all = Dump();
    entry->endsWithSemicolon = flag;
    if (!known) delete entry;
    // Without the semicolon flag the macro is printed with the class name and no semicolon.
    EXPECT_NE(all.find("237 public DECLARE_DYNAMIC(Foo)\n"), std::string::npos) << all;
    EXPECT_NE(all.find("237 public DECLARE_MESSAGE_MAP();\n"), std::string::npos) << all;
    // With framework support on, no blank stands between a method's name and its parenthesis,
    // unlike "Draw (const Base& on" in the plain style.
    EXPECT_NE(all.find("237 public int Run(long n) const;\n"), std::string::npos) << all;
}

// Every style a paragraph names is one the style sheet defines.
std::set<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    // Collects the first group of each match, here a style number; the set drops repeats.
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert((*it)[1]);
    return found;
}

TEST_F(ManualTest, WritesAnRtfFileWhoseStylesAreAllDefined) {
    BuildEveryKind();
    ModelClass* evil = NewClass("Rich {model} \\ \"q\"");
    evil->SetComment("Brace {x} back\\slash");
    TempDir out;
    const std::string path = (out / "manual.rtf").string();
    EXPECT_TRUE(WriteManualDocumentation(base, job, path));
    const std::string file = ReadFileBytes(path);
    // A style is defined where its number directly follows an opening brace, and used where it
    // follows \plain, which is how the two patterns tell them apart.
    const std::set<std::string> defined = Matches(file, std::regex(R"(\{\s*\\s(\d+)\b)"));
    const std::set<std::string> used = Matches(file, std::regex(R"(\\plain\s*\\s(\d+))"));
    ASSERT_FALSE(used.empty());
    for (const std::string& style : used) EXPECT_TRUE(defined.count(style)) << "\\s" << style;
    EXPECT_TRUE(used.count("338"));   // the description, in the set's own style
    // A page break before every chapter heading and every section but a chapter's first.
    size_t breaks = 0;
    for (size_t at = file.find("\\page\r\n"); at != std::string::npos; at = file.find("\\page\r\n", at + 1)) ++breaks;
    // Two chapter headings; six class sections (Base, Button, Mixin, the rich one, Widget and
    // Widget::Part) less the first, so 5; two datatypes less the first, so 1.
    EXPECT_EQ(breaks, 2u + 5u + 1u);
    // The braces in the class name must be escaped, or a reader would take them as a group and
    // drop them from the text.
    EXPECT_EQ(file.find("{model}"), std::string::npos);
    EXPECT_TRUE(ScriptedResponder::Log().empty());

    // Stands after the checks that need no outside tool, so those have run even where the test
    // ends as skipped.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) GTEST_SKIP() << "no RTF reader (unrtf) installed";
    std::string text;
    // If the pipe cannot be opened the text stays empty, and the searches below report it.
    if (FILE* pipe = popen(("unrtf --text '" + path + "' 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        pclose(pipe);
    }
    // The reader has undone the escapes, so names and comments must appear just as they were set
    // in the model.
    for (const char* expected : {"List Of Classes", "public ZubList< Button* > children;", "Rich {model} \\ \"q\"",
                                 "Brace {x} back\\slash", "typedef unsigned long Size;"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(ManualTest, AFileThatCannotBeWrittenShowsTheError) {
    TempDir out;
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(WriteManualDocumentation(base, job, (out / "missing" / "manual.rtf").string()));
    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, LoadResString(1409));
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3172u);
    // The command must not create the folder that was missing.
    EXPECT_FALSE(std::filesystem::exists(out / "missing"));
}

}  // namespace
