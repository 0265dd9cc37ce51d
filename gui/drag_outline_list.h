// The outline list that is a drag source and a drop target. It only decides
// when a drag begins (a move of more than about five pixels from the press with
// the button held and something selected) and where a drop lands; what is
// dragged and what a drop does is the owner's, in three handlers (each called
// with the list). Without handlers it starts no drag and refuses every drop.
//
// In a dialog resource it is a plain control: a widget named "Control_<id>"
// with the dynamic property zubKind = "DragOutlineList".
#pragma once

#include "gui/outline_list.h"

class DragOutlineList : public OutlineList {
public:
    DragOutlineList(Window* parent, const ResId& resId);
    explicit DragOutlineList(Window* parent, WinBits style = 0);
    ~DragOutlineList() override;

    Link ChangeStartDragHdl(const Link& link);   // returns the handler it replaces
    Link ChangeQueryDropHdl(const Link& link);
    Link ChangeDropHdl(const Link& link);

    // The item under the point of the last drop event, or NoPos below the last line.
    uint16_t GetDropPos();
    // The last drop event.
    const DropEvent& GetDropEvent() const { return lastDropEvent_; }

    void MouseMove(const MouseEvent& event) override;
    bool Drop(const DropEvent& event) override;
    bool QueryDrop(DropEvent& event) override;

private:
    Link startDragHdl_, queryDropHdl_, dropHdl_;
    MouseEvent dragStartEvent_;
    DropEvent lastDropEvent_;
};
