// Where a window of an object base stands and how it is set up: what the
// desktop file keeps of it. The window fills the record from its restored
// (neither minimized nor maximized) geometry, in pixels within the area the
// program's windows are placed in, and applies a record it is given.
#pragma once

#include <cstdint>

#include "platform/tools/font.h"

class View;

struct WindowLayout {
    int32_t type = 0;               // diagrams: 0 inheritance, 1 relationship
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool maximized = false;
    bool minimized = false;
    bool hasFocus = false;
    bool visible = true;            // quick reference: shown

    // Diagram windows.
    uint16_t zoom = 100;            // percent
    int32_t displayMode = 1;        // inheritance
    int32_t sortGraph = 0;          // inheritance
    bool showInstances = true;      // inheritance
    bool listWindow = false;        // class list pane shown
    bool zoomWindow = false;        // overview pane shown
    int32_t hSplitPos = 0;
    int32_t vSplitPos = 0;
    View* view = nullptr;           // the view shown, none for all classes
    bool viewExclusive = false;
    Font classFont;                 // inheritance: the canvas font
    Font relationFont;              // relationship
    bool nodeSizeDefault = true;    // relationship graph
    uint16_t nodeWidth = 100;
    uint16_t nodeHeight = 12;
    bool showIsA = true;
    bool showPartOf = true;
    bool showReferences = true;
    bool showLabels = true;
};
