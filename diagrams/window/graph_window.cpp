/*
 * Gives the diagram windows their common body: a canvas that passes its events to the window, bars
 * for scrolling and zooming, two side panes and the copying of the diagram. The bars' thumbs and
 * extent_ hold the scroll position and the zoom; ApplyOrigin turns the position into the canvas's
 * map mode and TellZoomPane passes it to the overview. Model changes are only noted by Refresh and
 * carried out by the next paint, which clears the tracked figure pointers before it rebuilds the
 * graph. Which splitters exist tells the pane layout: none for no pane, sideSplitter_ alone for
 * one, paneSplitter_ as well for two.
 */
#include "diagrams/window/graph_window.h"

#include <algorithm>

#include "diagrams/window/overview_pane.h"
#include "foundation/indexed_list.h"
#include "gui/gui_services.h"
#include "gui/main_work_window.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/window_layout.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/menu.h"
#include "platform/gui/system.h"
#include "platform/gui/window_icon.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/metafile.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"
#include "shell/panes/class_list_win.h"
#include "services/zub_app_services.h"

// ---- GraphCanvas -----------------------------------------------------------------------

GraphCanvas::GraphCanvas(GraphWindow* owner) : Window(owner, WB_CLIPCHILDREN), owner_(owner) {
    ChangeBackgroundBrush(owner->GetBackgroundBrush());
    Show();
}

// The events are passed on unchanged, so the positions the owner receives are relative to the
// canvas.
void GraphCanvas::MouseMove(const MouseEvent& event) { owner_->MouseMove(event); }
void GraphCanvas::MouseButtonDown(const MouseEvent& event) { owner_->MouseButtonDown(event); }
void GraphCanvas::MouseButtonUp(const MouseEvent& event) { owner_->MouseButtonUp(event); }
void GraphCanvas::Paint(const Rectangle& rect) { owner_->Paint(rect); }
bool GraphCanvas::Drop(const DropEvent& event) { return owner_->Drop(event); }
bool GraphCanvas::QueryDrop(DropEvent& event) { return owner_->QueryDrop(event); }

// ---- GraphWindow -------------------------------------------------------------------------

GraphWindow::GraphWindow(Window* frame, WinBits bits)
    : MdiWindowBase(frame, dynamic_cast<MainWorkWindow*>(frame), GetZubApp() ? GetZubApp()->GetConfig() : nullptr,
                    bits | WB_CLIPCHILDREN), scrollBarWidth_(System::GetScrollBarWidthPixel()) {
    // The canvas has to exist first, because the bars and the corner are its children. They lie on
    // top of its right and bottom edges, which is why the code below keeps subtracting
    // scrollBarWidth_ from the canvas size.
    canvas_ = std::make_unique<GraphCanvas>(this);
    hScroll_ = std::make_unique<ScrollBar>(canvas_.get(), WB_HORZ | WB_DRAG);
    vScroll_ = std::make_unique<ScrollBar>(canvas_.get(), WB_VERT | WB_DRAG);
    zoomBar_ = std::make_unique<ScrollBar>(canvas_.get(), WB_HORZ | WB_DRAG);
    corner_ = std::make_unique<Window>(canvas_.get(), 0);
    hScroll_->ChangeScrollHdl(Link(this, &GraphWindow::HorizontalScrolled));
    vScroll_->ChangeScrollHdl(Link(this, &GraphWindow::VerticalScrolled));
    hScroll_->ChangeEndScrollHdl(Link(this, &GraphWindow::ScrollEnded));
    vScroll_->ChangeEndScrollHdl(Link(this, &GraphWindow::ScrollEnded));
    zoomBar_->ChangeScrollHdl(Link(this, &GraphWindow::ZoomScrolled));
    zoomBar_->ChangeEndScrollHdl(Link(this, &GraphWindow::ZoomEnded));
    // The thumb is the zoom in per cent. ApplyFrameLayout accepts the same limits, 5 to 100, so a
    // change here has to be made there too.
    zoomBar_->ChangeRange(Range(5, 100));
    zoomBar_->ChangeThumbPos(100);
    corner_->ChangeBackgroundBrush(Brush(Color(COL_SCROLLBARCORNER)));
    hScroll_->Show();
    vScroll_->Show();
    zoomBar_->Show();
    // Canvas and window start with the same mode. Zooming and scrolling then change only the
    // canvas's, so the window's own mode stays unscaled and CopyAsMetafile can use it for a copy
    // without zoom.
    MapMode mode(MAP_POINT);
    canvas_->ChangeMapMode(mode);
    ChangeMapMode(mode);
}

void GraphWindow::ChangeWindowIcon(uint32_t iconId) {
    ResMgr* library = GetTextLibrary(0);
    if (!library) return;
    // The resource manager is a global setting: it is switched to the text library only while the
    // icon loads and then put back, so that later resource loads still find their own library.
    // Without a text library the icon stays as it is.
    ResMgr* previous = Resource::GetResManager();
    Resource::SetResManager(library);
    const Icon icon{ResId(iconId, RSC_ICON)};
    Resource::SetResManager(previous);
    ChangeIcon(*this, icon);
}

// ---- The class list pane's face of the window ------------------------------------------------

