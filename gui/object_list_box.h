// List and combo boxes whose entries carry an object pointer, kept in step with
// the control's entries through insertions, removals and sorting. The objects
// are not owned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/listbox.h"

class ResId;

// The object pointers of a control's entries, in the control's order (null for
// an entry without object). Positions count from 0; 65535 means the end.
class EntryObjectList {
public:
    static constexpr uint16_t End = 0xFFFF;

    // At the position (appended for End or past the end).
    void Insert(void* object, uint16_t pos);
    void Remove(uint16_t pos);
    void Replace(void* object, uint16_t pos);
    void* Get(uint16_t pos) const;
    // The position of the first entry holding the object, or -1.
    int16_t Find(const void* object) const;
    void Clear() { objects_.clear(); }
    uint16_t Count() const { return static_cast<uint16_t>(objects_.size()); }

private:
    std::vector<void*> objects_;
};

// A list box (created and owned by this wrapper, a child of the parent) with
// an object per entry. Sorted when the list box sorts (style bit 0x100 or the
// resource's sorted flag).
class ObjectListBox {
public:
    ObjectListBox(Window* parent, WinBits style);
    ObjectListBox(Window* parent, const ResId& resId);
    virtual ~ObjectListBox();
    ObjectListBox(const ObjectListBox&) = delete;
    ObjectListBox& operator=(const ObjectListBox&) = delete;

    // Insertions return the position the entry got.
    uint16_t InsertEntry(const String& text, uint16_t pos = LISTBOX_APPEND);
    uint16_t InsertObject(const String& text, void* object, uint16_t pos = LISTBOX_APPEND);
    void RemoveEntry(const String& text);
    void RemoveEntryPos(uint16_t pos);
    void RemoveEntry(uint16_t pos) { RemoveEntryPos(pos); }
    void Clear();

    void* GetObject(uint16_t pos) const;
    void SetObject(void* object, uint16_t pos);
    // The position of the entry holding the object, or -1.
    int16_t GetObjectPos(const void* object) const;

    bool IsSorted() const { return sorted_; }
    ListBox* GetListBox() const { return listBox_.get(); }

    // The list box's own operations.
    String GetSelectEntry(uint16_t index = 0) const { return listBox_->GetSelectEntry(index); }
    uint16_t GetSelectEntryPos(uint16_t index = 0) const { return listBox_->GetSelectEntryPos(index); }
    bool IsEntryPosSelected(uint16_t pos) const { return listBox_->IsEntryPosSelected(pos); }
    uint16_t GetEntryPos(const String& text) const { return listBox_->GetEntryPos(text); }
    String GetEntry(uint16_t pos) const { return listBox_->GetEntry(pos); }
    uint16_t GetEntryCount() const { return listBox_->GetEntryCount(); }
    void SelectEntry(const String& text, bool select = true) { listBox_->SelectEntry(text, select); }
    void SelectEntryPos(uint16_t pos, bool select = true) { listBox_->SelectEntryPos(pos, select); }
    void SelectEntryPositions(const std::vector<uint16_t>& positions) { listBox_->SelectEntryPositions(positions); }
    uint16_t GetSelectEntryCount() const { return listBox_->GetSelectEntryCount(); }
    // Deselects every entry; nothing happens on an empty list.
    void SetNoSelection();
    Link ChangeSelectHdl(const Link& handler) { return listBox_->ChangeSelectHdl(handler); }
    Link ChangeDoubleClickHdl(const Link& handler) { return listBox_->ChangeDoubleClickHdl(handler); }
    void Enable(bool enable = true) { listBox_->Enable(enable); }
    void Disable() { listBox_->Disable(); }
    void Show(bool visible = true) { listBox_->Show(visible); }
    void Hide() { listBox_->Hide(); }
    bool IsVisible() const { return listBox_->IsVisible(); }
    bool IsEnabled() const { return listBox_->IsEnabled(); }
    void GrabFocus() { listBox_->GrabFocus(); }
    void Update() { listBox_->Update(); }
    void Invalidate() { listBox_->Invalidate(); }
    bool ChangeUpdateMode(bool on) { return listBox_->ChangeUpdateMode(on); }
    void ChangePosPixel(const Point& pos) { listBox_->ChangePosPixel(pos); }
    void ChangeSizePixel(const Size& size) { listBox_->ChangeSizePixel(size); }

protected:
    // For the multi-selection variant: takes the control it made.
    explicit ObjectListBox(ListBox* control);

private:
    EntryObjectList objects_;
    std::unique_ptr<ListBox> listBox_;
    bool sorted_ = false;
};

// Removes the entries whose objects `lives` no longer knows (an object is
// only passed on, never read: it may have gone); true when a selected entry
// was among them. The other entries keep their selection.
bool RemoveGoneEntries(ObjectListBox& list, const std::function<bool(const void* object)>& lives);
// The same for entries of T that live while `items` (a model list) holds them.
template <class T, class List>
bool RemoveGoneEntries(ObjectListBox& list, const List& items) {
    return RemoveGoneEntries(list,
                             [&items](const void* object) { return items.Contains(static_cast<const T*>(object)); });
}

// The same over a list box in which several entries can be selected.
class ObjectMultiListBox : public ObjectListBox {
public:
    ObjectMultiListBox(Window* parent, WinBits style);
    ObjectMultiListBox(Window* parent, const ResId& resId);
};

// A combo box (the control itself) with an object per entry. A new entry's
// object goes where the control put the entry's text.
class ObjectComboBox : public ComboBox {
public:
    ObjectComboBox(Window* parent, WinBits style);
    ObjectComboBox(Window* parent, const ResId& resId);
    ~ObjectComboBox() override;

    uint16_t InsertEntry(const String& text, uint16_t pos = LISTBOX_APPEND);
    uint16_t InsertObject(const String& text, void* object, uint16_t pos = LISTBOX_APPEND);
    void RemoveEntry(const String& text);
    void RemoveEntryPos(uint16_t pos);
    void RemoveEntry(uint16_t pos) { RemoveEntryPos(pos); }
    void Clear();

    void* GetObject(uint16_t pos) const;
    void SetObject(void* object, uint16_t pos);
    int16_t GetObjectPos(const void* object) const;
    // The first entry whose text equals the edit text exactly, or 65535.
    uint16_t FindTextEntry() const;

private:
    EntryObjectList objects_;
};
