// The text caret: a blinking bar in a window at a logical position (the window's map
// mode). It is shown over the window's retained image by inverting what is beneath it,
// and never changes the image.
#pragma once

#include <memory>

#include "platform/tools/geometry.h"

class AutoTimer;
class Window;

class Cursor {
public:
    Cursor();
    ~Cursor();   // leaves its window
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void Show();
    void Hide();
    bool IsVisible() const { return visible_; }

    // Top left of the caret and its size, in the window's logical units. A width below
    // one pixel gives two pixels; a height of 0 the height of the window's font.
    void SetPos(const Point& pos);
    void ChangePos(const Point& pos) { SetPos(pos); }
    const Point& GetPos() const { return pos_; }
    void SetSize(const Size& size);
    void ChangeSize(const Size& size) { SetSize(size); }
    const Size& GetSize() const { return size_; }

    // The window it is shown in (Window::ChangeCursor), or null.
    Window* GetWindow() const { return window_; }

    // True while the caret is on the screen: visible, in a window and in the lit half of
    // its blinking.
    bool IsShowing() const { return visible_ && window_ && lit_; }

    // The blink: every timeout switches between lit and dark (tests fire it).
    AutoTimer& GetBlinkTimer() { return *timer_; }

private:
    friend struct WindowAccess;
    void Changed();   // shows the old and the new area of the caret
    void Restart();   // lit, and the blinking starts again

    Window* window_ = nullptr;
    Point pos_;
    Size size_;
    bool visible_ = false;
    bool lit_ = true;
    Rectangle shownPixel_;   // where it was last shown
    std::unique_ptr<AutoTimer> timer_;
};
