// The quick reference: all classes of an object base, the slots of the chosen
// class and a read-only information text about the chosen class or slot.
// Rebuilt on every activation; class and slot are chosen again by their texts.
#pragma once

#include <memory>

#include "classwin/list_window.h"
#include "gui/key_navigator.h"
#include "gui/object_list_box.h"
#include "platform/gui/fixed.h"

class EditorControl;
class ModelClass;
class Slot;
class ObjectBase;

class QuickRefWin : public ListWindow {
public:
    explicit QuickRefWin(ObjectBase* base);
    ~QuickRefWin() override;

    void Resize() override;
    void Activate() override;
    void Deactivate() override;
    bool Close() override;
    bool ExecuteCommand(uint16_t) override { return false; }
    ObjectBase* GetObjectBase() override { return base_; }
    const char* GetKindName() override { return "QuickRefWin"; }
    void UpdateTitle() override;

    void FillClassList();
    void ClassSelected();
    void SlotSelected();
    // Rebuilds the lists and chooses the remembered class and slot again.
    void Rebuild();

    ObjectListBox& GetClassList() { return classList_; }
    ObjectListBox& GetSlotList() { return slotList_; }
    EditorControl& GetInfoText() { return *info_; }

    // The selected class and slot while the object base still has them; none otherwise.
    ModelClass* SelectedClass();
    Slot* SelectedSlot();

private:
    long ClassSelectedHdl(void*);
    long SlotSelectedHdl(void*);
    long EditClass(void*);
    long EditSlot(void*);

    ObjectBase* base_;
    FixedText classLabel_;
    ObjectListBox classList_;
    FixedText slotLabel_;
    ObjectListBox slotList_;
    FixedText infoLabel_;
    std::unique_ptr<EditorControl> info_;
    KeyNavigator navigator_;
    String className_;
    String slotName_;
    long margin_ = 4;
    long lineHeight_ = 12;
    long widestClassColumn_ = 160;
};

// The object base's quick reference, made when it has none.
QuickRefWin* GetOrMakeQuickReference(ObjectBase& base);