struct GraphWindow::ListOwner : ClassListOwner {
    explicit ListOwner(GraphWindow* w) : window(w) {}
    Window* GetDiagramWindow() override { return window; }
    // Once the derived window is gone (a pane left to the base's destructor)
    // the pane learns nothing more of it.
    View* GetView() const override { return gone ? nullptr : window->GetView(); }
    bool HasClassNode(ModelClass* cls) const override { return !gone && window->HasClassNode(cls); }
    bool IsClassNodeSelected(ModelClass* cls) const override { return !gone && window->IsClassNodeSelected(cls); }
    std::vector<bool> AreClassNodesSelected(const std::vector<ModelClass*>& classes) const override {
        return gone ? std::vector<bool>(classes.size(), false) : window->AreClassNodesSelected(classes);
    }
    void SetClassNodeSelected(ModelClass* cls, bool on) override {
        if (!gone) window->SetClassNodeSelected(cls, on);
    }
    bool CenterOnClass(ModelClass* cls) override { return !gone && window->CenterOnClass(cls); }
    void SetView(View* view) override {
        if (!gone) window->SetView(view);
    }
    void SetViewExclusive(bool on) override { window->SetViewExclusive(on); }
    // Through the model face when there is one: the derived window's refresh.
    void Refresh(int mode) override {
        if (gone) return;
        if (ObjectBaseWindow* face = window->GetModelFace()) face->Refresh(mode);
        else window->Refresh(mode);
    }
    long ExecuteCommand(uint16_t id) override { return !gone && window->ExecuteCommand(id) ? 1 : 0; }
    GraphWindow* window;
    // Set by the GraphWindow destructor. By then the derived part is destroyed and virtual calls
    // no longer reach its overrides, so the guarded methods answer with nothing, false or null
    // instead.
    bool gone = false;
};

std::vector<bool> GraphWindow::AreClassNodesSelected(const std::vector<ModelClass*>& classes) const {
    // The result has one entry for each class in the given order. A class without a box in this
    // diagram gives false, and IsClassNodeSelected is not asked for it.
    std::vector<bool> selected;
    selected.reserve(classes.size());
    for (ModelClass* cls : classes) selected.push_back(HasClassNode(cls) && IsClassNodeSelected(cls));
    return selected;
}

std::vector<bool> GraphWindow::ClassesAmong(const std::vector<ModelClass*>& classes,
                                           const std::unordered_set<const Object*>& chosen) {
    // Serves callers that already hold the chosen objects in a set, at one hash lookup for each
    // class. The order is kept and a null class gives false: for a first class, a null and a
    // chosen second class the result is false, false, true.
    std::vector<bool> among;
    among.reserve(classes.size());
    for (ModelClass* cls : classes) among.push_back(cls && chosen.count(cls) != 0);
    return among;
}

void GraphWindow::MakeClassListPane(ObjectBase* base) {
    // A second call changes nothing. The pane works with a raw pointer to listOwner_, so the owner
    // is made before it and released after it. listPane_ and classList_ point to the same object.
    if (classList_) return;
    listOwner_ = std::make_unique<ListOwner>(this);
    classList_ = new ClassListWin(listOwner_.get(), base);
    listPane_ = classList_;
}

void GraphWindow::DeleteClassListPane() {
    if (!classList_) return;
    // Both members are cleared before the pane is hidden and deleted, so a call that comes back
    // during this, such as RefillClassList, finds no pane. A repeated call returns at the top,
    // which lets the destructor call this again after a derived window has done so.
    if (listPane_ == classList_) listPane_ = nullptr;
    ClassListWin* pane = classList_;
    classList_ = nullptr;
    pane->Hide();
    delete pane;
    listOwner_.reset();
}

void GraphWindow::RefillClassList() {
    // A hidden list is not kept up to date; ShowListPane refills it when it appears.
    if (classList_ && classList_->IsVisible()) classList_->Refill();
}

void GraphWindow::SelectListEntry(NodeFigure* node) {
    if (!classList_) return;
    // The list takes over the node's present state, so change the node's selection before calling
    // this.
    if (ModelClass* cls = ClassOfNode(node)) classList_->SelectClass(cls, node->IsSelected());
}

void GraphWindow::UpdatePaneTitles() {
    if (classList_) classList_->UpdateTitle();
    if (ZoomWin* pane = GetZoomPane()) pane->UpdateTitle();
}

GraphWindow::~GraphWindow() {
    // The derived window deletes its class list pane while it can still
    // answer the pane's questions; one left over gets no answers.
    if (listOwner_) listOwner_->gone = true;
    DeleteClassListPane();
    sideSplitter_.reset();
    paneSplitter_.reset();
    if (zoomPane_) zoomPane_->Hide();
    if (listPane_) listPane_->Hide();
    // A class list pane was already deleted above and listPane_ cleared with it, so nothing is
    // deleted twice. The window owns both panes and the entries of selectedSlots_.
    delete zoomPane_;
    delete listPane_;
    zoomPane_ = listPane_ = nullptr;
    for (SlotSelection* s : selectedSlots_) delete s;
}

// The bar's thumb is where the zoom is stored; there is no second copy to keep in step.
long GraphWindow::GetZoom() const { return zoomBar_->GetThumbPos(); }

MapMode GraphWindow::ModeAtOrigin() const {
    // Keeps the scale but drops the scroll offset. Sizes and scroll distances are converted in
    // this mode so that the current position does not enter into them.
    MapMode mode = canvas_->GetMapMode();
    mode.ChangeOrigin(Point(0, 0));
    return mode;
}

void GraphWindow::ApplyOrigin() {
    // The origin is the negative of the diagram point at the canvas's top left corner. With
    // extent_ starting at x 50 and the thumb at 30 it is -80, so x 80 is drawn at the left edge.
    // Call this after changing extent_ or a thumb, or the picture and the bars disagree.
    MapMode mode = canvas_->GetMapMode();
    mode.ChangeOrigin(Point(-(extent_.Left() + hScroll_->GetThumbPos()), -(extent_.Top() + vScroll_->GetThumbPos())));
    canvas_->ChangeMapMode(mode);
}

