// The browser's query: the text test, definitions against references, the
// class scope, the result tree, and the dialog with its run-long settings.
#include "tests/browser/browser_fixture.h"

#include "gui/dialog_base.h"
#include "model/datatype.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "tests/dialogs/dialog_driver.h"

namespace browsertest {
namespace {

// Checks what a query finds in the model and how its results appear in a query pane. The
// constructor builds two classes, where Shape refers to Point through a slot, and then opens the
// browser. Most tests call Query, which opens a fresh pane and runs the search in it, and then
// compare the result tree by its displayed texts. The dialog test goes through the browser command
// instead, because the settings and the history are shared from one dialog to the next, so the
// order of its three runs matters.
class BrowserQueryTest : public BrowserTest {
protected:
    BrowserQueryTest() {
        point = AddClass("Point");
        shape = AddClass("Shape");
        // This reference puts the name Point into the generated text of Shape, which the search in
        // generated texts relies on.
        Slot* origin = AddSlot(shape, "origin", SlotReference);
        origin->SetValueClass(point);
        counter = AddMethod(shape, "CountCorners", "int");
        OpenBrowser();
    }
    // The relation is stored on both classes, so both sides have to be written: the subclass names
    // its superclass, and the superclass links back to the subclass.
    static void Inherit(ModelClass* super, ModelClass* sub) {
        sub->AddSuperclass(super, false, 1, StringI(""));
        super->AddSubclassLink(sub, false, 1, StringI(""));
    }
    // A nested class hangs on a slot of its owner: the slot is made first, the class is created
    // with it as parent, and then the slot is pointed at the class.
    ModelClass* Nested(ModelClass* owner, const char* name) {
        Slot* slot = AddSlot(owner, name, SlotNestedClass);
        auto* nested = new ModelClass(base, slot);
        slot->SetNestedClass(nested);
        nested->SetName(name);
        return nested;
    }
    // Each call opens another pane, which stays in the browser unless the test closes it, so
    // several results can be compared side by side.
    QueryPane* Query(const char* text, bool matchCase, bool wholeWord, bool definitions,
                     const QueryParameters& parameters = QueryParameters()) {
        QueryPane* pane = browser->NewQueryPane();
        pane->RunQuery(String(text), matchCase, wholeWord, definitions, parameters);
        return pane;
    }
    std::string classesText = LoadResText(11020).GetStr();
    ModelClass* point = nullptr;
    ModelClass* shape = nullptr;
    Slot* counter = nullptr;
};

TEST_F(BrowserQueryTest, TextTestHonoursCaseAndWholeWords) {
    // Letters, digits and the underscore all continue a word, so my_count and count9 fail as whole
    // words. In "count2 = count" the hit at offset 0 is rejected because of the 2, and the search
    // has to go on to the hit at offset 9.
    struct Row {
        const char* query;
        bool matchCase, wholeWord;
        const char* text;
        bool match;
    } rows[] = {
        {"count", true, true, "int counter;", false},
        {"count", true, true, "int my_count;", false},
        {"count", true, true, "int count;", true},
        {"count", true, true, "return count", true},
        {"count", true, true, "count2 = count", true},   // the second one counts
        {"count", true, true, "count9", false},
        {"count", true, false, "int counter;", true},
        {"Foo", false, false, "a foo b", true},
        {"Foo", false, false, "FOO", true},
        {"Foo", true, false, "FOO", false},
        {"longer than", true, false, "long", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.query) + " in " + row.text);
        // MatchText uses the text and flags of the last RunQuery, so every row needs a query of
        // its own. What that query finds in the model does not matter here.
        QueryPane* pane = Query(row.query, row.matchCase, row.wholeWord, true);
        EXPECT_EQ(pane->MatchText(row.text), row.match);
        browser->CloseContext(pane);
    }
}

TEST_F(BrowserQueryTest, DefinitionsFindNamesReferencesFindGeneratedTexts) {
    const std::string classes = classesText;
    // A slot's name lists the slot under its class, though the class's name
    // does not hold the text.
    QueryPane* byName = Query("Corners", true, false, true);
    TreeListControl& tree = byName->GetTree();
    // Folders without a result are left out, so the classes folder is the only child of the root.
    EXPECT_EQ(ChildTexts(tree, tree.GetEntry(0)), (std::vector<std::string>{classes}));
    TreeListEntry* found = EntryAt(tree, {classes.c_str(), "Shape"});
    ASSERT_NE(found, nullptr);
    // Only the matching slot is listed. The slot origin belongs to the same class but does not
    // hold the text.
    EXPECT_EQ(ChildTexts(tree, found), (std::vector<std::string>{
                                           counter->GetDisplayText(base->GetSlotListOptions()).GetStr()}));
    // "Point" by name: Point only; in the generated texts Shape mentions it too.
    QueryPane* names = Query("Point", true, false, true);
    EXPECT_EQ(ChildTexts(names->GetTree(), EntryAt(names->GetTree(), {classes.c_str()})),
              (std::vector<std::string>{"Point"}));
    QueryPane* texts = Query("Point", true, false, false);
    const std::vector<std::string> both =
        ChildTexts(texts->GetTree(), EntryAt(texts->GetTree(), {classes.c_str()}));
    // Shape is found through the type of its slot origin, Point through its own text. The
    // comparison also fixes the order of the two.
    EXPECT_EQ(both, (std::vector<std::string>{"Shape", "Point"}));
    // Nothing found: only the root.
    QueryPane* none = Query("Nowhere", true, false, false);
    EXPECT_EQ(none->GetTree().GetEntryCount(), 1u);
}

TEST_F(BrowserQueryTest, ModulesAndDatatypesAreFoundWithTheirElements) {
    auto* count = new Datatype(base);
    count->SetName("Tally");
    count->SetDefinition("unsigned int Tally");
    base->GetDatatypeList().Append(count);
    auto* entry = new UserEntryElement(source);
    // Whole words are off in the queries below, so Tally2 counts as a hit for Tally.
    entry->SetText("static int Tally2 = 0;");
    auto* comment = new CommentElement(source);
    comment->SetText("Tally of nothing");
    QueryPane* pane = Query("Tally", true, false, true);
    TreeListControl& tree = pane->GetTree();
    // No class mentions Tally, so there is no classes folder, and the datatypes stand before the
    // modules.
    EXPECT_EQ(ChildTexts(tree, tree.GetEntry(0)),
              (std::vector<std::string>{LoadResText(11022).GetStr(), LoadResText(11021).GetStr()}));
    EXPECT_EQ(ChildTexts(tree, EntryAt(tree, {LoadResText(11022).GetStr()})), (std::vector<std::string>{"Tally"}));
    // Definitions: the comment (kind 1) is found through nothing; the user entry is.
    TreeListEntry* module = EntryAt(tree, {LoadResText(11021).GetStr(), "shapes_impl"});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ChildTexts(tree, module), (std::vector<std::string>{entry->GetListText().GetStr()}));
    QueryPane* all = Query("Tally", true, false, false);
    TreeListEntry* allModule = EntryAt(all->GetTree(), {LoadResText(11021).GetStr(), "shapes_impl"});
    ASSERT_NE(allModule, nullptr);
    // With definitions off the comment is found too, and the elements keep their order in the
    // module.
    EXPECT_EQ(ChildTexts(all->GetTree(), allModule),
              (std::vector<std::string>{entry->GetListText().GetStr(), comment->GetListText().GetStr()}));
}

