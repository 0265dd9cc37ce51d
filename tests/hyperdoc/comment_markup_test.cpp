// Comment texts of the model as paragraphs: headings, links to pages of the
// object base, HTML and WinHelp links, and text that merely looks like markup.
#include <gtest/gtest.h>

#include "model/datatype.h"
#include "tests/hyperdoc/hypertext_fixture.h"

namespace {

using hypertexttest::DumpTopic;

// Fills the object base with a class, a datatype and two methods, so that link cases have targets
// to find and a name such as Unknown to miss.
class CommentMarkupTest : public hypertexttest::HypertextTest {
protected:
    CommentMarkupTest() {
        NewClass("ListBox");
        ModelClass* shape = NewClass("Shape");
        // The parameter text, default value included, becomes part of the link target: Shape::Draw
        // resolves to "Shape::Draw (int colour = 0)".
        NewMethod(shape, "Draw", "void", "int colour = 0");
        NewMethod(shape, "Area", "double")->SetConst(true);
        auto* colour = new Datatype(&base);
        colour->SetName("Colour");
        base.GetDatatypeList().Append(colour);
        builder = std::make_unique<HypertextBuilder>(base, job);
    }

    // Runs one line through a topic of its own, so no style or paragraph carries over between
    // cases. Headings are switched on here; prefix puts "// " before the text.
    std::string Line(const std::string& line, bool prefix = false) {
        HelpTopic topic;
        builder->AddCommentLine(topic, line, true, prefix);
        return DumpTopic(topic);
    }
};

TEST_F(CommentMarkupTest, LinesBecomeParagraphsWithLinksAndHeadings) {
    struct Case {
        const char* line;
        const char* paragraphs;
    };
    // In the dump, L, H and W mark the link kinds as [text>target], and a style change stands in
    // angle brackets. In "%ListBox%%i%" the first '%' closes one link and the second opens the
    // next.
    const Case cases[] = {
        {"See %i%the list%ListBox% and %h%the site%page.html%.",
         "See L[the list>ListBox] and H[the site>page.html].\n"},
        {"100% sure", "100% sure\n"},
        {"50%% off", "50%% off\n"},
        {"$Overview$", "<Sub Title Style>\nOverview\n<Default Style>\n"},
        {"$", "$\n"},
        {"$$", "<Sub Title Style>\n\n<Default Style>\n"},
        {"a $word$ inside", "a $word$ inside\n"},
        // No such class, datatype or method: written back as it was.
        {"%i%text%Unknown%", "%i%text%Unknown%\n"},
        {"%x%a%b%", "%x%a%b%\n"},
        // A link needs its closing '%'.
        {"%i%text%ListBox", "%i%text%ListBox\n"},
        {"%I%upper%ListBox%!", "L[upper>ListBox]!\n"},
        {"%w%help%!Macro(1)%", "W[help>!Macro(1)]\n"},
        {"%i%colours%Colour% then %i%two%ListBox%%i%links%Shape%",
         "L[colours>Colour] then L[two>ListBox]L[links>Shape]\n"},
        {"%i%draw it%Shape::Draw%", "L[draw it>Shape::Draw (int colour = 0)]\n"},
        // A const method's topic name ends in " const": this link finds no page.
        {"%i%area%Shape::Area%", "L[area>Shape::Area ()]\n"},
        {"", "\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(c.line), c.paragraphs) << c.line;
}

TEST_F(CommentMarkupTest, PrefixedLinesKeepTheHeadingMarkupOutOfThePrefix) {
    EXPECT_EQ(Line("x < y & z", true), "// x < y & z\n");
    // The dollars are taken off before the prefix goes in, so the line still counts as a heading.
    EXPECT_EQ(Line("$Notes$", true), "<Sub Title Style>\n// Notes\n<Default Style>\n");
    EXPECT_EQ(Line("", true), "// \n");
}

TEST_F(CommentMarkupTest, AHeadingReturnsToTheStyleBeforeIt) {
    HelpTopic topic;
    // A style other than the default shows that the heading restores the earlier one. The second
    // line, with headings off, keeps its dollars.
    topic.SetStyle("Code Style");
    builder->AddCommentLine(topic, "$Heading$", true, false);
    builder->AddCommentLine(topic, "$Not a heading$", false, false);
    EXPECT_EQ(DumpTopic(topic), "<Code Style>\n<Sub Title Style>\nHeading\n<Code Style>\n$Not a heading$\n");
}

TEST_F(CommentMarkupTest, TextsAreCutIntoLinesAtCarriageReturns) {
    struct Case {
        const char* text;
        const char* paragraphs;
    };
    // A '\n' right after '\r' belongs to the cut; any other stays in its line, so "\r\n\nkept"
    // leaves "\nkept". A cut at the end adds no empty paragraph.
    const Case cases[] = {
        {"one\r\ntwo\rthree", "one\ntwo\nthree\n"},
        {"one\r\n\r\ntwo", "one\n\ntwo\n"},
        {"ends\r\n", "ends\n"},
        {"line\nfeed\r\n\nkept", "line\nfeed\n\nkept\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        HelpTopic topic;
        builder->AddCommentText(topic, StringI(c.text), true, false);
        EXPECT_EQ(DumpTopic(topic), c.paragraphs) << c.text;
    }
}

}  // namespace