ZoomWin* GraphWindow::GetZoomPane() const { return dynamic_cast<ZoomWin*>(zoomPane_); }

void GraphWindow::TellZoomPane() {
    if (!zoomPane_) return;
    const Point at(extent_.Left() + hScroll_->GetThumbPos(), extent_.Top() + vScroll_->GetThumbPos());
    if (ZoomWin* pane = GetZoomPane()) pane->SetVisibleOrigin(at);
}

void GraphWindow::UpdateScrollBars(const Rectangle& extent) {
    extent_ = extent;
    const MapMode mode = ModeAtOrigin();
    const Size out = canvas_->PixelToLogic(canvas_->GetOutputSizePixel(), mode);
    const Size vsb = canvas_->PixelToLogic(vScroll_->GetSizePixel(), mode);
    const Size hsb = canvas_->PixelToLogic(hScroll_->GetSizePixel(), mode);
    // The bars cover part of the canvas, so their size is added to the range; otherwise the last
    // strip of the diagram would stay beneath them. For an extent from 0 to 1000, a canvas 400
    // wide and a bar 20 wide the range is 0 to 620.
    const long maxX = (extent.Right() - extent.Left()) - out.Width() + vsb.Width();
    const long maxY = (extent.Bottom() - extent.Top()) - out.Height() + hsb.Height();
    if (extent.Left() >= maxX) {
        hScroll_->ChangeRange(Range(0, 0));
        hScroll_->ChangeThumbPos(0);
    } else {
        hScroll_->ChangeRange(Range(0, maxX - extent.Left()));
    }
    if (extent.Top() >= maxY) {
        vScroll_->ChangeRange(Range(0, 0));
        vScroll_->ChangeThumbPos(0);
    } else {
        vScroll_->ChangeRange(Range(0, maxY - extent.Top()));
    }
    ApplyOrigin();
    TellZoomPane();
}

void GraphWindow::SetZoom(long percent) {
    zoomBar_->ChangeThumbPos(percent);
    MapMode mode = canvas_->GetMapMode();
    // The scale is read back from the thumb instead of taken from percent, so the drawing and
    // GetZoom agree whatever the bar made of the value.
    mode.ChangeScaleX(Fraction(zoomBar_->GetThumbPos(), 100));
    mode.ChangeScaleY(Fraction(zoomBar_->GetThumbPos(), 100));
    canvas_->ChangeMapMode(mode);
    UpdateScrollBars(extent_);
}

void GraphWindow::Scrolled(ScrollBar* bar, bool horizontal) {
    // Outstanding paints are finished at the old position first, because the pixels are about to
    // be moved. A delta of 30 shifts the picture 30 units to the left or up, leaving out the
    // strips under the bars. The new origin is set before the second Update, so the uncovered
    // strip is painted in its new place.
    canvas_->Update();
    const MapMode saved = canvas_->GetMapMode();
    canvas_->ChangeMapMode(ModeAtOrigin());
    const long delta = bar->GetDelta();
    const Size pixels = canvas_->GetOutputSizePixel();
    const Rectangle area = canvas_->PixelToLogic(
        Rectangle(0, 0, pixels.Width() - scrollBarWidth_ + 1, pixels.Height() - scrollBarWidth_ + 1));
    if (horizontal) canvas_->Scroll(-delta, 0, area);
    else canvas_->Scroll(0, -delta, area);
    canvas_->ChangeMapMode(saved);
    ApplyOrigin();
    canvas_->Update();
    TellZoomPane();
}

long GraphWindow::HorizontalScrolled(ScrollBar* bar) {
    Scrolled(bar, true);
    return 0;
}

long GraphWindow::VerticalScrolled(ScrollBar* bar) {
    Scrolled(bar, false);
    return 0;
}

long GraphWindow::ScrollEnded(ScrollBar*) {
    // While the thumb moves, Scrolled only shifts pixels and paints the uncovered strip; at the
    // end the whole canvas is painted once.
    canvas_->Invalidate();
    canvas_->Update();
    return 0;
}

long GraphWindow::ZoomScrolled(ScrollBar* bar) {
    // The thumb has already moved, so the scale follows it: at 60 the fraction is 60/100. Unlike
    // scrolling, a new scale leaves no pixels to reuse, so the whole canvas is invalidated.
    const long zoom = bar->GetThumbPos();
    SetMainStatusText(String(("Zoom: " + std::to_string(zoom) + "%").c_str()));
    MapMode mode = canvas_->GetMapMode();
    mode.ChangeScaleX(Fraction(zoom, 100));
    mode.ChangeScaleY(Fraction(zoom, 100));
    canvas_->ChangeMapMode(mode);
    UpdateScrollBars(extent_);
    canvas_->Invalidate();
    return 0;
}

long GraphWindow::ZoomEnded(ScrollBar*) {
    SetMainStatusText(String(LoadResText(2082).GetStr()));
    return 0;
}

Rectangle GraphWindow::GetVisiblePixelRect() const {
    const Size size = canvas_->GetOutputSizePixel();
    // The part of the canvas not covered by the bars: 500 by 400 pixels with bars of 17 give 483
    // by 383. A canvas smaller than the bars gives size 0 instead of a negative one.
    return Rectangle(Point(0, 0), Size(std::max(0L, size.Width() - scrollBarWidth_),
                                       std::max(0L, size.Height() - scrollBarWidth_)));
}

void GraphWindow::ScrollTo(const Point& p) {
    // p is the diagram point to show at the top left, while the thumbs count from the start of
    // extent_: with extent_ starting at 50, an x of 80 puts the thumb at 30.
    hScroll_->ChangeThumbPos(p.X() - extent_.Left());
    vScroll_->ChangeThumbPos(p.Y() - extent_.Top());
    ApplyOrigin();
    canvas_->Invalidate();
    TellZoomPane();
}

