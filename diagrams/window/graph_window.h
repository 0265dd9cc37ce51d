// The base of the two diagram windows: an MDI child with a drawing canvas,
// two scroll bars, a zoom bar, a corner box and two optional side panes with
// their splitters. It owns the logical coordinate system (points scaled by
// the zoom), scrolling by bar, by point and during drags, zooming from 5 to
// 100 percent, the layout of canvas, bars and panes, and closing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "diagrams/graph_host.h"
#include "gui/mdi_window_base.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/splitter.h"
#include "platform/gui/window.h"

class ClassListWin;
struct MenuItemResource;
class GraphWindow;
class IndexedListBase;
struct WindowLayout;
class ZoomWin;

// The child window the diagram is drawn on; it hands mouse, paint and drop
// events to its graph window.
class GraphCanvas : public Window {
public:
    explicit GraphCanvas(GraphWindow* owner);
    GraphWindow* GetOwner() const { return owner_; }

    void MouseMove(const MouseEvent& event) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    void Paint(const Rectangle& rect) override;
    bool Drop(const DropEvent& event) override;
    bool QueryDrop(DropEvent& event) override;

private:
    GraphWindow* owner_;
};

class GraphWindow : public MdiWindowBase {
public:
    // frame: the MDI area's window.
    GraphWindow(Window* frame, WinBits bits);
    ~GraphWindow() override;

    // ---- What the derived windows give ------------------------------------------
    virtual const char* GetKindName() const = 0;
    const char* GetKindName() override { return static_cast<const GraphWindow*>(this)->GetKindName(); }
    virtual int GetWindowType() const = 0;   // 0 inheritance, 1 relationship
    // The class's node(s) in the graph, as the class list pane asks for them:
    // whether there is one, whether one is selected; setting selects every
    // node of the class and repaints it without updating the list.
    virtual bool HasClassNode(ModelClass* cls) const = 0;
    virtual bool IsClassNodeSelected(ModelClass* cls) const = 0;
    virtual void SetClassNodeSelected(ModelClass* cls, bool selected) = 0;
    // Both questions for many classes at once (the list refill); by default
    // asked class by class.
    virtual std::vector<bool> AreClassNodesSelected(const std::vector<ModelClass*>& classes) const;
    // Scrolls the class's node into the middle of the canvas; false without one.
    virtual bool CenterOnClass(ModelClass* cls) = 0;
    virtual void PaintOverview(OutputDevice* device) = 0;
    virtual void SetView(View* view) = 0;
    virtual View* GetView() const = 0;
    virtual GraphContainer* GetGraph() = 0;
    virtual void RebuildGraph() = 0;
    virtual void PaintGraph(const Rectangle& logical) = 0;
    virtual void PaintVisibleArea() = 0;
    virtual void UpdateTitle() {}
    // The window as the object base lists it (its model face); none while the
    // derived window has not registered one.
    virtual ObjectBaseWindow* GetModelFace() { return nullptr; }
    virtual void InvalidateFigure(Figure* figure);
    virtual void InvalidateNode(NodeFigure* node, bool updateList);
    // ---- Commands shared by the diagram windows -------------------------------------
    // True for the shared commands (also when they find nothing to act on),
    // false for any other id.
    bool ExecuteCommand(uint16_t id) override;
    // Runs a command that adds classes; the classes it added become the
    // selection (every box of each), and the first one is scrolled into view.
    void AddClassesAndShowThem(const std::function<void()>& add);

    // ---- Refresh requests ----------------------------------------------------------------
    // 0 rebuild and repaint, 1 repaint: carried out by the next paint, a pending
    // rebuild never lowered to a repaint; 2 retitles the window and its panes
    // at once. Dropped without an object base or while it is being destroyed.
    void Refresh(int mode);
    // The pending request (0 or 1), cleared; -1 when none is pending.
    int TakeRefreshRequest();
    // What a paint does first: takes the request; a rebuild forgets the
    // tracked figure pointers, rebuilds the graph and refills a visible list
    // pane. Returns the mode carried out (-1: none).
    int CarryOutRefresh();
    // The canvas's paint: the pending request, then the graph.
    void Paint(const Rectangle& rect) override;
    // What a pane's paint and a mouse or drop handler do before they read the
    // graph: a pending rebuild is carried out now (the canvas repaints at its
    // next paint). False while the object base holds back window updates, when
    // the graph may not match the model: then nothing may read it.
    bool CarryOutPendingRebuild();

