// "Edit datatypes" (257): the global datatypes of one object base, sorted by
// name, with New, Edit, Cut, Copy, Paste and Delete, and drags between the
// lists of object bases. Clipboard and drag payloads are datatype transfers
// under the datatype exchange format. Modeless, one per object base; the
// object base keeps it and refills it whenever a datatype changes.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_datatypes_dialog_layout.h"

class Datatype;
class DragOutlineList;
class ObjectBase;

class EditDatatypesDialog : public ElementDialog<EditDatatypesDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditDatatypesDialog(Window* parent, ObjectBase* base);

    ObjectBase* GetObjectBase() const { return base_; }
    DragOutlineList& GetList() { return dragOutlineList515; }

    // The buttons follow the selection and the clipboard; then the refill check.
    void Activate() override;
    void Refresh() override;
    // The latest change among the global datatypes.
    int32_t GetModelStamp() override;
    // The object base announced a change of a datatype.
    void UpdateDatatype(Datatype* datatype, bool removed) override;

    void FillList();
    void UpdateButtons();
    // Puts the selected datatypes on the clipboard; false when nothing was copied.
    bool CopySelection();
    // Pastes the clipboard's datatypes into the object base.
    void Paste();
    // Deletes the selected datatypes, after asking when confirm is set.
    void DeleteSelection(bool confirm);

    // Handlers of the buttons and the list.
    long OnClose(void*);
    long OnNew(void*);
    long OnEdit(void*);
    long OnSelect(void*);
    long OnCut(void*);
    long OnCopy(void*);
    long OnPaste(void*);
    long OnDelete(void*);
    long OnStartDrag(DragOutlineList* list);
    long OnQueryDrop(DragOutlineList* list);
    long OnDrop(DragOutlineList* list);

    // The payload of a drag: the selected datatypes on the drag server under
    // the datatype format; false when nothing was put there.
    bool PutSelectionOnDragServer();

private:
    // The selected datatypes, last selected first.
    std::vector<Datatype*> CollectSelection() const;
    // Whether the current user may change every selected datatype.
    bool MayModifySelection() const;

    ObjectBase* base_;
};
