// "Edit slot" in the table "OK with a change leaves the object base modified".
#include "dialogs/slot_editor/slot_editor.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "services/zub_app_services.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace {

// Adds one row that edits a slot's comment through its dialog and presses OK. This helper finds
// the object base without the fixture, as the last one the application holds: with three of them
// it takes index 2. No application or an empty list gives null, which the row asserts against
// before it builds anything.
ObjectBase* SlotEditorRowBase() {
    ZubAppServices* app = GetZubApp();
    return app && app->GetObjectBaseCount() ? app->GetObjectBase(app->GetObjectBaseCount() - 1) : nullptr;
}

dialogtest::ModifiedRows slotEditorRows{
    {"EditSlot", [](dialogtest::ModelDialogTest&) {
         ObjectBase* base = SlotEditorRowBase();
         ASSERT_NE(base, nullptr);
         InstallSlotEditor();
         auto* cls = new ModelClass(base);
         base->GetClassList().Append(cls);
         cls->SetHeaderModule(base->FindModule("shapes"));
         cls->SetSourceModule(base->FindModule("shapes_impl"));
         cls->SetName("Shape");
         auto* slot = new Slot(cls);
         slot->SetKind(SlotInteger);
         slot->SetName("corners");
         slot->ShowEditDialog(nullptr);
         ASSERT_NE(slot->GetEditDialog(), nullptr);
         // Cleared after the setup and the opening of the dialog, so that the flag can come only
         // from the typing and OK.
         base->SetModified(false);
         dialogtest::DialogDriver driver(*slot->GetEditDialog()->GetWindow());
         driver.Type("EditorControl", 481, "Number of corners");
         driver.Press("OKButton", 1);
         UninstallSlotEditor();
     }},
};

}  // namespace
