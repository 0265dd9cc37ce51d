// The datatype dialogs' rows of "OK with a change leaves the object base
// modified".
#include "dialogs/datatypes/datatype_dialogs.h"
#include "gui/drag_outline_list.h"
#include "model/datatype.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct DatatypeRowsAccess : ModelDialogTest {
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&DatatypeRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&DatatypeRowsAccess::main)).get(); }
    static Slot* NewSlot(ModelDialogTest& t, uint32_t kind) {
        ModelClass* cls = (t.*(&DatatypeRowsAccess::AddClass))("Shape");
        return (t.*(&DatatypeRowsAccess::AddSlot))(cls, "Kind", kind);
    }
    static Window* Page(ModelDialogTest& t, Slot* slot) { return (t.*(&DatatypeRowsAccess::OpenSlotPage))(slot); }
    // A global typedef, announced as every road that adds one does; the
    // object base stays unmodified.
    static Datatype* NewTypedef(ModelDialogTest& t, const char* name) {
        ObjectBase* base = Base(t);
        auto* datatype = new Datatype(base);
        datatype->SetName(name);
        datatype->SetDefinition("double");
        base->GetDatatypeList().Append(datatype);
        base->NotifyDatatypeChanged(datatype, false);
        base->SetModified(false);
        return datatype;
    }
};

ModifiedRows datatypeRows{
    // A global datatype's comment.
    {"EditDatatype",
     [](ModelDialogTest& t) {
         InstallDatatypeDialogs();
         Datatype* length = DatatypeRowsAccess::NewTypedef(t, "Length");
         length->OpenEditDialog(DatatypeRowsAccess::Main(t), DatatypeRowsAccess::Base(t));
         ASSERT_NE(length->GetEditDialog(), nullptr);
         DialogDriver d(*length->GetEditDialog()->GetWindow());
         d.Type("EditorControl", 481, "A length in metres.");
         d.Press("OKButton", 1);
         UninstallDatatypeDialogs();
     }},
    // The local datatype of a kind-17 slot, as the slot's page.
    {"EditLocalDatatype",
     [](ModelDialogTest& t) {
         InstallDatatypeDialogs();
         Slot* slot = DatatypeRowsAccess::NewSlot(t, SlotDatatype);
         DatatypeRowsAccess::Base(t)->SetModified(false);
         Window* page = DatatypeRowsAccess::Page(t, slot);
         ASSERT_NE(page, nullptr);
         DialogDriver d(*page);
         d.Check("RadioButton", 635);
         d.Type("EditorControl", 510, "unsigned char");
         d.Press("OKButton", 1);
         UninstallDatatypeDialogs();
     }},
    // The list: a confirmed Delete is a change to be saved.
    {"EditDatatypes",
     [](ModelDialogTest& t) {
         InstallDatatypeDialogs();
         DatatypeRowsAccess::NewTypedef(t, "Length");
         ObjectBase* base = DatatypeRowsAccess::Base(t);
         ShowDatatypeList(*base, DatatypeRowsAccess::Main(t));
         ASSERT_NE(base->GetDatatypesDialog(), nullptr);
         DialogDriver d(*base->GetDatatypesDialog()->GetWindow());
         d.Choose("DragOutlineList", 515, "Length");
         ScriptedResponder::PushButton(MessageResultOk);
         d.Press("PushButton", 514);
         EXPECT_EQ(base->GetDatatypeList().Count(), 0);
         d.Press("OKButton", 1);
         UninstallDatatypeDialogs();
     }},
};

}  // namespace
}  // namespace dialogtest
