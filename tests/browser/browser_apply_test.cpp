// Edited element texts parsed back into the model: the bracket check with its
// question, slots changed in place, classes replaced keeping their slot texts,
// refusals that keep the model and the text, and the temporary module that
// never outlives an apply.
#include "tests/browser/browser_fixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/view.h"
#include "objectbase/object_base_file.h"
#include "platform/gui/button.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/objectbase/object_base_test_support.h"

namespace browsertest {
namespace {

// Gives each test a class Point with the data slot x and the method Move, and a browser opened on
// that model. The tests build a node for a class, slot or element, change its edit text, and hand
// it to ApplyEditText. Three things are then compared: the result, the messages that
// ScriptedResponder logged, and the model, either by pointer identity or through the text from
// Model().
class BrowserApplyTest : public BrowserTest {
protected:
    BrowserApplyTest() {
        point = AddClass("Point");
        AddSlot(point, "x", SlotInteger);
        move = AddMethod(point, "Move", "void", "int dx");
        move->SetBody("x += dx;");
        move->SetImplementationComment("Moves the point.");
        // Gives Move a definition before the browser opens; the first apply test relies on finding
        // it in the module source.
        move->GetDefinitionModule(true);
        OpenBrowser();
    }
    // The apply parses into a module of this name, so finding it afterwards means that the
    // clean-up was missed on the path under test.
    bool ParserModuleLeft() const { return base->FindModule("InternalParserModule") != nullptr; }
    // Everything the object base's file holds.
    std::string Model() const { return testob::Describe(*base); }
    // Replaces the first occurrence only. If the searched text is missing, the test is marked as
    // failed but goes on with the text unchanged, so an edit that did not take place cannot pass
    // unnoticed as a successful apply of the same text.
    static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from << " not in\n" << text;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    }

    ModelClass* point = nullptr;
    // Belongs to the model, not to the fixture: a test that deletes Point's slots has to assign it
    // again before using it.
    Slot* move = nullptr;
};

// Counting brackets is not enough: "int a[2);" has one opening and one closing bracket but of
// different kinds, and "a } b" closes what was not opened. Brackets inside character and string
// literals and inside comments do not count, as the last two rows show.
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

// The method's text is parsed again, but the result has to land in the existing Slot object, since
// other parts of the model may point at it. Pointer checks on move therefore matter more here than
// a search by name.
TEST_F(BrowserApplyTest, EditedMethodBodyChangesTheSameSlot) {
    BrowserSlotNode node(browser, move);
    ASSERT_TRUE(node.IsEditable());
    // Counted before the apply, so that a module added and left behind under any name shows up as
    // a difference, not just one with the parser's name.
    const int32_t modules = base->GetModuleList().Count();
    const std::string text = Replaced(node.GetEditText().Std(), "x += dx;", "x -= 2 * dx;");
    // Cleared here so that the check after the apply proves that the apply itself marked the base
    // as modified; building the fixture may have set the flag already.
    base->SetModified(false);
    EXPECT_TRUE(node.ApplyEditText(String(text)));
    EXPECT_TRUE(base->IsModified());
    EXPECT_STREQ(move->GetBody().GetStr(), "x -= 2 * dx;");
    EXPECT_TRUE(point->GetSlotList().Contains(move));
    // Still x and Move: a new slot added beside the old one would make it three.
    EXPECT_EQ(point->GetSlotList().Count(), 2);
    EXPECT_EQ(move->GetDefinitionElement().GetModule(), source);
    EXPECT_EQ(base->GetModuleList().Count(), modules);
    EXPECT_FALSE(ParserModuleLeft());
    EXPECT_EQ(MessageCount(), 0u);
}

// Adding a member to the class text must not cost the methods what the edit left alone. Move's
// body and implementation comment are compared with the values the fixture gave them.
TEST_F(BrowserApplyTest, EditedClassKeepsItsMethodBodiesAndComments) {
    BrowserClassNode node(browser, point);
    const std::string text = Replaced(node.GetEditText().Std(), "int x;", "int x;\r\n\tint y;");
    EXPECT_TRUE(node.ApplyEditText(String(text)));
    // Looked up by name and not through point, so this test does not depend on whether the class
    // object itself was kept; the rename test checks that.
    ModelClass* now = base->FindClass("Point");
    ASSERT_NE(now, nullptr);
    std::vector<std::string> names;
    Slot* moved = nullptr;
    for (Slot* slot : now->GetSlotList().Items<Slot>()) {
        names.push_back(slot->GetName().GetStr());
        if (std::string(slot->GetName().GetStr()) == "Move") moved = slot;
    }
    // The new slot takes the place it has in the text, between x and Move, instead of being
    // appended at the end.
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "Move"}));
    ASSERT_NE(moved, nullptr);
    EXPECT_STREQ(moved->GetBody().GetStr(), "x += dx;");
    EXPECT_STREQ(moved->GetImplementationComment().GetStr(), "Moves the point.");
    EXPECT_EQ(now->GetDeclarationElement().GetModule(), header);
    EXPECT_FALSE(ParserModuleLeft());
}

