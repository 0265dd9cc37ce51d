/*
 * Keeps one maker per resource number in a map; registering a number again replaces its maker, and
 * asking for an unknown number gives null.
 */
#include "dialogs/model/slot_page_registry.h"

#include <map>

namespace {

std::map<int, SlotPageMaker>& Pages() {
    // Built on first use, so it exists whenever a page registers.
    static std::map<int, SlotPageMaker> pages;
    return pages;
}

}  // namespace

void RegisterSlotPage(int resource, SlotPageMaker maker) { Pages()[resource] = std::move(maker); }

void UnregisterSlotPage(int resource) { Pages().erase(resource); }

ObjectBaseWindow* MakeSlotPage(int resource, Slot* slot, Datatype* datatype) {
    auto it = Pages().find(resource);
    return it == Pages().end() ? nullptr : it->second(slot, datatype);
}

bool HasSlotPage(int resource) { return Pages().count(resource) != 0; }

void ClearSlotPages() { Pages().clear(); }
