// Drag options, drop actions and the event a window gets while something is dragged
// over it or dropped onto it. The dragged data is read through the DragServer.
#pragma once

#include <cstdint>

#include "platform/tools/geometry.h"

// Allowed actions of a drag (`Window::ExecuteDrag` options).
inline constexpr uint16_t DRAG_MOVEABLE = 1;
inline constexpr uint16_t DRAG_COPYABLE = 2;
inline constexpr uint16_t DRAG_LINKABLE = 4;
inline constexpr uint16_t DRAG_ALL = 15;

// The action of a drop, and the result of a drag.
inline constexpr uint16_t DROP_NONE = 0;
inline constexpr uint16_t DROP_MOVE = 1;
inline constexpr uint16_t DROP_COPY = 2;
inline constexpr uint16_t DROP_LINK = 4;

class DropEvent {
public:
    DropEvent() = default;
    DropEvent(const Point& posPixel, uint16_t action, bool defaultAction = true, bool leaving = false)
        : pos_(posPixel), action_(action), defaultAction_(defaultAction), leaving_(leaving) {}

    // The last QueryDrop of a drag that leaves the window (or is refused there).
    static DropEvent Leaving() { return DropEvent(Point(), DROP_NONE, true, true); }

    // Position in the receiving window's output pixels.
    const Point& GetPosPixel() const { return pos_; }
    uint16_t GetAction() const { return action_; }        // DROP_MOVE, DROP_COPY, ...
    // QueryDrop may choose another action; the drag's source gets it as the result.
    void SetAction(uint16_t action) { action_ = action; }
    // True when the user chose no action with a modifier key (Ctrl copies, Shift moves).
    bool IsDefaultAction() const { return defaultAction_; }
    bool IsLeaveWindow() const { return leaving_; }

private:
    Point pos_;
    uint16_t action_ = DROP_MOVE;
    bool defaultAction_ = true;
    bool leaving_ = false;
};
