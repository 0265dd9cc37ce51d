// The find-and-replace row of "OK with a change leaves the object base
// modified": Start with a replacement in a class comment.
#include "classwin/find_replace.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "platform/gui/dialog.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

struct FindReplaceRowsAccess : ModelDialogTest {
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&FindReplaceRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&FindReplaceRowsAccess::main)).get(); }
    // The flag is not cleared here, unlike in the class rows' helper of the same name. The row
    // still has a comment to set and clears the flag itself.
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        return (t.*(&FindReplaceRowsAccess::AddClass))(name);
    }
};

ModifiedRows findReplaceRows{
    {"FindReplace",
     [](ModelDialogTest& t) {
         ObjectBase* base = FindReplaceRowsAccess::Base(t);
         ModelClass* cls = FindReplaceRowsAccess::NewClass(t, "Shape");
         // The comment contains the "shape" that Start searches for, so there is something to
         // replace. It is set before the flag is cleared, which leaves the replacement as the
         // change under test.
         cls->SetComment("A shape");
         base->SetModified(false);
         ScriptedAnswer answer;
         answer.kind = DialogKind::Modal;
         answer.code = 1;
         answer.action = [](void* dialog) {
             FindReplaceOptions options;
             options.queryReplace = false;
             options.scopeClasses = true;
             // The pointer arrives as void* and is first restored to ModalDialog*, then cast down.
             // Going straight to the derived type would skip any address adjustment between the
             // two classes.
             static_cast<FindReplaceDialog*>(static_cast<ModalDialog*>(dialog))
                 ->Start(String("shape"), String("form"), options);
         };
         ScriptedResponder::Push(answer);
         FindAndReplace(*base, FindReplaceRowsAccess::Main(t));
     }},
};

}  // namespace
}  // namespace dialogtest
