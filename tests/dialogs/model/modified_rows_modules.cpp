// The module dialogs' rows of "OK with a change leaves the object base
// modified".
#include <string>

#include "dialogs/modules/edit_module_dialog.h"
#include "dialogs/modules/edit_modules_dialog.h"
#include "dialogs/modules/module_dialogs.h"
#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "model/module_element.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct ModuleRowsAccess : ModelDialogTest {
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&ModuleRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&ModuleRowsAccess::main)).get(); }
    static Module* Header(ModelDialogTest& t) { return t.*(&ModuleRowsAccess::header); }
    static Module* Source(ModelDialogTest& t) { return t.*(&ModuleRowsAccess::source); }
    // This helper leaves the flag as adding the class left it. EditModuleRowSlot, which calls it,
    // still has a slot to build and clears the flag once that is done.
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        return (t.*(&ModuleRowsAccess::AddClass))(name);
    }
};

// Opens the dialog of an element made by the row (the object base unmodified
// afterwards), changes it as the action says and presses OK.
template <class Make>
void EditModuleRowElement(ModelDialogTest& t, Make make, std::function<void(DialogDriver&)> change) {
    InstallModuleDialogs();
    // The row's lambda builds the element in the header module and may return its own element
    // type, which converts to ModuleElement* here. The flag is cleared after this call, so
    // creating the element does not count as the change.
    ModuleElement* element = make(ModuleRowsAccess::Header(t));
    ModuleRowsAccess::Base(t)->SetModified(false);
    element->ShowEditDialog(ModuleRowsAccess::Main(t));
    ASSERT_NE(element->GetEditDialog(), nullptr);
    // The dialog is still open once ShowEditDialog has returned, so the driver works on its window
    // directly and presses OK itself. No scripted answer is involved.
    DialogDriver d(*element->GetEditDialog()->GetWindow());
    change(d);
    d.Press("OKButton", 1);
    UninstallModuleDialogs();
}

// The same for an include, preprocessor or userdefined slot of a class.
void EditModuleRowSlot(ModelDialogTest& t, uint32_t kind, std::function<void(DialogDriver&)> change) {
    InstallModuleDialogs();
    ModelClass* cls = ModuleRowsAccess::NewClass(t, "Shape");
    auto* slot = new Slot(cls);
    // Kind and name are set before the properties dialog is shown, so it opens on a finished slot.
    // The same steps serve the include, preprocessor and user entry rows, which differ in the kind
    // and in the change they make.
    slot->SetKind(kind);
    slot->SetName("entry");
    ModuleRowsAccess::Base(t)->SetModified(false);
    slot->ShowPropertiesDialog(ModuleRowsAccess::Main(t));
    ASSERT_NE(slot->GetPropertiesDialog(), nullptr);
    DialogDriver d(*slot->GetPropertiesDialog()->GetWindow());
    change(d);
    d.Press("OKButton", 1);
    UninstallModuleDialogs();
}

// A module editor on "shapes" with one comment selected; the object base unmodified.
EditModuleDialog* OpenModuleRowEditor(ModelDialogTest& t) {
    Module* shapes = ModuleRowsAccess::Header(t);
    // The element is placed in the module by being constructed with it. It must exist before the
    // editor opens, because it is the entry selected below. The caller has to install the module
    // dialogs beforehand, as this helper does not.
    auto* comment = new CommentElement(shapes);
    comment->SetText("moved");
    ModuleRowsAccess::Base(t)->SetModified(false);
    shapes->ShowEditDialog(ModuleRowsAccess::Main(t));
    // The cast gives null both when no dialog was opened and when it is of another type. That null
    // is returned, and the rows assert on it before pressing anything.
    auto* dialog = dynamic_cast<EditModuleDialog*>(shapes->GetEditDialog());
    if (dialog) {
        dialog->GetList().SelectItem(comment);
        // The selection is made by code, not by a click, so the handler is called directly to let
        // the editor react to the selected comment.
        dialog->OnSelect(nullptr);
    }
    return dialog;
}

void AnswerModuleRowModal(std::function<void(DialogDriver&)> action) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    // The action is copied into the lambda, since the responder calls it after this function has
    // returned. Once it has run, the answer's code 1 confirms the dialog.
    answer.action = [action](void* dialog) {
        DialogDriver d(*static_cast<ModalDialog*>(dialog));
        action(d);
    };
    ScriptedResponder::Push(answer);
}