// A rename has to keep the ModelClass object, because subclasses, value classes, instances and
// views refer to it by pointer. Each of these references is set up first and checked after the
// apply, which runs through the pane's button handler as a user would start it.
TEST_F(BrowserApplyTest, RenamingTheClassInItsTextRenamesTheClassItself) {
    // What points at the class: a subclass, a member of another class, an
    // instance and a view.
    ModelClass* circle = AddClass("Circle");
    // An inheritance is recorded on both sides, as a superclass link here and as a subclass link
    // at Point; both directions are checked after the rename.
    circle->AddSuperclass(point, false, 1, StringI(""));
    point->AddSubclassLink(circle, false, 1, StringI(""));
    Slot* centre = AddSlot(circle, "centre", SlotMemberClass);
    centre->SetValueClass(point);
    auto* origin = new Instance("origin");
    point->AddInstance(origin);
    auto* view = new View(base);
    base->GetViewList().Append(view);
    view->AddClass(point, true);

    BrowserPane& pane = Current();
    // The text of the tree entry that has the classes as its children; it is loaded from the
    // resources so that the path matches what the tree shows.
    const std::string classes = LoadResText(11020).GetStr();
    Click(pane, Open(pane, {classes.c_str(), "Point"}));
    EditText(pane, Replaced(pane.GetEditor().GetText().Std(), "class Point", "class Spot"));
    // The node that runs the apply is replaced meanwhile (the class changed).
    browser->ApplyHdl(&pane.GetApplyButton());
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_EQ(base->FindClass("Point"), nullptr);
    // Same pointer under the new name: the class was renamed, not replaced by a new one.
    EXPECT_EQ(base->FindClass("Spot"), point);
    EXPECT_TRUE(point->GetSlotList().Contains(move));
    EXPECT_STREQ(move->GetBody().GetStr(), "x += dx;");
    EXPECT_NE(point->FindSubclassLink(circle), nullptr);
    EXPECT_NE(circle->FindSuperclassLink(point), nullptr);
    EXPECT_EQ(centre->GetValueClass(), point);
    EXPECT_TRUE(point->GetInstanceList().Contains(origin));
    EXPECT_TRUE(view->ContainsClass(point));
    EXPECT_NE(point->FindViewRecord(view), nullptr);
    EXPECT_EQ(point->GetDeclarationElement().GetModule(), header);
    // The renamed class stands where Point stood, before Circle, so the tree was brought up to
    // date without changing the order.
    EXPECT_EQ(ChildTexts(pane.GetTree(), EntryAt(pane.GetTree(), {classes.c_str()})),
              (std::vector<std::string>{"Spot", "Circle"}));
    // After a successful apply the editor counts as unmodified and shows the text under the new
    // name.
    EXPECT_FALSE(pane.GetEditor().IsModified());
    EXPECT_NE(pane.GetEditor().GetText().Std().find("class Spot"), std::string::npos);
    EXPECT_FALSE(ParserModuleLeft());
}

// Three ways to end up with a wrong class name: taking Circle's name for Point, giving no name,
// and declaring Circle in the text of a plain comment element. Each must be refused with one
// message, and Circle must keep its module and its slot.
TEST_F(BrowserApplyTest, ATakenOrEmptyClassNameIsRefusedAndNoOtherClassIsTakenOver) {
    ModelClass* circle = AddClass("Circle");
    AddSlot(circle, "radius", SlotDouble);
    // Circle gets a header of its own, so that a takeover by the edited text would show as a
    // declaration moved to another module.
    Module* other = new Module(*base->GetDefaultModule(), StringI("other"));
    other->SetFileName("other.h");
    other->SetHeader(true);
    circle->MoveDeclaration(other);
    auto* note = new CommentElement(source);
    note->SetText("A note.");
    struct Row {
        const char* name;
        std::function<BrowserNode*()> node;
        std::function<std::string(std::string)> edit;
        // The resource id expected for the message; the field after it is the help id. A taken
        // name gives 942 with 3017, a missing one 1106 with 3016.
        long text;
        uint32_t help;
    } rows[] = {
        {"the name of another class", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return Replaced(text, "class Point", "class Circle"); }, 942, 3017},
        {"no name", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return Replaced(text, "class Point", "class"); }, 1106, 3016},
        {"another class in an element's text", [&] { return new BrowserElementNode(browser, note); },
         [](std::string) { return std::string("class Circle\r\n{\r\n\tint r;\r\n};\r\n"); }, 942, 3017},
    };
    // One snapshot serves all rows, because every refusal has to leave the model exactly as it
    // was; a row that changed something would also make the rows after it fail.
    const std::string before = Model();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the log, so that index 0 and the count of 1 below refer to this row alone.
        ScriptedResponder::ClearLog();
        std::unique_ptr<BrowserNode> node(row.node());
        // The answer is queued before the apply, because the message box opens inside
        // ApplyEditText and needs its response ready.
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node->ApplyEditText(String(row.edit(node->GetEditText().Std()))));
        ExpectMessage(0, row.text, row.help, MessageStyleOk);
        EXPECT_EQ(MessageCount(), 1u);
        EXPECT_EQ(Model(), before);
        EXPECT_EQ(circle->GetDeclarationElement().GetModule(), other);
        EXPECT_EQ(circle->GetSlotList().Count(), 1);
        EXPECT_FALSE(ParserModuleLeft());
    }
}