    // ---- Figure pointers kept between events ---------------------------------------------
    // A pointer the window keeps to a figure of its graph (a popup's node, a drop
    // target) is tracked: it is set to none on every rebuild and when its
    // figure is removed, so that no pointer outlives its figure.
    template <class F>
    void TrackFigurePointer(F*& ref) {
        tracked_.push_back({static_cast<void*>(&ref), &ReadTracked<F>, &ClearTracked<F>});
    }
    void UntrackFigurePointer(const void* ref);
    // A figure is about to be removed from the graph.
    void ForgetFigure(const Figure* figure);
    void ForgetAllFigures();

    // ---- Panes ---------------------------------------------------------------------------
    // Show only while the pane is hidden, hide only while it is shown.
    void ShowZoomPane();
    void HideZoomPane();
    void ShowListPane();
    void HideListPane();
    // The split handlers: the user dropped the pane or the column splitter.
    long PaneSplitMoved(Splitter* splitter);
    long ColumnSplitMoved(Splitter* splitter);
    // The desktop file's four values: overview shown, list shown (1 when the
    // pane exists and is visible), hSplitPos and vSplitPos.
    void GetPaneLayout(int32_t& zoomShown, int32_t& listShown, int32_t& hSplitPos, int32_t& vSplitPos) const;
    void SetPaneLayout(int32_t zoomShown, int32_t listShown, int32_t hSplitPos, int32_t vSplitPos);
    // The same values in a desktop record.
    void GetPaneLayout(WindowLayout& layout) const;
    // What every diagram window writes into its desktop record: type, place,
    // size, window state, focus, zoom, panes, view and View exclusive.
    void GetFrameLayout(WindowLayout& layout) const;
    // From a desktop record: place, size, zoom (5 to 100, else kept), panes,
    // then the maximised or minimised state.
    void ApplyFrameLayout(const WindowLayout& layout);
    void SetPaneLayout(const WindowLayout& layout);
    bool IsZoomPaneVisible() const { return zoomPane_ && zoomPane_->IsVisible(); }
    bool IsListPaneVisible() const { return listPane_ && listPane_->IsVisible(); }
    // The overview pane; none until first shown.
    ZoomWin* GetZoomPane() const;
    // The class list pane; none until the derived window made it.
    ClassListWin* GetClassList() const { return classList_; }

    // ---- Selection -----------------------------------------------------------------------
    // Appends the model objects of the selected class nodes that the list does
    // not hold yet; true when something was appended.
    bool CollectSelectedObjects(IndexedListBase& objects);
    // The selected class nodes of the graph.
    int32_t CountSelectedClassNodes();

    // ---- Fields ----------------------------------------------------------------------
    ObjectBase* GetObjectBase() const { return objectBase_; }
    ObjectBase* GetObjectBase() override { return objectBase_; }
    void SetObjectBase(ObjectBase* base) { objectBase_ = base; }
    bool IsViewExclusive() const { return viewExclusive_; }
    void SetViewExclusive(bool on) { viewExclusive_ = on; }
    Window* GetZoomWindow() const { return zoomPane_; }
    void SetZoomWindow(Window* pane) { zoomPane_ = pane; }
    Window* GetListWindow() const { return listPane_; }
    void SetListWindow(Window* pane) { listPane_ = pane; }
    Splitter* GetSideSplitter() const { return sideSplitter_.get(); }
    Splitter* GetPaneSplitter() const { return paneSplitter_.get(); }
    void SetSideSplitter(std::unique_ptr<Splitter> splitter) { sideSplitter_ = std::move(splitter); }
    void SetPaneSplitter(std::unique_ptr<Splitter> splitter) { paneSplitter_ = std::move(splitter); }
    long GetSidePaneWidth() const { return sidePaneWidth_; }
    void SetSidePaneWidth(long width) { sidePaneWidth_ = width; }
    long GetZoomPaneHeight() const { return zoomPaneHeight_; }
    void SetZoomPaneHeight(long height) { zoomPaneHeight_ = height; }
    std::vector<SlotSelection*>& GetSelectedSlots() { return selectedSlots_; }
    GraphCanvas* GetCanvasWindow() const { return canvas_.get(); }
    ScrollBar& GetHorizontalBar() { return *hScroll_; }
    ScrollBar& GetVerticalBar() { return *vScroll_; }
    ScrollBar& GetZoomBar() { return *zoomBar_; }
    Window& GetCornerBox() { return *corner_; }
    long GetScrollBarWidth() const { return scrollBarWidth_; }
    // The base keeps one font, the canvas's, for classes and relations alike.
    virtual Font GetClassFont() const { return canvas_->GetFont(); }
    virtual void SetClassFont(const Font& font) { canvas_->ChangeFont(font); }
    virtual Font GetRelationFont() const { return GetClassFont(); }
    virtual void SetRelationFont(const Font& font) { SetClassFont(font); }
    int32_t pendingRefresh = 0;
    bool refreshPending = false;

