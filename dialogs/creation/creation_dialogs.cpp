/*
 * Connects the model and the relationship window to the creation dialogs by filling two shared
 * tables of entry points. The modal run functions show a dialog on the stack and copy its values
 * to the caller's variables only after OK. The inheritance makers instead resolve a diagram edge
 * to a link and return a new modeless dialog. Uninstalling clears the same entries, while the
 * default inheritance dialog is opened directly and not through a table.
 */
#include "dialogs/creation/creation_dialogs.h"

#include "diagrams/figure.h"
#include "diagrams/window/relationship_window.h"
#include "dialogs/creation/add_dialogs.h"
#include "dialogs/creation/default_inheritance_dialog.h"
#include "dialogs/creation/edit_inheritance_dialog.h"
#include "gui/dialog_base.h"
#include "model/edit_dialogs.h"
#include "model/inheritance_link.h"
#include "model/model_class.h"
#include "model/object_base.h"

namespace {

// The inheritance an edge of the inheritance diagram shows: the superclass
// at its from-node, the subclass at its to-node, and the subclass's link.
struct EdgeInheritance {
    ModelClass* superclass = nullptr;
    ModelClass* subclass = nullptr;
    InheritanceLink* link = nullptr;
};

// The link stays null when there is no edge, when either end shows no class, or when the subclass
// has no link to that superclass. The link belongs to the subclass, so the search starts there.
EdgeInheritance InheritanceOfEdge(EdgeFigure* edge) {
    EdgeInheritance found;
    if (!edge) return found;
    found.superclass = ClassOfNode(edge->GetFrom());
    found.subclass = ClassOfNode(edge->GetTo());
    if (found.superclass && found.subclass) found.link = found.subclass->FindSuperclassLink(found.superclass);
    return found;
}

// The dialog of the edge's link, made from the edge's classes at once: the
// dialog keeps the link and the classes, never the edge.
template <class Dialog>
ObjectBaseWindow* MakeInheritanceDialog(Window* parent, EdgeFigure* edge) {
    const EdgeInheritance found = InheritanceOfEdge(edge);
    // Testing the link is enough: it is only looked up when both classes were found, so a link
    // means that all three pointers are set.
    if (!found.link) return nullptr;
    return new Dialog(parent, found.link, found.superclass, found.subclass);
}

bool RunAddNewClass(Window* parent, StringI& names) {
    AddNewClassDialog dialog(parent);
    // On Cancel the caller's names keep their old value, and false tells it to create nothing.
    if (RunModal(&dialog) == 0) return false;
    names = dialog.GetNames();
    return true;
}

bool RunAddInstance(Window* parent, StringI& names) {
    AddInstanceDialog dialog(parent);
    if (RunModal(&dialog) == 0) return false;
    names = dialog.GetNames();
    return true;
}

// The choice goes in and out: its virtual flag and access preset the controls and are overwritten
// after OK, while setDefault is only written. Mode 1 means superclasses, any other value
// subclasses.
bool RunAddNewSubclass(Window* parent, int mode, StringI& names, AddInheritanceChoice& choice) {
    AddNewSubclassDialog dialog(parent, mode == 1, choice.isVirtual, choice.access);
    if (RunModal(&dialog) == 0) return false;
    names = dialog.GetNames();
    choice.isVirtual = dialog.IsVirtual();
    choice.access = dialog.GetAccess();
    choice.setDefault = dialog.IsSetDefault();
    return true;
}

// There is no names parameter, because the dialog's OK handler has already pushed the chosen names
// onto the object base's pending class names. The caller must take them from there after true is
// returned. The dialog gets no class, so its GetClass returns null.
bool RunAddExistingSubclass(Window* parent, ObjectBase* base, int mode, AddInheritanceChoice& choice) {
    AddExistingSubclassDialog dialog(parent, base, mode == 1, nullptr);
    if (RunModal(&dialog) == 0) return false;
    choice.isVirtual = dialog.IsVirtual();
    choice.access = dialog.GetAccess();
    choice.setDefault = dialog.IsSetDefault();
    return true;
}

}  // namespace

void InstallCreationDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.runAddNewClass = RunAddNewClass;
    makers.runAddInstance = RunAddInstance;
    makers.runAddNewSubclass = RunAddNewSubclass;
    makers.runAddExistingSubclass = RunAddExistingSubclass;
    makers.editInheritance = MakeInheritanceDialog<EditInheritanceDialog>;
    makers.sqlEditInheritance = MakeInheritanceDialog<SqlEditInheritanceDialog>;
    makers.edgeTargetClass = [](EdgeFigure* edge) { return edge ? ClassOfNode(edge->GetTo()) : nullptr; };

    ClassPasteServices& paste = GetClassPasteServices();
    paste.createClassesInGraph = [](ObjectBase& base, ObjectBaseWindow* window) { base.AddNewClassesDialog(window); };
    paste.addNewClassAtPoint = [](ObjectBase& base, ObjectBaseWindow* window, const Point& point) {
        base.AddNewClassesAtDialog(window, point);
    };
}

// Must clear every entry that InstallCreationDialogs sets. An entry added there and forgotten here
// would stay callable after uninstalling.
void UninstallCreationDialogs() {
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.runAddNewClass = nullptr;
    makers.runAddInstance = nullptr;
    makers.runAddNewSubclass = nullptr;
    makers.runAddExistingSubclass = nullptr;
    makers.editInheritance = nullptr;
    makers.sqlEditInheritance = nullptr;
    makers.edgeTargetClass = nullptr;

    ClassPasteServices& paste = GetClassPasteServices();
    paste.createClassesInGraph = nullptr;
    paste.addNewClassAtPoint = nullptr;
}

// The end codes are ignored, because on OK the dialog has stored its values in the object base
// before it ends, and on Cancel it has stored nothing.
void RunDefaultInheritance(ObjectBase& base, Window* parent) {
    if (base.HasSqlSupport()) {
        SqlDefaultInheritanceDialog dialog(parent, &base);
        RunModal(&dialog);
    } else {
        DefaultInheritanceDialog dialog(parent, &base);
        RunModal(&dialog);
    }
}
