// Every open browser follows the model: entries are replaced, removed or
// added per pane type, and the editor never keeps a node whose entry went.
#include "tests/browser/browser_fixture.h"

#include "model/datatype.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot_list_options.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"

namespace browsertest {
namespace {

// Gives each test a model with the classes Point and Shape, the method Draw on Shape, and one
// browser with an opened class folder in a context pane and a finished query for Point in a query
// pane. A test changes the model and then looks at what both trees and editors made of it.
class BrowserUpdatesTest : public BrowserTest {
protected:
    // The order matters: the classes exist before the folder is opened, so they are listed without
    // any notification, and context is fetched while the context pane is still the current one,
    // before the query pane is made.
    BrowserUpdatesTest() {
        point = AddClass("Point");
        shape = AddClass("Shape");
        draw = AddMethod(shape, "Draw");
        OpenBrowser();
        context = &Current();
        classes = Open(*context, {Classes()});
        query = browser->NewQueryPane();
        query->RunQuery(String("Point"), true, false, true, QueryParameters());
    }
    const char* Classes() const { return classesText.c_str(); }
    // Walks all entries of the tree, at whatever depth, and adds 1 for each whose node holds the
    // object. The pointer is compared but not followed, so a test can still ask about an object
    // after deleting it.
    static int CountEntries(TreeListControl& tree, void* object) {
        int n = 0;
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
            n += BrowserPane::NodeOf(tree.GetEntry(i))->GetObject() == object;
        return n;
    }

