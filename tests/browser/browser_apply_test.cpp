// Edited element texts parsed back into the model: the bracket check with its
// question, slots changed in place, classes replaced keeping their slot texts,
// refusals that keep the model and the text, and the temporary module that
// never outlives an apply.
#include "tests/browser/browser_fixture.h"

#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/gui/button.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace browsertest {
namespace {

class BrowserApplyTest : public BrowserTest {
protected:
    BrowserApplyTest() {
        point = AddClass("Point");
        AddSlot(point, "x", SlotInteger);
        move = AddMethod(point, "Move", "void", "int dx");
        move->SetBody("x += dx;");
        move->SetImplementationComment("Moves the point.");
        move->GetDefinitionModule(true);
        OpenBrowser();
    }
    bool ParserModuleLeft() const { return base->FindModule("InternalParserModule") != nullptr; }
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from << " not in\n" << text;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    ModelClass* point = nullptr;
    Slot* move = nullptr;
};

TEST_F(BrowserApplyTest, BracketBalanceOfTheTextFollowedByOneBrace) {
    struct Row {
        const char* text;
        bool balanced;
    } rows[] = {
        {"class A { int f(int a[2]); };", true},
        {"", true},
        {"void f() {", false},
        {"void f() { g(; }", false},
        {"int a[2);", false},
        {"a } b", false},
        {"x = '{'; s = \"(\"; // [", true},
        {"/* { */ int y;", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CheckBracketBalance(row.text), row.balanced);
    }
}

TEST_F(BrowserApplyTest, EditedMethodBodyChangesTheSameSlot) {
    BrowserSlotNode node(browser, move);
    ASSERT_TRUE(node.IsEditable());
    const int32_t modules = base->GetModuleList().Count();
    const std::string text = Replaced(node.GetEditText().Std(), "x += dx;", "x -= 2 * dx;");
    base->SetModified(false);
    EXPECT_TRUE(node.ApplyEditText(String(text)));
    EXPECT_TRUE(base->IsModified());
    EXPECT_STREQ(move->GetBody().GetStr(), "x -= 2 * dx;");
    EXPECT_TRUE(point->GetSlotList().Contains(move));
    EXPECT_EQ(point->GetSlotList().Count(), 2);
    EXPECT_EQ(move->GetDefinitionElement().GetModule(), source);
    EXPECT_EQ(base->GetModuleList().Count(), modules);
    EXPECT_FALSE(ParserModuleLeft());
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(BrowserApplyTest, EditedClassKeepsItsMethodBodiesAndComments) {
    BrowserClassNode node(browser, point);
    const std::string text = Replaced(node.GetEditText().Std(), "int x;", "int x;\r\n\tint y;");
    EXPECT_TRUE(node.ApplyEditText(String(text)));
    ModelClass* now = base->FindClass("Point");
    ASSERT_NE(now, nullptr);
    std::vector<std::string> names;
    Slot* moved = nullptr;
    for (Slot* slot : now->GetSlotList().Items<Slot>()) {
        names.push_back(slot->GetName().GetStr());
        if (std::string(slot->GetName().GetStr()) == "Move") moved = slot;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "Move"}));
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved->GetBody().GetStr(), "x += dx;");
    EXPECT_STREQ(moved->GetImplementationComment().GetStr(), "Moves the point.");
    EXPECT_EQ(now->GetDeclarationElement().GetModule(), header);
    EXPECT_FALSE(ParserModuleLeft());
}

TEST_F(BrowserApplyTest, RenamingTheClassInItsTextReplacesItAndTheShownNode) {
    BrowserPane& pane = Current();
    const std::string classes = LoadResText(11020).GetStr();
    TreeListEntry* entry = Open(pane, {classes.c_str(), "Point"});
    Click(pane, entry);
    EditText(pane, Replaced(pane.GetEditor().GetText().Std(), "class Point", "class Spot"));
    // The node that runs the apply goes with the old class meanwhile.
    browser->ApplyHdl(&pane.GetApplyButton());
    EXPECT_EQ(base->FindClass("Point"), nullptr);
    ModelClass* spot = base->FindClass("Spot");
    ASSERT_NE(spot, nullptr);
    Slot* moved = nullptr;
    for (Slot* slot : spot->GetSlotList().Items<Slot>())
        if (std::string(slot->GetName().GetStr()) == "Move") moved = slot;
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved->GetBody().GetStr(), "x += dx;");
    EXPECT_EQ(ChildTexts(pane.GetTree(), EntryAt(pane.GetTree(), {classes.c_str()})), (std::vector<std::string>{"Spot"}));
    EXPECT_FALSE(pane.GetEditor().IsModified());
    EXPECT_NE(pane.GetEditor().GetText().Std().find("class Spot"), std::string::npos);
    EXPECT_FALSE(ParserModuleLeft());
}

