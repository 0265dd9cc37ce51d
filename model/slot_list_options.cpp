#include "model/slot_list_options.h"

#include <utility>

#include "model/slot.h"
#include "platform/tools/config.h"
#include "platform/tools/string.h"

namespace {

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

bool SlotListOptions::IsSlotShown(const Slot* slot) const {
    if (!slot) return false;
    uint32_t bit = AccessBit(slot->GetAccess());
    if (bit && !(filter_ & bit)) return false;
    bit = KindBit(slot->GetKind());
    return !bit || (filter_ & bit);
}

bool SlotListOptions::IsOwnSlotsOnly() const { return !(classList_ && (filter_ & ShowInherited)); }

void SlotListOptions::SetOwnSlotsOnly(bool ownOnly) {
    if (!classList_ || ownOnly) {
        filter_ &= ~static_cast<uint32_t>(ShowInherited);
    } else {
        filter_ |= ShowInherited;
    }
}

bool SlotListOptions::Edit(Window* parent) {
    auto& editor = Editor();
    return editor ? editor(parent, *this) : false;
}

void SlotListOptions::ReadConfig(Config& config) {
    displayMode_ = config.ReadKey("SlotDisplayMode", String(static_cast<long>(displayMode_))).ToLong();
    filter_ = static_cast<uint32_t>(config.ReadKey("DisplayFilter", String(static_cast<long>(filter_))).ToLong());
    sortMode_ = config.ReadKey("SortMode", String(static_cast<long>(sortMode_))).ToLong();
}

void SlotListOptions::WriteConfig(Config& config) const {
    config.WriteKey("SlotDisplayMode", String(static_cast<long>(displayMode_)));
    config.WriteKey("DisplayFilter", String(static_cast<long>(filter_)));
    config.WriteKey("SortMode", String(static_cast<long>(sortMode_)));
}
