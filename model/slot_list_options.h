// Which slots a slot list shows, in which text style and in which order. Every
// object base owns one record; every class window works on its own copy
// marked as a class list.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/object.h"

class Config;
class ObjectBaseRoot;
class Slot;
class Window;

// Bits of the display filter.
enum SlotListFilter : uint32_t {
    ShowMethods = 0x0001,        // kind 5
    ShowAttributes = 0x0002,     // kinds 0 to 4 and 6 to 16
    ShowPublic = 0x0004,
    ShowProtected = 0x0008,
    ShowPrivate = 0x0010,
    ShowInherited = 0x0020,      // only in a class list
    ShowTypes = 0x0040,          // kinds 17, 18, 25
    ShowComments = 0x0080,       // kind 21
    ShowOther = 0x0100,          // kinds 19, 20, 22, 23, 24
    SlotListFilterBits = 0x01FF, // the bits the options dialog writes
};

// Display modes and sort modes.
enum SlotDisplayMode : int32_t { DisplayAnalysis = 0, DisplayDesign = 1, DisplayCpp = 2 };
enum SlotSortMode : int32_t { SortNone = 0, SortByName = 1, SortByType = 2, SortByAccess = 3, SortByClass = 4 };

class SlotListOptions : public Object {
public:
    static constexpr uint32_t DefaultFilter = 0x7FDF;
    static constexpr int32_t DefaultDisplayMode = DisplayDesign;
    static constexpr int32_t DefaultSortMode = SortNone;

    explicit SlotListOptions(bool classList = false) : classList_(classList) {}
    // A copy has the values and no owner.
    SlotListOptions(const SlotListOptions& other)
        : Object(other), filter_(other.filter_), displayMode_(other.displayMode_), sortMode_(other.sortMode_),
          classList_(other.classList_) {}
    // Takes the other's values through the setters; the owner stays.
    SlotListOptions& operator=(const SlotListOptions& other);
    ~SlotListOptions() override = default;

    // The object base whose file holds the record (the object base's own
    // record): a new filter, display or sort mode marks it modified.
    void SetOwner(ObjectBaseRoot* owner) { owner_ = owner; }

    uint32_t GetDisplayFilter() const { return filter_; }
    void SetDisplayFilter(uint32_t filter);
    int32_t GetDisplayMode() const { return displayMode_; }
    void SetDisplayMode(int32_t mode);
    int32_t GetSortMode() const { return sortMode_; }
    void SetSortMode(int32_t mode);
    bool IsClassList() const { return classList_; }
    void SetClassList(bool on) { classList_ = on; }

    // The slot's access and effective kind pass the filter.
    bool IsSlotShown(const Slot* slot) const;
    // False only in a class list with the inherited bit set.
    bool IsOwnSlotsOnly() const;
    bool ShowsOwnSlotsOnly() const { return IsOwnSlotsOnly(); }
    // Clears the inherited bit when ownOnly is true or the record is no class
    // list, else sets it.
    void SetOwnSlotsOnly(bool ownOnly);
    void SetShowInheritedSlots(bool show) { SetOwnSlotsOnly(!show); }

    // Runs the "Edit slotlist options" dialog on the record; true when the
    // user confirmed (the dialog then wrote filter, display and sort mode).
    bool Edit(Window* parent);

    // The keys SlotDisplayMode, DisplayFilter and SortMode of the group the
    // caller selected; a key that is absent keeps the current value.
    void ReadConfig(Config& config);
    void WriteConfig(Config& config) const;

private:
    template <class T> void Store(T& value, T newValue);
    uint32_t filter_ = DefaultFilter;
    int32_t displayMode_ = DefaultDisplayMode;
    int32_t sortMode_ = DefaultSortMode;
    bool classList_;
    ObjectBaseRoot* owner_ = nullptr;
};

// The dialog layer installs the "Edit slotlist options" dialog here; without
// it Edit answers as a cancelled dialog.
void SetSlotListOptionsEditor(std::function<bool(Window* parent, SlotListOptions& options)> editor);
