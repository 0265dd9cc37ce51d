/*
 * Decides which slots a list shows and keeps the filter, display mode and sort mode behind that
 * choice. Assignment, the setters and a configuration read all pass these three values through one
 * store step, which tells the owning object base only when a value differs. A slot is tested by
 * turning its access and its kind into filter bits and comparing them with the stored filter.
 * Editing is handed to a function that has to be installed first.
 */
#include "model/slot_list_options.h"

#include <utility>

#include "model/object_base_root.h"
#include "model/slot.h"
#include "platform/tools/config.h"
#include "platform/tools/string.h"

namespace {

// The function-local static is built on first use, so an editor can be installed even during
// static initialisation of another file.
std::function<bool(Window*, SlotListOptions&)>& Editor() {
    static std::function<bool(Window*, SlotListOptions&)> editor;
    return editor;
}

// The filter bit a slot kind needs; 0 for kinds that always pass.
uint32_t KindBit(uint32_t kind) {
    switch (kind) {
    case SlotMethod:
        return ShowMethods;
    case SlotDatatype:
    case SlotOfSlotType:
    case SlotNestedClass:
        return ShowTypes;
    case SlotComment:
        return ShowComments;
    case SlotAfxMsgBegin:
    case SlotAfxMsgEnd:
    case SlotPreprocessor:
    case SlotInclude:
    case SlotUserEntry:
        return ShowOther;
    default:
        // The kinds named above never get here, so the range test leaves just the attributes. A
        // kind beyond SlotLongDouble that is not named gives 0 and is shown whatever the filter
        // says.
        return kind <= SlotLongDouble ? static_cast<uint32_t>(ShowAttributes) : 0u;
    }
}

uint32_t AccessBit(uint32_t access) {
    switch (access) {
    case AccessPrivate:
        return ShowPrivate;
    case AccessPublic:
        return ShowPublic;
    case AccessProtected:
        return ShowProtected;
    default:
        return 0;
    }
}

}  // namespace

void SetSlotListOptionsEditor(std::function<bool(Window*, SlotListOptions&)> editor) {
    Editor() = std::move(editor);
}

SlotListOptions& SlotListOptions::operator=(const SlotListOptions& other) {
    if (this == &other) return *this;
    Object::operator=(other);
    // The setters are used so that the owner hears of each value that differs. owner_ is left
    // alone, so a copy can be assigned back to an object base's record without detaching it.
    SetDisplayFilter(other.filter_);
    SetDisplayMode(other.displayMode_);
    SetSortMode(other.sortMode_);
    classList_ = other.classList_;
    return *this;
}

// Each value the object base file holds: a new one is a change of the owner.
template <class T> void SlotListOptions::Store(T& value, T newValue) {
    // The early return keeps an assignment or a configuration read with equal values from marking
    // the object base as modified.
    if (value == newValue) return;
    value = newValue;
    if (owner_) owner_->NoteChange();
}

void SlotListOptions::SetDisplayFilter(uint32_t filter) { Store(filter_, filter); }
void SlotListOptions::SetDisplayMode(int32_t mode) { Store(displayMode_, mode); }
void SlotListOptions::SetSortMode(int32_t mode) { Store(sortMode_, mode); }

bool SlotListOptions::IsSlotShown(const Slot* slot) const {
    if (!slot) return false;
    uint32_t bit = AccessBit(slot->GetAccess());
    // Both tests must pass. With filter 0x0005 (methods and public) a public method is shown, a
    // private method fails here on 0x0010, and a public comment fails below on 0x0080.
    if (bit && !(filter_ & bit)) return false;
    bit = KindBit(slot->GetKind());
    return !bit || (filter_ & bit);
}

bool SlotListOptions::IsOwnSlotsOnly() const { return !(classList_ && (filter_ & ShowInherited)); }

void SlotListOptions::SetOwnSlotsOnly(bool ownOnly) {
    if (!classList_ || ownOnly) {
        // Only the inherited bit changes: the default 0x7FDF stays as it is here and becomes
        // 0x7FFF in the other branch.
        SetDisplayFilter(filter_ & ~static_cast<uint32_t>(ShowInherited));
    } else {
        SetDisplayFilter(filter_ | ShowInherited);
    }
}

bool SlotListOptions::Edit(Window* parent) {
    auto& editor = Editor();
    return editor ? editor(parent, *this) : false;
}

void SlotListOptions::ReadConfig(Config& config) {
    // The current value is passed as the default text, so an absent key reads back as the same
    // number and Store sees no change.
    SetDisplayMode(config.ReadKey("SlotDisplayMode", String(static_cast<long>(displayMode_))).ToLong());
    SetDisplayFilter(
        static_cast<uint32_t>(config.ReadKey("DisplayFilter", String(static_cast<long>(filter_))).ToLong()));
    SetSortMode(config.ReadKey("SortMode", String(static_cast<long>(sortMode_))).ToLong());
}

void SlotListOptions::WriteConfig(Config& config) const {
    config.WriteKey("SlotDisplayMode", String(static_cast<long>(displayMode_)));
    // The filter is written as a decimal number, the form ReadConfig parses: 0x7FDF becomes 32735.
    config.WriteKey("DisplayFilter", String(static_cast<long>(filter_)));
    config.WriteKey("SortMode", String(static_cast<long>(sortMode_)));
}
