/*
 * Turns mouse moves and drop events on the list into calls of three replaceable handlers.
 * QueryDrop and Drop store their event before calling a handler, so that the handler can ask the
 * list for the position while it runs.
 */
#include "gui/drag_outline_list.h"

#include <utility>

namespace {

// A press counts as the start of a drag once the pointer is this far away (squared).
constexpr long DragDistanceSquared = 30;

}  // namespace

DragOutlineList::DragOutlineList(Window* parent, const ResId& resId) : OutlineList(parent, resId) {
    SetControlKindName(this, "DragOutlineList");
    EnableDrop(true);
}

DragOutlineList::DragOutlineList(Window* parent, WinBits style) : OutlineList(parent, style) { EnableDrop(true); }

DragOutlineList::~DragOutlineList() = default;

Link DragOutlineList::ChangeStartDragHdl(const Link& link) { return std::exchange(startDragHdl_, link); }
Link DragOutlineList::ChangeQueryDropHdl(const Link& link) { return std::exchange(queryDropHdl_, link); }
Link DragOutlineList::ChangeDropHdl(const Link& link) { return std::exchange(dropHdl_, link); }

// The stored pixel position is converted when asked for, not when the event arrived.
uint16_t DragOutlineList::GetDropPos() { return GetItemPosAt(PixelToLogic(lastDropEvent_.GetPosPixel())); }

void DragOutlineList::MouseMove(const MouseEvent& event) {
    if ((event.GetMode() & MOUSE_DRAGMOVE) && startDragHdl_.IsSet() && GetSelectCount() > 0) {
        const Point now = PixelToLogic(event.GetPosPixel());
        const Point pressed = PixelToLogic(GetLastMouseEvent().GetPosPixel());
        const long dx = now.X() - pressed.X();
        const long dy = now.Y() - pressed.Y();
        // Both points are converted first, so the distance is in logic units: 5 and 2 give 29 and
        // no drag yet, 4 and 4 give 32 and start one.
        if (dx * dx + dy * dy > DragDistanceSquared) {
            dragStartEvent_ = event;
            // The press became a drag: its release selects nothing.
            CancelPendingPress();
            CallHandler(startDragHdl_);
            return;
        }
    }
    OutlineList::MouseMove(event);
}

bool DragOutlineList::QueryDrop(DropEvent& event) {
    lastDropEvent_ = event;
    if (!queryDropHdl_.IsSet()) return false;
    // The call runs on a copy, so a handler that replaces itself through ChangeQueryDropHdl does
    // not change the link being called.
    Link handler = queryDropHdl_;
    return handler.Call(this) != 0;
}

bool DragOutlineList::Drop(const DropEvent& event) {
    lastDropEvent_ = event;
    if (!dropHdl_.IsSet()) return false;
    Link handler = dropHdl_;
    return handler.Call(this) != 0;
}
