/*
 * Keeps the ids, labels and help texts of the popup items in one constant table and serves them in
 * two ways. Single records are looked up while a popup is filled, and the whole table is copied
 * into records for the menu item registry. Both read the same table, so a changed text reaches
 * both.
 */
#include "browser/browser_menu_items.h"

#include <vector>

#include "platform/gui/menu.h"

namespace {

constexpr BrowserMenuItem BrowserItems[] = {
    {9141, "~Collapse", "Hide subentries."},
    {9142, "~Expand", "Show subentries."},
    {9143, "Collapse ~parent", "Hide subentries of the parent entry."},
    {9144, "C~ontext", "Open or close a context."},
    {9145, "~New", "Opens a new context for the whole objectbase."},
    {9146, "New from ~here", "Opens a new context with current entry as root."},
    {9147, "~Close", "Close the current context."},
    {9148, "~Query...", "Start a new query in the objectbase."},
    {9151, "Slot ~filter...", "Filter options dialog for the slot list"},
    {9153, "New ~class...", "Create new class."},
    {9154, "New ~module...", "Create new module."},
    {9155, "New ~datatype...", "Create new datatype."},
    {9156, "Edit ~slots...", "Opens the dialog to edit the slots of this class."},
    {9157, "Edit c~lass...", "Opens the dialog to edit the declaration of this class."},
    {9158, "Edit class ~info...", "Opens the dialog to edit comments and description of this class."},
    {9159, "New ~slot...", "Creates a new slot in this class."},
    {9160, "~Delete class", "Deletes this class."},
    {9161, "Edit ~slot...", "Edit slot specification."},
    {9162, "Edit slot ~implementation...", "Edit slot implementation."},
    {9163, "~Delete slot", "Delete this slot."},
    {9164, "Edit module ~datatype...", "Edit module datatype."},
    {9165, "~Delete datatype", "Delete this datatype."},
    {9166, "Edit ~module...", "Edit module."},
    {9167, "~Delete module", "Delete this module."},
    {9168, "Edit module ~element...", "Edit module element."},
    {9169, "~Delete module element", "Delete this module element."},
};

}  // namespace

// Searches from the top, so the first record with the id wins. The result points into the constant
// table and is not the caller's to delete. An id in a gap, such as 9149, gives null.
const BrowserMenuItem* FindBrowserMenuItem(uint16_t id) {
    for (const BrowserMenuItem& item : BrowserItems)
        if (item.id == id) return &item;
    return nullptr;
}

void RegisterBrowserMenuItems() {
    // The registry keeps the records: they live as long as the program.
    static std::vector<MenuItemResource> resources = [] {
        std::vector<MenuItemResource> made;
        for (const BrowserMenuItem& item : BrowserItems) {
            MenuItemResource resource;
            resource.id = item.id;
            resource.text = item.label;
            resource.helpText = item.help;
            made.push_back(resource);
        }
        return made;
    }();
    // The records are built on the first call, but this loop runs on each one. Ids already known
    // to the registry are skipped, so repeated calls add nothing twice and an earlier registration
    // keeps its text.
    for (const MenuItemResource& resource : resources)
        if (!FindMenuItemResource(resource.id)) RegisterMenuItemResource(resource);
}