    // ---- Coordinates, scrolling and zoom ------------------------------------------------
    Rectangle GetExtent() const { return extent_; }
    Rectangle GetGraphRect() const { return extent_; }
    long GetZoom() const;
    // The zoom without repainting (the desktop file restores it).
    void SetZoom(long percent);
    void UpdateScrollBars(const Rectangle& extent);
    void ScrollTo(const Point& logical);
    void MakeVisible(const Rectangle& logical);
    // During drags, with the mouse in canvas pixels.
    void AutoScroll(const Point& pixel);
    void DrawXorLine(const Point& from, const Point& to);
    // The canvas without the bars that lie over it.
    Rectangle GetVisiblePixelRect() const;

    // ---- Copying the diagram to the clipboard -----------------------------------------------
    // What the canvas shows (the bars excluded) as a bitmap, after pending paints.
    void CopyVisibleAsBitmap();
    // The diagram within the logical area as a metafile: paint draws it on the
    // canvas while the canvas records and shows nothing, with the area's
    // top-left at the picture's. The picture's map mode is the canvas's with
    // its zoom when zoomed is set, else the window's own; its size the area's.
    void CopyAsMetafile(const Rectangle& area, bool zoomed, const std::function<void(const Rectangle&)>& paint);

    // ---- Window operations ---------------------------------------------------------------
    void Resize() override;
    // The last window of an object base closes the object base.
    bool Close() override;

protected:
    // The window's icon: an icon resource of the first text library.
    void ChangeWindowIcon(uint32_t iconId);
    // Builds the graph again from the model, without painting.
    virtual void RebuildFromModel() { RebuildGraph(); }

    // The class list pane of this window and the object base, hidden; the
    // derived window makes it in its constructor and deletes it in its
    // destructor, while the pane may still ask the window about its nodes.
    void MakeClassListPane(ObjectBase* base);
    void DeleteClassListPane();
    // After a rebuild: refills the class list pane when it is visible.
    void RefillClassList();
    // The class list entry of a class node follows the node's selection.
    void SelectListEntry(NodeFigure* node);
    // Retitles the class list and overview panes, hidden ones too.
    void UpdatePaneTitles();
    // For each class, whether it is one of the chosen (the classes of the
    // selected nodes, from one walk over them).
    static std::vector<bool> ClassesAmong(const std::vector<ModelClass*>& classes,
                                          const std::unordered_set<const Object*>& chosen);

    long HorizontalScrolled(ScrollBar* bar);
    long VerticalScrolled(ScrollBar* bar);
    long ScrollEnded(ScrollBar* bar);
    long ZoomScrolled(ScrollBar* bar);
    long ZoomEnded(ScrollBar* bar);

private:
    MapMode ModeAtOrigin() const;
    void ApplyOrigin();
    void Scrolled(ScrollBar* bar, bool horizontal);
    void TellZoomPane();
    // The pane column: opens it for a first pane, or splits it for a second.
    void OpenColumn();
    void SplitColumn();
    void PlacePaneSplitter();
    void PlaceBothPanes();
    void PlaceSinglePane(Window* pane);

    // A tracked pointer: where it lives, and how to read and clear it.
    struct TrackedFigure {
        void* ref;
        Figure* (*get)(void* ref);
        void (*clear)(void* ref);
    };
    template <class F> static Figure* ReadTracked(void* ref) { return *static_cast<F**>(ref); }
    template <class F> static void ClearTracked(void* ref) { *static_cast<F**>(ref) = nullptr; }
    std::vector<TrackedFigure> tracked_;
    struct ListOwner;
    std::unique_ptr<ListOwner> listOwner_;
    ClassListWin* classList_ = nullptr;

    std::vector<SlotSelection*> selectedSlots_;
    std::unique_ptr<GraphCanvas> canvas_;
    std::unique_ptr<ScrollBar> hScroll_;
    std::unique_ptr<ScrollBar> vScroll_;
    std::unique_ptr<ScrollBar> zoomBar_;
    std::unique_ptr<Window> corner_;
    long scrollBarWidth_;
    Rectangle extent_{0, 0, 0, 0};
    ObjectBase* objectBase_ = nullptr;
    bool viewExclusive_ = true;
    Window* zoomPane_ = nullptr;
    Window* listPane_ = nullptr;
    std::unique_ptr<Splitter> paneSplitter_;
    std::unique_ptr<Splitter> sideSplitter_;
    long sidePaneWidth_ = 0;
    long zoomPaneHeight_ = 0;
};

// Registers the popup items both diagram windows offer, then the window's
// own, each unless the shell registered it with its own wording.
void RegisterDiagramPopupItems(std::span<const MenuItemResource> own);
