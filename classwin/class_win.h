// The class window: the slots of one class in a list that follows the model,
// with the class's declaration above it. Slots are created, edited, deleted,
// cut, copied, pasted and dragged here; the window works on its own copy of
// the object base's slot list options.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "classwin/list_window.h"
#include "gui/drag_outline_list.h"
#include "gui/key_navigator.h"
#include "model/slot_list_options.h"
#include "platform/gui/accel.h"
#include "platform/gui/button.h"
#include "platform/gui/fixed.h"

class Menu;
class ModelClass;
class Slot;

class ClassWin : public ListWindow {
public:
    static constexpr uint16_t ResourceId = 8946;
    static constexpr uint32_t HelpId = 93;

    // Registers itself as the class's window, shows itself and fills the list.
    explicit ClassWin(ModelClass* cls);
    ~ClassWin() override;

    // The run's default of the Show implementation box for new windows.
    static bool& ShowImplementationDefault();

    void Resize() override;
    void Activate() override;
    void Deactivate() override;
    bool Close() override;
    bool ExecuteCommand(uint16_t id) override;
    ObjectBase* GetObjectBase() override;
    const char* GetKindName() override { return "ClassWin"; }

    void UpdateSlot(Slot* slot, bool removed) override;
    void ForgetModel() override;
    void FillSlotList();
    void UpdateDeclaration();

    // The operations behind the commands; each reports whether it did its work.
    void NewSlot();
    void EditSelection();
    bool DeleteSlots(bool ask);
    bool CutSlots();
    bool CopySlots();
    bool PasteSlots();
    void SortSlots();
    void EditFilter();
    void SelectAll();
    // True when the current user may change every selected slot; unless quiet
    // a refusal is shown.
    bool CheckModifyRights(bool quiet);

    // The drag: the selected slots into the drag server, then the drag itself;
    // slots dragged away with a move are deleted here.
    void StartDrag();
    bool QueryDropSlots() const;
    // False (nothing changed) when the dragged data cannot be read.
    bool DropSlots();

    // The popup menu's items for the current selection.
    std::vector<uint16_t> SlotMenuItems() const;
    void ShowSlotMenu();
    // Edit menu (357) and statistics submenu (8960) states while active.
    long UpdateEditMenu(Menu* menu);

    ModelClass* GetClass() const { return class_; }
    const SlotListOptions& GetOptions() const { return options_; }
    bool IsOwnSlotsOnly() const { return ownSlotsOnly_; }
    DragOutlineList& GetSlotList() { return slotList_; }
    CheckBox& GetOwnSlotsBox() { return ownSlotsBox_; }
    CheckBox& GetShowImplementationBox() { return showImplementationBox_; }
    // The listed slots that are selected and still belong to the listed classes.
    std::vector<Slot*> SelectedSlots() const;

private:
    long OwnSlotsClicked(void*);
    long ShowImplementationClicked(void*);
    long CloseClicked(void*);
    long MoreClicked(void*);
    long InfoClicked(void*);
    long ListDoubleClick(void*);
    long ListNew(void*);
    long ListDelete(void*);
    long ListCut(void*);
    long ListCopy(void*);
    long ListPaste(void*);
    long ListContextMenu(void*);
    long ListStartDrag(void*);
    long ListQueryDrop(void*);
    long ListDrop(void*);
    long AcceleratorSelect(Accelerator* accelerator);
    long MenuActivated(Menu* menu);
    // Whether the slot is one the list may show (own or inherited slot alive).
    bool IsKnownSlot(const Slot* slot) const;
    void ApplyOwnSlotsOnly(bool ownOnly);

    ModelClass* class_;
    SlotListOptions options_;
    bool ownSlotsOnly_ = true;
    bool activateHdlPushed_ = false;

    GroupBox declarationBox_;
    FixedText templateText_;
    FixedText nameText_;
    FixedText libraryText_;
    FixedText persistentText_;
    CheckBox ownSlotsBox_;
    CheckBox showImplementationBox_;
    CancelButton closeButton_;
    PushButton moreButton_;
    PushButton infoButton_;
    HelpButton helpButton_;
    DragOutlineList slotList_;
    Window toolArea_;
    Accelerator accelerator_;
    KeyNavigator navigator_;
};
