// The instance and container class dialogs' rows of "OK with a change leaves
// the object base modified".
#include "dialogs/instances/instance_dialogs.h"
#include "gui/dialog_base.h"
#include "gui/outline_list.h"
#include "model/container_class.h"
#include "model/instance.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct InstanceRowsAccess : ModelDialogTest {
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&InstanceRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&InstanceRowsAccess::main)).get(); }
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        ModelClass* cls = (t.*(&InstanceRowsAccess::AddClass))(name);
        Base(t)->SetModified(false);
        return cls;
    }
};

// Queues a modal answer whose action drives the dialog; the code then presses
// OK (1) or Cancel (0) unless the action ended the dialog.
void AnswerInstanceRowModal(int code, std::function<void(DialogDriver&)> action) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    answer.action = [action](void* dialog) {
        DialogDriver d(*static_cast<ModalDialog*>(dialog));
        action(d);
    };
    ScriptedResponder::Push(answer);
}

ModifiedRows instanceRows{
    {"EditInstance",
     [](ModelDialogTest& t) {
         InstallInstanceDialogs();
         ModelClass* cls = InstanceRowsAccess::NewClass(t, "Shape");
         auto* instance = new Instance("theShape");
         cls->AddInstance(instance);
         InstanceRowsAccess::Base(t)->SetModified(false);
         instance->ShowEditDialog(InstanceRowsAccess::Main(t));
         ASSERT_NE(instance->GetEditDialog(), nullptr);
         DialogDriver d(*instance->GetEditDialog()->GetWindow());
         d.Type("Edit", 496, "0, 0, 640, 480");
         d.Press("OKButton", 1);
         UninstallInstanceDialogs();
     }},
    // New in the list, OK in "Edit container class".
    {"ContainerClasses",
     [](ModelDialogTest& t) {
         AnswerInstanceRowModal(0, [](DialogDriver& list) { list.Press("PushButton", 604); });
         AnswerInstanceRowModal(1, [](DialogDriver&) {});
         RunContainerClasses(*InstanceRowsAccess::Base(t), InstanceRowsAccess::Main(t));
     }},
    // Edit of an existing container class: its class name changed.
    {"ContainerClass",
     [](ModelDialogTest& t) {
         ObjectBase* base = InstanceRowsAccess::Base(t);
         base->GetContainerClassList().DeleteAll();
         base->GetContainerClassList().Append(new ContainerClass(base, "m", "ZubList", true));
         base->SetModified(false);
         AnswerInstanceRowModal(0, [](DialogDriver& list) {
             auto* entries = dynamic_cast<OutlineList*>(list.Find("DragOutlineList", 428));
             ASSERT_NE(entries, nullptr);
             entries->SelectItemPos(0);
             list.Press("PushButton", 525);
         });
         AnswerInstanceRowModal(1, [](DialogDriver& edit) { edit.Type("ObjectComboBox", 484, "ZubVector"); });
         RunContainerClasses(*base, InstanceRowsAccess::Main(t));
     }},
};

}  // namespace
}  // namespace dialogtest
