// The dialogs over several elements in the table "OK with a change leaves the
// object base modified": "Edit slots", "Edit multiple classes" (its Assign)
// and "Duplicate class names" (the paste it lets rename).
#include <cstdint>
#include <functional>
#include <memory>

#include "dialogs/multiple/multiple_dialogs.h"
#include "foundation/transfer_archive.h"
#include "gui/dialog_base.h"
#include "model/class_transfer.h"
#include "platform/gui/button.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct MultipleRowsAccess : ModelDialogTest {
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        ModelClass* cls = (t.*(&MultipleRowsAccess::AddClass))(name);
        Base(t)->SetModified(false);
        return cls;
    }
    // The slot starts out as an integer, and the flag is cleared again after it is added. Several
    // slots can therefore be made in a row and the object base still ends up unmodified.
    static Slot* NewSlot(ModelDialogTest& t, ModelClass* cls, const char* name) {
        Slot* slot = (t.*(&MultipleRowsAccess::AddSlot))(cls, name, SlotInteger);
        Base(t)->SetModified(false);
        return slot;
    }
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&MultipleRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&MultipleRowsAccess::main)).get(); }
};

// The next modal dialog gets the user's actions; the user ends it.
void MultipleRowsAnswer(std::function<void(DialogDriver&)> user) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    // With -1 the responder presses no button of its own once the action is done. Every action
    // passed to this function must therefore end the dialog itself, as the rows here do with a
    // last button press.
    answer.code = -1;
    answer.action = [user](void* dialog) {
        DialogDriver d(*static_cast<ModalDialog*>(dialog));
        user(d);
    };
    ScriptedResponder::Push(answer);
}

ModifiedRows multipleRows{
    {"EditSlots",
     [](ModelDialogTest& t) {
         InstallMultipleDialogs();
         ModelClass* cls = MultipleRowsAccess::NewClass(t, "Shape");
         IndexedRefList slots;
         slots.Append(MultipleRowsAccess::NewSlot(t, cls, "width"));
         slots.Append(MultipleRowsAccess::NewSlot(t, cls, "height"));
         MultipleRowsAnswer([](DialogDriver& d) {
             // Both slots were made as integers, so choosing "double" is a real change for each of
             // them.
             d.Choose("ObjectComboBox", 489, "double");
             d.Press("OKButton", 1);
         });
         // The modal dialog runs inside this call, so the result already reflects the OK pressed
         // by the queued action.
         EXPECT_TRUE(cls->EditSlots(MultipleRowsAccess::Main(t), slots));
         UninstallMultipleDialogs();
     }},
    {"EditMultipleClasses",
     [](ModelDialogTest& t) {
         MultipleRowsAccess::NewClass(t, "Shape");
         MultipleRowsAccess::NewClass(t, "Circle");
         MultipleRowsAnswer([](DialogDriver& d) {
             // Positions count from 0, so 0 and 1 select the two classes made above.
             d.ChoosePos("ObjectMultiListBox", 603, 0);
             d.ChoosePos("ObjectMultiListBox", 603, 1);
             d.Check("TriStateBox", 587, true);
             // Assign is what applies the checked value to the selected classes, so it is pressed
             // before OK closes the dialog.
             d.Press("PushButton", 463);
             d.Press("OKButton", 1);
         });
         RunEditMultipleClasses(*MultipleRowsAccess::Base(t), MultipleRowsAccess::Main(t), nullptr);
     }},
    {"DuplicateClassNames",
     [](ModelDialogTest& t) {
         InstallMultipleDialogs();
         ObjectBase* base = MultipleRowsAccess::Base(t);
         // "Shape" stays in the object base after being written to the archive. Reading it back
         // therefore meets a class of the same name, which is what brings up the dialog.
         std::vector<ModelClass*> copied{MultipleRowsAccess::NewClass(t, "Shape")};
         TransferArchive written;
         ASSERT_TRUE(WriteClassTransfer(base, copied, written));
         // The bytes as a paste reads them: the first word counts what follows.
         std::unique_ptr<uint8_t[]> bytes(written.CopyToHeap());
         // The count leaves out its own four bytes and is stored lowest byte first, whatever the
         // machine's byte order. For 300 bytes written, rest is 296, or 0x128, and the first four
         // bytes become 0x28, 0x01, 0x00 and 0x00.
         const uint32_t rest = written.GetPosition() - 4;
         for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(rest >> (8 * i));
         TransferArchive pasted;
         // The length passed is the whole buffer including the leading count, not the reduced
         // value stored in it.
         ASSERT_TRUE(pasted.PasteFromBytes(bytes.get(), written.GetPosition()));
         base->SetModified(false);
         MultipleRowsAnswer([](DialogDriver& d) {
             d.Type("Edit", 1389, "Circle");
             d.Press("PushButton", 6);
         });
         ASSERT_TRUE(ReadClassTransfer(base, nullptr, pasted));
         // This shows that the paste went through under the new name. The flag alone would not
         // tell a renamed class from some other change.
         EXPECT_NE(base->FindClass("Circle"), nullptr);
         UninstallMultipleDialogs();
     }},
};

}  // namespace
}  // namespace dialogtest