void GraphWindow::MakeVisible(const Rectangle& target) {
    const Rectangle visible = canvas_->PixelToLogic(GetVisiblePixelRect());
    const Point old(extent_.Left() + hScroll_->GetThumbPos(), extent_.Top() + vScroll_->GetThumbPos());
    // Moves as little as possible, and not at all when the target is already visible. With 0 to
    // 100 visible, a target from 150 to 200 gives min(100, 150) = 100, which puts its right end at
    // the edge. A target from 50 to 300 does not fit: min(200, 50) = 50, so its start is shown.
    // Vertically the same holds.
    Point p = old;
    if (visible.Left() > target.Left()) p.X() = target.Left();
    else if (visible.Right() < target.Right()) p.X() = std::min(p.X() + (target.Right() - visible.Right()), target.Left());
    if (visible.Top() > target.Top()) p.Y() = target.Top();
    else if (visible.Bottom() < target.Bottom())
        p.Y() = std::min(p.Y() + (target.Bottom() - visible.Bottom()), target.Top());
    if (p != old) ScrollTo(p);
}

void GraphWindow::AddClassesAndShowThem(const std::function<void()>& add) {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    // The command does not report what it made, so the new classes are found by comparing the
    // class list before and after. If none was added, for instance after a cancel, the selection
    // and the position stay as they are.
    std::vector<ModelClass*> before;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) before.push_back(cls);
    add();
    std::vector<ModelClass*> added;
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
        if (std::find(before.begin(), before.end(), cls) == before.end()) added.push_back(cls);
    GraphContainer* graph = GetGraph();
    if (added.empty() || !graph) return;
    // The new boxes exist only after the rebuild the command asked for.
    CarryOutRefresh();
    graph->SelectAll(false);
    NodeFigure* first = nullptr;
    for (ModelClass* cls : added) {
        SetClassNodeSelected(cls, true);
        // A new class may have no box in this diagram; the window scrolls to the first one that
        // has.
        if (!first) first = graph->FindNode(cls);
    }
    RefillClassList();
    if (first) MakeVisible(first->GetRect());
    canvas_->Invalidate();
}

void GraphWindow::AutoScroll(const Point& m) {
    Rectangle inner = GetVisiblePixelRect();
    const long w = inner.Right() - inner.Left() + 1, h = inner.Bottom() - inner.Top() + 1;
    inner = Rectangle(inner.Left() - 3, inner.Top() - 3, inner.Left() + w - 6 - 1, inner.Top() + h - 6 - 1);
    if (inner.IsInside(m)) return;
    const long step = 8 * scrollBarWidth_;
    long dx = 0, dy = 0;
    if (m.X() < inner.Left()) dx = -step;
    if (m.Y() < inner.Top()) dy = -step;
    if (m.X() > inner.Right()) dx = step;
    if (m.Y() > inner.Bottom()) dy = step;
    const MapMode saved = canvas_->GetMapMode();
    canvas_->ChangeMapMode(ModeAtOrigin());
    // Cuts the step so the thumb stays within its range: at thumb 90 with a maximum of 100, a step
    // of 136 becomes 10. At the end of the range it becomes 0 and the canvas does not move on that
    // axis.
    auto clamp = [](ScrollBar& bar, long d) {
        const Range range = bar.GetRange();
        const long thumb = bar.GetThumbPos();
        if (thumb + d < range.Min()) return range.Min() - thumb;
        if (thumb + d > range.Max()) return range.Max() - thumb;
        return d;
    };
    // The steps are limited before the canvas is scrolled, so that the pixels and the thumbs move
    // by the same distance.
    dx = clamp(*hScroll_, dx);
    dy = clamp(*vScroll_, dy);
    if (dx != 0 || dy != 0) {
        const Size out = canvas_->GetOutputSize();
        const long margin = long(canvas_->PixelToLogic(Size(scrollBarWidth_ - 1, scrollBarWidth_ - 1)).Width());
        canvas_->Scroll(-dx, -dy, Rectangle(Point(0, 0), Size(out.Width() - margin, out.Height() - margin)));
    }
    canvas_->ChangeMapMode(saved);
    if (dx != 0) hScroll_->ChangeThumbPos(hScroll_->GetThumbPos() + dx);
    if (dy != 0) vScroll_->ChangeThumbPos(vScroll_->GetThumbPos() + dy);
    ApplyOrigin();
    canvas_->Update();
    TellZoomPane();
}

void GraphWindow::DrawXorLine(const Point& from, const Point& to) {
    // Drawing the same line a second time restores the pixels beneath it, so a caller removes a
    // line by repeating the call with the same points, provided the canvas was not scrolled or
    // repainted in between.
    RasterOp old = canvas_->ChangeRasterOp(ROP_XOR);
    canvas_->DrawLine(from, to);
    canvas_->ChangeRasterOp(old);
}

void GraphWindow::InvalidateFigure(Figure* figure) {
    // Covers the place the figure has now. When a figure is moved, its old place has to be
    // invalidated before the move as well.
    if (figure) canvas_->Invalidate(figure->GetRect());
}

void GraphWindow::InvalidateNode(NodeFigure* node, bool updateList) {
    if (!node) return;
    canvas_->Invalidate(node->GetRect());
    if (updateList) SelectListEntry(node);
}

// ---- Refresh requests --------------------------------------------------------------------

