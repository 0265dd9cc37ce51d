// "Edit Views" (8968): the views of one object base, sorted by name, with
// New, Edit, Delete and Find, and the drag of one view's name. Modeless, one
// per object base; the object base keeps it. "Find class" (9109) asks for the
// class name of Find.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_views_dialog_layout.h"
#include "gui/layouts/find_class_dialog_layout.h"

class ObjectBase;
class View;

class EditViewsDialog : public ElementDialog<EditViewsDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditViewsDialog(Window* parent, ObjectBase* base);

    ObjectBase* GetObjectBase() const { return base_; }
    DragOutlineList& GetList() { return dragOutlineList601; }

    // The list from the object base, keeping the selected views.
    void Refresh() override;
    // The latest change count among the views (0: none).
    int32_t GetModelStamp() override;

    // The new view, named text 1132 (then with 1, 2 ... appended), listed,
    // selected and opened in its editor.
    View* NewView();
    // Deletes the selected views after the question; true when deleted.
    bool DeleteSelection();
    // Selects the views that hold the class of the name; false (text 1096,
    // selection kept) when there is no such class or it is in no view.
    bool SelectViewsOf(const String& className);
    // The selected view's name on the drag server as "ZubView"; false when
    // not exactly one view is selected.
    bool PutSelectionOnDragServer();

    long OnClose(void*);
    long OnSelect(void*);
    long OnNew(void*);
    long OnEdit(void*);
    long OnDelete(void*);
    long OnFind(void*);
    long OnStartDrag(DragOutlineList* list);

private:
    std::vector<View*> SelectedViews() const;
    bool IsListedView(const void* data) const;

    ObjectBase* base_;
};

class FindClassDialog : public FindClassDialogLayout {
public:
    explicit FindClassDialog(Window* parent);

    const String& GetClassName() const { return className_; }
    long OnOk(void*);

private:
    String className_;
};