// Both texts are valid C++ but declare an object of the class Point instead of the class or method
// being edited. The apply has to notice that the edited thing is gone from its own text and
// refuse.
TEST_F(BrowserApplyTest, ARefusedApplyLeavesTheModelAsItWas) {
    struct Row {
        const char* name;
        std::function<BrowserNode*()> node;
        const char* text;
    } rows[] = {
        {"a class text without a class", [&] { return new BrowserClassNode(browser, point); }, "Point p;\r\n"},
        {"a slot text without a slot", [&] { return new BrowserSlotNode(browser, move); }, "Point q;\r\n"},
    };
    const std::string before = Model();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        std::unique_ptr<BrowserNode> node(row.node());
        // The refusal says so.
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node->ApplyEditText(String(row.text)));
        // Asserted and not just expected, since the next line looks at message 0 and has nothing
        // to look at if none was shown.
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11040, 0, MessageStyleOk);
        // The parse reads the text as an instance of Point, so an instance left in the class would
        // be the trace of an apply that was undone halfway.
        EXPECT_EQ(point->GetInstanceList().Count(), 0);
        EXPECT_EQ(Model(), before);
        EXPECT_FALSE(ParserModuleLeft());
    }
}

// Each row applies the same text twice, first answered with No and then with Yes. No must leave
// the model unchanged; Yes must delete slots, and just as many as the question announced.
TEST_F(BrowserApplyTest, AnApplyThatDeletesSlotsAsksFirst) {
    struct Row {
        const char* name;
        std::function<std::string(std::string)> edit;
        char goes;   // the data slot that goes
    } rows[] = {
        // A missing ';' runs two members together: x becomes part of Move's return type.
        {"a slip", [](std::string text) { return Replaced(text, "int x;", "int x"); }, 'x'},
        {"a line taken out", [](std::string text) { return Replaced(text, "int y;", ""); }, 'y'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Added in each row, because the end of the loop empties the class and restores just x and
        // Move.
        Slot* y = AddSlot(point, "y", SlotInteger);
        // Lists count from 1, so GetObject(1) is x. These pointers are compared later but not
        // followed, as the apply may have deleted the slots behind them.
        const std::vector<Slot*> slots{static_cast<Slot*>(point->GetSlotList().GetObject(1)), move, y};
        BrowserClassNode node(browser, point);
        const std::string text = row.edit(node.GetEditText().Std());
        const std::string before = Model();
        ScriptedResponder::ClearLog();
        // No keeps the model and reports the apply failed (the editor keeps the text).
        ScriptedResponder::PushButton(MessageResultNo);
        EXPECT_FALSE(node.ApplyEditText(String(text)));
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11032, 0, MessageStyleYesNo | MessageStyleDefNo);
        // Copied now, since the number in this question is compared with the slots missing after
        // the second apply.
        const std::string asked = ScriptedResponder::Log().at(0).text.Std();
        EXPECT_EQ(Model(), before);
        // Yes deletes as many slots as the question named.
        ScriptedResponder::PushButton(MessageResultYes);
        EXPECT_TRUE(node.ApplyEditText(String(text)));
        int gone = 0;
        // Adds 1 for each old slot that the class no longer holds; with y taken out and the other
        // two kept, the sum is 1.
        for (Slot* slot : slots) gone += !point->GetSlotList().Contains(slot);
        EXPECT_GE(gone, 1);
        // The blanks on both sides make the number stand alone: a search for "1" would also match
        // "12".
        EXPECT_NE(asked.find(" " + std::to_string(gone) + " "), std::string::npos) << asked;
        EXPECT_FALSE(point->GetSlotList().Contains(row.goes == 'x' ? slots[0] : y));
        EXPECT_FALSE(ParserModuleLeft());
        // Back to the start for the next row.
        while (point->GetSlotList().Count() > 0) point->DeleteSlot(static_cast<Slot*>(point->GetSlotList().GetObject(1)));
        AddSlot(point, "x", SlotInteger);
        // The previous Move was deleted with the other slots, so the fixture's pointer has to be
        // set to the new one before the next row builds its list.
        move = AddMethod(point, "Move", "void", "int dx");
        move->SetBody("x += dx;");
        move->GetDefinitionModule(true);
    }
}

// The misspelt keyword keeps the parser from finding a datatype in the text. The datatype Count
// must survive that, in its list and in its header, and the user gets the same message 11040 as
// for a class or slot text without its class or slot.
TEST_F(BrowserApplyTest, ADatatypeTextWithoutADatatypeKeepsTheDatatype) {
    auto* count = new Datatype(base, header);
    count->SetName("Count");
    count->SetKind(DatatypeTypedef);
    count->SetDefinition("unsigned int Count");
    base->GetDatatypeList().Append(count);
    BrowserDatatypeNode node(browser, count);
    ASSERT_TRUE(node.IsEditable());
    // Taken after Count was added, so that the comparison at the end covers the datatype as well.
    const std::string before = Model();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(node.ApplyEditText(String("typdef int Count;\r\n")));
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 11040, 0, MessageStyleOk);
    EXPECT_TRUE(base->GetDatatypeList().Contains(count));
    EXPECT_EQ(count->GetModuleElement().GetModule(), header);
    EXPECT_EQ(Model(), before);
    EXPECT_FALSE(ParserModuleLeft());
}

