// The write-back of the method and map pages, one step per field: each
// step compares its control with the slot, calls the setter only on a
// difference and raises the flags of that field. A page runs the steps of its
// fields in its order, then Finish.
#pragma once

#include "dialogs/model/slot_page.h"

class CheckBox;
class Edit;
class EditorControl;

class MethodWriteBack {
public:
    // Notes whether the slot is pure virtual now.
    explicit MethodWriteBack(Slot* slot);

    // The throw flag, then the list: with the flag off the list is emptied
    // (no flag of its own), with it on the edit's text is taken.
    void Throw(const CheckBox& box, const Edit& list);
    void ReturnType(const Edit& edit);
    // The constructor's initializer list (kept in the return-type field).
    void Initializers(const EditorControl& editor);
    void Body(const EditorControl& editor);
    void Parameters(const Edit& edit);
    void DdvtIndex(const Edit& edit);
    // The parameters of a map macro, as the page made them of its controls;
    // they reach the definition only.
    void MacroParameters(const StringI& parameters);
    void AfxMsg(const CheckBox& box);
    // A changed inline flag moves the definition to the class's header
    // module (inline) or source module (made on demand).
    void Inline(const CheckBox& box);
    void Virtual(const CheckBox& box);
    void Const(const CheckBox& box);
    // A change of pure virtual reaches the declaration; a pure virtual method
    // has no definition in any module, and an inline one that stopped being
    // pure gets its definition back in the header module.
    void PureVirtual();

    // The notifications of both flags.
    void Finish() { FinishSlotWriteBack(slot_, changes_); }

private:
    void Both() { changes_.declaration = changes_.definition = true; }
    // A field of the declaration and the definition: set when the control
    // differs from the stored value, both flags raised; true on a change.
    bool Text(const Edit& edit, const StringI& stored, void (Slot::*set)(const char*));
    bool Flag(const CheckBox& box, bool stored, void (Slot::*set)(bool));
    // A field of the definition only, from an editor.
    void DefinitionText(const EditorControl& editor, const StringI& stored, void (Slot::*set)(const char*));
    void PlaceDefinition();

    Slot* slot_;
    bool wasPure_;
    SlotChanges changes_;
};
