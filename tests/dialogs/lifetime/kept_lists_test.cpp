// Modal dialogs that show model lists while other windows stay usable: the
// user deletes, in the modules list, what such a dialog lists (or the class
// whose list it orders) while it is up. The dialog then orders, assigns or
// takes only what is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/creation/add_dialogs.h"
#include "dialogs/modules/move_dialogs.h"
#include "dialogs/multiple/edit_multiple_classes_dialog.h"
#include "dialogs/objectbase/report_dialogs.h"
#include "gui/order/item_order_dialogs.h"
#include "model/inheritance_link.h"
#include "model/module_element.h"
#include "services/users.h"
#include "tests/dialogs/lifetime/lifetime_fixture.h"

namespace dialogtest {
namespace {

// Drives dialogs that list model elements, deletes some of those elements while the dialog is up,
// and compares the model and the dialog's entries with what should be left. The order dialogs and
// the multiple class editor run modally, so their answers are queued first and the deletion
// happens inside the answer's action. The access, add and move dialogs are built but not run;
// their handlers are called directly. Pointers to deleted elements are dead afterwards, so the
// tests look such elements up by name or use them as a bare address.
class KeptListsTest : public LifetimeTest {
protected:
    // Follows list order and ends each name with a space, so one comparison checks both membership
    // and order: Circle then Square gives "Circle Square ".
    static std::string SubclassNames(ModelClass* cls) {
        std::string names;
        for (InheritanceLink* link : cls->GetSubclassLinks().Items<InheritanceLink>())
            names += std::string(link->GetClass()->GetName().GetStr()) + " ";
        return names;
    }
    static std::string SlotNames(ModelClass* cls) {
        std::string names;
        for (Slot* slot : cls->GetSlotList().Items<Slot>()) names += std::string(slot->GetName().GetStr()) + " ";
        return names;
    }
    // The bar ends each element's text, which lets a test cut out the first element by searching
    // for it.
    static std::string ElementTexts(Module* module) {
        std::string texts;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
            texts += std::string(element->GetListText().GetStr()) + "|";
        return texts;
    }
    // The next modal dialog is of the type; `user` acts on it and ends it.
    template <class Dialog> static void WhenAsked(std::function<void(DialogDriver&, Dialog&)> user) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        // No result is dictated here, unlike in AnswerModal: `user` ends the dialog itself, for
        // example by pressing OK.
        answer.code = -1;
        // `user` is captured by value because the action runs after this function has returned.
        answer.action = [user](void* dialog) {
            // The pointer goes back to ModalDialog first, and the dynamic cast then checks the
            // real type. On a mismatch the assertion leaves the lambda before `user` could get a
            // null dialog.
            auto* typed = dynamic_cast<Dialog*>(static_cast<ModalDialog*>(dialog));
            ASSERT_NE(typed, nullptr) << "another dialog was asked";
            DialogDriver d(*typed);
            user(d, *typed);
        };
        ScriptedResponder::Push(answer);
    }
    static std::string Shown(Module* module) { return module->GetDisplayName().AsString().Std(); }
    void Link(ModelClass* super, ModelClass* sub) { base->AddInheritance(super, sub, false, 1, "", 0); }
    // Between cases: the modules list opens anew on the modules of the next.
    void CloseLists() {
        // An answer left over means that an expected question never came; it would also be taken
        // by the next case.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "every question was asked";
        DeleteModelessDialogs();
        Pump();
    }
};

TEST_F(KeptListsTest, TheOrderDialogWritesOnlyWhatIsStillInItsList) {
    {
        SCOPED_TRACE("subclasses: one goes with its module");
        ModelClass* shape = AddClass("Shape");
        // Circle and Square get header modules of their own, so deleting "circles" takes Circle
        // and leaves Square.
        ModelClass* circle = AddClassIn("Circle", "circles");
        Link(shape, circle);
        Link(shape, AddClassIn("Square", "squares"));
        // Queued before the dialog opens. The deletion runs while it is up, and the code 1 then
        // accepts an order that was built with Circle in it.
        AnswerModal(1, [this, circle] { DeleteModuleInList(circle->GetHeaderModule(false)); });
        EXPECT_EQ(RunSubclassOrderDialog(shape), 1);
        EXPECT_EQ(SubclassNames(shape), "Square ");
        CloseLists();
    }
    {
        SCOPED_TRACE("slots: one goes");
        ModelClass* line = AddClass("Line");
        Slot* from = AddSlot(line, "from", SlotLong);
        AddSlot(line, "to", SlotLong);
        // The slot is deleted directly, without the modules list, so the dialog has to notice the
        // loss of a single element too.
        AnswerModal(1, [from] { delete from; });
        EXPECT_EQ(RunSlotOrderDialog(main.get(), line), 1);
        EXPECT_EQ(SlotNames(line), "to ");
        CloseLists();
    }
    {
        SCOPED_TRACE("subclasses: the class itself goes with its module");
        ModelClass* figure = AddClassIn("Figure", "figures");
        Link(figure, AddClass("Arc"));
        AnswerModal(1, [this, figure] { DeleteModuleInList(figure->GetHeaderModule(false)); });
        // The answer's code is 1, yet the result must be 0, because the class that owns the
        // ordered list has gone. Arc is in another module and does not matter here.
        EXPECT_EQ(RunSubclassOrderDialog(figure), 0) << "nothing left to order";
        EXPECT_EQ(base->FindClass("Figure"), nullptr);
        CloseLists();
    }
    {
        SCOPED_TRACE("module elements: a definition goes with its class's module");
        Module* bodies = AddModule("bodies", false);
        ModelClass* dot = AddClassIn("Dot", "dots");
        ModelClass* ring = AddClassIn("Ring", "rings");
        // Both classes share "bodies" as source module while their headers lie elsewhere. Deleting
        // "rings" therefore removes Ring's definition from a module that itself stays.
        for (ModelClass* cls : {dot, ring}) {
            cls->SetSourceModule(bodies);
            AddMethod(cls, "Draw")->GetDefinitionModule(true);
        }
        // Taken before the deletion, while both definitions are listed, Dot's first because the
        // loop handles it first. With texts "A|B|" the bar is found at 1 and the first 2
        // characters, "A|", are kept.
        const std::string dotOnly = ElementTexts(bodies).substr(0, ElementTexts(bodies).find('|') + 1);
        AnswerModal(1, [this, ring] { DeleteModuleInList(ring->GetHeaderModule(false)); });
        EXPECT_EQ(bodies->OrderElements(main.get()), 1);
        EXPECT_EQ(ElementTexts(bodies), dotOnly);
        CloseLists();
    }
}

TEST_F(KeptListsTest, EditMultipleClassesAssignsOnlyToTheClassesStillThere) {
    ModelClass* alpha = AddClassIn("Alpha", "alphas");
    ModelClass* beta = AddClassIn("Beta", "betas");
    ModelClass* gamma = AddClassIn("Gamma", "gammas");
    Module* common = AddModule("common", true);
    WhenAsked<EditMultipleClassesDialog>([&](DialogDriver& d, EditMultipleClassesDialog& dialog) {
        for (const char* name : {"Alpha", "Beta", "Gamma"}) d.Choose("ObjectMultiListBox", 603, name);
        d.Choose("ObjectListBox", 416, Shown(common));
        // While the dialog is up Gamma goes with its module; then Alpha while
        // the question about the definitions is up.
        DeleteModuleInList(gamma->GetHeaderModule(false));
        // Queued after Gamma's deletion, whose own question would otherwise take this No. Alpha's
        // deletion queues its Yes once this answer is already in use.
        AnswerBox(MessageResultNo, [&] { DeleteModuleInList(alpha->GetHeaderModule(false)); });
        d.Press("PushButton", 463);
        // Back in the dialog the user sees only what is still there.
        dialog.Activate();
        // Activating the dialog again must drop both deleted classes from its entries.
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 603), std::vector<std::string>{"Beta"});
        d.Press("OKButton", 1);
    });
    RunEditMultipleClasses(*base, main.get(), nullptr);
    // The checks inside the action count only if it ran, which an empty queue shows.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the dialog and its question ran";
    EXPECT_EQ(base->FindClass("Alpha"), nullptr);
    EXPECT_EQ(base->FindClass("Gamma"), nullptr);
    ASSERT_EQ(base->FindClass("Beta"), beta);
    EXPECT_EQ(beta->GetHeaderModule(false), common);
}

