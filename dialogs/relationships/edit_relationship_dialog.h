// "Edit relationship" (885): the kind, name, slots, cardinalities and comment
// of one relationship between two classes, with its inverse half. Modeless,
// one per relationship; the relationship keeps it as its edit dialog.
// Applying creates, retypes and deletes the slots that implement the
// relationship, and turns it into an inheritance and back.
#pragma once

#include <cstdint>

#include "foundation/stringi.h"
#include "gui/element_dialog.h"
#include "gui/layouts/edit_relationship_dialog_layout.h"

class ModelClass;
class ObjectBase;
class Relationship;
class Slot;

class EditRelationshipDialog : public ElementDialog<EditRelationshipDialogLayout> {
public:
    // The parent is not used (the dialog belongs to the application window).
    // isNew: the relationship was just created; both "Create slot" boxes
    // start checked.
    EditRelationshipDialog(Window* parent, Relationship* relationship, bool isNew);

    Relationship* GetRelationship() const { return relationship_; }

    void Refresh() override;
    // The latest change count of the relationship, its inverse half and
    // their slots.
    int32_t GetModelStamp() override;
    // The checks of the input; each refusal shows its message, disables OK
    // and answers false.
    bool Validate();
    // Writes the input back (after a successful Validate).
    void Apply();

    long OnOk(void*);
    long OnCancel(void*);
    long OnEditSlot(void*);
    long OnEditInverseSlot(void*);
    long OnCreateSlot(void*);
    long OnCreateInverseSlot(void*);
    long OnKindClicked(void* button);
    long OnNameChanged(void*);
    long OnInverseNameChanged(void*);

private:
    int32_t CheckedKind() const;   // -1: no radio button checked
    // The kind rule of a radio button (texts and enabled controls).
    void ApplyKindRule(int32_t kind);
    // What the "Create slot" boxes, the rights and the slot dialog's maker
    // leave enabled, after every rule.
    void ApplyCreateSlotRule();
    void ApplyRights();
    void UpdateEditSlotButtons();
    void EnableKindControls(bool enable);
    bool Refuse(long textNumber, uint32_t helpId, Window* focus);
    bool ApplyAndEditSlot(bool inverse);

    // Apply's parts.
    void ApplyInheritance(const String& name, const String& comment);
    void ApplyForwardSlot(int32_t kind, bool createSlot);
    void ApplyInverse(const String& inverseName, bool createInverseSlot, uint32_t inverseMin,
                      const String& inverseMax);
    void DetachInverse();
    void AddNewTypes(int32_t kind, const String& name, const String& inverseName);
    // Takes the slot from its relationship and deletes it; its partner
    // forgets it first.
    static void DeleteRelationshipSlot(Relationship* owner);
    // The name, or the name with 1, 2 ... appended, that no data slot of the
    // class has yet.
    static StringI FreeSlotName(ModelClass* cls, const StringI& name);
    static void MarkSlotModules(Slot* slot);

    Relationship* relationship_;
    bool isNew_;
    // As filled.
    StringI sourceName_, targetName_;
    StringI slotName_, inverseSlotName_;
};
