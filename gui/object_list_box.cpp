/*
 * Pairs the entries of list and combo boxes with object pointers by position: entry n of the
 * control belongs to element n of an EntryObjectList. Insertions go to the control first, and the
 * position it answers decides where the pointer goes; removals and clearing are applied to both
 * sides. Changing entries directly on the control would shift the pairs, so they have to go
 * through the wrappers.
 */
#include "gui/object_list_box.h"

#include "platform/tools/resmgr.h"

// ---- EntryObjectList ---------------------------------------------------------------

void EntryObjectList::Insert(void* object, uint16_t pos) {
    // Past the end the object is appended, without filling the gap: position 9 in a list of 2
    // becomes position 2.
    if (pos == End || pos >= objects_.size())
        objects_.push_back(object);
    else
        objects_.insert(objects_.begin() + pos, object);
}

void EntryObjectList::Remove(uint16_t pos) {
    if (pos < objects_.size()) objects_.erase(objects_.begin() + pos);
}

void EntryObjectList::Replace(void* object, uint16_t pos) {
    if (pos < objects_.size()) objects_[pos] = object;
}

void* EntryObjectList::Get(uint16_t pos) const { return pos < objects_.size() ? objects_[pos] : nullptr; }

int16_t EntryObjectList::Find(const void* object) const {
    // Null marks an entry without object, so searching for it finds nothing rather than the first
    // such entry.
    if (!object) return -1;
    // Entries without object are passed over, so objects after them are found too.
    for (size_t i = 0; i < objects_.size() && i < 0x7FFF; ++i)
        if (objects_[i] == object) return static_cast<int16_t>(i);
    return -1;
}

// ---- ObjectListBox -----------------------------------------------------------------

ObjectListBox::ObjectListBox(ListBox* control) : listBox_(control), sorted_(control->IsSorted()) {
    // The wrapper owns the control from here on. The public constructors and ObjectMultiListBox
    // differ only in the control they create and pass in.
    SetControlKindName(control, "ObjectListBox");
}

ObjectListBox::ObjectListBox(Window* parent, WinBits style) : ObjectListBox(new ListBox(parent, style)) {}

ObjectListBox::ObjectListBox(Window* parent, const ResId& resId) : ObjectListBox(new ListBox(parent, resId)) {}

ObjectListBox::~ObjectListBox() = default;

uint16_t ObjectListBox::InsertEntry(const String& text, uint16_t pos) { return InsertObject(text, nullptr, pos); }

// The object goes where the control put the text: the requested position (the
// end for 65535) in an unsorted list, the text's place in a sorted one. Taking
// the control's answer keeps entries with equal texts in step as well.
uint16_t ObjectListBox::InsertObject(const String& text, void* object, uint16_t pos) {
    const uint16_t at = listBox_->InsertEntry(text, pos);
    // With "a" and "c" in a sorted list, "b" requested at the end is answered with 1; its pointer
    // goes to 1 and that of "c" moves to 2. When the control refuses the entry, no pointer is
    // stored, or the following ones would be off by one.
    if (at != LISTBOX_ENTRY_NOTFOUND) objects_.Insert(object, at);
    return at;
}

void ObjectListBox::RemoveEntry(const String& text) {
    const uint16_t pos = listBox_->GetEntryPos(text);
    if (pos == LISTBOX_ENTRY_NOTFOUND) return;
    // Both sides use the position looked up above, so with equal texts the pointer and the entry
    // removed belong together.
    objects_.Remove(pos);
    listBox_->RemoveEntry(pos);
}

void ObjectListBox::RemoveEntryPos(uint16_t pos) {
    if (pos == LISTBOX_APPEND) return;
    objects_.Remove(pos);
    listBox_->RemoveEntry(pos);
}

void ObjectListBox::Clear() {
    objects_.Clear();
    listBox_->Clear();
}

void* ObjectListBox::GetObject(uint16_t pos) const { return objects_.Get(pos); }

void ObjectListBox::SetObject(void* object, uint16_t pos) { objects_.Replace(object, pos); }

int16_t ObjectListBox::GetObjectPos(const void* object) const { return objects_.Find(object); }

void ObjectListBox::SetNoSelection() {
    if (listBox_->GetEntryCount()) listBox_->SetNoSelection();
}

bool RemoveGoneEntries(ObjectListBox& list, const std::function<bool(const void* object)>& lives) {
    bool selectedWent = false;
    // Runs from the end, because a removal shifts only the entries behind it, which are already
    // done: 3 entries are visited as 2, 1, 0, and an empty list ends at once.
    for (uint16_t pos = list.GetEntryCount(); pos-- > 0;) {
        const void* object = list.GetObject(pos);
        // Entries without object are kept, as there is nothing to ask about.
        if (!object || lives(object)) continue;
        // Asked before the removal, after which the position would mean the next entry.
        selectedWent = selectedWent || list.IsEntryPosSelected(pos);
        list.RemoveEntryPos(pos);
    }
    return selectedWent;
}

ObjectMultiListBox::ObjectMultiListBox(Window* parent, WinBits style)
    : ObjectListBox(new MultiListBox(parent, style)) {
    // Set again because the base constructor has already named the control "ObjectListBox".
    SetControlKindName(GetListBox(), "ObjectMultiListBox");
}

ObjectMultiListBox::ObjectMultiListBox(Window* parent, const ResId& resId)
    : ObjectListBox(new MultiListBox(parent, resId)) {
    SetControlKindName(GetListBox(), "ObjectMultiListBox");
}

// ---- ObjectComboBox ----------------------------------------------------------------

ObjectComboBox::ObjectComboBox(Window* parent, WinBits style) : ComboBox(parent, style) {
    SetControlKindName(this, "ObjectComboBox");
}

ObjectComboBox::ObjectComboBox(Window* parent, const ResId& resId) : ComboBox(parent, resId) {
    SetControlKindName(this, "ObjectComboBox");
}

ObjectComboBox::~ObjectComboBox() = default;

uint16_t ObjectComboBox::InsertEntry(const String& text, uint16_t pos) { return InsertObject(text, nullptr, pos); }

uint16_t ObjectComboBox::InsertObject(const String& text, void* object, uint16_t pos) {
    // The qualified call matters: this class's own InsertEntry calls InsertObject, so an
    // unqualified one would recurse without end. The same holds for RemoveEntry and Clear below.
    const uint16_t at = ComboBox::InsertEntry(text, pos);
    if (at != LISTBOX_ENTRY_NOTFOUND) objects_.Insert(object, at);
    return at;
}

// A text that is not found gives 65535, which RemoveEntryPos ignores.
void ObjectComboBox::RemoveEntry(const String& text) { RemoveEntryPos(GetEntryPos(text)); }

void ObjectComboBox::RemoveEntryPos(uint16_t pos) {
    if (pos == LISTBOX_APPEND) return;
    objects_.Remove(pos);
    ComboBox::RemoveEntry(pos);
}

void ObjectComboBox::Clear() {
    objects_.Clear();
    ComboBox::Clear();
}

void* ObjectComboBox::GetObject(uint16_t pos) const { return objects_.Get(pos); }

void ObjectComboBox::SetObject(void* object, uint16_t pos) { objects_.Replace(object, pos); }

int16_t ObjectComboBox::GetObjectPos(const void* object) const { return objects_.Find(object); }

uint16_t ObjectComboBox::FindTextEntry() const {
    const String text = GetText();
    const uint16_t count = GetEntryCount();
    for (uint16_t i = 0; i < count; ++i)
        if (GetEntry(i) == text) return i;
    return LISTBOX_ENTRY_NOTFOUND;
}