// One opening bracket too many makes the apply ask before it touches the model. The same node is
// used for both answers, which also shows that an apply declined with No can be repeated.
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
    // Looks for the changed expression only: with a bracket left open, the exact extent of the
    // parsed body is not what this test is about.
    EXPECT_NE(std::string(move->GetBody().GetStr()).find("x += (dx;"), std::string::npos) << move->GetBody().GetStr();
    EXPECT_FALSE(ParserModuleLeft());
}

// Here the refusal is seen from the pane: besides the model, the typed text has to stay in the
// editor and still count as modified, so that the user can go on editing it. The second half
// repeats the check on a slot node without the pane.
TEST_F(BrowserApplyTest, TextWithoutAClassKeepsTheClassAndTheEditorText) {
    BrowserPane& pane = Current();
    TreeListEntry* entry = Open(pane, {LoadResText(11020).GetStr(), "Point"});
    Click(pane, entry);
    EditText(pane, "int nothing;");
    ScriptedResponder::PushButton(MessageResultOk);
    browser->ApplyHdl(&pane.GetApplyButton());
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 11040, 0, MessageStyleOk);
    EXPECT_EQ(base->FindClass("Point"), point);
    EXPECT_STREQ(move->GetBody().GetStr(), "x += dx;");
    EXPECT_EQ(pane.GetEditor().GetText().Std(), "int nothing;");
    EXPECT_TRUE(pane.GetEditor().IsModified());
    EXPECT_FALSE(ParserModuleLeft());
    // Nothing understood in a slot's text keeps the slot and reports it too.
    BrowserSlotNode slotNode(browser, move);
    // Counted before the apply, so that an element made from the words that were not understood
    // would show up in the source module.
    const int32_t elements = source->GetElements().Count();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_FALSE(slotNode.ApplyEditText(String("garbage words;")));
    // The log was not cleared in between, so the slot's message is the second one and has index 1.
    ASSERT_EQ(MessageCount(), 2u);
    ExpectMessage(1, 11040, 0, MessageStyleOk);
    EXPECT_EQ(source->GetElements().Count(), elements);
    EXPECT_TRUE(point->GetSlotList().Contains(move));
    EXPECT_FALSE(ParserModuleLeft());
}

// Replacing one element by two must put both at its old place, in the order of the text. If first
// stands at position 5 and last at 6, ONE takes 5, TWO takes 6 and last moves to 7.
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
    // Collects the preprocessor statements of the whole module, so a leftover FIRST or a copy put
    // elsewhere would appear in the comparison.
    for (ModuleElement* element : source->GetElements().Items<ModuleElement>())
        if (element->GetKind() == ElementPreprocessor)
            statements.push_back(static_cast<PreprocessorElement*>(element)->GetStatement().GetStr());
    EXPECT_EQ(statements, (std::vector<std::string>{"define ONE 1", "define TWO 2"}));
    auto* at = static_cast<ModuleElement*>(source->GetElements().GetObject(place));
    // The kind has to be certain before the cast on the next line.
    ASSERT_EQ(at->GetKind(), ElementPreprocessor);
    EXPECT_STREQ(static_cast<PreprocessorElement*>(at)->GetStatement().GetStr(), "define ONE 1");
    EXPECT_EQ(source->GetElements().GetPos(last), place + 2);
    EXPECT_FALSE(ParserModuleLeft());
}

// The node is made before the class is protected, so the refusal must come from a check at the
// time of the apply and not from what the node knew when it was created. A node made afterwards is
// not editable in the first place.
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