    // Member initializers run before the constructor body, so this text is ready when the
    // constructor calls Classes(). The pointer Classes() returns stays valid as long as this
    // string is left unchanged.
    std::string classesText = LoadResText(11020).GetStr();
    ModelClass* point = nullptr;
    ModelClass* shape = nullptr;
    Slot* draw = nullptr;
    BrowserPane* context = nullptr;
    TreeListEntry* classes = nullptr;
    QueryPane* query = nullptr;
};

TEST_F(BrowserUpdatesTest, RenamedClassMovesToItsSortedPlaceKeepsItsSelectionAndLeavesQueryPanes) {
    TreeListControl& tree = context->GetTree();
    // Texts stand in descending order, so Shape comes before Point; the rename to Zeta below must
    // therefore move the entry from second place to first.
    ASSERT_EQ(ChildTexts(tree, classes), (std::vector<std::string>{"Shape", "Point"}));
    browser->ActivatePane(context);
    Click(*context, EntryAt(tree, {Classes(), "Point"}));
    ASSERT_EQ(CountEntries(query->GetTree(), point), 1);

    point->SetName("Zeta");
    // Setting the name is followed by Changed(), the step after which the open browsers are
    // expected to have caught up.
    point->Changed(true);

    EXPECT_EQ(ChildTexts(tree, classes), (std::vector<std::string>{"Zeta", "Shape"}));
    // The entry is looked up again by its new text, since a change replaces entries and a pointer
    // from before it may be stale.
    TreeListEntry* renamed = EntryAt(tree, {Classes(), "Zeta"});
    ASSERT_NE(renamed, nullptr);
    EXPECT_TRUE(renamed->IsSelected());
    EXPECT_EQ(context->GetShownNode(), BrowserPane::NodeOf(renamed));
    EXPECT_NE(context->GetEditor().GetText().Std().find("class Zeta"), std::string::npos);
    // A query result is not refreshed: it only goes.
    EXPECT_EQ(CountEntries(query->GetTree(), point), 0);
}

// Classes that come one by one (as an import brings them) stand under the
// open folder as opening the folder lists them: texts in descending order,
// equal texts (case aside) in the order the classes came; also with open
// classes (and their slots) among them.
TEST_F(BrowserUpdatesTest, ClassesAddedOneByOneStandAsTheOpenedFolderListsThem) {
    TreeListControl& tree = context->GetTree();
    Open(*context, {Classes(), "Shape"});
    std::vector<std::string> names;
    // 37 and 53 share no factor, so i = 0 to 52 gives each of the 53 numbers once in scattered
    // order (K0, K37, K21, ...), and i = 53 to 79 repeats the first 27 of them. That yields both
    // unsorted arrivals and equal texts.
    for (int i = 0; i < 80; ++i) names.push_back("K" + std::to_string((i * 37) % 53));
    // These differ from other names by case only, or belong at the ends of the list. For example,
    // k7 arrives before K7, which comes from i = 36, and SHAPE and point match the two classes
    // that were there from the start.
    names.insert(names.begin() + 30, {"k7", "Zed", "aardvark", "SHAPE", "point"});
    for (const std::string& name : names) {
        ModelClass* cls = AddClass(name.c_str());
        cls->Changed(true);
        // K12 comes up once, at i = 39, so the classes after it are placed while an open class
        // with its own level stands among them.
        if (name == "K12") ASSERT_NE(Open(*context, {Classes(), "K12"}), nullptr);
    }
    // The order reached by single insertions must be saved before the rebuild, which lists the
    // folder afresh and serves as the reference. Comparing the two lists also covers the order of
    // equal texts, which the loop below cannot see.
    const std::vector<std::string> added = ChildTexts(tree, classes);
    browser->RebuildChildren(*context, classes);
    EXPECT_EQ(added, ChildTexts(tree, classes));
    // 80 generated names and 5 inserted ones, plus Point and Shape, make 87 entries.
    ASSERT_EQ(added.size(), names.size() + 2);
    // Each text must be greater than or equal to the next one with case ignored; equal neighbours
    // are allowed because the names contain repeats.
    for (size_t i = 1; i < added.size(); ++i)
        EXPECT_GE(String(added[i - 1].c_str()).CompareIgnoreCase(String(added[i].c_str())), 0) << added[i];
}

TEST_F(BrowserUpdatesTest, NewSlotsAppearUnderOpenClassesAtTheirPlaceUnlessFiltered) {
    TreeListControl& tree = context->GetTree();
    TreeListEntry* shapeEntry = Open(*context, {Classes(), "Shape"});
    Slot* area = AddMethod(shape, "Area", "double");
    area->Changed(true);
    // The expected order is not written out but collected from the model with the pane's own slot
    // options. The texts are formatted with the object base's options instead, so the two sets of
    // options play different parts here.
    std::vector<std::string> expected;
    IndexedRefList slots;
    shape->CollectSlots(slots, context->GetSlotListOptions(), true);
    for (Slot* slot : slots.Items<Slot>()) expected.push_back(slot->GetDisplayText(base->GetSlotListOptions()).GetStr());
    EXPECT_EQ(ChildTexts(tree, shapeEntry), expected);
    // Draw and Area. Without this count, two equally incomplete lists would pass the comparison
    // above.
    EXPECT_EQ(expected.size(), 2u);

    // A pane whose filter hides data slots gets no entry for a data slot.
    context->GetSlotListOptions().SetDisplayFilter(context->GetSlotListOptions().GetDisplayFilter() &
                                                   ~uint32_t(ShowAttributes));
    Slot* width = AddSlot(shape, "width", SlotInteger);
    width->Changed(true);
    EXPECT_EQ(CountEntries(tree, width), 0);
    // A class that is not open gets nothing.
    Slot* x = AddSlot(point, "x", SlotInteger);
    // Point was never opened in this pane, so its new slot has no place in the tree until the
    // class is opened.
    x->Changed(true);
    EXPECT_EQ(CountEntries(tree, x), 0);
}

TEST_F(BrowserUpdatesTest, NewElementsAppearAtTheirModulePlaceAndDeletedModulesLeaveEveryPane) {
    TreeListControl& tree = context->GetTree();
    TreeListEntry* moduleEntry = Open(*context, {LoadResText(11021).GetStr(), "shapes"});
    auto* note = new CommentElement(nullptr);
    note->SetText("Second place.");
    // Positions count from 1: inserting at 2 puts the comment at index 1 of the child texts, as
    // checked below. No Changed() call follows, so the insertion itself has to reach the tree.
    note->InsertIntoModule(header, 2);
    std::vector<std::string> inModule;
    for (ModuleElement* element : header->GetElements().Items<ModuleElement>())
        inModule.push_back(element->GetListText().GetStr());
    EXPECT_EQ(ChildTexts(tree, moduleEntry), inModule);
    EXPECT_EQ(ChildTexts(tree, moduleEntry)[1], note->GetListText().GetStr());

    // A second context showing the module too.
    ContextPane* second = browser->NewContext(nullptr);
    Open(*second, {LoadResText(11021).GetStr(), "shapes"});
    // Makes sure the second context really lists the module's elements before the deletion is
    // tested across both panes.
    ASSERT_GT(CountEntries(second->GetTree(), note), 0);
    // Constructing the module with the object base is enough to give it an entry, and deleting it
    // is enough to take the entry away.
    auto* extra = new Module(base, StringI("extra"));
    EXPECT_EQ(CountEntries(tree, extra), 1);
    delete extra;
    EXPECT_EQ(CountEntries(tree, extra), 0);
    EXPECT_EQ(CountEntries(second->GetTree(), extra), 0);
}

TEST_F(BrowserUpdatesTest, DeletedObjectsLeaveEveryPaneAndTheEditorForgetsTheirNodes) {
    ContextPane* second = browser->NewContext(nullptr);
    Open(*second, {Classes(), "Shape"});
    TreeListEntry* drawEntry = nullptr;
    for (uint32_t i = 0; i < second->GetTree().GetEntryCount(); ++i)
        if (BrowserPane::NodeOf(second->GetTree().GetEntry(i))->GetObject() == draw) drawEntry = second->GetTree().GetEntry(i);
    ASSERT_NE(drawEntry, nullptr);
    Click(*second, drawEntry);
    ASSERT_EQ(second->GetShownNode(), BrowserPane::NodeOf(drawEntry));
    // Leaves an unapplied edit in the editor, so the deletion below hits a node that is both shown
    // and modified.
    EditText(*second, "void Shape::Draw() { changed(); }");

    delete shape;   // its slot goes with it

    for (BrowserPane* pane : browser->GetPanes()) {
        SCOPED_TRACE(pane->GetNumber());
        EXPECT_EQ(CountEntries(pane->GetTree(), shape), 0);
        EXPECT_EQ(CountEntries(pane->GetTree(), draw), 0);
    }
    // The edit is dropped together with its node: nothing is shown, the modified flag is down and
    // the text is empty. A flag left up would make the next selection try to apply the text to a
    // slot that no longer exists.
    EXPECT_EQ(second->GetShownNode(), nullptr);
    EXPECT_FALSE(second->GetEditor().IsModified());
    EXPECT_TRUE(second->GetEditor().GetText().IsEmpty());
    // Selecting elsewhere now applies nothing to the node that went.
    Click(*second, EntryAt(second->GetTree(), {Classes()}));
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(BrowserUpdatesTest, ASlotShownTwiceLeavesBothPlacesWhenItGoes) {
    // Inherited slots listed under the subclass too.
    ModelClass* solid = AddClass("Solid");
    // The inheritance is entered on both classes with the same arguments, once as Solid's
    // superclass and once as Shape's subclass.
    solid->AddSuperclass(shape, false, 1, StringI(""));
    shape->AddSubclassLink(solid, false, 1, StringI(""));
    SlotListOptions& options = context->GetSlotListOptions();
    options.SetClassList(true);
    options.SetDisplayFilter(options.GetDisplayFilter() | ShowInherited);
    options.SetShowInheritedSlots(true);
    browser->RunNodeCommand(*context, BrowserPane::NodeOf(classes), CmdBrowserExpand);
    Open(*context, {Classes(), "Shape"});
    Open(*context, {Classes(), "Solid"});
    // One entry under Shape as its own slot and one under Solid as an inherited slot. Removal that
    // stopped at the first match would leave the second entry behind with a dangling object.
    ASSERT_EQ(CountEntries(context->GetTree(), draw), 2);
    delete draw;
    EXPECT_EQ(CountEntries(context->GetTree(), draw), 0);
}

TEST_F(BrowserUpdatesTest, DatatypesAreAddedSortedUnderAnOpenFolder) {
    TreeListControl& tree = context->GetTree();
    TreeListEntry* folder = Open(*context, {LoadResText(11022).GetStr()});
    for (const char* name : {"Beta", "alpha", "Gamma"}) {
        auto* datatype = new Datatype(base);
        datatype->SetName(name);
        // Each datatype is put into the list first and announced afterwards, so it is already part
        // of the model when the browser hears of it.
        base->GetDatatypeList().Append(datatype);
        base->NotifyDatatypeChanged(datatype, false);
    }
    // Descending with case ignored. By plain character codes alpha would come first, because
    // lower-case letters have higher codes than capitals.
    EXPECT_EQ(ChildTexts(tree, folder), (std::vector<std::string>{"Gamma", "Beta", "alpha"}));
}

TEST_F(BrowserUpdatesTest, AContextOpenedFromAnEntryKeepsItsRootWhenTheObjectChanges) {
    Open(*context, {Classes(), "Shape"});
    browser->RunNodeCommand(*context, BrowserPane::NodeOf(EntryAt(context->GetTree(), {Classes(), "Shape"})),
                            CmdBrowserNewFromHere);
    BrowserPane* made = browser->GetCurrentPane();
    ASSERT_NE(made, context);
    TreeListControl& tree = made->GetTree();
    // The child is clicked first and the root last, so the root ends up both selected and shown
    // before it is renamed.
    Click(*made, tree.GetEntry(1));
    Click(*made, tree.GetEntry(0));
    ASSERT_EQ(made->GetShownNode(), BrowserPane::NodeOf(tree.GetEntry(0)));

    shape->SetName("Figure");
    shape->Changed(true);
    // The root is shown again, fresh, open with its slots, still selected.
    ASSERT_EQ(tree.GetEntryCount(), 2u);
    // Fetched only after the change, because the root entry from before it has been replaced.
    TreeListEntry* root = tree.GetEntry(0);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(BrowserPane::NodeOf(root)->GetObject(), shape);
    EXPECT_EQ(root->GetText().Std(), "Figure");
    EXPECT_TRUE(root->IsExpanded());
    EXPECT_EQ(BrowserPane::NodeOf(tree.GetEntry(1))->GetObject(), draw);
    EXPECT_TRUE(root->IsSelected());
    EXPECT_EQ(made->GetShownNode(), BrowserPane::NodeOf(root));
    EXPECT_NE(made->GetEditor().GetText().Std().find("class Figure"), std::string::npos);
}

TEST_F(BrowserUpdatesTest, AContextWhoseRootWentCanStillBeClosed) {
    Open(*context, {Classes(), "Shape"});
    browser->RunNodeCommand(*context, BrowserPane::NodeOf(EntryAt(context->GetTree(), {Classes(), "Shape"})),
                            CmdBrowserNewFromHere);
    BrowserPane* made = browser->GetCurrentPane();
    delete shape;
    shape = nullptr;
    // With the root gone its slots are gone too, which leaves a context without a single entry to
    // right-click.
    ASSERT_EQ(made->GetTree().GetEntryCount(), 0u);
    // Its popup offers the contexts' New and Close.
    EXPECT_EQ(made->PopupItems(nullptr, nullptr), (std::vector<uint16_t>{CmdBrowserContext}));
    EXPECT_EQ(made->ContextSubmenuItems(), (std::vector<uint16_t>{CmdBrowserNewContext, CmdBrowserCloseContext}));
    // A pane with entries but none current still has no popup.
    EXPECT_TRUE(context->PopupItems(nullptr, nullptr).empty());
    // The user right-clicks the empty tree and chooses Close.
    const size_t panes = browser->GetPanes().size();
    // The choice must be queued before ExecutePopup, which takes it while the menu is up.
    ScriptedResponder::PushButton(CmdBrowserCloseContext, DialogKind::PopupMenu);
    made->ExecutePopup();
    // Nothing pending means the popup really appeared and used up the answer.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    Pump();
    EXPECT_EQ(browser->GetPanes().size(), panes - 1);
    // The pane may be deleted by now, so its address is only searched for and not followed.
    EXPECT_EQ(std::find(browser->GetPanes().begin(), browser->GetPanes().end(), made), browser->GetPanes().end());
}

}  // namespace
}  // namespace browsertest
