// The overview pane of a graph window: the whole diagram scaled down to the
// pane (stretched in x and y), with the part the canvas shows inverted. A
// press or drag in the pane centres the shown part on the mouse and scrolls
// the graph window there.
#pragma once

#include <cstdint>

#include "platform/gui/window.h"

class GraphWindow;

class ZoomWin : public Window {
public:
    // Built hidden, as a child of the owner; the owner places and shows it.
    explicit ZoomWin(GraphWindow* owner);
    ~ZoomWin() override;

    GraphWindow* GetOwner() const { return owner_; }
    const Point& GetVisibleOrigin() const { return origin_; }
    const Size& GetVisibleSize() const { return visible_; }

    // The owner tells where the canvas shows the diagram (logical units).
    void SetVisibleOrigin(const Point& origin);
    void InvertVisibleRect();

    void Paint(const Rectangle& rect) override;
    void Resize() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;

    // The pane operations the graph window calls on either pane.
    void UpdateTitle();
    // Switches the pane off through the owner's Overview command.
    bool CloseRequest();
    long ExecuteCommand(uint16_t id);
    void NoOperation1() {}
    void NoOperation2() {}

private:
    void MoveVisibleTo(const Point& pixel);

    GraphWindow* owner_;
    Point origin_{0, 0};
    Size visible_{0, 0};
    bool captured_ = false;
};
