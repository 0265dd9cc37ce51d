// "Edit slots" (275): static flag, type, access, cardinalities, initial value
// and definition module of several slots of one class at once. A field shows
// a value only when every slot shares it; OK writes a field into every slot
// only when the user set it (changed it from what the dialog showed; an
// empty or undecided field leaves each slot's own value). Slots the user may
// not change are left out. Modal; ends with 1 after OK, 0 after Cancel.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/indexed_list.h"
#include "foundation/stringi.h"
#include "gui/layouts/edit_slots_dialog_layout.h"

class ModelClass;
class Module;
class ObjectBase;
class Slot;

class EditSlotsDialog : public EditSlotsDialogLayout {
public:
    // The values the slots share, as the fill found them.
    struct SharedValues {
        bool staticShared = false;
        bool isStatic = false;
        bool typeShared = false;
        StringI type;
        // No slot is a method or a local datatype.
        bool cardinalitiesApply = true;
        bool accessShared = false;
        uint32_t access = 0;
        bool minimumShared = false;
        uint32_t minimum = 0;
        bool maximumShared = false;
        StringI maximum;
        bool initialShared = false;
        StringI initial;
        // Some slot has a definition; those that have one share `module`.
        bool someDefinition = false;
        bool moduleShared = false;
        Module* module = nullptr;
    };

    // The dialog keeps its own list of the slots (it never deletes one).
    EditSlotsDialog(Window* parent, IndexedRefList& slots, ModelClass* cls);
    ~EditSlotsDialog() override;

    void Fill();
    // The write-back; false (nothing written) when a check failed.
    bool Apply();

    const SharedValues& GetSharedValues() const { return shared_; }
    // The slots the dialog edits (those the user may change).
    const IndexedRefList& GetSlots() const { return slots_; }

    // The shared values of the slots (none is changed).
    static SharedValues CollectSharedValues(const std::vector<Slot*>& slots);

    // Each activation takes in what the datatypes list ("Types...") and the
    // dialogs it leads to changed meanwhile.
    void Activate() override;

    long OnOk(void*);
    long OnCancel(void*);
    long OnTypes(void*);
    long OnModuleSelected(void*);
    long OnChanged(void*);

private:
    void FillTypeEntries();
    // Whether the class is still one of the object base's.
    bool IsClassListed() const;
    // Forgets the slots that left the class; false when the class went.
    bool DropGoneSlots();
    Module* SelectedModule() const;
    // The type the user set, with the nested class of kind 25 made or
    // dropped as the slot's kind demands.
    void ApplyType(Slot* slot, const StringI& type);

    ModelClass* class_;
    ObjectBase* base_;
    IndexedRefList slots_;
    bool moduleChosen_ = false;
    SharedValues shared_;
    // What the fill showed; a field is set by the user when it differs.
    uint16_t shownStatic_ = 0;
    String shownType_;
    String shownAccess_;
    String shownMinimum_;
    String shownMaximum_;
    String shownInitial_;
};
