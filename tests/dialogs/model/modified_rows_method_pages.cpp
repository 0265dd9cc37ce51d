// The method and map pages' and the slot comment dialog's rows of "OK with a
// change leaves the object base modified".
#include "dialogs/method_pages/method_pages.h"
#include "gui/dialog_base.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct MethodRowsAccess : ModelDialogTest {
    // The page of a new method slot of a class "Shape" (with the support flags
    // given), the object base not modified.
    static Window* OpenPage(ModelDialogTest& t, const char* name, bool owl = false, bool mfc = false) {
        InstallMethodPages();
        ObjectBase* base = t.*(&MethodRowsAccess::base);
        base->SetOwlSupport(owl);
        base->SetMfcSupport(mfc);
        ModelClass* cls = (t.*(&MethodRowsAccess::AddClass))("Shape");
        Slot* slot = (t.*(&MethodRowsAccess::AddMethod))(cls, name, "", "");
        base->SetModified(false);
        return (t.*(&MethodRowsAccess::OpenSlotPage))(slot);
    }
    // Changes the body of the page and presses OK.
    static void ChangeBody(ModelDialogTest& t, const char* name, bool owl = false, bool mfc = false) {
        Window* page = OpenPage(t, name, owl, mfc);
        ASSERT_NE(page, nullptr);
        DialogDriver driver(*page);
        driver.Type("EditorControl", 497, "return;");
        driver.Press("OKButton", 1);
    }
};

ModifiedRows methodPageRows{
    {"EditConstructor", [](ModelDialogTest& t) { MethodRowsAccess::ChangeBody(t, "Shape"); }},
    {"EditDestructor", [](ModelDialogTest& t) { MethodRowsAccess::ChangeBody(t, "~Shape"); }},
    {"EditMethod", [](ModelDialogTest& t) { MethodRowsAccess::ChangeBody(t, "area"); }},
    {"OwlMethod", [](ModelDialogTest& t) { MethodRowsAccess::ChangeBody(t, "area", true, false); }},
    {"MfcMethod", [](ModelDialogTest& t) { MethodRowsAccess::ChangeBody(t, "area", false, true); }},
    {"EditMessageMap", [](ModelDialogTest& t) { MethodRowsAccess::ChangeBody(t, "DECLARE_MESSAGE_MAP"); }},
    {"EditResponseTable",
     [](ModelDialogTest& t) {
         Window* page = MethodRowsAccess::OpenPage(t, "DECLARE_RESPONSE_TABLE");
         ASSERT_NE(page, nullptr);
         DialogDriver driver(*page);
         driver.Check("CheckBox", 8904, false);
         driver.Press("OKButton", 1);
     }},
    {"EditSlotComment",
     [](ModelDialogTest& t) {
         Window* page = MethodRowsAccess::OpenPage(t, "area");
         ASSERT_NE(page, nullptr);
         ScriptedAnswer answer;
         answer.kind = DialogKind::Modal;
         answer.code = 1;
         answer.action = [](void* dialog) {
             DialogDriver(*static_cast<ModalDialog*>(dialog)).Type("EditorControl", 421, "Computes the area.");
         };
         ScriptedResponder::Push(answer);
         DialogDriver(*page).Press("PushButton", 420);
     }},
};

}  // namespace
}  // namespace dialogtest