// As long as the text still declares Point, other classes may stand beside it: they are added, and
// Point keeps its object, slots and instances. This is the counterpart of the rename test further
// down, where Point's own name is gone from the text.
TEST_F(BrowserApplyTest, AClassTextThatAlsoDeclaresOtherClassesKeepsItsClass) {
    auto* origin = new Instance("origin");
    point->AddInstance(origin);
    // Read once and used for all rows, which is possible because each row leaves Point's own
    // declaration as it was.
    const std::string own = BrowserClassNode(browser, point).GetEditText().Std();
    struct Row {
        const char* name;
        const char* above;
        const char* declared;   // the class it adds
    } rows[] = {
        {"a class above it", "class Helper\r\n{\r\n\tint h;\r\n};\r\n", "Helper"},
        {"an empty class above it", "class Empty {};\r\n", "Empty"},
        {"a forward declaration", "class Fwd;\r\n", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        BrowserClassNode node(browser, point);
        // Nothing is asked: the text still declares every slot.
        EXPECT_TRUE(node.ApplyEditText(String(row.above + own)));
        EXPECT_EQ(MessageCount(), 0u);
        EXPECT_EQ(base->FindClass("Point"), point);
        EXPECT_TRUE(point->GetSlotList().Contains(move));
        EXPECT_STREQ(move->GetBody().GetStr(), "x += dx;");
        EXPECT_TRUE(point->GetInstanceList().Contains(origin));
        // The forward declaration has no name to look for, so this row checks only that Point is
        // untouched.
        if (row.declared) {
            ModelClass* declared = base->FindClass(row.declared);
            ASSERT_NE(declared, nullptr);
            EXPECT_NE(declared, point);
            // The instance belongs to Point; a new class that held it would have been taken for
            // the edited one.
            EXPECT_EQ(declared->GetInstanceList().Count(), 0);
        }
        EXPECT_FALSE(ParserModuleLeft());
    }
}

// An apply that removed the class and added it again would put its link at the end and turn
// circle, square into square, circle. The order is compared through the class pointers, so it also
// holds across the rename.
TEST_F(BrowserApplyTest, AClassKeepsItsPlaceAmongItsSuperclassesSubclasses) {
    ModelClass* shape = AddClass("Shape");
    ModelClass* circle = AddClass("Circle");
    ModelClass* square = AddClass("Square");
    for (ModelClass* sub : {circle, square}) {
        sub->AddSuperclass(shape, false, 1, StringI(""));
        shape->AddSubclassLink(sub, false, 1, StringI(""));
    }
    // Evaluated anew at every call, as the apply may replace the link objects in the list.
    auto subclasses = [&] {
        std::vector<ModelClass*> classes;
        for (InheritanceLink* link : shape->GetSubclassLinks().Items<InheritanceLink>())
            classes.push_back(link->GetClass());
        return classes;
    };
    const std::vector<ModelClass*> before{circle, square};
    struct Row {
        const char* name;
        std::function<std::string(std::string)> edit;
    } rows[] = {
        {"unchanged", [](std::string text) { return text; }},
        {"renamed", [](std::string text) { return Replaced(text, "class Circle", "class Round"); }},
    };
    // The rows build on each other: the second renames the class that the first has already
    // applied unchanged.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BrowserClassNode node(browser, circle);
        EXPECT_TRUE(node.ApplyEditText(String(row.edit(node.GetEditText().Std()))));
        EXPECT_EQ(subclasses(), before);
        EXPECT_NE(circle->FindSuperclassLink(shape), nullptr);
    }
    // Without this check the second row could pass by not renaming anything.
    EXPECT_STREQ(circle->GetName().GetStr(), "Round");
}

// Names alone do not tell the two instances "origin" apart, since both are declared in the same
// header and defined in the same source module. The blocks run in order on one model: Circle is
// applied unchanged, then renamed to Round, and the last two blocks work on that state.
TEST_F(BrowserApplyTest, TheTrialFindsTheEditedElementByWhatItIs) {
    // Two instances of one name, both declared in the header and defined in
    // the source module.
    ModelClass* circle = AddClass("Circle");
    Slot* radius = AddSlot(circle, "radius", SlotDouble);
    for (ModelClass* cls : {point, circle}) {
        auto* origin = new Instance("origin");
        cls->AddInstance(origin);
        origin->MoveDeclaration(header);
        origin->MoveDefinition(source);
    }
    // Held as a pointer, so that the later blocks can check and edit exactly this instance and not
    // the one of the same name at Point.
    auto* circleOrigin = static_cast<Instance*>(circle->GetInstanceList().GetObject(1));
    {
        SCOPED_TRACE("a class's own text");
        BrowserClassNode node(browser, circle);
        EXPECT_TRUE(node.ApplyEditText(node.GetEditText()));
        EXPECT_EQ(MessageCount(), 0u);
        EXPECT_EQ(base->FindClass("Circle"), circle);
        EXPECT_EQ(base->FindClass("Point"), point);
    }
    {
        SCOPED_TRACE("the class renamed");
        BrowserClassNode node(browser, circle);
        EXPECT_TRUE(node.ApplyEditText(String(Replaced(node.GetEditText().Std(), "class Circle", "class Round"))));
        EXPECT_EQ(MessageCount(), 0u);
        EXPECT_EQ(base->FindClass("Round"), circle);
        EXPECT_EQ(base->FindClass("Circle"), nullptr);
        EXPECT_TRUE(circle->GetSlotList().Contains(radius));
        EXPECT_TRUE(circle->GetInstanceList().Contains(circleOrigin));
    }
    {
        SCOPED_TRACE("a slot text without a slot");
        const std::string before = Model();
        BrowserSlotNode node(browser, move);
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node.ApplyEditText(String("Point q;\r\n")));
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11040, 0, MessageStyleOk);
        // Clears the expected refusal, because the next block counts messages from zero.
        ScriptedResponder::ClearLog();
        // Just the instance added above; the q from the refused text would make it two.
        EXPECT_EQ(point->GetInstanceList().Count(), 1);
        EXPECT_EQ(Model(), before);
    }
    {
        SCOPED_TRACE("the other class's instance");
        // Built from the element itself, not from a name, so the apply has to find the matching
        // element among two that differ only in their class.
        BrowserElementNode node(browser, &circleOrigin->GetDefinitionElement());
        ASSERT_TRUE(node.IsEditable());
        EXPECT_TRUE(node.ApplyEditText(node.GetEditText()));
        EXPECT_EQ(MessageCount(), 0u);
    }
    EXPECT_FALSE(ParserModuleLeft());
}

