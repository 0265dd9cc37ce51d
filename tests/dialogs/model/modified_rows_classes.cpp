// The class dialogs' rows of "OK with a change leaves the object base modified".
#include "dialogs/classes/class_dialogs.h"
#include "gui/dialog_base.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct ClassRowsAccess : ModelDialogTest {
    // The fixture's member is named through this struct, which the language allows even when the
    // member is protected. The pointer still has the type of the class that declares it, so it
    // applies to t, which is not a ClassRowsAccess. The flag is cleared after the class is added,
    // so that adding it cannot satisfy the final check.
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        ModelClass* cls = (t.*(&ClassRowsAccess::AddClass))(name);
        (t.*(&ClassRowsAccess::base))->SetModified(false);
        return cls;
    }
    static Window* Main(ModelDialogTest& t) { return (t.*(&ClassRowsAccess::main)).get(); }
};

// The rows register while this object is constructed, before main. GoogleTest expands its
// parameter lists later, when it is initialised, so rows from other source files are present by
// then.
ModifiedRows classRows{
    {"EditClass",
     [](ModelDialogTest& t) {
         InstallClassDialogs();
         ModelClass* cls = ClassRowsAccess::NewClass(t, "Shape");
         cls->ShowEditDialog(ClassRowsAccess::Main(t));
         // A failed ASSERT leaves just this lambda. The test body still pumps and checks the flag
         // afterwards.
         ASSERT_NE(cls->GetEditDialog(), nullptr);
         DialogDriver d(*cls->GetEditDialog()->GetWindow());
         d.Type("ObjectComboBox", 8935, "EXPORT");
         d.Press("OKButton", 1);
     }},
    {"EditClassInfo",
     [](ModelDialogTest& t) {
         InstallClassDialogs();
         ModelClass* cls = ClassRowsAccess::NewClass(t, "Shape");
         cls->ShowInfoDialog(ClassRowsAccess::Main(t));
         ASSERT_NE(cls->GetInfoDialog(), nullptr);
         DialogDriver d(*cls->GetInfoDialog()->GetWindow());
         d.Type("EditorControl", 421, "Drawn by the renderer.");
         d.Press("OKButton", 1);
     }},
    {"SqlClassOptions",
     [](ModelDialogTest& t) {
         InstallClassDialogs();
         ModelClass* cls = ClassRowsAccess::NewClass(t, "Shape");
         ScriptedAnswer answer;
         answer.kind = DialogKind::Modal;
         answer.code = 1;
         answer.action = [](void* dialog) {
             DialogDriver(*static_cast<ModalDialog*>(dialog)).Type("EditorControl", 8011, "UNIQUE (Name)");
         };
         // The answer is queued first because the modal dialog runs inside EditSqlOptions.
         ScriptedResponder::Push(answer);
         cls->EditSqlOptions(ClassRowsAccess::Main(t));
     }},
};

}  // namespace
}  // namespace dialogtest
