// The eleven node kinds: texts, images, editor texts, editability and status;
// the children of each kind and their order; validity once the model changed.
#include "tests/browser/browser_fixture.h"

#include <functional>
#include <memory>

#include "codegen/element_generation.h"
#include "gui/gui_services.h"
#include "model/datatype.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot_list_options.h"
#include "services/text_loader.h"

namespace browsertest {
namespace {

// Checks browser nodes against a small model: one class with one method, one datatype and one
// comment element. Nodes are obtained in two ways: built directly from a model object, to test
// what a node reports by itself, or reached through the pane's tree, to test child order,
// filtering and selection. The constructor fills the model before it opens the browser, and the
// tests share these objects through the fields below. Tests that change the model afterwards
// expand the affected entries only after the change, or expand them again, before they read the
// children.
class BrowserNodesTest : public BrowserTest {
protected:
    BrowserNodesTest() {
        point = AddClass("Point");
        move = AddMethod(point, "Move", "void", "int dx");
        move->SetBody("x += dx;");
        move->GetDefinitionModule(true);
        count = new Datatype(base);
        count->SetName("Count");
        count->SetDefinition("unsigned int Count");
        // The datatype joins the base's list by an explicit append. The validity test relies on
        // this membership: it takes the datatype out of the list and puts it back.
        base->GetDatatypeList().Append(count);
        // Passing the module is what places the comment in it. Nothing here appends the note, yet
        // the validity test expects its entry under shapes_impl and later removes it from this
        // module's elements.
        note = new CommentElement(source);
        note->SetText("A note.");
        OpenBrowser();
    }