TEST_F(BrowserQueryTest, ClassScopeTakesNestedClassesAndSubclassesOnRequestEachOnce) {
    ModelClass* inner = Nested(point, "Inner");
    ModelClass* solid = AddClass("Solid");
    Inherit(point, solid);
    ModelClass* part = Nested(solid, "Part");
    ModelClass* both = AddClass("Both");
    Inherit(point, both);
    // Both can now be reached from Point in two ways, directly and through Solid, which is what
    // tests that a class is collected once.
    Inherit(solid, both);
    QueryParameters scope;
    scope.all = false;
    scope.cls = point;
    IndexedRefList own;
    scope.CollectClasses(own);
    // Point and its nested class Inner. The subclasses stay out until they are asked for.
    EXPECT_EQ(own.Count(), 2);
    EXPECT_TRUE(own.Contains(point) && own.Contains(inner));
    scope.withSubclasses = true;
    IndexedRefList wide;
    scope.CollectClasses(wide);
    // Point, Inner, Solid, Part and Both. Part shows that the nested classes of a subclass are
    // taken as well; a class collected twice would make the count six or more.
    EXPECT_EQ(wide.Count(), 5);
    for (ModelClass* cls : {point, inner, solid, part, both}) EXPECT_TRUE(wide.Contains(cls));

    // The scope searches no datatypes and no modules; no class, nothing.
    auto* type = new Datatype(base);
    // The name holds the searched text, so a query over everything would list this datatype.
    type->SetName("Point2");
    base->GetDatatypeList().Append(type);
    QueryPane* pane = Query("Point", true, false, true, scope);
    EXPECT_EQ(ChildTexts(pane->GetTree(), pane->GetTree().GetEntry(0)), (std::vector<std::string>{classesText}));
    QueryParameters missing;
    missing.all = false;
    QueryPane* empty = Query("Point", true, false, true, missing);
    EXPECT_EQ(empty->GetTree().GetEntryCount(), 1u);
}