TEST_F(BrowserApplyTest, UnbalancedTextAsksAndNoKeepsTheModel) {
    BrowserSlotNode node(browser, move);
    const std::string text = Replaced(node.GetEditText().Std(), "x += dx;", "x += (dx;");
    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_FALSE(node.ApplyEditText(String(text)));
    ExpectMessage(0, 11017, 3233, 0x2040);
    EXPECT_STREQ(move->GetBody().GetStr(), "x += dx;");
    // Yes applies it anyway.
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(node.ApplyEditText(String(text)));
    EXPECT_NE(std::string(move->GetBody().GetStr()).find("x += (dx;"), std::string::npos) << move->GetBody().GetStr();
    EXPECT_FALSE(ParserModuleLeft());
}

TEST_F(BrowserApplyTest, TextWithoutAClassKeepsTheClassAndTheEditorText) {
    BrowserPane& pane = Current();
    TreeListEntry* entry = Open(pane, {LoadResText(11020).GetStr(), "Point"});
    Click(pane, entry);
    EditText(pane, "int nothing;");
    browser->ApplyHdl(&pane.GetApplyButton());
    EXPECT_EQ(base->FindClass("Point"), point);
    EXPECT_STREQ(move->GetBody().GetStr(), "x += dx;");
    EXPECT_EQ(pane.GetEditor().GetText().Std(), "int nothing;");
    EXPECT_TRUE(pane.GetEditor().IsModified());
    EXPECT_FALSE(ParserModuleLeft());
    // Nothing understood in a slot's text keeps the slot and reports it too.
    BrowserSlotNode slotNode(browser, move);
    const int32_t elements = source->GetElements().Count();
    EXPECT_FALSE(slotNode.ApplyEditText(String("garbage words;")));
    EXPECT_EQ(source->GetElements().Count(), elements);
    EXPECT_TRUE(point->GetSlotList().Contains(move));
    EXPECT_FALSE(ParserModuleLeft());
}

TEST_F(BrowserApplyTest, TwoDeclarationsOfOneElementTakeItsPlaceInOrder) {
    auto* first = new PreprocessorElement(source);
    first->SetStatement("define FIRST 1");
    auto* last = new CommentElement(source);
    last->SetText("Last.");
    const int32_t place = source->GetElements().GetPos(first);
    BrowserElementNode node(browser, first);
    ASSERT_TRUE(node.IsEditable());
    EXPECT_TRUE(node.ApplyEditText(String("#define ONE 1\r\n#define TWO 2\r\n")));
    std::vector<std::string> statements;
    for (ModuleElement* element : source->GetElements().Items<ModuleElement>())
        if (element->GetKind() == ElementPreprocessor)
            statements.push_back(static_cast<PreprocessorElement*>(element)->GetStatement().GetStr());
    EXPECT_EQ(statements, (std::vector<std::string>{"define ONE 1", "define TWO 2"}));
    auto* at = static_cast<ModuleElement*>(source->GetElements().GetObject(place));
    ASSERT_EQ(at->GetKind(), ElementPreprocessor);
    EXPECT_STREQ(static_cast<PreprocessorElement*>(at)->GetStatement().GetStr(), "define ONE 1");
    EXPECT_EQ(source->GetElements().GetPos(last), place + 2);
    EXPECT_FALSE(ParserModuleLeft());
}

TEST_F(BrowserApplyTest, NoApplyWithoutTheRightToChange) {
    BrowserSlotNode node(browser, move);
    Protect(point);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(node.ApplyEditText(String("void Point::Move(int dx)\r\n{\r\n\tx = 0;\r\n}\r\n")));
    ExpectMessage(0, 11023, 0, MessageStyleOk);
    EXPECT_STREQ(move->GetBody().GetStr(), "x += dx;");
    BrowserSlotNode fresh(browser, move);
    EXPECT_FALSE(fresh.IsEditable());
}

}  // namespace
}  // namespace browsertest