// The apply first tries the edit out, and here that trial cannot be carried out because the base
// is too large to be written. Every row must then end in the same refusal, 11034, even those that
// are answered differently elsewhere, such as the taken name with 942 or the slot text without a
// slot with 11040.
TEST_F(BrowserApplyTest, AnApplyThatCannotBeTriedIsRefusedWithItsReason) {
    ModelClass* circle = AddClass("Circle");
    AddSlot(circle, "radius", SlotDouble);
    // More elements than the file can count.
    Module* notes = new Module(*base->GetDefaultModule(), StringI("notes"));
    // Running from 0 up to and including MaxFileCount makes one element more than the limit, the
    // smallest number that exceeds it with this module alone.
    for (int32_t i = 0; i <= MaxFileCount; ++i) new CommentElement(notes);
    struct Row {
        const char* name;
        std::function<BrowserNode*()> node;
        std::function<std::string(std::string)> edit;
    } rows[] = {
        // Untried, each would go ahead and change the model.
        {"a slot deleted by a slip", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return Replaced(text, "int x;", "int x"); }},
        {"another class taken over", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return Replaced(text, "class Point", "class Circle"); }},
        {"a rename", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return Replaced(text, "class Point", "class Spot"); }},
        {"a slot text without a slot", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("Point q;\r\n"); }},
    };
    const std::string before = Model();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        std::unique_ptr<BrowserNode> node(row.node());
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node->ApplyEditText(String(row.edit(node->GetEditText().Std()))));
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11034, 0, MessageStyleOk);
        const std::string asked = ScriptedResponder::Log().at(0).text.Std();
        // The message has to give the actual reason with its number, not just say that the apply
        // failed.
        EXPECT_NE(asked.find("32767 module elements"), std::string::npos) << asked;
        EXPECT_EQ(Model(), before);
        EXPECT_EQ(base->FindClass("Point"), point);
        EXPECT_FALSE(ParserModuleLeft());
    }
}

// A definition such as "void Other::Draw" in the wrong text would change a member that the user
// did not open. The rows cover existing members, new members of known classes, classes that do not
// accept them, and classes that do not exist; each gives one message 11037 that names the member.
TEST_F(BrowserApplyTest, ATextThatDefinesAnotherMemberIsRefused) {
    ModelClass* other = AddClass("Other");
    Slot* draw = AddMethod(other, "Draw", "void", "int d");
    draw->SetBody("d++;");
    draw->GetDefinitionModule(true);
    // A second method of the same class: belonging to Point is not enough, the text has to define
    // the very method that was opened.
    Slot* resize = AddMethod(point, "Resize", "void", "int f");
    resize->SetBody("x *= f;");
    resize->GetDefinitionModule(true);
    // Classes whose new members the parse keeps as written or leaves out:
    // one the user may not change, a library class, and one that keeps a
    // declaration of Fill as written.
    Protect(AddClass("Node"));
    AddClass("Lib")->SetLibraryClass(true);
    AddSlot(AddClass("Keeper"), "", SlotUserEntry)->SetUserEntryText("void Fill(int d);");
    const std::string missing = "void Missing::Fill (int d)\r\n{\r\n\td = 1;\r\n}\r\n";
    struct Row {
        const char* name;
        std::function<BrowserNode*()> node;
        std::function<std::string(std::string)> edit;
        // The qualified name that must appear in the message, so that the user can find the
        // offending definition in a longer text.
        const char* member;
    } rows[] = {
        {"another class's method in a method's text", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("void Other::Draw (int d)\r\n{\r\n}\r\n"); }, "Other::Draw"},
        {"another method of the class", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("void Point::Resize (int f)\r\n{\r\n}\r\n"); }, "Point::Resize"},
        {"another class's method in a class's text", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return text + "void Other::Draw (int d)\r\n{\r\n}\r\n"; }, "Other::Draw"},
        {"a new method of another class in a method's text", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("void Other::Fill (int d)\r\n{\r\n\td = 1;\r\n}\r\n"); },
         "Other::Fill"},
        {"a new method of another class in a class's text", [&] { return new BrowserClassNode(browser, point); },
         [](std::string text) { return text + "void Other::Fill (int d)\r\n{\r\n}\r\n"; }, "Other::Fill"},
        {"a new method of a class the user may not change", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("void Node::Fill (int d) { d = 1; }"); }, "Node::Fill"},
        {"a new method of a library class", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("void Lib::Fill (int d) { d = 1; }"); }, "Lib::Fill"},
        {"a method another class keeps as written", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("void Keeper::Fill (int d) { d = 1; }"); }, "Keeper::Fill"},
        {"a method of no class", [&] { return new BrowserSlotNode(browser, move); },
         [&](std::string) { return missing; }, "Missing::Fill"},
        {"a method of no class in a method's element text",
         [&] { return new BrowserElementNode(browser, &move->GetDefinitionElement()); },
         [&](std::string) { return missing; }, "Missing::Fill"},
        {"a method of no class after the method's own", [&] { return new BrowserSlotNode(browser, move); },
         [&](std::string text) { return text + missing; }, "Missing::Fill"},
        {"a static member of no class", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) { return std::string("int Missing::count = 0;\r\n"); }, "Missing::count"},
        {"an operator of a template's instance", [&] { return new BrowserSlotNode(browser, move); },
         [](std::string) {
             // The name is expected without the template arguments: Missing<int>::operator() is
             // reported as Missing::operator().
             return std::string("template <> bool Missing<int>::operator() (int d) const\r\n{\r\n}\r\n");
         },
         "Missing::operator()"},
    };
    const std::string before = Model();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        std::unique_ptr<BrowserNode> node(row.node());
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node->ApplyEditText(String(row.edit(node->GetEditText().Std()))));
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11037, 0, MessageStyleOk);
        EXPECT_NE(ScriptedResponder::Log().at(0).text.Std().find(row.member), std::string::npos)
            << ScriptedResponder::Log().at(0).text.Std();
        EXPECT_EQ(Model(), before);
        // Would fail if the foreign definition had been written into the opened slot, turning Move
        // into Draw or Resize.
        EXPECT_STREQ(move->GetName().GetStr(), "Move");
        // Some rows define Draw with an empty body, so the old body shows that it was not
        // overwritten.
        EXPECT_STREQ(draw->GetBody().GetStr(), "d++;");
        EXPECT_FALSE(ParserModuleLeft());
    }
}