void GraphWindow::Refresh(int mode) {
    if (!objectBase_ || objectBase_->IsBeingDestroyed()) return;
    // Mode 2 renews only the titles and does so at once. Mode 0 asks for a rebuild and mode 1 for
    // a repaint; both wait for the next paint, so several model changes in a row cost one rebuild.
    if (mode == 2) {
        UpdateTitle();
        UpdatePaneTitles();
        return;
    }
    if (mode != 0 && mode != 1) return;
    // Of two waiting requests the stronger one wins. A 1 followed by a 0 becomes 0, while a 0
    // followed by a 1 stays 0, because a mere repaint must not cancel a rebuild still due.
    if (!refreshPending) {
        refreshPending = true;
        pendingRefresh = mode;
        canvas_->Invalidate();
    } else if (pendingRefresh == 1 || mode == 0) {
        pendingRefresh = mode;
        canvas_->Invalidate();
    }
}

int GraphWindow::TakeRefreshRequest() {
    // Taking the request also clears it, so it is carried out once; -1 means that none was
    // waiting.
    if (!refreshPending) return -1;
    refreshPending = false;
    return pendingRefresh;
}

int GraphWindow::CarryOutRefresh() {
    const int mode = TakeRefreshRequest();
    if (mode == 0) {
        // The tracked pointers are cleared while the old figures still exist, since the rebuild
        // may delete them and leave the pointers dangling. The list is refilled last, when it can
        // ask the new graph about its boxes.
        ForgetAllFigures();
        RebuildGraph();
        RefillClassList();
    }
    return mode;
}

void GraphWindow::Paint(const Rectangle& rect) {
    // The rebuild has to come before the drawing, otherwise PaintGraph would show the figures of
    // the old model state.
    CarryOutRefresh();
    PaintGraph(rect);
}

bool GraphWindow::CarryOutPendingRebuild() {
    // False tells the caller that the object base cannot be used at present; a rebuild still due
    // then stays due. True is also returned when nothing was waiting.
    if (!objectBase_ || objectBase_->IsBeingDestroyed() || !objectBase_->AreWindowUpdatesEnabled()) return false;
    if (refreshPending && pendingRefresh == 0) {
        // The request is lowered to a repaint, not removed: the next paint then draws without
        // rebuilding again, and a Refresh(0) arriving meanwhile can still raise it to a rebuild.
        pendingRefresh = 1;
        ForgetAllFigures();
        RebuildFromModel();
        RefillClassList();
        canvas_->Invalidate();
    }
    return true;
}

// ---- Figure pointers ---------------------------------------------------------------------

void GraphWindow::UntrackFigurePointer(const void* ref) {
    // Has to happen before the registered pointer itself goes away, because ForgetFigure and
    // ForgetAllFigures reach through ref.
    std::erase_if(tracked_, [ref](const TrackedFigure& t) { return t.ref == ref; });
}

void GraphWindow::ForgetFigure(const Figure* figure) {
    if (!figure) return;
    // Call this before the figure is deleted. Each entry compares and clears its pointer through
    // its own get and clear functions, so pointers of different figure types can share one list.
    for (TrackedFigure& t : tracked_)
        if (t.get(t.ref) == figure) t.clear(t.ref);
}

void GraphWindow::ForgetAllFigures() {
    for (TrackedFigure& t : tracked_) t.clear(t.ref);
}

// ---- Selection -----------------------------------------------------------------------------

bool GraphWindow::CollectSelectedObjects(IndexedListBase& objects) {
    GraphContainer* graph = GetGraph();
    if (!graph) return false;
    bool appended = false;
    // An object with several selected boxes is appended once, and objects the caller already had
    // in the list are skipped. The result is true only if something was appended here, not
    // whenever something is selected.
    for (NodeFigure* node : graph->GetNodes()) {
        Object* object = node->GetObject();
        if (!node->IsSelected() || node->GetKind() != FigureClass || !object || objects.Contains(object)) continue;
        objects.Append(object);
        appended = true;
    }
    return appended;
}

int32_t GraphWindow::CountSelectedClassNodes() {
    GraphContainer* graph = GetGraph();
    return graph ? graph->CountSelected(FigureClass) : 0;
}

// ---- Panes -----------------------------------------------------------------------------------

void GraphWindow::OpenColumn() {
    const Size size = GetOutputSizePixel();
    const long w = size.Width(), h = size.Height();
    sideSplitter_ = std::make_unique<Splitter>(this, WB_HORZ);
    // A stored width that leaves no room for the canvas, or is not positive, is replaced by about
    // a quarter of the window: 1000 pixels give 1000 - 750 = 250.
    if (w - sidePaneWidth_ <= 0 || w - sidePaneWidth_ >= w) sidePaneWidth_ = w - 3 * w / 4;
    // sideSplitter_ has to be set by now, since Resize narrows the canvas only when it exists.
    Resize();
    sideSplitter_->SetPosSizePixel(Point(w - sidePaneWidth_ - 2, h - scrollBarWidth_), Size(4, scrollBarWidth_));
    sideSplitter_->ChangeDragRectPixel(Rectangle(Point(0, 0), size));
    sideSplitter_->ChangeSplitPos(w - sidePaneWidth_);
    sideSplitter_->ChangeSplitHdl(Link(this, &GraphWindow::ColumnSplitMoved));
    sideSplitter_->Show();
}

void GraphWindow::PlacePaneSplitter() {
    // The handle is 4 pixels high and centred on the boundary between the panes, at the right end
    // of the column. Its drag area is the column only.
    const Size size = GetOutputSizePixel();
    paneSplitter_->SetPosSizePixel(Point(size.Width() - scrollBarWidth_, zoomPaneHeight_ - 2),
                                   Size(scrollBarWidth_, 4));
    paneSplitter_->ChangeDragRectPixel(
        Rectangle(Point(size.Width() - sidePaneWidth_, 0), Size(sidePaneWidth_, size.Height())));
    paneSplitter_->ChangeSplitPos(zoomPaneHeight_);
}

