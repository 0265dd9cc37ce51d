// The relationship dialogs' rows of "OK with a change leaves the object base
// modified".
#include "dialogs/relationships/relationship_dialogs.h"
#include "gui/dialog_base.h"
#include "model/relationship.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct RelationshipRowsAccess : ModelDialogTest {
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&RelationshipRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&RelationshipRowsAccess::main)).get(); }
    // Adding a class may leave the object base modified, and this helper does not reset that. Both
    // rows clear the flag after their last setup step.
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        return (t.*(&RelationshipRowsAccess::AddClass))(name);
    }
};

ModifiedRows relationshipRows{
    // An existing relationship without slot, renamed.
    {"EditRelationship",
     [](ModelDialogTest& t) {
         InstallRelationshipDialogs();
         ObjectBase* base = RelationshipRowsAccess::Base(t);
         // C++ does not fix which of the two classes is created first, as both are made within one
         // argument list. Nothing in this row depends on their order.
         auto* relationship = new Relationship(RelationshipRowsAccess::NewClass(t, "Shape"),
                                               RelationshipRowsAccess::NewClass(t, "Canvas"), RelationshipReference,
                                               nullptr);
         base->AddRelationship(relationship);
         base->SetModified(false);
         relationship->ShowEditDialog(RelationshipRowsAccess::Main(t), false);
         ASSERT_NE(relationship->GetEditDialog(), nullptr);
         DialogDriver d(*relationship->GetEditDialog()->GetWindow());
         d.Type("ObjectComboBox", 840, "draws on");
         d.Press("OKButton", 1);
         // The test body pumps too, but only after the row has returned. Pumping here lets
         // anything OK left queued run while the relationship dialogs are still installed.
         Pump();
         UninstallRelationshipDialogs();
     }},
    // A class confirmed in "Create relationship", then OK in the new
    // relationship's dialog.
    {"CreateRelationship",
     [](ModelDialogTest& t) {
         InstallRelationshipDialogs();
         ObjectBase* base = RelationshipRowsAccess::Base(t);
         ModelClass* shape = RelationshipRowsAccess::NewClass(t, "Shape");
         // The action below picks "Canvas" by name, so the class must exist even though its
         // pointer is not kept.
         RelationshipRowsAccess::NewClass(t, "Canvas");
         base->SetModified(false);
         ScriptedAnswer answer;
         answer.kind = DialogKind::Modal;
         answer.code = 1;
         answer.action = [](void* dialog) {
             DialogDriver(*static_cast<ModalDialog*>(dialog)).Choose("ObjectListBox", 843, "Canvas");
         };
         // The answer is queued before the call because the class choice happens inside
         // CreateRelationshipFromClass.
         ScriptedResponder::Push(answer);
         base->CreateRelationshipFromClass(RelationshipRowsAccess::Main(t), shape);
         // The new relationship is the one this row creates and is read at index 1. A null result
         // stays null through the cast, so the assertion below catches a creation that did not
         // happen.
         auto* relationship = static_cast<Relationship*>(base->GetRelationshipList().GetObject(1));
         ASSERT_NE(relationship, nullptr);
         ASSERT_NE(relationship->GetEditDialog(), nullptr);
         // Creating the relationship is a change in itself. Clearing the flag a second time makes
         // the final check depend on OK in the new relationship's dialog.
         base->SetModified(false);
         DialogDriver d(*relationship->GetEditDialog()->GetWindow());
         d.Press("OKButton", 1);
         Pump();
         UninstallRelationshipDialogs();
     }},
};

}  // namespace
}  // namespace dialogtest
