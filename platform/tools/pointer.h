// Mouse pointers by style number.
#pragma once

#include <cstdint>

enum PointerStyle : uint16_t {
    POINTER_ARROW = 0,
    POINTER_WAIT = 1,
    POINTER_CROSS = 2,
    POINTER_TEXT = 3,
    POINTER_HELP = 4,
    POINTER_HAND = 5,
    POINTER_MOVEDATA = 6,     // dragging one item, move
    POINTER_COPYDATA = 7,     // dragging one item, copy
    POINTER_MOVEFILES = 8,    // dragging several items, move
    POINTER_COPYFILES = 9,    // dragging several items, copy
    POINTER_NOTALLOWED = 10,
    POINTER_HSPLIT = 11,
    POINTER_VSPLIT = 12,
    POINTER_MOVE = 13,
};

class Pointer {
public:
    Pointer() = default;
    Pointer(PointerStyle style) : style_(style) {}

    PointerStyle GetStyle() const { return style_; }
    friend bool operator==(const Pointer&, const Pointer&) = default;

private:
    PointerStyle style_ = POINTER_ARROW;
};
