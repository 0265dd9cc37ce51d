/*
 * Draws an owner's diagram shrunk into a small pane and lets the mouse scroll the owner through
 * it. Paint sets the scale, has the owner draw the graph and inverts the visible part; the mouse
 * handlers rely on the map mode and the visible size that Paint leaves behind. Inverting twice
 * restores the picture, so they first invert the old rectangle away and MoveVisibleTo then inverts
 * the new one. Autosave is suspended while the pane holds the mouse.
 */
#include "diagrams/window/overview_pane.h"

#include "diagrams/window/graph_window.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

constexpr uint16_t CmdOverview = 674;

}  // namespace

ZoomWin::ZoomWin(GraphWindow* owner) : Window(owner, WB_BORDER | WB_CLIPCHILDREN), owner_(owner) {
    Hide();
    UpdateTitle();
    ChangeHelpText(LoadResText(1639).AsString());
}

ZoomWin::~ZoomWin() {
    // A pane destroyed during a drag gets no button release, so the suspension of autosave is
    // ended here.
    if (captured_) {
        ReleaseMouse();
        if (ZubAppServices* app = GetZubApp()) app->ResumeAutoSave();
    }
}

void ZoomWin::UpdateTitle() {
    String title = LoadResText(1009).AsString();
    title += " ";
    title += owner_->GetText();
    SetText(title);
}

bool ZoomWin::CloseRequest() {
    owner_->ExecuteCommand(CmdOverview);
    return true;
}

long ZoomWin::ExecuteCommand(uint16_t id) { return owner_->ExecuteCommand(id) ? 1 : 0; }

void ZoomWin::SetVisibleOrigin(const Point& origin) {
    origin_ = origin;
    Invalidate();
}

void ZoomWin::InvertVisibleRect() {
    const RasterOp old = ChangeRasterOp(ROP_OVERPAINT);
    Invert(Rectangle(origin_, visible_));
    ChangeRasterOp(old);
}

void ZoomWin::Paint(const Rectangle&) {
    // Never the figures of a graph that a change in the model left behind.
    if (!owner_->CarryOutPendingRebuild()) return;
    MapMode mode = owner_->GetCanvasWindow()->GetMapMode();
    ChangeMapMode(mode);
    const Rectangle r = owner_->GetGraphRect();
    const long gw = r.Right() - r.Left();
    const long gh = r.Bottom() - r.Top();
    const Size out = PixelToLogic(GetOutputSizePixel());
    MapMode atZero = mode;
    atZero.ChangeOrigin(Point(0, 0));
    visible_ = PixelToLogic(owner_->GetVisiblePixelRect().GetSize(), atZero);
    // An empty pane or an empty diagram: nothing to scale to.
    if (out.Width() == 0 || out.Height() == 0 || gw <= 0 || gh <= 0) return;
    // Each axis gets its own factor: an output 200 wide for a graph 800 wide scales x by 1/4,
    // whatever y needs.
    mode.ChangeScaleX(mode.GetScaleX() * Fraction(out.Width(), gw));
    mode.ChangeScaleY(mode.GetScaleY() * Fraction(out.Height(), gh));
    mode.ChangeOrigin(Point(-r.Left(), -r.Top()));
    ChangeMapMode(mode);
    owner_->PaintOverview(this);
    InvertVisibleRect();
}

void ZoomWin::Resize() { Invalidate(); }

void ZoomWin::MoveVisibleTo(const Point& pixel) {
    const Point logic = PixelToLogic(pixel);
    Point p(logic.X() - visible_.Width() / 2, logic.Y() - visible_.Height() / 2);
    Rectangle r = owner_->GetGraphRect();
    // The limits apply to the top left corner of the visible part: with a graph from 0 to 1000 and
    // 300 visible, the origin stops at 700.
    r.Right() -= visible_.Width();
    r.Bottom() -= visible_.Height();
    if (p.X() < r.Left()) p.X() = r.Left();
    if (p.X() > r.Right()) p.X() = r.Right();
    if (p.Y() < r.Top()) p.Y() = r.Top();
    if (p.Y() > r.Bottom()) p.Y() = r.Bottom();
    origin_ = p;
    InvertVisibleRect();
    owner_->ScrollTo(origin_);
}

void ZoomWin::MouseButtonDown(const MouseEvent& event) {
    owner_->CarryOutPendingRebuild();
    // Outstanding paints must finish first, or the next inversion would not meet the rectangle it
    // is to remove.
    Update();
    InvertVisibleRect();
    if (!captured_) {
        CaptureMouse();
        captured_ = true;
        if (ZubAppServices* app = GetZubApp()) app->SuspendAutoSave();
    }
    MoveVisibleTo(event.GetPosPixel());
}

void ZoomWin::MouseMove(const MouseEvent& event) {
    if (event.GetMode() == MOUSE_SIMPLEMOVE) return;
    owner_->CarryOutPendingRebuild();
    Update();
    InvertVisibleRect();
    MoveVisibleTo(event.GetPosPixel());
}

void ZoomWin::MouseButtonUp(const MouseEvent&) {
    if (!captured_) return;
    ReleaseMouse();
    captured_ = false;
    if (ZubAppServices* app = GetZubApp()) app->ResumeAutoSave();
}