void GraphWindow::SplitColumn() {
    const long h = GetOutputSizePixel().Height();
    paneSplitter_ = std::make_unique<Splitter>(this, WB_VERT);
    // A stored height outside the window is replaced by half of it. The column must already be
    // open, because the splitter is placed by sidePaneWidth_.
    if (zoomPaneHeight_ <= 0 || zoomPaneHeight_ >= h) zoomPaneHeight_ = h / 2;
    PlacePaneSplitter();
    paneSplitter_->ChangeSplitHdl(Link(this, &GraphWindow::PaneSplitMoved));
    paneSplitter_->Show();
}

void GraphWindow::PlaceBothPanes() {
    const Size size = GetOutputSizePixel();
    // Each pane keeps 2 pixels clear of a boundary, which leaves a 4 pixel gap for the handle. In
    // a window 1000 wide with a column of 250 and a height of 300, both panes start at x 752 and
    // are 248 wide; the overview is 298 high and the list starts at y 302.
    const long x = size.Width() - sidePaneWidth_ + 2, width = sidePaneWidth_ - 2, y = zoomPaneHeight_;
    if (zoomPane_) zoomPane_->SetPosSizePixel(Point(x, 0), Size(width, y - 2));
    if (listPane_) listPane_->SetPosSizePixel(Point(x, y + 2), Size(width, size.Height() - y - 2));
}

void GraphWindow::PlaceSinglePane(Window* pane) {
    const Size size = GetOutputSizePixel();
    pane->SetPosSizePixel(Point(size.Width() - sidePaneWidth_ + 2, 0), Size(sidePaneWidth_ - 2, size.Height()));
}

void GraphWindow::ShowZoomPane() {
    const bool split = sideSplitter_ != nullptr;   // the list pane holds the column
    if (split) SplitColumn();
    else OpenColumn();
    // Made on first use and kept when hidden, so showing it again reuses the same pane.
    if (!zoomPane_) zoomPane_ = new ZoomWin(this);
    if (split) {
        PlaceBothPanes();
        if (listPane_) listPane_->Resize();
    } else {
        PlaceSinglePane(zoomPane_);
    }
    zoomPane_->Show();
    TellZoomPane();
}

void GraphWindow::ShowListPane() {
    // The list pane is not made here: without an earlier MakeClassListPane nothing opens.
    if (!listPane_) return;
    const bool split = sideSplitter_ != nullptr;   // the overview pane holds the column
    if (split) SplitColumn();
    else OpenColumn();
    if (split) PlaceBothPanes();
    else PlaceSinglePane(listPane_);
    listPane_->Show();
    // Only after Show, because RefillClassList skips a pane that is not visible.
    RefillClassList();
    listPane_->Resize();
}

void GraphWindow::HideZoomPane() {
    if (!zoomPane_) return;
    // The pane is hidden, not deleted. With both panes open the list takes over the whole column;
    // otherwise the column closes and the canvas gets the full width. Call this only while the
    // overview is shown, since with the list alone the second branch would close the list's
    // column.
    zoomPane_->Hide();
    if (paneSplitter_) {
        paneSplitter_.reset();
        if (listPane_) {
            PlaceSinglePane(listPane_);
            listPane_->Resize();
        }
    } else {
        sideSplitter_.reset();
        Resize();
    }
}

void GraphWindow::HideListPane() {
    if (!listPane_) return;
    // Mirrors HideZoomPane, with the same condition: the list has to be the pane shown, or one of
    // the two.
    listPane_->Hide();
    if (paneSplitter_) {
        paneSplitter_.reset();
        if (zoomPane_) PlaceSinglePane(zoomPane_);
    } else {
        sideSplitter_.reset();
        Resize();
    }
}

long GraphWindow::PaneSplitMoved(Splitter* splitter) {
    const long pos = splitter->GetSplitPos();
    const long h = GetOutputSizePixel().Height();
    // Dragging the boundary to an edge closes the pane that has no room left: the overview at the
    // top, the list within 2 pixels of the bottom. zoomPaneHeight_ keeps its last value then, so
    // reopening restores the earlier division.
    if (pos <= 0) {
        HideZoomPane();
    } else if (pos >= h - 2) {
        HideListPane();
    } else {
        zoomPaneHeight_ = pos;
        PlaceBothPanes();
        if (listPane_) listPane_->Resize();
        PlacePaneSplitter();
    }
    return 0;
}

long GraphWindow::ColumnSplitMoved(Splitter* splitter) {
    const long pos = splitter->GetSplitPos();
    const long w = GetOutputSizePixel().Width();
    // A column of 2 pixels or less is closed, in a window 1000 wide from position 998 on. With
    // both panes open, hiding the list removes paneSplitter_ and hiding the overview then closes
    // the column. sidePaneWidth_ is left alone and serves the next opening.
    if (w - pos <= 2) {
        if (IsListPaneVisible()) HideListPane();
        if (IsZoomPaneVisible()) HideZoomPane();
        return 0;
    }
    sidePaneWidth_ = w - pos;
    Resize();
    return 0;
}

void GraphWindow::GetPaneLayout(int32_t& zoomShown, int32_t& listShown, int32_t& hSplitPos,
                                int32_t& vSplitPos) const {
    zoomShown = IsZoomPaneVisible() ? 1 : 0;
    listShown = IsListPaneVisible() ? 1 : 0;
    // Not the splitter's position but the width of the column, counted from the right edge; the
    // other value is the overview's height from the top. SetPaneLayout reads them the same way.
    hSplitPos = int32_t(sidePaneWidth_);
    vSplitPos = int32_t(zoomPaneHeight_);
}