TEST_F(KeptListsTest, EditAccessGivesAndShowsOnlyTheClassesStillThere) {
    ModelClass* alpha = AddClassIn("Alpha", "alphas");
    ModelClass* beta = AddClass("Beta");
    auto* team = new UserGroup("Team", 1);
    app.GetGroupList().Append(team);
    EditAccessDialog dialog(main.get(), base, nullptr);
    const int16_t teamPos = dialog.GetGroupList().GetObjectPos(team);
    // A missing entry gives -1, which the cast below would turn into position 65535.
    ASSERT_GE(teamPos, 0);
    dialog.GetGroupList().SelectEntryPos(uint16_t(teamPos));
    for (const char* name : {"Alpha", "Beta"}) dialog.GetObjectList().SelectEntry(String(name));
    // While the dialog is up Alpha goes with its module (the modules list).
    DeleteModuleInList(alpha->GetHeaderModule(false));
    ASSERT_EQ(base->FindClass("Alpha"), nullptr);
    // Both classes were selected before Alpha went, so the assignment has to pass over Alpha and
    // still reach Beta.
    dialog.OnAssign(nullptr);
    EXPECT_STREQ(beta->GetOwnerGroup().GetStr(), "Team");
    // With the selection cleared, the handler has to select Beta again, which now belongs to the
    // chosen group Team, and nothing else.
    dialog.GetObjectList().SetNoSelection();
    dialog.OnSelectObjects(nullptr);
    ASSERT_EQ(dialog.GetObjectList().GetSelectEntryCount(), 1u);
    EXPECT_EQ(dialog.GetObjectList().GetSelectEntry().Std(), "Beta");
    // Back in the dialog the user sees only what is still there.
    dialog.Activate();
    // `alpha` serves here just as an address to search for; -1 means that no entry holds it.
    EXPECT_EQ(dialog.GetObjectList().GetObjectPos(alpha), -1);
    EXPECT_GE(dialog.GetObjectList().GetObjectPos(beta), 0);
}

