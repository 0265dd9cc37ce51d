// The menu items of the browser's popups: label and help text by command id.
#pragma once

#include <cstdint>

struct BrowserMenuItem {
    uint16_t id;
    const char* label;
    const char* help;
};

// The item of the id, or none.
const BrowserMenuItem* FindBrowserMenuItem(uint16_t id);
// Enters the items as menu-item resources (once).
void RegisterBrowserMenuItems();
