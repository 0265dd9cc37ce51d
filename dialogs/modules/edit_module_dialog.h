// "Edit module" (7911): one module's name, file name, header and library
// flags, include blocker and its ordered elements, with new elements, their
// dialogs, deletion, sorting, moves to and from other modules and drags
// between module editors (also of other object bases). Modeless, one per
// module; the module keeps it and tells it about its elements' changes.
//
// The fields are written by OK (and before Comment, Edit, New, Move in and
// Move out); the element operations change the module at once.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/element_dialog.h"
#include "gui/layouts/edit_module_dialog_layout.h"

class DragOutlineList;
class Module;
class ModuleElement;

class EditModuleDialog : public ElementDialog<EditModuleDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    EditModuleDialog(Window* parent, Module* module);

    Module* GetModule() const { return module_; }
    DragOutlineList& GetList() { return dragOutlineList524; }

    using EditModuleDialogLayout::Refresh;
    void Refresh() override;
    // The module's change count.
    int32_t GetModelStamp() override;
    // An element changed (its item shows the new text) or left the module
    // (its item goes).
    void UpdateModuleElement(Module* module, ModuleElement* element, bool removed) override;
    void ElementChanged(ModuleElement* element, bool removed);

    // The elements of the list in list order, and the selected ones.
    std::vector<ModuleElement*> ListedElements() const;
    std::vector<ModuleElement*> SelectedElements() const;

    // Checks the fields (an error box and false when one fails, nothing
    // written), then writes them and the list's order into the module.
    bool Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnDefault(void*);
    long OnComment(void*);
    long OnEdit(void*);
    long OnNewItem(void*);
    void OnNewElement(uint16_t id);
    long OnDelete(void*);
    long OnSort(void*);
    long OnMoveOut(void*);
    long OnMoveIn(void*);
    long OnSelect(void*);
    long ShowElementMenu(void*);
    // The popup menu's and the "New" menu button's command ids.
    void OnElementMenu(uint16_t id);

    // Drag and drop of elements (each called with the list).
    long StartDrag(DragOutlineList* list);
    long QueryDrop(DragOutlineList* list);
    long Drop(DragOutlineList* list);
    // The payload of a drag of the selected elements on the drag server, and
    // the drag record's copy flag; false when there is nothing to drag.
    bool PutSelectionOnDragServer(bool& copyable);

private:
    // Makes the module's element list the list's order; true when it changed.
    bool TakeListOrder();
    void FillElementList();
    void InsertElementItem(ModuleElement* element, uint16_t pos);
    // Marks the modules whose generated text names this module's file.
    void MarkIncludingModules();
    bool MayModify() const;
    void ShowError(long textNumber, uint32_t helpId, Window& focus);

    Module* module_;
};
