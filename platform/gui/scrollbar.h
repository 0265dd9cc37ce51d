// Scroll bars. The thumb moves inside [range min, range max - visible size]. The scroll
// and end-scroll handlers run only for the user's actions, never when the program moves
// the thumb; GetDelta is the thumb movement of the last user action.
#pragma once

#include "platform/gui/window.h"

enum ScrollType : uint16_t {
    SCROLL_DONTKNOW = 0,
    SCROLL_LINEUP = 1,
    SCROLL_LINEDOWN = 2,
    SCROLL_PAGEUP = 3,
    SCROLL_PAGEDOWN = 4,
    SCROLL_DRAG = 5,
    SCROLL_SET = 6,
};

class ScrollBar : public Control {
public:
    explicit ScrollBar(Window* parent, WinBits style = WB_VERT | WB_DRAG);
    ScrollBar(Window* parent, const ResId& resId);

    void ChangeRange(const Range& range);
    Range GetRange() const;
    long ChangeThumbPos(long pos);      // clamped; returns the previous position
    long GetThumbPos() const;
    long ChangeLineSize(long size);
    long GetLineSize() const;
    long ChangePageSize(long size);
    long GetPageSize() const;
    long ChangeVisibleSize(long size);
    long GetVisibleSize() const;

    long GetDelta() const { return delta_; }
    ScrollType GetScrollType() const { return scrollType_; }

    Link ChangeScrollHdl(const Link& handler);      // returns the previous handler
    Link ChangeEndScrollHdl(const Link& handler);
    virtual void Scroll();
    virtual void EndScroll();

    // Performs a user action on the bar (line, page or thumb movement to `pos`), with
    // the handlers, as the mouse or the keyboard would.
    void DoScroll(ScrollType type, long pos = 0);

private:
    void Setup();
    void ApplyLimits();
    void UserAction(ScrollType type, long newPos, bool end);

    Range range_{0, 100};
    long visible_ = 0;
    long line_ = 1;
    long page_ = 10;
    long thumb_ = 0;
    long delta_ = 0;
    ScrollType scrollType_ = SCROLL_DONTKNOW;
    bool inProgram_ = false;
    Link scroll_;
    Link endScroll_;
};
