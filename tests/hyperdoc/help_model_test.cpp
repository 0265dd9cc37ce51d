/*
 * Checks the help document model in memory, without writing files. Topics are made with an id that
 * is turned into a context id, handed over to a HelpDocument, and then found, walked, numbered,
 * chained into browse sequences and indexed by that id. Since a document takes ownership, tests
 * that look at a topic later keep the raw pointer AddTopic returns or ask FindTopic. The last test
 * runs broken input in child processes, because the model stops the program there and reports no
 * error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hyperdoc/help_document.h"
#include "tests/hyperdoc/help_fixture.h"

using namespace hyperdoctest;

namespace {

// The caller owns the topic until it is moved into a document. SetId stores the converted form of
// the name, so NewTopic("A::B") is found as "AaaB", while the title stays as given.
std::unique_ptr<HelpTopic> NewTopic(const char* name, const char* title = "") {
    auto t = std::make_unique<HelpTopic>();
    t->SetId(name);
    t->SetTitle(title);
    return t;
}

// Letters and digits stay, and the punctuation ranges are shifted into letters. A colon is 58, and
// 58 + 39 = 97 is "a", so "A::B" becomes "AaaB"; a space is 32, and 32 + 33 = 65 is "A". Control
// characters and bytes above 127 become an underscore. An underscore itself is 95, and 95 - 10 =
// 85 gives "U".
TEST(HelpContextId, ConvertsEveryCharacterClass) {
    struct Case { std::string in, out; };
    const std::vector<Case> cases = {
        {"A::B", "AaaB"},
        {"Foo::Bar", "FooaaBar"},
        {"operator<", "operatorc"},
        {"List Of Classes", "ListAOfAClasses"},
        {"my_class", "myUclass"},
        {"\xE4x", "_x"},
        {"a\tb", "a_b"},
        {" !/", "ABP"},          // 32-47: 33 higher
        {":;<=>?@", "abcdefg"},  // 58-64: 39 higher
        {"[\\]^_`", "QRSTUV"},   // 91-96: 10 lower
        {"{|}~\x7f", "hijkl"},   // 123-127: 19 lower
        {"../x", "OOPx"},
        {"a/b\\c", "aPbRc"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // MakeContextId converts its argument in place and also returns the result, so both
        // strings are compared with the expected id.
        String text(c.in);
        const String copy = MakeContextId(text);
        EXPECT_EQ(text.Std(), c.out) << c.in;
        EXPECT_EQ(copy.Std(), c.out) << c.in;
    }
}

TEST(HelpContextId, EveryByteBecomesALetterDigitOrUnderscore) {
    // Runs up to 255 so that bytes which are negative as a signed char are covered too; a
    // conversion that compares signed values would go wrong there.
    for (int b = 1; b < 256; ++b) {
        const char c = ContextIdOf(String(std::string(1, static_cast<char>(b)))).GetChar(0);
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        EXPECT_TRUE(ok) << "byte " << b;
    }
}

// The pointers from AddTopic are kept because the unique_ptrs are empty after the move, and the
// two topics with id B can be told apart by address only.
TEST(HelpTreeOrder, KeepsEqualKeysInInsertionOrderAndWalksBothWays) {
    HelpDocument doc;
    auto b1 = NewTopic("B", "first B");
    auto a = NewTopic("a");
    auto b2 = NewTopic("B", "second B");
    auto c = NewTopic("C");
    HelpTopic* pb1 = doc.AddTopic(std::move(b1));
    HelpTopic* pa = doc.AddTopic(std::move(a));
    HelpTopic* pb2 = doc.AddTopic(std::move(b2));
    HelpTopic* pc = doc.AddTopic(std::move(c));

    const HelpTopicTree& tree = doc.GetTopics();
    EXPECT_EQ(tree.Count(), 4u);
    // Byte order: upper case before lower case.
    std::vector<HelpTopic*> forward;
    for (HelpTopic* t = tree.First(); t; t = tree.Next(t)) forward.push_back(t);
    // B is 66, C is 67 and a is 97, which puts "a" last although it was added second. The two B
    // topics keep their order of insertion.
    EXPECT_EQ(forward, (std::vector<HelpTopic*>{pb1, pb2, pc, pa}));
    std::vector<HelpTopic*> backward;
    for (HelpTopic* t = tree.Last(); t; t = tree.Prev(t)) backward.push_back(t);
    EXPECT_EQ(backward, (std::vector<HelpTopic*>{pa, pc, pb2, pb1}));

    // With equal keys the search has to return the one inserted first. The lookup respects case,
    // so "b" finds nothing.
    EXPECT_EQ(doc.FindTopic("B"), pb1);
    EXPECT_EQ(doc.FindTopic("b"), nullptr);
    EXPECT_EQ(doc.FindTopic("a"), pa);
}

// Remove takes out exactly the given element, not just one with an equal key, and leaves it alive:
// the test deletes x1 itself. DeleteKey returns how many elements it took out, here 1 for x2 and
// then 0.
TEST(HelpTreeOrder, RemovesOneElementOrAllOfOneKey) {
    HelpTopicTree tree;
    auto* x1 = new HelpTopic;
    x1->SetId("x");
    auto* x2 = new HelpTopic;
    x2->SetId("x");
    auto* y = new HelpTopic;
    y->SetId("y");
    tree.Insert(x1);
    tree.Insert(y);
    tree.Insert(x2);

    EXPECT_TRUE(tree.Remove(x1));
    EXPECT_FALSE(tree.Remove(x1));
    EXPECT_EQ(tree.Find("x"), x2);
    delete x1;

    tree.Insert(new HelpTopic);   // key ""
    EXPECT_EQ(tree.DeleteKey("x"), 1u);
    EXPECT_EQ(tree.DeleteKey("x"), 0u);
    // The topic with the empty key and y are left; the empty key sorts before "y", so y is last.
    EXPECT_EQ(tree.Count(), 2u);
    EXPECT_EQ(tree.Last(), y);
}

TEST(HelpTopicNumbers, CountFromOneInEveryDocument) {
    // Numbers name the pages; a second generation in the same run must give
    // the same names as the first.
    for (int run = 0; run < 2; ++run) {
        HelpDocument doc;
        // Zeta sorts after Alpha but is added first and gets 1: numbers follow the order of
        // adding, not the topic order.
        HelpTopic* first = doc.AddTopic(NewTopic("Zeta"));
        HelpTopic* second = doc.AddTopic(NewTopic("Alpha"));
        EXPECT_EQ(first->GetNumber(), 1u);
        EXPECT_EQ(second->GetNumber(), 2u);
    }
}

// SetStyle does two things: it sets the current style and appends a paragraph with a style change
// item. That is why four calls give four paragraphs, while SetId and SetTitle add none.
TEST(HelpTopicBuilding, ShortcutsAppendOneParagraphEach) {
    HelpTopic t;
    t.SetId("Foo::Bar");
    EXPECT_EQ(t.GetId(), "FooaaBar");
    EXPECT_EQ(t.GetStyle(), "");
    t.SetStyle("Code Style");
    t.AddTextParagraph("text");
    t.AddLinkParagraph("link", "Other", false);
    t.AddLineBreak(2);
    EXPECT_EQ(t.GetStyle(), "Code Style");
    ASSERT_EQ(t.GetParagraphCount(), 4u);
    struct Expect { int kind; const char* text; };
    const Expect expected[] = {{HelpKindStyleChange, "Code Style"}, {HelpKindText, "text"}, {HelpKindPopup, "link"},
                               {HelpKindLineBreak, ""}};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(t.GetParagraph(i).GetItemCount(), 1u);
        EXPECT_EQ(t.GetParagraph(i).GetItem(0).GetKind(), expected[i].kind);
        EXPECT_EQ(t.GetParagraph(i).GetItem(0).GetText(), expected[i].text);
    }
    // The window title is the alternative title if there is one, else the title, else empty.
    EXPECT_EQ(t.GetWindowTitle(), "");
    t.SetTitle("T");
    EXPECT_EQ(t.GetWindowTitle(), "T");
    t.SetAltTitle("Alt");
    EXPECT_EQ(t.GetWindowTitle(), "Alt");
}

// Code that copies items through the base class must not slice them, so the dynamic casts check
// the class of the copy as well as its kind.
TEST(HelpItems, CloneKeepsKindTextAndTarget) {
    HelpItemLink jump("text", "target", true);
    auto copy = jump.Clone();
    EXPECT_EQ(copy->GetKind(), HelpKindJump);
    EXPECT_EQ(copy->GetText(), "text");
    EXPECT_EQ(static_cast<HelpItemLinkBase&>(*copy).GetTarget(), "target");
    EXPECT_NE(dynamic_cast<HelpItemLink*>(copy.get()), nullptr);

    HelpItemHtmlLink popup("t", "u", false);
    EXPECT_EQ(popup.Clone()->GetKind(), HelpKindPopup);
    // The temporary clone lives until the end of the full expression, so the raw pointer from
    // get() may be tested only within this statement.
    EXPECT_NE(dynamic_cast<HelpItemHtmlLink*>(popup.Clone().get()), nullptr);
    EXPECT_NE(dynamic_cast<HelpItemWinHelpLink*>(HelpItemWinHelpLink("t", "u", true).Clone().get()), nullptr);
    EXPECT_EQ(static_cast<HelpItemLineBreak&>(*HelpItemLineBreak(3).Clone()).GetCount(), 3);
    EXPECT_EQ(HelpItemTab().Clone()->GetKind(), HelpKindTab);
    EXPECT_TRUE(HelpItemText("x").IsTextLike());
    EXPECT_FALSE(HelpItemStyleChange("s").IsTextLike());
}

TEST(HelpBrowseSequences, NumberTopicsAndChainThemInOrder) {
    HelpDocument doc;
    doc.AddTopic(NewTopic("One"));
    doc.AddTopic(NewTopic("Two"));
    doc.AddTopic(NewTopic("A::B"));
    doc.AddTopic(NewTopic("Alone"));
    // The first sequence stays empty on purpose: the strings below must carry the number of the
    // sequence appended to, 2, and a counter that starts at 0 in that sequence.
    auto first = doc.NewBrowseSequence();
    auto second = doc.NewBrowseSequence();
    EXPECT_EQ(first->GetNumber(), 1);
    EXPECT_EQ(second->GetNumber(), 2);
    second->Append(doc, "Two");
    second->Append(doc, "One");
    second->Append(doc, "A::B");   // looked up by its context id

    HelpTopic* two = doc.FindTopic("Two");
    HelpTopic* one = doc.FindTopic("One");
    HelpTopic* ab = doc.FindTopic("AaaB");
    EXPECT_EQ(two->GetBrowseString(), "seq2:00000");
    EXPECT_EQ(one->GetBrowseString(), "seq2:00001");
    EXPECT_EQ(ab->GetBrowseString(), "seq2:00002");
    EXPECT_EQ(two->GetPrev(), nullptr);
    EXPECT_EQ(two->GetNext(), one);
    EXPECT_EQ(one->GetPrev(), two);
    EXPECT_EQ(one->GetNext(), ab);
    EXPECT_EQ(ab->GetNext(), nullptr);
    // A topic outside any sequence has no browse string and no neighbours.
    HelpTopic* alone = doc.FindTopic("Alone");
    EXPECT_EQ(alone->GetBrowseString(), "");
    EXPECT_EQ(alone->GetNext(), nullptr);
    EXPECT_EQ(alone->GetPrev(), nullptr);
}

// One topic is appended again and again, and each append overwrites its browse string. The first
// append has counter 0, so after the loop up to 12344 the string ends in 12344. The last append
// has counter 100000, of which the five digits 00000 remain.
TEST(HelpBrowseSequences, CounterKeepsItsLastFiveDigits) {
    HelpDocument doc;
    HelpTopic* t = doc.AddTopic(NewTopic("T"));
    auto seq = doc.NewBrowseSequence();
    seq->Append(doc, "T");
    EXPECT_EQ(t->GetBrowseString(), "seq1:00000");
    for (int i = 1; i < 12345; ++i) seq->Append(doc, "T");
    EXPECT_EQ(t->GetBrowseString(), "seq1:12344");
    for (int i = 12345; i <= 100000; ++i) seq->Append(doc, "T");
    // The 100001st append gets the browse string of the first.
    EXPECT_EQ(t->GetBrowseString(), "seq1:00000");
}

TEST(HelpKeywordIndex, MergesKeywordsWithoutRegardToCaseInTopicOrder) {
    HelpDocument doc;
    auto b = NewTopic("B");
    b->AddKeyword("apple");
    b->AddKeyword("Pear");
    auto a = NewTopic("A");
    a->AddKeyword("Apple");
    a->AddKeyword("");   // nothing to index
    doc.AddTopic(std::move(b));
    doc.AddTopic(std::move(a));

    HelpIndex index(doc);
    // The total counts references, not entries: apple, Pear and Apple make 3, and the empty
    // keyword is skipped. The two spellings of apple share one entry, which leaves 2.
    EXPECT_EQ(index.GetTotal(), 3);
    ASSERT_EQ(index.GetEntries().Count(), 2u);
    const HelpIndexEntry* apple = index.GetEntries().Find("APPLE");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->keyword, "Apple");   // topic A comes first in topic order
    // Topic A was added second but is indexed first, so its spelling names the entry and its id
    // leads the list.
    EXPECT_EQ(apple->ids, (std::vector<String>{"A", "B"}));
    EXPECT_EQ(index.GetEntries().Last()->keyword, "Pear");
}

TEST(HelpStyles, RtfFormattingWritesOnlyTheSetFields) {
    HelpStyle s("S");
    s.styleNumber = 3;
    s.fontNumber = 1;
    // The font number alone writes nothing; it appears as soon as a font name is set.
    EXPECT_EQ(s.GetRtfFormatting(), "\\s3 ");
    s.fontName = "Courier";
    s.fontSize = 0;
    // A size of 0 counts as set and is written.
    EXPECT_EQ(s.GetRtfFormatting(), "\\s3 \\f1 \\fs0 ");
    s.leftIndent = 1134;
    s.firstIndent = -567;
    // A negative first indent is a real value and must not be taken for an unset one.
    EXPECT_EQ(s.GetRtfFormatting(), "\\s3 \\f1 \\fs0 \\li1134 \\fi-567 ");
}

using HelpConsistencyDeathTest = ::testing::Test;

// The patterns are regular expressions matched against the error output of the child process,
// hence the escaped parentheses. The four cases are a topic without id, a style without name, a
// sequence entry for an unknown topic and a null item.
TEST_F(HelpConsistencyDeathTest, StopsOnBrokenDocuments) {
    EXPECT_DEATH(
        {
            HelpDocument doc;
            doc.AddTopic(std::make_unique<HelpTopic>());
        },
        "ht->is_valid\\(\\)");
    EXPECT_DEATH(
        {
            HelpDocument doc;
            doc.AddStyle(std::make_unique<HelpStyle>(""));
        },
        "hs->is_valid\\(\\)");
    EXPECT_DEATH(
        {
            HelpDocument doc;
            doc.NewBrowseSequence()->Append(doc, "missing");
        },
        "ht != 0");
    EXPECT_DEATH(HelpParagraph().AddItem(nullptr), "ptr != 0");
}

}  // namespace