void GraphWindow::GetPaneLayout(WindowLayout& layout) const {
    int32_t zoom = 0, list = 0;
    GetPaneLayout(zoom, list, layout.hSplitPos, layout.vSplitPos);
    layout.zoomWindow = zoom != 0;
    layout.listWindow = list != 0;
}

void GraphWindow::GetFrameLayout(WindowLayout& layout) const {
    layout.type = GetWindowType();
    const Point pos = GetPosPixel();
    const Size size = GetSizePixel();
    layout.left = int32_t(pos.X());
    layout.top = int32_t(pos.Y());
    layout.width = int32_t(size.Width());
    layout.height = int32_t(size.Height());
    layout.maximized = IsMaximized();
    layout.minimized = IsMinimized();
    layout.hasFocus = IsMDIActivate();
    layout.zoom = uint16_t(GetZoom());
    GetPaneLayout(layout);
    layout.view = GetView();
    layout.viewExclusive = IsViewExclusive();
}

void GraphWindow::ApplyFrameLayout(const WindowLayout& layout) {
    // A layout without a size keeps the window where it is, and a zoom outside the bar's range is
    // ignored. The view fields that GetFrameLayout fills are not applied here.
    if (layout.width > 0 && layout.height > 0)
        SetPosSizePixel(Point(layout.left, layout.top), Size(layout.width, layout.height));
    if (layout.zoom >= 5 && layout.zoom <= 100) SetZoom(layout.zoom);
    SetPaneLayout(layout);
    // The window state comes last, because Resize lays out nothing while the window is minimized
    // and panes opened then would get no room.
    if (layout.maximized) Maximize();
    else if (layout.minimized) Minimize();
}

void GraphWindow::SetPaneLayout(const WindowLayout& layout) {
    SetPaneLayout(layout.zoomWindow ? 1 : 0, layout.listWindow ? 1 : 0, layout.hSplitPos, layout.vSplitPos);
}

void GraphWindow::SetPaneLayout(int32_t zoomShown, int32_t listShown, int32_t hSplitPos, int32_t vSplitPos) {
    // The sizes are stored before the panes open, as OpenColumn and SplitColumn read them and
    // replace unusable ones such as 0. This only opens panes: a pane already shown stays open even
    // if its flag is 0.
    sidePaneWidth_ = hSplitPos;
    zoomPaneHeight_ = vSplitPos;
    if (zoomShown && !IsZoomPaneVisible()) ShowZoomPane();
    if (listShown && !IsListPaneVisible()) ShowListPane();
}

void GraphWindow::Resize() {
    MdiWindowBase::Resize();
    // The tiny size of a minimized window must not reach the corrections below, which would
    // overwrite the stored pane sizes.
    if (IsMinimized()) return;
    const Size size = GetOutputSizePixel();
    const long sbw = scrollBarWidth_;
    long x = size.Width();
    if (sideSplitter_) {
        x = size.Width() - sidePaneWidth_;
        if (x > size.Width()) {
            x = size.Width() * 3 / 4;
            sidePaneWidth_ = size.Width() - x;
            sideSplitter_->ChangeSplitPos(x);
        }
        sideSplitter_->SetPosSizePixel(Point(x - 2, size.Height() - sbw), Size(4, sbw));
        sideSplitter_->ChangeDragRectPixel(Rectangle(Point(0, 0), size));
    }
    if (paneSplitter_ && zoomPane_ && listPane_) {
        long y = zoomPaneHeight_;
        // When the window becomes lower than the overview, the column is halved: a height of 400
        // with an overview of 500 gives 200. The new value is stored, so the old one does not
        // return when the window grows again.
        if (size.Height() < y) {
            y = size.Height() / 2;
            zoomPaneHeight_ = y;
            paneSplitter_->ChangeSplitPos(y);
        }
        zoomPane_->SetPosSizePixel(Point(x + 2, 0), Size(sidePaneWidth_ - 2, y - 2));
        listPane_->SetPosSizePixel(Point(x + 2, y + 2), Size(sidePaneWidth_ - 2, size.Height() - y - 2));
        listPane_->Resize();
        paneSplitter_->SetPosSizePixel(Point(size.Width() - sbw, y - 2), Size(sbw, 4));
        paneSplitter_->ChangeDragRectPixel(Rectangle(Point(x, 0), Size(sidePaneWidth_, size.Height())));
    } else if (listPane_ && listPane_->IsVisible()) {
        listPane_->SetPosSizePixel(Point(size.Width() - sidePaneWidth_ + 2, 0), Size(sidePaneWidth_ - 2, size.Height()));
        listPane_->Resize();
    } else if (zoomPane_ && zoomPane_->IsVisible()) {
        zoomPane_->SetPosSizePixel(Point(size.Width() - sidePaneWidth_ + 2, 0), Size(sidePaneWidth_ - 2, size.Height()));
    }
    // The canvas ends 2 pixels before the column, half the width of the splitter: 1000 with a
    // column of 250 leaves 748.
    const long canvasWidth = sideSplitter_ ? size.Width() - (sidePaneWidth_ + 2) : size.Width();
    canvas_->SetPosSizePixel(Point(0, 0), Size(std::max(0L, canvasWidth), size.Height()));

    const MapMode saved = canvas_->GetMapMode();
    canvas_->ChangeMapMode(ModeAtOrigin());
    // A window narrower than the bar gives no negative (or wrapped) bar width.
    const long w = std::max(0L, canvasWidth - sbw);
    const long h = size.Height();
    // The bottom row is shared by the scroll bar with eight tenths and the zoom bar with the rest.
    // The rest is found by subtraction, so rounding leaves no gap: 483 gives 386 and 97.
    hScroll_->SetPosSizePixel(Point(0, h - sbw), Size(w * 8 / 10, sbw));
    zoomBar_->SetPosSizePixel(Point(w * 8 / 10, h - sbw), Size(w - w * 8 / 10, sbw));
    vScroll_->SetPosSizePixel(Point(canvasWidth - sbw, 0), Size(sbw, std::max(0L, h - sbw)));
    corner_->SetPosSizePixel(Point(canvasWidth - sbw, h - sbw), Size(sbw, sbw));
    corner_->Show();
    zoomBar_->ChangeLineSize(1);
    zoomBar_->ChangePageSize(10);
    // A page is what is visible between the bars and a line a tenth of it, in logical units like
    // the thumbs. Both therefore depend on the zoom as well as on the window size.
    const Size visible = canvas_->PixelToLogic(Size(std::max(0L, canvasWidth - sbw), std::max(0L, h - sbw)));
    hScroll_->ChangeLineSize(visible.Width() / 10);
    hScroll_->ChangePageSize(visible.Width());
    vScroll_->ChangeLineSize(visible.Height() / 10);
    vScroll_->ChangePageSize(visible.Height());
    canvas_->ChangeMapMode(saved);
    ApplyOrigin();
    UpdateScrollBars(extent_);
    // Painted with the next paint, not at once: a repaint inside a resize of
    // the frame leaves the newly exposed area unpainted on screen.
    canvas_->Invalidate();
    if (zoomPane_) zoomPane_->Invalidate();
}