TEST_F(BrowserQueryTest, DialogKeepsSettingsAndHistoryAndOverwritesOnlyAQueryPane) {
    // The six flags start as the opposite of what the first run expects, so a dialog that never
    // opened cannot pass for a correct one.
    struct Seen {
        bool overwriteEnabled = true, overwriteChecked = true, listEnabled = true;
        bool matchCase = false, wholeWord = true, definitions = false;
        std::vector<std::string> history;
    };
    auto run = [&](const char* text, bool changeSettings, Seen& seen) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 0;
        // Runs while the dialog is open, and the command returns only after it has closed, so the
        // reference to seen stays valid.
        answer.action = [&seen, text, changeSettings](void* modal) {
            auto* dialog = static_cast<ModalDialog*>(modal);
            dialogtest::DialogDriver d(*dialog);
            seen.overwriteEnabled = d.IsEnabled("CheckBox", 9119);
            seen.overwriteChecked = d.IsChecked("CheckBox", 9119);
            seen.listEnabled = d.IsEnabled("ObjectListBox", 603);
            seen.matchCase = d.IsChecked("CheckBox", 8705);
            seen.wholeWord = d.IsChecked("CheckBox", 8706);
            seen.definitions = d.IsChecked("RadioButton", 9113);
            seen.history = d.Entries("ObjectComboBox", 8011);
            // An empty text does not end the dialog.
            d.Press("OKButton", 1);
            // Typing works only if the dialog survived the OK with the empty text just before.
            d.Type("ObjectComboBox", 8011, text);
            // Match case goes off, whole words on and the search moves away from definitions. The
            // second run expects exactly these values without setting them again.
            if (changeSettings) {
                d.Check("CheckBox", 8705, false);
                d.Check("CheckBox", 8706, true);
                d.Check("RadioButton", 9114, true);
            }
            d.Press("OKButton", 1);
        };
        ScriptedResponder::Push(answer);
        browser->RunNodeCommand(Current(), BrowserPane::NodeOf(Current().GetTree().GetEntry(0)), CmdBrowserQuery);
    };
    Seen first;
    run("Point", true, first);
    EXPECT_FALSE(first.overwriteEnabled);
    EXPECT_FALSE(first.overwriteChecked);
    EXPECT_FALSE(first.listEnabled);
    EXPECT_TRUE(first.matchCase);
    EXPECT_FALSE(first.wholeWord);
    EXPECT_TRUE(first.definitions);
    EXPECT_TRUE(first.history.empty());
    // Has to stop the test here, since the cast below is valid only for a query pane.
    ASSERT_EQ(Current().GetPaneType(), PaneQuery);
    auto& results = static_cast<QueryPane&>(Current());
    EXPECT_EQ(results.GetQueryText().Std(), "point");   // lowered: match case was turned off
    const size_t panes = browser->GetPanes().size();

    Seen second;
    run("Shape", false, second);
    // The current pane is now the query pane of the first run, so overwriting is offered and
    // already checked.
    EXPECT_TRUE(second.overwriteEnabled);
    EXPECT_TRUE(second.overwriteChecked);
    EXPECT_FALSE(second.matchCase);
    EXPECT_TRUE(second.wholeWord);
    EXPECT_FALSE(second.definitions);
    // The history keeps the text as typed, although the search itself used the lowered "point".
    EXPECT_EQ(second.history, (std::vector<std::string>{"Point"}));
    EXPECT_EQ(browser->GetPanes().size(), panes);   // the query pane was overwritten
    EXPECT_EQ(static_cast<QueryPane&>(Current()).GetQueryText().Std(), "shape");

    Seen third;
    run("Point", false, third);
    EXPECT_EQ(third.history, (std::vector<std::string>{"Shape", "Point"}));
    // The third run searched Point again. It moves to the front and is not entered a second time,
    // so the list turns from Shape, Point into Point, Shape.
    EXPECT_EQ(GetQuerySettings().history, (std::vector<String>{String("Point"), String("Shape")}));
}

TEST_F(BrowserQueryTest, SelectingAResultFindsTheTextInTheEditor) {
    QueryPane* pane = Query("Corners", true, false, true);
    TreeListEntry* shapeEntry = EntryAt(pane->GetTree(), {classesText.c_str(), "Shape"});
    ASSERT_NE(shapeEntry, nullptr);
    TreeListEntry* slot = nullptr;
    for (uint32_t i = 0; i < pane->GetTree().GetEntryCount(); ++i)
        if (pane->GetTree().GetEntry(i)->GetParent() == shapeEntry) slot = pane->GetTree().GetEntry(i);
    Click(*pane, slot);
    const Selection selection = pane->GetEditor().GetSelection();
    const std::string text = pane->GetEditor().GetText().Std();
    // A selection may run backwards, with its start behind its end. Justify orders the copy so
    // that Min and Len can be used for the substring.
    Selection range = selection;
    range.Justify();
    ASSERT_GE(range.Min(), 0);
    // Checked before substr, which throws when the start lies beyond the end of the text.
    ASSERT_LE(size_t(range.Max()), text.size());
    // Only the seven characters searched for are selected, not the whole name CountCorners.
    EXPECT_EQ(text.substr(size_t(range.Min()), size_t(range.Len())), "Corners") << text;
}

}  // namespace
}  // namespace browsertest
