// Input events handed to the window virtuals: keys, mouse, help requests and drops
// (DropEvent is the data-exchange layer's, in platform/tools/drop_event.h).
#pragma once

#include <cstdint>

#include "platform/tools/drop_event.h"
#include "platform/tools/geometry.h"
#include "platform/tools/keycode.h"

// A key press: the character it types (Windows-1252, 0 for none), its key code with the
// modifiers, and the repeat count.
class KeyEvent {
public:
    KeyEvent() = default;
    KeyEvent(char charCode, const KeyCode& keyCode, uint16_t repeat = 0)
        : char_(charCode), code_(keyCode), repeat_(repeat) {}

    char GetCharCode() const { return char_; }
    const KeyCode& GetKeyCode() const { return code_; }
    uint16_t GetRepeat() const { return repeat_; }

private:
    char char_ = 0;
    KeyCode code_;
    uint16_t repeat_ = 0;
};

// A mouse press, release or move in the receiving window's output pixels. Buttons and
// modes are the MOUSE_* values of keycode.h; the modifier is KEY_SHIFT/KEY_MOD1/KEY_MOD2.
class MouseEvent {
public:
    MouseEvent() = default;
    MouseEvent(const Point& pos, uint16_t clicks, uint16_t mode, uint16_t buttons, uint16_t modifier = 0)
        : pos_(pos), clicks_(clicks), mode_(mode), buttons_(buttons), modifier_(modifier) {}

    const Point& GetPosPixel() const { return pos_; }
    uint16_t GetClicks() const { return clicks_; }
    uint16_t GetMode() const { return mode_; }
    uint16_t GetButtons() const { return buttons_; }
    uint16_t GetModifier() const { return modifier_; }

    bool IsLeft() const { return buttons_ & MOUSE_LEFT; }
    bool IsMiddle() const { return buttons_ & MOUSE_MIDDLE; }
    bool IsRight() const { return buttons_ & MOUSE_RIGHT; }
    bool IsShift() const { return modifier_ & KEY_SHIFT; }
    bool IsMod1() const { return modifier_ & KEY_MOD1; }
    bool IsMod2() const { return modifier_ & KEY_MOD2; }

private:
    Point pos_;
    uint16_t clicks_ = 0;
    uint16_t mode_ = 0;
    uint16_t buttons_ = 0;
    uint16_t modifier_ = 0;
};

// Help modes of a HelpEvent.
enum HelpMode : uint16_t {
    HELPMODE_CONTEXT = 0x1,    // F1 or a help button
    HELPMODE_EXTENDED = 0x2,   // help on the item under the pointer
    HELPMODE_BALLOON = 0x4,    // quick help (tool tip)
};

class HelpEvent {
public:
    HelpEvent() = default;
    HelpEvent(const Point& screenPos, uint16_t mode) : pos_(screenPos), mode_(mode) {}

    const Point& GetMousePosPixel() const { return pos_; }   // screen pixels
    uint16_t GetMode() const { return mode_; }

private:
    Point pos_;
    uint16_t mode_ = HELPMODE_CONTEXT;
};