// When Point is missing from its text and one new class stands there, that class is Point renamed.
// With two new classes the choice is open, so the apply refuses and keeps Point. A mere forward
// declaration is enough to make it open, and the order of the two does not matter.
TEST_F(BrowserApplyTest, ARenameIsTakenOnlyWhenOneNewClassIsDeclared) {
    auto* origin = new Instance("origin");
    point->AddInstance(origin);
    // Made once from a temporary node; the refusals leave Point unchanged, so the text stays
    // current for all rows.
    const std::string renamed = Replaced(BrowserClassNode(browser, point).GetEditText().Std(), "class Point", "class Round");
    const std::string helper = "class Helper\r\n{\r\n\tint h;\r\n};\r\n";
    struct Row {
        const char* name;
        std::string text;
        const char* declared;   // the new class beside Round
    } rows[] = {
        {"another new class above it", helper + renamed, "Helper"},
        {"another new class below it", renamed + helper, "Helper"},
        {"a class declared ahead above it", "class Fwd;\r\n" + renamed, "Fwd"},
    };
    const std::string before = Model();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        BrowserClassNode node(browser, point);
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node.ApplyEditText(String(row.text)));
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11038, 0, MessageStyleOk);
        const std::string told = ScriptedResponder::Log().at(0).text.Std();
        // The message has to name both new classes, as the user must decide between them.
        for (const char* name : {row.declared, "Round"}) EXPECT_NE(told.find(name), std::string::npos) << told;
        EXPECT_EQ(Model(), before);
        EXPECT_EQ(base->FindClass("Point"), point);
        EXPECT_FALSE(ParserModuleLeft());
    }
}

// A stray sign beside the name leads the parse to a class name that is no identifier. Such a class
// must not enter the model, whether it comes from a rename, from another element's text or as an
// addition beside the class's own declaration.
TEST_F(BrowserApplyTest, ATextThatDeclaresAClassOfNoValidNameIsRefused) {
    ModelClass* circle = AddClass("Circle");
    AddSlot(circle, "radius", SlotDouble);
    auto* note = new CommentElement(source);
    note->SetText("A note.");
    const std::string round = "class Round~\r\n{\r\n\tint r;\r\n};\r\n";
    struct Row {
        const char* name;
        std::function<BrowserNode*()> node;
        std::function<std::string(std::string)> edit;
        // Differs from what was typed: "class Round~" yields just "~", while "class ~Round" yields
        // "~Round".
        const char* parsed;   // the name the parse gives the class
    } rows[] = {
        {"a rename with a sign after the name", [&] { return new BrowserClassNode(browser, circle); },
         [](std::string text) { return Replaced(text, "class Circle", "class Round~"); }, "~"},
        {"a rename with a sign before the name", [&] { return new BrowserClassNode(browser, circle); },
         [](std::string text) { return Replaced(text, "class Circle", "class ~Round"); }, "~Round"},
        {"a new class in an element's text", [&] { return new BrowserElementNode(browser, note); },
         [&](std::string) { return round; }, "~"},
        {"a new class beside the class's own", [&] { return new BrowserClassNode(browser, circle); },
         [&](std::string text) { return round + text; }, "~"},
    };
    const std::string before = Model();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedResponder::ClearLog();
        std::unique_ptr<BrowserNode> node(row.node());
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(node->ApplyEditText(String(row.edit(node->GetEditText().Std()))));
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 11039, 0, MessageStyleOk);
        const std::string told = ScriptedResponder::Log().at(0).text.Std();
        // The quotes around the name make the match exact, so a message about "~Round" does not
        // satisfy a row that expects "~".
        EXPECT_NE(told.find(std::string("\"") + row.parsed + "\""), std::string::npos) << told;
        EXPECT_EQ(Model(), before);
        EXPECT_EQ(base->FindClass(row.parsed), nullptr);
        EXPECT_EQ(base->FindClass("Circle"), circle);
        EXPECT_FALSE(ParserModuleLeft());
    }
}

