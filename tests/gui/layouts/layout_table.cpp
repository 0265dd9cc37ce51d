/*
 * Gathers the cases of all registrars into one list, created on first use so that it exists
 * whichever table file is initialised first.
 */
#include "tests/gui/layouts/layout_table.h"

namespace layout_table_detail {
const char* ClassNameOf(uint16_t resourceId) {
    const DialogLayoutInfo* info = FindDialogLayout(resourceId);
    return info ? info->className : "(not in the index)";
}
}  // namespace layout_table_detail

std::vector<LayoutCase>& GetLayoutCases() {
    static auto* cases = new std::vector<LayoutCase>;
    return *cases;
}

LayoutCaseRegistrar::LayoutCaseRegistrar(std::vector<LayoutCase> cases) {
    for (LayoutCase& c : cases) GetLayoutCases().push_back(std::move(c));
}
