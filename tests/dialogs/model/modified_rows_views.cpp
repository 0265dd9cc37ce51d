// The view dialogs' and the ObjectStore options' rows of "OK with a change
// leaves the object base modified".
#include "dialogs/views/view_dialogs.h"
#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "model/model_class.h"
#include "model/view.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct ViewRowsAccess : ModelDialogTest {
    // The rows are free lambdas and cannot touch the fixture's protected members. Naming a member
    // through this derived struct yields a member pointer of the fixture's type, which then works
    // on the reference a row is given.
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&ViewRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&ViewRowsAccess::main)).get(); }
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        return (t.*(&ViewRowsAccess::AddClass))(name);
    }
    // A view holding the class; the object base left unmodified.
    static View* NewView(ModelDialogTest& t, const char* name, ModelClass* cls) {
        ObjectBase* base = Base(t);
        auto* view = new View(base);
        view->SetName(name);
        base->GetViewList().Append(view);
        // A null class makes an empty view, which is enough for a row that only deletes it.
        if (cls) view->AddClass(cls, true);
        base->SetModified(false);
        return view;
    }
};

DragOutlineList* ViewRowsList(DialogDriver& d, uint16_t id) {
    // Gives null when the control with this id is of another type, so a caller can assert on the
    // result.
    return dynamic_cast<DragOutlineList*>(d.Find("DragOutlineList", id));
}

ModifiedRows viewRows{
    {"EditView",
     [](ModelDialogTest& t) {
         InstallViewDialogs();
         ModelClass* cls = ViewRowsAccess::NewClass(t, "Shape");
         // This class stays outside the view, so the dialog has one class in the view and one that
         // is not.
         ViewRowsAccess::NewClass(t, "Canvas");
         // Comes after both classes, because NewView clears the modified flag as its last step.
         View* view = ViewRowsAccess::NewView(t, "Drawing", cls);
         view->ShowEditDialog(ViewRowsAccess::Main(t));
         ASSERT_NE(view->GetEditDialog(), nullptr);
         DialogDriver d(*view->GetEditDialog()->GetWindow());
         d.Press("PushButton", 8970);
         d.Press("OKButton", 1);
         UninstallViewDialogs();
     }},
    {"EditViewsNew",
     [](ModelDialogTest& t) {
         InstallViewDialogs();
         ShowViewsDialog(*ViewRowsAccess::Base(t), ViewRowsAccess::Main(t));
         ASSERT_NE(ViewRowsAccess::Base(t)->GetViewsDialog(), nullptr);
         // No OK follows: the button's own action has to raise the flag.
         DialogDriver(*ViewRowsAccess::Base(t)->GetViewsDialog()->GetWindow()).Press("PushButton", 604);
         UninstallViewDialogs();
     }},
    {"EditViewsDelete",
     [](ModelDialogTest& t) {
         InstallViewDialogs();
         ViewRowsAccess::NewView(t, "Drawing", nullptr);
         ShowViewsDialog(*ViewRowsAccess::Base(t), ViewRowsAccess::Main(t));
         ASSERT_NE(ViewRowsAccess::Base(t)->GetViewsDialog(), nullptr);
         DialogDriver d(*ViewRowsAccess::Base(t)->GetViewsDialog()->GetWindow());
         d.Choose("DragOutlineList", 601, "Drawing");
         ASSERT_NE(ViewRowsList(d, 601), nullptr);
         // The answer is queued before the press, since the question comes up while the press is
         // still running.
         ScriptedResponder::PushButton(MessageResultYes);
         d.Press("PushButton", 514);
         UninstallViewDialogs();
     }},
    {"ObjectStoreOptions",
     [](ModelDialogTest& t) {
         // The options dialog is modal and does not return until it ends. The typing therefore
         // travels in the answer's action, which runs on the open dialog, and code 1 then ends it
         // as OK does in the other rows.
         ScriptedAnswer answer;
         answer.kind = DialogKind::Modal;
         answer.code = 1;
         answer.action = [](void* dialog) {
             DialogDriver(*static_cast<ModalDialog*>(dialog)).Type("Edit", 386, "own.ctp");
         };
         ScriptedResponder::Push(answer);
         EditObjectStoreOptions(*ViewRowsAccess::Base(t), ViewRowsAccess::Main(t));
     }},
};

}  // namespace
}  // namespace dialogtest