bool GraphWindow::Close() {
    ObjectBase* base = objectBase_;
    // Closing the only window of an object base closes the object base, and that call's answer is
    // returned.
    if (base && base->GetGraphWindows().Count() == 1 && base->GetGraphWindows().Contains(GetModelFace()))
        return ObjectBaseDocument::Close(*base, true);
    // One of several windows: it leaves the object base's list and goes.
    if (ObjectBaseWindow* face = GetModelFace(); base && face) base->GetGraphWindows().Remove(face);
    // The window must have been made with new, and neither this method nor its caller may touch it
    // afterwards.
    delete this;
    return true;
}

// ---- Copying the diagram ----------------------------------------------------------------------

void GraphWindow::CopyVisibleAsBitmap() {
    GraphCanvas& canvas = *canvas_;
    // Pending paints are carried out first so that the bitmap shows the current diagram. The map
    // mode is pixels while it is taken, because the size, without the strips under the bars, is
    // given in pixels.
    canvas.Update();
    const MapMode saved = canvas.ChangeMapMode(MapMode(MAP_PIXEL));
    const Size out = canvas.GetOutputSizePixel();
    const Bitmap bitmap = canvas.GetBitmap(
        Point(0, 0), Size(std::max(0L, out.Width() - scrollBarWidth_), std::max(0L, out.Height() - scrollBarWidth_)));
    canvas.ChangeMapMode(saved);
    Clipboard::Clear();
    Clipboard::CopyBitmap(bitmap);
}

void GraphWindow::CopyAsMetafile(const Rectangle& area, bool zoomed,
                                 const std::function<void(const Rectangle&)>& paint) {
    GraphCanvas& canvas = *canvas_;
    const MapMode saved = canvas.GetMapMode();
    MapMode recorded = saved;
    // Moves the area's corner to the origin of the recording: an area starting at 200, 100 is
    // recorded from 0, 0, whatever the scroll position.
    recorded.ChangeOrigin(Point(-area.Left(), -area.Top()));
    canvas.ChangeMapMode(recorded);
    // The paint function draws on the real canvas, so its output is off while the metafile records
    // and the screen does not change. The earlier output state and map mode are put back
    // afterwards.
    const bool output = canvas.EnableOutput(false);
    GDIMetaFile metafile;
    // A zoomed copy takes the canvas's scale; otherwise the window's own mode, which zooming never
    // changes, gives the full size.
    MapMode preferred = zoomed ? saved : GetMapMode();
    preferred.ChangeOrigin(Point(0, 0));
    metafile.SetPrefMapMode(preferred);
    metafile.SetPrefSize(area.GetSize());
    metafile.Record(&canvas);
    paint(area);
    metafile.Stop();
    canvas.EnableOutput(output);
    canvas.ChangeMapMode(saved);
    Clipboard::Clear();
    Clipboard::CopyGDIMetaFile(metafile);
}

void RegisterDiagramPopupItems(std::span<const MenuItemResource> own) {
    static const MenuItemResource shared[] = {
        {656, "New class...", {}, "Create new class."},
        {663, "Edit class...", {}, "Opens the dialog to edit the declaration of this class."},
        {718, "Edit class info...", {}, "Opens the dialog to edit comments and description of this class."},
        {744, "Select view...", {}, "Select a view"},
        {745, "Vie~w off", {}, "Turn off current view"},
        {746, "E~dit views...", {}, "Edit and define views"},
        {8947, "Edit slots...", {}, "Opens the dialog to edit the slots of this class."},
    };
    // The shared items go first and an id that is already registered is skipped. Calling this for
    // several kinds of window is therefore harmless, and an entry of own cannot replace a shared
    // one with the same id.
    for (std::span<const MenuItemResource> items : {std::span<const MenuItemResource>(shared), own}) {
        for (const MenuItemResource& item : items)
            if (!FindMenuItemResource(item.id)) RegisterMenuItemResource(item);
    }
}
