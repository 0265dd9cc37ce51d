// "Edit view" (8972): the name, comment and "Add new classes automatically"
// flag of one view, and which classes of the object base belong to it,
// chosen between two sorted lists by buttons, double clicks and drag and
// drop. The lists are a working copy: the view changes on OK. Modeless, one
// per view; the view keeps it.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_view_dialog_layout.h"

class ModelClass;
class View;

class EditViewDialog : public ElementDialog<EditViewDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditViewDialog(Window* parent, View* view);

    View* GetView() const { return view_; }
    DragOutlineList& GetOutList() { return dragOutlineList603; }
    DragOutlineList& GetInList() { return dragOutlineList8969; }

    // Name, comment, flag, stamps and both lists from the view; OK disabled.
    void Refresh() override;
    // The view's change count.
    int32_t GetModelStamp() override;
    // Classes made, deleted or renamed elsewhere meanwhile are brought into
    // the lists (keeping the working copy), then the refill check.
    void Activate() override;

    void FillClassLists();
    // The moves between the lists (">", ">>", "<", "<<").
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
    // The write-back; false when the name is taken (nothing written then).
    bool Apply();

    // The selected class names of the list on the drag server as "ZubViewInfo";
    // false when nothing was put there.
    bool PutSelectionOnDragServer(DragOutlineList& list);
    // The drop on "Classes in view": the dragged classes of this object base
    // join the list; false when the data is no class list of the view dialogs.
    bool DropIn();

    long OnOk(void*);
    long OnCancel(void*);
    long OnOutSelect(void*);
    long OnInSelect(void*);
    long OnAddSelected(void*);
    long OnAddAll(void*);
    long OnRemoveSelected(void*);
    long OnRemoveAll(void*);
    long OnStartDragOut(DragOutlineList* list);
    long OnStartDragIn(DragOutlineList* list);
    long OnQueryDrop(DragOutlineList* list);
    long OnDropOut(DragOutlineList* list);
    long OnDropIn(DragOutlineList* list);

private:
    // Inserts the class's line in order of the text without regard to case.
    static void InsertSorted(DragOutlineList& list, ModelClass* cls, const String& text);
    // Each selected class of one list moves to the other (one: the selection
    // only, all: every line).
    void MoveClasses(DragOutlineList& from, DragOutlineList& to, bool all);
    // Lines whose class is gone leave the lists; lines of renamed classes get
    // the new names; classes new to the object base join a list.
    void SyncWithObjectBase();
    // The classes of the list that still exist, in list order.
    std::vector<ModelClass*> ListedClasses(const DragOutlineList& list) const;
    void UpdateMoveButtons();

    View* view_;
    // The drag in progress from "Classes in view" ended on that list itself.
    bool droppedOnSource_ = false;
    bool draggingIn_ = false;
};
