// The inheritance mode and creation dialogs' rows of "OK with a change leaves
// the object base modified". The add dialogs store nothing themselves: their
// rows run the command that creates what the dialog gathered.
#include <functional>

#include "dialogs/creation/creation_dialogs.h"
#include "dialogs/creation/edit_inheritance_dialog.h"
#include "gui/dialog_base.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// The fixture's helpers, reached from the rows.
struct CreationRowsAccess : ModelDialogTest {
    // Each call ends with the flag cleared. A row that does nothing more to the model before its
    // dialog needs no clearing of its own, while one that goes on to add an instance or a link
    // must clear it again.
    static ModelClass* NewClass(ModelDialogTest& t, const char* name) {
        ModelClass* cls = (t.*(&CreationRowsAccess::AddClass))(name);
        Base(t)->SetModified(false);
        return cls;
    }
    static ObjectBase* Base(ModelDialogTest& t) { return t.*(&CreationRowsAccess::base); }
    static Window* Main(ModelDialogTest& t) { return (t.*(&CreationRowsAccess::main)).get(); }
};

// The next modal dialog: the action drives it, then "Add"/OK is pressed.
void AnswerCreationDialog(std::function<void(DialogDriver&)> action) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = 1;
    // The action is captured by value because it runs later, when the dialog comes up, and by then
    // this function has returned and its parameter is gone.
    answer.action = [action](void* dialog) {
        DialogDriver d(*static_cast<ModalDialog*>(dialog));
        action(d);
    };
    ScriptedResponder::Push(answer);
}

// An inheritance window as the add commands need it.
struct InheritanceWindowFace : ObjectBaseWindow {
    // The window is borrowed as a plain pointer and not deleted here. The rows build this object
    // on the stack around the fixture's main window, so it lasts for the one add command it is
    // passed to.
    explicit InheritanceWindowFace(Window* window) : window(window) {}
    int GetWindowType() const override { return WindowInheritance; }
    Window* GetWindow() override { return window; }
    Window* window;
};

// Edit inheritance of a new link from Shape to Circle, in the SQL variant or not.
void EditNewInheritance(ModelDialogTest& t, bool sql, std::function<void(DialogDriver&)> change) {
    ObjectBase* base = CreationRowsAccess::Base(t);
    // The SQL setting is made before the classes, the link and the dialog exist, so all of them
    // are created under the variant being tested.
    base->SetSqlSupport(sql);
    ModelClass* shape = CreationRowsAccess::NewClass(t, "Shape");
    ModelClass* circle = CreationRowsAccess::NewClass(t, "Circle");
    circle->SetPersistence(1);
    // Shape is the superclass and Circle the subclass, which is why the link is then looked up
    // from Circle with Shape as the argument.
    base->AddInheritance(shape, circle, false, 1, "", 0);
    InheritanceLink* link = circle->FindSuperclassLink(shape);
    ASSERT_NE(link, nullptr);
    // NewClass cleared the flag earlier, but the persistence and the link were set after that.
    // Clearing it again leaves the dialog's OK as the source of the change.
    base->SetModified(false);
    // Both arms are cast to Window* so that the conditional expression has one type. The rest of
    // the function drives either dialog through that base class.
    Window* dialog = sql ? static_cast<Window*>(new SqlEditInheritanceDialog(nullptr, link, shape, circle))
                         : static_cast<Window*>(new EditInheritanceDialog(nullptr, link, shape, circle));
    // This dialog is shown and then driven directly, so no scripted answer is queued, unlike for
    // the modal dialogs of the other rows.
    dialog->Show();
    DialogDriver d(*dialog);
    change(d);
    d.Press("OKButton", 1);
}

ModifiedRows creationRows{
    {"DefaultInheritance",
     [](ModelDialogTest& t) {
         // The answer must be queued before the command runs, since the dialog opens and ends
         // within that call.
         AnswerCreationDialog([](DialogDriver& d) { d.Check("CheckBox", 494); });
         RunDefaultInheritance(*CreationRowsAccess::Base(t), CreationRowsAccess::Main(t));
     }},
    {"SqlDefaultInheritance",
     [](ModelDialogTest& t) {
         CreationRowsAccess::Base(t)->SetSqlSupport(true);
         // Switching SQL support on is part of the setup, so the flag is cleared after it and
         // before the dialog is run.
         CreationRowsAccess::Base(t)->SetModified(false);
         // "Inheritance as foreign key" ticked off: the columns are copied.
         AnswerCreationDialog([](DialogDriver& d) { d.Check("CheckBox", 9011, false); });
         RunDefaultInheritance(*CreationRowsAccess::Base(t), CreationRowsAccess::Main(t));
     }},
    {"EditInheritance",
     [](ModelDialogTest& t) {
         EditNewInheritance(t, false, [](DialogDriver& d) { d.Check("RadioButton", 8817); });
     }},
    {"SqlEditInheritance",
     [](ModelDialogTest& t) {
         EditNewInheritance(t, true, [](DialogDriver& d) { d.ChoosePos("ObjectListBox", 9009, 2); });
     }},
    {"AddNewClass",
     [](ModelDialogTest& t) {
         InstallCreationDialogs();
         // The action just fills in the name. The answer's code 1 then confirms the dialog, and
         // the command creates the class from what was gathered.
         AnswerCreationDialog([](DialogDriver& d) { d.Type("Edit", 484, "Shape"); });
         CreationRowsAccess::Base(t)->AddNewClassesToBase(nullptr);
         UninstallCreationDialogs();
     }},
    {"AddInstance",
     [](ModelDialogTest& t) {
         InstallCreationDialogs();
         ModelClass* point = CreationRowsAccess::NewClass(t, "Point");
         AnswerCreationDialog([](DialogDriver& d) { d.Type("Edit", 500, "origin"); });
         CreationRowsAccess::Base(t)->AddInstances(nullptr, point);
         UninstallCreationDialogs();
     }},
    {"AddExistingSubclass",
     [](ModelDialogTest& t) {
         InstallCreationDialogs();
         ModelClass* shape = CreationRowsAccess::NewClass(t, "Shape");
         // The returned pointer is not needed, but the class is: the action below picks "Circle"
         // by name from the list, so it has to exist before the dialog opens.
         CreationRowsAccess::NewClass(t, "Circle");
         InheritanceWindowFace face(CreationRowsAccess::Main(t));
         AnswerCreationDialog([](DialogDriver& d) { d.Choose("ObjectMultiListBox", 483, "Circle"); });
         CreationRowsAccess::Base(t)->AddExistingSubclasses(&face, shape);
         UninstallCreationDialogs();
     }},
    {"AddNewSubclass",
     [](ModelDialogTest& t) {
         InstallCreationDialogs();
         ModelClass* shape = CreationRowsAccess::NewClass(t, "Shape");
         InheritanceWindowFace face(CreationRowsAccess::Main(t));
         // Here "Circle" is typed as a new name, so no such class is made beforehand, in contrast
         // to the row for existing subclasses.
         AnswerCreationDialog([](DialogDriver& d) { d.Type("Edit", 484, "Circle"); });
         CreationRowsAccess::Base(t)->AddNewSubclasses(&face, shape);
         UninstallCreationDialogs();
     }},
};

}  // namespace
}  // namespace dialogtest