    ModelClass* point = nullptr;
    Slot* move = nullptr;
    Datatype* count = nullptr;
    CommentElement* note = nullptr;
};

// Most expected texts and images are read from the model object or resource that the node should
// use, so a row checks which source a node draws on, not the wording. The class row uses the
// declaration element, while the slot row uses the definition element.
TEST_F(BrowserNodesTest, EachKindGivesItsTextsImageEditorTextAndStatus) {
    const std::string path = base->GetPathName().Std();
    // Shared by all rows: folders and roots are not editable, yet they show this same status text.
    // Being read-only does not by itself change the status.
    const std::string ready = LoadResText(2082).GetStr();
    struct Row {
        const char* name;
        // A factory rather than a node, so that each node is created inside the loop, under its
        // row's trace, and is owned there.
        std::function<BrowserNode*()> make;
        uint16_t kind;
        std::string text;
        uint16_t image;
        std::string editorText;
        // The datatype row computes this value instead of fixing it: the node must be editable
        // exactly when the datatype's element lies in a module.
        bool editable;
    };
    const Row rows[] = {
        {"root", [&] { return new BrowserRootNode(browser, base); }, 1, path, 9127, "", false},
        {"classes", [&] { return new BrowserClassesNode(browser, base); }, 2, LoadResText(11020).GetStr(), 9125, "", false},
        {"modules", [&] { return new BrowserModulesNode(browser, base); }, 3, LoadResText(11021).GetStr(), 9126, "", false},
        {"datatypes", [&] { return new BrowserDatatypesNode(browser, base); }, 4, LoadResText(11022).GetStr(), 9124, "",
         false},
        {"class", [&] { return new BrowserClassNode(browser, point); }, 5, "Point",
         point->GetDeclarationElement().GetBitmapId(), GetGeneratedText(point->GetDeclarationElement()), true},
        {"slot", [&] { return new BrowserSlotNode(browser, move); }, 6,
         move->GetDisplayText(base->GetSlotListOptions()).GetStr(), move->GetDefinitionElement().GetBitmapId(),
         GetGeneratedText(move->GetDefinitionElement()), true},
        {"datatype", [&] { return new BrowserDatatypeNode(browser, count); }, 7, "Count",
         count->GetModuleElement().GetBitmapId(), GetGeneratedText(count->GetModuleElement()),
         count->GetModuleElement().GetModule() != nullptr},
        {"module", [&] { return new BrowserModuleNode(browser, header); }, 8, "shapes", 8211, "", false},
        {"element", [&] { return new BrowserElementNode(browser, note); }, 9, note->GetListText().GetStr(),
         note->GetBitmapId(), GetGeneratedText(*note), true},
        {"query root", [&] { return new BrowserQueryRootNode(browser, base); }, 10,
         LoadResText(11018).GetStr() + path, 9128, "", false},
        {"history root", [&] { return new BrowserHistoryRootNode(browser, base); }, 11,
         LoadResText(11019).GetStr() + path, 9129, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<BrowserNode> node(row.make());
        EXPECT_EQ(node->GetKind(), row.kind);
        EXPECT_EQ(node->GetText().Std(), row.text);
        EXPECT_EQ(node->GetImageId(), row.image);
        EXPECT_EQ(node->GetEditText().Std(), row.editorText);
        EXPECT_EQ(node->IsEditable(), row.editable);
        EXPECT_EQ(node->GetStatusText().Std(), ready);
        // The clone is a second heap object that the caller owns, hence its own unique_ptr. It
        // must refer to the same model object as the original, not to a copy of it.
        std::unique_ptr<BrowserNode> copy(node->Clone());
        EXPECT_EQ(copy->GetKind(), node->GetKind());
        EXPECT_EQ(copy->GetObject(), node->GetObject());
        EXPECT_EQ(copy->IsEditable(), node->IsEditable());
    }
    // The rows compare generated text with generated text, which would also pass if both were
    // empty. These two checks tie it to literal content.
    EXPECT_NE(GetGeneratedText(point->GetDeclarationElement()).find("class Point"), std::string::npos);
    EXPECT_NE(GetGeneratedText(move->GetDefinitionElement()).find("x += dx;"), std::string::npos);
}

TEST_F(BrowserNodesTest, ElementsWithoutModuleOrRightsAreReadOnlyWithTheirStatus) {
    // A class whose declaration is in no module, and one the user may not change.
    auto* loose = new ModelClass(base);
    loose->SetName("Loose");
    // Takes the declaration out of its module while the class itself still goes into the base's
    // list, so the class appears in the tree but cannot be edited.
    loose->MoveDeclaration(nullptr);
    base->GetClassList().Append(loose);
    ModelClass* guarded = AddClass("Guarded");
    Protect(guarded);
    for (ModelClass* cls : {loose, guarded}) {
        SCOPED_TRACE(cls->GetName().GetStr());
        BrowserClassNode node(browser, cls);
        EXPECT_FALSE(node.IsEditable());
        EXPECT_EQ(node.GetStatusText().Std(), LoadResText(11023).GetStr());
    }
    // Selected in the tree: the editor is read-only.
    BrowserPane& pane = Current();
    TreeListEntry* entry = Open(pane, {LoadResText(11020).GetStr(), "Loose"});
    // The click goes through the tree's list window, so the read-only state and the status text
    // are checked as results of a real selection, not of a direct call on the node.
    Click(pane, entry);
    EXPECT_TRUE(pane.GetEditor().IsReadOnly());
    EXPECT_EQ(GetLastStatusText().Std(), LoadResText(11023).GetStr());
}

TEST_F(BrowserNodesTest, FoldersComeInOrderAndSiblingsSortDescendingIgnoringCase) {
    AddClass("beta");
    AddClass("Gamma");
    AddClass("Alpha");
    BrowserPane& pane = Current();
    TreeListControl& tree = pane.GetTree();
    EXPECT_EQ(ChildTexts(tree, tree.GetEntry(0)),
              (std::vector<std::string>{LoadResText(11020).GetStr(), LoadResText(11022).GetStr(),
                                        LoadResText(11021).GetStr()}));
    TreeListEntry* classes = Open(pane, {LoadResText(11020).GetStr()});
    // Case must not count: in plain character order "beta" would come first, since 'b' lies after
    // 'P'. Ignoring case, the descending order is p, g, b, a.
    EXPECT_EQ(ChildTexts(tree, classes), (std::vector<std::string>{"Point", "Gamma", "beta", "Alpha"}));
    // The module's elements keep the module's order.
    TreeListEntry* module = Open(pane, {LoadResText(11021).GetStr(), "shapes_impl"});
    std::vector<std::string> inModule;
    for (ModuleElement* element : source->GetElements().Items<ModuleElement>())
        inModule.push_back(element->GetListText().GetStr());
    EXPECT_EQ(ChildTexts(tree, module), inModule);
    EXPECT_EQ(CompareNodeTexts(String("alpha"), String("ALPHA")), 0);
    // The sign is the reverse of strcmp's: the greater text gives -1 and so comes first, which
    // yields the descending order above.
    EXPECT_EQ(CompareNodeTexts(String("beta"), String("Alpha")), -1);
    EXPECT_EQ(CompareNodeTexts(String("Alpha"), String("beta")), 1);
}

TEST_F(BrowserNodesTest, ClassChildrenFollowThePaneSlotFilter) {
    Slot* data = AddSlot(point, "x", SlotInteger);
    BrowserPane& pane = Current();
    TreeListControl& tree = pane.GetTree();
    TreeListEntry* cls = Open(pane, {LoadResText(11020).GetStr(), "Point"});
    // Two option sets are at work: the base's options format the slot texts, while the pane's own
    // options decide which slots are listed.
    const SlotListOptions& options = base->GetSlotListOptions();
    EXPECT_EQ(ChildTexts(tree, cls), (std::vector<std::string>{move->GetDisplayText(options).GetStr(),
                                                               data->GetDisplayText(options).GetStr()}));
    // Clears only the attribute bit and leaves the rest of the filter as it was, so the method
    // Move stays listed while x drops out.
    pane.GetSlotListOptions().SetDisplayFilter(pane.GetSlotListOptions().GetDisplayFilter() & ~uint32_t(ShowAttributes));
    // Open would skip this entry because it is already expanded. Expand runs the command
    // regardless, and the children are then listed by the new filter.
    Expand(pane, cls);
    EXPECT_EQ(ChildTexts(tree, cls), (std::vector<std::string>{move->GetDisplayText(options).GetStr()}));
}

TEST_F(BrowserNodesTest, ValidityFollowsTheModel) {
    BrowserPane& pane = Current();
    TreeListControl& tree = pane.GetTree();
    TreeListEntry* classEntry = Open(pane, {LoadResText(11020).GetStr(), "Point"});
    TreeListEntry* slotEntry = nullptr;
    // The loop keeps the last match, which is enough here because Move is the only slot of Point
    // in this test.
    for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
        if (tree.GetEntry(i)->GetParent() == classEntry) slotEntry = tree.GetEntry(i);
    ASSERT_NE(slotEntry, nullptr);
    // The module must be expanded first, since the search below looks for the note among the
    // entries present in the tree.
    TreeListEntry* moduleEntry = Open(pane, {LoadResText(11021).GetStr(), "shapes_impl"});
    TreeListEntry* noteEntry = nullptr;
    // Matches by model object rather than by text, so the result does not depend on how the
    // comment is displayed.
    for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
        if (BrowserPane::NodeOf(tree.GetEntry(i))->GetObject() == note) noteEntry = tree.GetEntry(i);
    ASSERT_NE(noteEntry, nullptr);
    (void)moduleEntry;

    // Nodes the updates do not reach: kept apart from the tree.
    BrowserSlotNode detachedSlot(browser, move);
    BrowserElementNode detachedNote(browser, note);
    BrowserClassNode detachedClass(browser, point);
    BrowserDatatypeNode detachedType(browser, count);
    BrowserModuleNode detachedModule(browser, header);
    // The entry passed in supplies the place in the tree. A slot or element node is judged by its
    // parent entry as well as by its own object, so the same node can be valid at one entry and
    // invalid at another.
    EXPECT_TRUE(detachedSlot.IsValid(slotEntry));
    EXPECT_TRUE(detachedNote.IsValid(noteEntry));
    EXPECT_FALSE(detachedSlot.IsValid(noteEntry));   // not under a class
    EXPECT_FALSE(detachedNote.IsValid(slotEntry));   // not under a module
    // Class, datatype and module nodes need no entry: membership in the base's list decides.
    EXPECT_TRUE(detachedClass.IsValid(nullptr));
    EXPECT_TRUE(detachedType.IsValid(nullptr));
    EXPECT_TRUE(detachedModule.IsValid(nullptr));

    // Out of their lists (no notification reaches the nodes): each is invalid.
    base->GetClassList().Remove(point);
    EXPECT_FALSE(detachedClass.IsValid(nullptr));
    EXPECT_FALSE(detachedSlot.IsValid(slotEntry));   // its class is gone
    // Each object goes back before the next is removed, so that every failure has a single cause.
    // With Point still missing, the slot node would be invalid whether or not Move was in its
    // list.
    base->GetClassList().Append(point);
    point->GetSlotList().Remove(move);
    EXPECT_FALSE(detachedSlot.IsValid(slotEntry));
    point->GetSlotList().Append(move);
    // Valid again after the append: the answer is worked out from the lists at each call and is
    // not remembered from the earlier failure.
    EXPECT_TRUE(detachedSlot.IsValid(slotEntry));
    base->GetDatatypeList().Remove(count);
    EXPECT_FALSE(detachedType.IsValid(nullptr));
    base->GetDatatypeList().Append(count);
    base->GetModuleList().Remove(source);
    EXPECT_FALSE(detachedNote.IsValid(noteEntry));   // its module is gone
    // The module must be back before the note is removed, or the next check would only repeat the
    // missing-module case.
    base->GetModuleList().Append(source);
    source->GetElements().Remove(note);
    EXPECT_FALSE(detachedNote.IsValid(noteEntry));
    source->GetElements().Append(note);
    base->GetModuleList().Remove(header);
    EXPECT_FALSE(detachedModule.IsValid(nullptr));
    base->GetModuleList().Append(header);
}

}  // namespace
}  // namespace browsertest
