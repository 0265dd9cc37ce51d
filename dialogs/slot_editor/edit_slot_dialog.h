// "Edit slot" (265): the generic properties of one slot - name, type, access,
// the static flag, the module of its definition and its comment. The name and
// type lists propose what turns a slot into a method (constructor, destructor,
// operators, framework macros) or into a nested class; "More..." writes and
// opens the page of the slot's kind. Modeless, one per slot.
#pragma once

#include <cstdint>

#include "foundation/stringi.h"
#include "gui/element_dialog.h"
#include "gui/layouts/edit_slot_dialog_layout.h"

class Module;
class Slot;

class EditSlotDialog : public ElementDialog<EditSlotDialogLayout> {
public:
    EditSlotDialog(Window* parent, Slot* slot);

    Slot* GetSlot() const { return slot_; }

    // The fill from the slot; the rights rule at its end.
    void Refresh() override;
    // Title, fresh module and type lists, then the refill check.
    void Activate() override;
    int32_t GetModelStamp() override;

    // Whether the slot as typed (name, type, "static") needs a definition in
    // a module. When it does and no module is selected, the candidate module
    // is selected (the class's source module is made when it has none).
    bool NeedsDefinitionModule();
    // The write-back; false when a check failed (nothing written then).
    bool Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnMore(void*);
    long OnTypes(void*);
    long OnModules(void*);
    long OnDefault(void*);
    long OnName(void*);
    long OnType(void*);
    long OnStatic(void*);

    // The entry kind of the Type text: none, a slot kind, or a datatype (any
    // other entry).
    static constexpr int NoEntryKind = -1;
    static constexpr int DatatypeEntryKind = 1000;
    int GetEntryKind() const;

private:
    // The window and the comment editor's title: the slot's qualified name.
    void ShowTitle();
    void FillNameEntries();
    void FillTypeEntries();
    void FillModuleList();
    Module* SelectedModule() const;
    void SelectModule(Module* module);
    void SelectAccess(uint32_t access);
    // The access of a union or index class's slots is fixed to public.
    bool IsAccessFixed() const;
    // The type text as the fill shows it.
    StringI StoredTypeText() const;
    // A nested class name not yet taken in the owner class (the slot's own
    // nested class does not count); appends "_" until it is free.
    StringI UniqueNestedName(const StringI& name) const;
    void EnableMoreByKind(int kind);

    Slot* slot_;
};
