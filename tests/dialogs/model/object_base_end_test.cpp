// The end of an object base with every kind of its dialogs open: the dialogs
// go with it, none of them is left pointing at a freed element.
#include <gtest/gtest.h>

#include "dialogs/classes/class_dialogs.h"
#include "dialogs/datatypes/datatype_dialogs.h"
#include "dialogs/instances/instance_dialogs.h"
#include "dialogs/method_pages/method_pages.h"
#include "dialogs/modules/module_dialogs.h"
#include "dialogs/relationships/relationship_dialogs.h"
#include "dialogs/slot_editor/slot_editor.h"
#include "dialogs/slot_pages/value_pages.h"
#include "dialogs/views/view_dialogs.h"
#include "gui/modeless_dialog.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/instance.h"
#include "model/module.h"
#include "model/view.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Opens the modeless dialogs of an object base and its elements and checks their lifetime. The
// fixture installs the dialog makers first, so that the model's own show calls can create dialogs.
// The tests then count the open modeless dialogs before and after an action, or ask the model for
// its dialog pointer. They cover the deletion of the object base, repeated requests for one list,
// and the modules button shared by several editors.
class ObjectBaseEndTest : public ModelDialogTest {
protected:
    ObjectBaseEndTest() {
        InstallClassDialogs();
        InstallSlotEditor();
        InstallValuePages();
        InstallMethodPages();
        InstallDatatypeDialogs();
        InstallModuleDialogs();
        InstallViewDialogs();
        InstallRelationshipDialogs();
        InstallInstanceDialogs();
    }
    // The uninstall calls run in the opposite order of the installs, so a later set is gone before
    // the ones installed ahead of it.
    ~ObjectBaseEndTest() override {
        UninstallInstanceDialogs();
        UninstallRelationshipDialogs();
        UninstallViewDialogs();
        UninstallModuleDialogs();
        UninstallDatatypeDialogs();
        UninstallSlotEditor();
        UninstallClassDialogs();
    }
};

TEST_F(ObjectBaseEndTest, EveryDialogGoesWithTheObjectBase) {
    ModelClass* shape = AddClass("Shape");
    Slot* count = AddSlot(shape, "count", SlotInteger);
    Slot* draw = AddMethod(shape, "draw");
    auto* colour = new Datatype(base);
    colour->SetName("Colour");
    base->GetDatatypeList().Append(colour);
    auto* view = new View(base);
    view->SetName("Overview");
    base->GetViewList().Append(view);
    view->AddClass(shape, true);

    // Measured before the first dialog opens, so that the test compares differences and does not
    // depend on dialogs that exist already.
    const size_t before = GetModelessDialogs().size();
    ASSERT_NE(OpenClassEditor(shape), nullptr);
    ASSERT_NE(OpenSlotEditor(count), nullptr);
    ASSERT_NE(OpenSlotPage(draw), nullptr);
    base->ShowDatatypesDialog(main.get());
    colour->OpenEditDialog(main.get(), base);
    base->ShowModulesDialog(main.get());
    header->ShowEditDialog(main.get());
    base->ShowViewsDialog(main.get());
    view->ShowEditDialog(main.get());
    // Lets queued events run, so the checks below see the dialogs in their settled state.
    Pump();
    ASSERT_NE(base->GetDatatypesDialog(), nullptr);
    ASSERT_NE(colour->GetEditDialog(), nullptr);
    ASSERT_NE(base->GetModulesDialog(), nullptr);
    ASSERT_NE(header->GetEditDialog(), nullptr);
    ASSERT_NE(base->GetViewsDialog(), nullptr);
    ASSERT_NE(view->GetEditDialog(), nullptr);
    // Nine are open: the class editor, the slot editor, the page of the method, the lists of
    // datatypes, modules and views, and the editors of one datatype, one module and one view.
    EXPECT_EQ(GetModelessDialogs().size(), before + 9);
    // One of them closed a moment ago: its deletion is still pending.
    view->GetEditDialog()->GetWindow()->Hide();

    delete base;
    // The fixture's pointer is cleared at once, since the object it named is gone and the test
    // still runs on.
    base = nullptr;
    // Runs the deletions that were left pending, such as the one of the hidden view editor; the
    // count is compared only after that.
    Pump();
    EXPECT_EQ(GetModelessDialogs().size(), before) << "every dialog went with its object base";
}

// The launchers keep one dialog of each kind: a second request shows it again.
TEST_F(ObjectBaseEndTest, LaunchersKeepOneDialogOfEachKind) {
    for (auto show : {&ObjectBase::ShowDatatypesDialog, &ObjectBase::ShowModulesDialog, &ObjectBase::ShowViewsDialog}) {
        // Taken anew for each kind, because the list opened in the previous round is still there:
        // if the first round starts at 0 and ends at 1, the second starts at 1 and must end at 2.
        const size_t before = GetModelessDialogs().size();
        (base->*show)(main.get());
        (base->*show)(main.get());
        EXPECT_EQ(GetModelessDialogs().size(), before + 1);
    }
}

// "Modules..." of the slot, datatype and instance editors opens the object
// base's modules list and writes nothing.
TEST_F(ObjectBaseEndTest, ModulesButtonsOpenTheModulesList) {
    ModelClass* shape = AddClass("Shape");
    Slot* count = AddSlot(shape, "count", SlotInteger);
    auto* colour = new Datatype(base);
    colour->SetName("Colour");
    base->GetDatatypeList().Append(colour);
    auto* first = new Instance("first");
    shape->AddInstance(first);
    first->SetDeclarationModule(header);
    first->SetDefinitionModule(source);
    colour->OpenEditDialog(main.get(), base);
    first->ShowEditDialog(main.get());
    // The three editors open before the loop, so they are all present while the button of each one
    // is tried.
    const std::vector<Window*> editors = {OpenSlotEditor(count), WindowOf(colour->GetEditDialog()),
                                          WindowOf(first->GetEditDialog())};
    for (Window* editor : editors) {
        ASSERT_NE(editor, nullptr);
        // Reset in every round, so that a flag raised while opening the editors or in an earlier
        // round cannot hide what this press does.
        base->SetModified(false);
        DialogDriver d(*editor);
        ASSERT_TRUE(d.IsEnabled("PushButton", 7902)) << editor->GetText().Std();
        d.Press("PushButton", 7902);
        ObjectBaseWindow* list = base->GetModulesDialog();
        ASSERT_NE(list, nullptr) << editor->GetText().Std();
        EXPECT_TRUE(list->GetWindow()->IsVisible());
        EXPECT_FALSE(base->IsModified());
        // Closes the list, so that the next editor has to open a new one instead of showing this
        // one again. The check after it makes sure that the object base has dropped its pointer
        // along with the window.
        delete list;
        EXPECT_EQ(base->GetModulesDialog(), nullptr);
    }
}

}  // namespace
}  // namespace dialogtest
