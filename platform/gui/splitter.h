// A splitter bar the program places itself. The user drags it with the left mouse
// button: a line shows where it will go, kept inside the drag rectangle; on release the
// split position is set, the bar is centred on it and the split handler runs (it may
// delete the splitter).
#pragma once

#include <memory>

#include "platform/gui/window.h"

struct SplitterData;

class Splitter : public Window {
public:
    // With WB_HORZ (4096) a vertical bar that moves horizontally: its split position is
    // an x coordinate. Otherwise a horizontal bar that moves vertically.
    explicit Splitter(Window* parent, WinBits style = WB_VERT);
    ~Splitter() override;

    bool IsHorizontal() const;   // moves horizontally

    // The split position in the parent's output pixels (0 until set).
    void ChangeSplitPos(long pos);
    void SetSplitPos(long pos) { ChangeSplitPos(pos); }
    long GetSplitPos() const;
    // Where the bar may be dragged, in the parent's output pixels (empty: the parent's
    // whole output area).
    void ChangeDragRectPixel(const Rectangle& rect);
    Rectangle GetDragRectPixel() const;

    Link ChangeSplitHdl(const Link& handler);
    const Link& GetSplitHdl() const;
    // Called when the user dropped the bar; calls the split handler.
    virtual void Split();

    // True while the user drags the bar.
    bool IsDragging() const;

private:
    friend struct SplitterAccess;
    std::unique_ptr<SplitterData> s_;
};