TEST_F(BrowserApplyTest, InstancesOfOneNameKeepTheirModulesOverSaveAndReopen) {
    // As an import makes them: each class with an instance "origin", both
    // declared in one header, defined in modules of their own, an element
    // after each.
    ModelClass* circle = AddClass("Circle");
    Module* circleHeader = new Module(*base->GetDefaultModule(), StringI("circle"));
    circleHeader->SetFileName("circle.h");
    circleHeader->SetHeader(true);
    Module* circleSource = new Module(*base->GetDefaultModule(), StringI("circle_impl"));
    circleSource->SetFileName("circle.cpp");
    circle->MoveDeclaration(circleHeader);
    circle->SetSourceModule(circleSource);
    // The explicit std::tuple in the first entry fixes the type for the second. Point's instance
    // is defined in source and Circle's in a module of its own, while both are declared in header.
    for (auto [cls, declared, defined] : {std::tuple{point, header, source}, {circle, header, circleSource}}) {
        auto* origin = new Instance("origin");
        cls->AddInstance(origin);
        origin->MoveDeclaration(declared);
        origin->MoveDefinition(defined);
        origin->SetConstructorParameters(cls == point ? "1, 2" : "3");
        // An element behind each instance makes the order visible: an instance restored at the
        // wrong place would change sides with it in the listing.
        new CommentElement(declared);
        new CommentElement(defined);
    }
    // Every module's elements, in order, with the instances' classes.
    auto elements = [](ObjectBase& of) {
        std::string out;
        for (Module* module : of.GetModuleList().Items<Module>()) {
            out += std::string(module->GetName().GetStr()) + ":";
            for (ModuleElement* element : module->GetElements().Items<ModuleElement>()) {
                out += std::string(" ") + element->GetListText().GetStr();
                // Both instances are called "origin", so the class name is added; otherwise two
                // swapped instances could give the same listing.
                if (element->GetKind() == ElementInstanceDefinition)
                    out += std::string(" of ") +
                           static_cast<InstanceDefinitionElement*>(element)->GetInstance()->GetClass()->GetName().GetStr();
                if (element->GetKind() == ElementInstanceDeclaration)
                    out += std::string(" of ") +
                           static_cast<InstanceDeclarationElement*>(element)->GetInstance()->GetClass()->GetName().GetStr();
            }
            out += "\n";
        }
        return out;
    };
    // Saved and opened again, twice.
    std::unique_ptr<ObjectBase> reopened = CopyObjectBase(*base);
    ASSERT_NE(reopened, nullptr);
    // The second round starts from the first copy, so it shows whether a reopened base can itself
    // be saved without loss. The new copy is complete before the assignment frees the old one.
    reopened = CopyObjectBase(*reopened);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(elements(*reopened), elements(*base));
    // The fixture's browser shows the first base; it is closed and replaced by one on the reopened
    // copy, where the edits below take place.
    CloseBrowser();
    browser = new BrowseWin(main.get(), reopened.get());
    // Each class is paired with the name of the module that must still hold its instance's
    // definition after the apply.
    for (auto [name, module] : {std::pair{"Point", "shapes_impl"}, {"Circle", "circle_impl"}}) {
        SCOPED_TRACE(name);
        ModelClass* cls = reopened->FindClass(name);
        ASSERT_NE(cls, nullptr);
        ASSERT_EQ(cls->GetInstanceList().Count(), 1);
        auto* origin = static_cast<Instance*>(cls->GetInstanceList().GetObject(1));
        BrowserElementNode node(browser, &origin->GetDefinitionElement());
        ASSERT_TRUE(node.IsEditable());
        ScriptedResponder::ClearLog();
        // Inserts a first constructor argument: Point's "1, 2" becomes "7, 1, 2" and Circle's "3"
        // becomes "7, 3".
        EXPECT_TRUE(node.ApplyEditText(String(Replaced(node.GetEditText().Std(), "origin ( ", "origin ( 7, "))));
        EXPECT_EQ(MessageCount(), 0u);
        EXPECT_TRUE(cls->GetInstanceList().Contains(origin));
        // Only the three characters of the inserted argument are compared, which leaves the
        // spacing of the rest open.
        EXPECT_EQ(std::string(origin->GetConstructorParameters().GetStr()).substr(0, 3), "7, ");
        ASSERT_NE(origin->GetDefinitionModule(), nullptr);
        EXPECT_STREQ(origin->GetDefinitionModule()->GetName().GetStr(), module);
    }
    // The browser refers to the reopened base, which is destroyed at the end of this function, so
    // it has to be closed first.
    CloseBrowser();
}

}  // namespace
}  // namespace browsertest