ModifiedRows moduleRows{
    {"EditModule",
     [](ModelDialogTest& t) {
         InstallModuleDialogs();
         // Nothing in the model is touched before the dialog opens, so the flag cleared by the
         // test body still holds and the row does not clear it again.
         ModuleRowsAccess::Header(t)->ShowEditDialog(ModuleRowsAccess::Main(t));
         ASSERT_NE(ModuleRowsAccess::Header(t)->GetEditDialog(), nullptr);
         DialogDriver d(*ModuleRowsAccess::Header(t)->GetEditDialog()->GetWindow());
         d.Type("Edit", 7915, "SHAPES_H");
         d.Press("OKButton", 1);
         UninstallModuleDialogs();
     }},
    // "New" in the modules list makes a module.
    {"EditModules",
     [](ModelDialogTest& t) {
         InstallModuleDialogs();
         ShowModulesList(*ModuleRowsAccess::Base(t), ModuleRowsAccess::Main(t));
         ASSERT_NE(ModuleRowsAccess::Base(t)->GetModulesDialog(), nullptr);
         // The press on "New" is itself the change under test, so no OK follows it.
         DialogDriver(*ModuleRowsAccess::Base(t)->GetModulesDialog()->GetWindow()).Press("PushButton", 415);
         UninstallModuleDialogs();
     }},
    {"EditModuleComment",
     [](ModelDialogTest& t) {
         InstallModuleDialogs();
         ModuleRowsAccess::Header(t)->ShowCommentDialog(ModuleRowsAccess::Main(t));
         ASSERT_NE(ModuleRowsAccess::Header(t)->GetCommentDialog(), nullptr);
         DialogDriver d(*ModuleRowsAccess::Header(t)->GetCommentDialog()->GetWindow());
         d.Type("EditorControl", 481, "The shapes.");
         d.Press("OKButton", 1);
         UninstallModuleDialogs();
     }},
    {"EditCommentElement",
     [](ModelDialogTest& t) {
         EditModuleRowElement(t, [](Module* m) { return new CommentElement(m); },
                              [](DialogDriver& d) { d.Type("EditorControl", 481, "Shapes."); });
     }},
    {"EditInclude",
     [](ModelDialogTest& t) {
         // The include is made with a null second argument, and the action then picks an entry.
         // Positions count from 0, so this takes the first one in the list.
         EditModuleRowElement(t, [](Module* m) { return new IncludeModuleElement(m, nullptr, false); },
                              [](DialogDriver& d) { d.ChoosePos("ObjectListBox", 7901, 0); });
     }},
    {"EditPreprocessor",
     [](ModelDialogTest& t) {
         EditModuleRowElement(t, [](Module* m) { return new PreprocessorElement(m); },
                              [](DialogDriver& d) { d.Type("EditorControl", 8011, "define A 1"); });
     }},
    {"EditUserEntry",
     [](ModelDialogTest& t) {
         EditModuleRowElement(t, [](Module* m) { return new UserEntryElement(m); },
                              [](DialogDriver& d) { d.Type("EditorControl", 8011, "int a;"); });
     }},
    {"EditMetaCommand",
     [](ModelDialogTest& t) {
         EditModuleRowElement(t, [](Module* m) { return new MetaCommandElement(m, MetaModuleComment); },
                              [](DialogDriver& d) { d.Check("RadioButton", 8818); });
     }},
    {"EditIncludeSlot",
     [](ModelDialogTest& t) {
         // The action matches that of the include element row, but the dialog is opened from a
         // slot of a class and not from an element of a module.
         EditModuleRowSlot(t, SlotInclude, [](DialogDriver& d) { d.ChoosePos("ObjectListBox", 7901, 0); });
     }},
    {"EditPreprocessorSlot",
     [](ModelDialogTest& t) {
         EditModuleRowSlot(t, SlotPreprocessor, [](DialogDriver& d) { d.Type("EditorControl", 8011, "ifdef A"); });
     }},
    {"EditUserEntrySlot",
     [](ModelDialogTest& t) {
         EditModuleRowSlot(t, SlotUserEntry, [](DialogDriver& d) { d.Type("EditorControl", 8011, "int b;"); });
     }},
    // "Move out" of the module editor, run with its destination chosen.
    {"MoveOut",
     [](ModelDialogTest& t) {
         InstallModuleDialogs();
         // The pointer is dropped because constructing the element with its module is all the row
         // needs. This comes before OpenModuleRowEditor, which clears the flag, so the added
         // element is not mistaken for the move.
         new UserEntryElement(ModuleRowsAccess::Source(t));
         EditModuleDialog* editor = OpenModuleRowEditor(t);
         ASSERT_NE(editor, nullptr);
         // The destination dialog opens while the button press below is being handled, so its
         // answer has to be waiting already.
         AnswerModuleRowModal([](DialogDriver& d) { d.ChoosePos("ObjectListBox", 7901, 0); });
         DialogDriver(*editor).Press("PushButton", 7916);
         UninstallModuleDialogs();
     }},
    // "Move in" of the module editor, one element of the other module moved.
    {"MoveIn",
     [](ModelDialogTest& t) {
         InstallModuleDialogs();
         // The other module gets an element of its own here, so that the dialog has something to
         // move in.
         new UserEntryElement(ModuleRowsAccess::Source(t));
         EditModuleDialog* editor = OpenModuleRowEditor(t);
         ASSERT_NE(editor, nullptr);
         // One action makes both choices: first the entry in the single-selection list, then the
         // element in the multi-selection list. The code 1 set in AnswerModuleRowModal confirms
         // them afterwards.
         AnswerModuleRowModal([](DialogDriver& d) {
             d.ChoosePos("ObjectListBox", 7901, 0);
             d.ChoosePos("ObjectMultiListBox", 524, 0);
         });
         DialogDriver(*editor).Press("PushButton", 7917);
         UninstallModuleDialogs();
     }},
};

}  // namespace
}  // namespace dialogtest