TEST_F(KeptListsTest, AddExistingClassesAndMoveInTakeOnlyWhatIsStillThere) {
    ModelClass* alpha = AddClassIn("Alpha", "alphas");
    AddClass("Beta");
    ModelClass* shape = AddClass("Shape");
    {
        SCOPED_TRACE("Add existing subclasses: a chosen class went");
        AddExistingSubclassDialog dialog(main.get(), base, false, shape);
        DialogDriver d(dialog);
        for (const char* name : {"Alpha", "Beta"}) d.Choose("ObjectMultiListBox", 483, name);
        DeleteModuleInList(alpha->GetHeaderModule(false));
        // Emptied first, so that the names read below are those that OnOk adds.
        base->ClearChosenClassNames();
        dialog.OnOk(nullptr);
        std::string names;
        for (const StringI& name : base->GetChosenClassNames()) names += std::string(name.GetStr()) + " ";
        EXPECT_EQ(names, "Beta ");
        base->ClearChosenClassNames();
        dialog.Activate();
        // Shape is listed although it is the class being extended; just Alpha has to disappear.
        EXPECT_EQ(d.Entries("ObjectMultiListBox", 483), (std::vector<std::string>{"Beta", "Shape"}));
        CloseLists();
    }
    {
        SCOPED_TRACE("Move in: the chosen source module went");
        Module* into = AddModule("into", true);
        ModelClass* gamma = AddClassIn("Gamma", "gammas");
        Module* gone = gamma->GetHeaderModule(false);
        MoveInDialog dialog(main.get(), into);
        DialogDriver d(dialog);
        // The text is read while the module still exists, since it is needed after the deletion.
        const std::string goneEntry = Shown(gone);
        DeleteModuleInList(gone);
        // The dialog has not been activated since the deletion, so the user picks the module by
        // its old text. That must give no source module and no elements to move.
        d.Choose("ObjectListBox", 7901, goneEntry);
        EXPECT_EQ(dialog.GetSourceModule(), nullptr);
        EXPECT_TRUE(d.Entries("ObjectMultiListBox", 524).empty());
        dialog.Activate();
        const std::vector<std::string> modules = d.Entries("ObjectListBox", 7901);
        EXPECT_EQ(std::count(modules.begin(), modules.end(), goneEntry), 0);
        CloseLists();
    }
}

}  // namespace
}  // namespace dialogtest
