/*
 * Ties a graph of class and instance boxes to an object base, which does the layout and drawing
 * while this code keeps focus, selection and cached slot lines in step with it. Refresh only
 * records what is due and invalidates the canvas; Paint then rebuilds or repaints and draws the
 * focus frame on top. Around a rebuild, GraphRebuilding swaps node pointers for model object
 * addresses and GraphRebuilt looks the new nodes up again. NodeRemoving and UpdateSlot drop single
 * nodes and slots from the same shared state. Slot hit testing, focus frames and key stepping all
 * share the geometry of MeasureBox and the slot order of GetDisplayedSlots.
 */
#include "diagrams/window/inheritance_window.h"

#include <algorithm>
#include <unordered_set>

#include "diagrams/drawing_tools.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/diagram_window_services.h"
#include "foundation/indexed_list.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/view.h"
#include "model/window_layout.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Yields null when no application object exists, so the constructor can then pass on a null
// parent.
Window* ApplicationFrame() {
    Application* app = GetpApp();
    return app ? app->GetAppWindow() : nullptr;
}

struct AccelKey {
    uint16_t key;
    uint16_t modifier;
    uint16_t id;
};

// The id is what AcceleratorSelect hands to ExecuteCommand, so a new key needs an id handled
// there. The same key may appear again with another modifier, as F2 does with 664 alone and 665
// with Shift.
constexpr AccelKey kAccelKeys[] = {
    {KEY_RETURN, 0, 8947}, {KEY_F2, 0, 664},         {KEY_F2, KEY_SHIFT, 665}, {KEY_F3, 0, 702},
    {KEY_F3, KEY_SHIFT, 703}, {KEY_F4, 0, 676},      {KEY_F9, 0, 667},         {KEY_SPACE, 0, 725},
    {KEY_LEFT, 0, 720},    {KEY_RIGHT, 0, 721},      {KEY_UP, 0, 722},         {KEY_DOWN, 0, 723},
    {KEY_UP, KEY_MOD1, 8915}, {KEY_DOWN, KEY_MOD1, 8916}, {KEY_F6, 0, 8909},   {KEY_F7, 0, 8910},
    {KEY_F8, 0, 8911},
};

}  // namespace

// ---- Construction -------------------------------------------------------------------------

ZubWin::ZubWin(ObjectBase* base, Window* frame)
    : GraphWindow(frame ? frame : ApplicationFrame(), WinBits(0x0104)), graph_(std::make_unique<HierarchyLayout>()) {
    GetCanvasWindow()->EnableDrop(true);
    ChangeWindowIcon(874);
    // The service is an optional callback, so it is tested before the call; without it the window
    // keeps the font it already has.
    if (auto& font = GetDiagramShellServices().inheritanceClassFont) SetClassFont(font());
    GraphWindow::SetObjectBase(base);
    // A window without an object base is allowed: it registers nowhere, and rebuilding and
    // painting the graph then do nothing.
    if (base) base->AddWindow(this);
    UpdateTitle();
    MakeClassListPane(base);
    RebuildGraph();
    for (const AccelKey& k : kAccelKeys) accelerator_.InsertItem(k.id, KeyCode(k.key, k.modifier));
    InitSize();
}

ZubWin::~ZubWin() {
    // Set before anything else, because it makes Refresh return at once and keeps Deactivate from
    // calling the base class while members are being torn down.
    destroying_ = true;
    Hide();
    // Takes the accelerator and the menu handler out of the application, which would otherwise
    // still refer to members of a destroyed window.
    if (menuActive_) Deactivate();
    ObjectBase* base = GraphWindow::GetObjectBase();
    // An object base that is itself being destroyed is not called back, neither for the view here
    // nor for the window list further down.
    const bool baseAlive = base && !base->IsBeingDestroyed();
    if (view_ && baseAlive) view_->RemoveWindow(this);
    view_ = nullptr;
    // The list pane goes while this window can still answer it about nodes.
    DeleteClassListPane();
    // Selection entries point at nodes, so they go while the graph still exists; the node pointers
    // are cleared for the same reason before the graph is reset.
    ClearSlotSelection();
    focusNode_ = pressedNode_ = reorderTarget_ = nullptr;
    graph_.reset();
    if (baseAlive) base->RemoveWindow(this);
    slotListCache_.clear();
    if (auto& closed = GetDiagramShellServices().windowClosed) closed();
}

// ---- Activation ------------------------------------------------------------------------------

void ZubWin::Activate() {
    ChangeHelpId(61);
    GraphWindow::Activate();
    // A second activation must stop here: it would push the select handler twice and save this
    // window's own menu handler as the previous one, so Deactivate could no longer restore the
    // real one.
    if (menuActive_) return;
    menuActive_ = true;
    if (ZubAppServices* app = GetZubApp()) app->SetCurrentObjectBase(GraphWindow::GetObjectBase());
    if (IsMDIActivate()) {
        if (auto& set = GetDiagramShellServices().setInheritanceMenu) set();
        Application* app = GetpApp();
        if (MenuBar* bar = app ? app->GetAppMenu() : nullptr) {
            // Remembers which bar was changed along with its old handler, so that Deactivate can
            // tell whether that bar is still the application's.
            menuBarHandled_ = bar;
            previousMenuActivate_ = bar->ChangeActivateHdl(Link(this, &ZubWin::MenuActivate));
        }
    }
    Refresh(UpdateRepaint);
    accelerator_.PushSelectHdl(Link(this, &ZubWin::AcceleratorSelect));
    if (Application* app = GetpApp()) app->InsertAccel(&accelerator_);
}

// Undoes Activate and may be called twice: menuActive_ is cleared first, so the keys and the menu
// handler are released once per activation.
void ZubWin::Deactivate() {
    if (menuActive_) {
        menuActive_ = false;
        if (Application* app = GetpApp()) app->RemoveAccel(&accelerator_);
        // Matches the push in Activate; the two must stay paired or the handler stack grows with
        // every activation.
        accelerator_.PopSelectHdl();
        Application* app = GetpApp();
        // The menu bar may have been replaced meanwhile: only ours is restored.
        if (menuBarHandled_ && app && app->GetAppMenu() == menuBarHandled_)
            menuBarHandled_->ChangeActivateHdl(previousMenuActivate_);
        menuBarHandled_ = nullptr;
        previousMenuActivate_ = Link();
    }
    if (!destroying_) GraphWindow::Deactivate();
}

long ZubWin::AcceleratorSelect(Accelerator* accel) {
    ExecuteCommand(accel->GetCurItemId());
    return 1;
}

// ---- Title, view, layout -----------------------------------------------------------------------

void ZubWin::UpdateTitle() {
    // A view lends its name to the title; without one text 2121 takes its place. With a view named
    // Shapes the title is "Shapes - " followed by text 2052.
    String title = view_ ? view_->GetName().AsString() : LoadResString(2121);
    title += " - ";
    title += LoadResString(2052);
    SetText(title);
}

void ZubWin::SetView(View* view) {
    // The old view lets go of the window before the new one takes it, so at most one view set here
    // has this window registered. Passing null returns to no view.
    if (view_) view_->RemoveWindow(this);
    view_ = view;
    if (view_) view_->AddWindow(this);
    // The global qualifier is needed because the member function UpdateTitle hides the refresh
    // kind of that name. This kind only retitles, so a caller that wants the new view's classes
    // drawn must ask for a rebuild as well.
    Refresh(::UpdateTitle);
}

void ZubWin::KeepClassFontForNewWindows(const Font& font) {
    if (auto& keep = GetDiagramShellServices().setInheritanceClassFont) keep(font);
}

bool ZubWin::GetLayout(WindowLayout& layout) const {
    GetFrameLayout(layout);
    layout.displayMode = displayMode_;
    layout.sortGraph = int32_t(sortGraph_);
    layout.showInstances = showInstances_ != 0;
    layout.classFont = GraphWindow::GetClassFont();
    return true;
}

void ZubWin::ApplyLayout(const WindowLayout& layout) {
    // These setters only store values, and nothing here requests a rebuild, so the caller has to
    // refresh for the graph to follow the new settings.
    SetDisplayMode(uint8_t(layout.displayMode));
    SetDisplaySortGraph(uint32_t(layout.sortGraph));
    SetShowInstances(layout.showInstances ? 1 : 0);
    // A font without a name counts as not given and leaves the current class font alone.
    if (!layout.classFont.GetName().IsEmpty()) GraphWindow::SetClassFont(layout.classFont);
    if (layout.view != view_) SetView(layout.view);
    // The stored exclusive flag counts only together with a view; without a view the window is set
    // to exclusive whatever the layout says.
    SetViewExclusive(layout.view ? layout.viewExclusive : true);
    ApplyFrameLayout(layout);
}

// ---- Refresh and painting --------------------------------------------------------------------------

void ZubWin::Refresh(int kind) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    // Nothing may be scheduled once the window or its object base is going, since a later paint
    // would reach into objects that are being deleted.
    if (destroying_ || (base && base->IsBeingDestroyed())) return;
    if (kind == ::UpdateTitle) {
        UpdateTitle();
        UpdatePaneTitles();
        return;
    }
    // Requests between two paints merge into one, with the strongest kept. A repaint after a
    // pending rebuild fails both tests and leaves the rebuild; a rebuild after a pending repaint
    // passes the second test and replaces it.
    if (!refreshPending || kind == UpdateRebuild) pendingRefresh = kind;
    refreshPending = true;
    GetCanvasWindow()->Invalidate();
}

GraphContainer* ZubWin::GetGraph() { return graph_.get(); }
OutputDevice* ZubWin::GetCanvas() { return GetCanvasWindow(); }

void ZubWin::RebuildGraph() {
    if (ObjectBase* base = GraphWindow::GetObjectBase()) base->RebuildHierarchy(this);
    GetCanvasWindow()->Invalidate();
    // Forces the paint now instead of at the next idle moment, so the new graph is on screen when
    // the call returns.
    GetCanvasWindow()->Update();
}

void ZubWin::RebuildFromModel() {
    // Rebuilds the graph only; unlike RebuildGraph it leaves invalidating and painting to the
    // caller.
    if (ObjectBase* base = GraphWindow::GetObjectBase()) base->RebuildHierarchy(this);
}

void ZubWin::Paint(const Rectangle& logical) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    // Leaving here keeps refreshPending set, so a refresh asked for while updates are off is
    // carried out by the first paint after they are on again.
    if (!base || !base->AreWindowUpdatesEnabled()) return;
    Rectangle area = logical;
    if (refreshPending) {
        if (pendingRefresh == UpdateRebuild) {
            base->RebuildHierarchy(this);
            // After a rebuild any box may have moved, so the invalid rectangle passed in is too
            // small. The area becomes the whole visible part: its size from the visible pixels,
            // its origin from the graph's extent plus the scroll bar positions.
            const Size visible = GetCanvasWindow()->PixelToLogic(GetVisiblePixelRect().GetSize());
            const Point origin(GetExtent().Left() + GetHorizontalBar().GetThumbPos(),
                               GetExtent().Top() + GetVerticalBar().GetThumbPos());
            area = Rectangle(origin, visible);
            // The class list follows the rebuild so that its entries are matched against the new
            // nodes.
            RefillClassList();
        }
        refreshPending = false;
    }
    PaintGraph(area);
    // The focus marks come after the graph, which would otherwise paint over them.
    if (focusNode_) {
        focusNode_->PaintSelection(GetCanvasWindow(), true);
        if (focusNode_->GetKind() == FigureClass && focusSlot_) {
            // UpdateFocusSlot draws only when the rectangle changed, but the graph has just been
            // repainted, so the frame is drawn again in any case.
            UpdateFocusSlot(true, false);
            DrawFocusSlotFrame(focusSlotRect_, true);
        }
    }
    GetHorizontalBar().Invalidate();
    GetVerticalBar().Invalidate();
}

void ZubWin::PaintGraph(const Rectangle& logical) {
    if (ObjectBase* base = GraphWindow::GetObjectBase()) {
        OutputDevice* canvas = GetCanvasWindow();
        // The canvas is shared with other drawing, so its font is put back afterwards.
        Font old = canvas->ChangeFont(GraphWindow::GetClassFont());
        base->PaintClassGraph(canvas, graph_.get(), logical, this, 0);
        canvas->ChangeFont(old);
    }
}

void ZubWin::PaintVisibleArea() {
    PaintGraph(GetCanvasWindow()->PixelToLogic(GetVisiblePixelRect()));
}

void ZubWin::PaintOverview(OutputDevice* device) {
    if (ObjectBase* base = GraphWindow::GetObjectBase(); base && device) base->PaintGraphOutline(device, graph_.get());
}

bool ZubWin::CenterOnClass(ModelClass* cls) {
    NodeFigure* node = graph_ ? graph_->FindNode(cls) : nullptr;
    if (!node) return false;
    const Size s = GetCanvasWindow()->GetOutputSize();
    // Half the output size is taken off the box's top left corner, so that corner, not the middle
    // of the box, lands in the centre. With a box at 1000, 700 and an output of 800 by 600 it
    // scrolls to 600, 400.
    ScrollTo(Point(node->GetLeft() - s.Width() / 2, node->GetTop() - s.Height() / 2));
    return true;
}

// ---- Class nodes for the list pane ----------------------------------------------------------------

bool ZubWin::HasClassNode(ModelClass* cls) const { return graph_ && graph_->FindNode(cls) != nullptr; }

// The list pane may ask before a pending rebuild: nodes are matched by the
// class's address, never by reading a node's object.
bool ZubWin::IsClassNodeSelected(ModelClass* cls) const {
    if (!graph_ || !cls) return false;
    for (NodeFigure* node : graph_->GetNodes())
        if (node->GetKind() == FigureClass && node->GetObject() == cls && node->IsSelected()) return true;
    return false;
}

std::vector<bool> ZubWin::AreClassNodesSelected(const std::vector<ModelClass*>& classes) const {
    // The selected classes are gathered in one pass over the nodes, so asking about many classes
    // does not walk the graph once per class. The set holds addresses only.
    std::unordered_set<const Object*> selectedClasses;
    if (graph_) {
        for (NodeFigure* node : graph_->GetNodes())
            if (node->GetKind() == FigureClass && node->IsSelected()) selectedClasses.insert(node->GetObject());
    }
    return ClassesAmong(classes, selectedClasses);
}

void ZubWin::SetClassNodeSelected(ModelClass* cls, bool selected) {
    if (!graph_ || !cls) return;
    for (NodeFigure* node : graph_->GetNodes()) {
        if (node->GetKind() != FigureClass || node->GetObject() != cls || node->IsSelected() == selected) continue;
        // The state changes before InvalidateNode is called, because that method reads it to
        // decide which way the focus frame moves.
        node->SetSelected(selected);
        InvalidateNode(node, false);
    }
}

// ---- Rebuild carry-over ------------------------------------------------------------------------------

void ZubWin::GraphRebuilding() {
    // Must run before the old nodes are deleted, since it still reads their objects. Only model
    // object and slot addresses are kept.
    remembered_ = Remembered();
    remembered_.focus = focusNode_ ? focusNode_->GetObject() : nullptr;
    remembered_.pressed = pressedNode_ ? pressedNode_->GetObject() : nullptr;
    remembered_.reorderTarget = reorderTarget_ ? reorderTarget_->GetObject() : nullptr;
    std::vector<SlotSelection*>& selected = GraphWindow::GetSelectedSlots();
    for (SlotSelection* s : selected) {
        remembered_.slotEntries.emplace_back(s->GetNode() ? s->GetNode()->GetObject() : nullptr, s->GetSlot());
        delete s;
    }
    selected.clear();
    focusNode_ = pressedNode_ = reorderTarget_ = nullptr;
    // The next GetDisplayedSlots call collects each class's slots afresh from the model.
    slotListCache_.clear();
}

void ZubWin::GraphRebuilt() {
    ObjectBase* base = GraphWindow::GetObjectBase();
    // Gives null for a null object, a missing graph or an object without a node, so the focus
    // simply disappears with its box.
    auto find = [&](Object* object) -> NodeFigure* {
        return object && graph_ ? graph_->FindNode(object) : nullptr;
    };
    // Only pointers are compared: a class or slot that went is not found.
    auto classAlive = [&](Object* object) -> ModelClass* {
        if (!base || !object) return nullptr;
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
            if (cls == object) return cls;
        return nullptr;
    };
    focusNode_ = find(remembered_.focus);
    pressedNode_ = find(remembered_.pressed);
    reorderTarget_ = find(remembered_.reorderTarget);
    for (auto& [object, slot] : remembered_.slotEntries) {
        ModelClass* cls = classAlive(object);
        NodeFigure* node = cls ? find(cls) : nullptr;
        // The order of the tests matters: cls is read only after classAlive found its address in
        // the class list. Entries whose class hides its slots or has lost the slot are dropped.
        if (!node || !cls->IsShowSlots() || !cls->GetSlotList().Contains(slot)) continue;
        GraphWindow::GetSelectedSlots().push_back(new SlotSelection(node, slot));
    }
    remembered_ = Remembered();
    if (focusSlot_) {
        // focusSlot_ kept its address through the rebuild and may be stale, so it is looked up in
        // the slot list and never read. Once cleared, UpdateFocusSlot below picks the first
        // displayed slot.
        ModelClass* cls = focusNode_ ? classAlive(focusNode_->GetObject()) : nullptr;
        if (!cls || !cls->GetSlotList().Contains(focusSlot_)) focusSlot_ = nullptr;
    }
    if (pressedSlot_) pressedSlot_ = nullptr;
    UpdateFocusSlot(false, false);
}

void ZubWin::NodeRemoving(NodeFigure* node) {
    if (!node) return;
    // The selection list owns its entries, so the predicate deletes each match just before its
    // pointer is erased.
    std::erase_if(GraphWindow::GetSelectedSlots(), [node](SlotSelection* e) {
        if (e->GetNode() != node) return false;
        delete e;
        return true;
    });
    if (focusNode_ == node) {
        // The focus slot and its frame rectangle belong to the focus node and go with it;
        // otherwise the next paint or key step would use them without a box.
        focusNode_ = nullptr;
        focusSlot_ = nullptr;
        focusSlotRect_ = Rectangle(0, 0, 0, 0);
    }
    if (pressedNode_ == node) {
        pressedNode_ = nullptr;
        pressedSlot_ = nullptr;
    }
    if (reorderTarget_ == node) reorderTarget_ = nullptr;
    ForgetFigure(node);
}

void ZubWin::UpdateSlot(ModelClass* /*cls*/, Slot* slot, bool removed) {
    if (!removed || !slot) return;
    bool shown = false;
    // Every cached list is searched, since several classes can show the same slot. If any list
    // held it, a box on screen still shows the line, and that decides about the rebuild at the
    // end.
    for (auto& entry : slotListCache_) {
        std::vector<Slot*>& slots = entry->GetSlots();
        const auto end = std::remove(slots.begin(), slots.end(), slot);
        shown = shown || end != slots.end();
        slots.erase(end, slots.end());
    }
    std::erase_if(GraphWindow::GetSelectedSlots(), [slot](SlotSelection* e) {
        if (e->GetSlot() != slot) return false;
        delete e;
        return true;
    });
    if (focusSlot_ == slot) {
        focusSlot_ = nullptr;
        focusSlotRect_ = Rectangle(0, 0, 0, 0);
    }
    if (pressedSlot_ == slot) pressedSlot_ = nullptr;
    if (shown) Refresh(UpdateRebuild);
}

const std::vector<SlotSelection*>& ZubWin::GetSelectedSlots() const {
    // The base class accessor has no const form, hence the cast; the list itself is not changed.
    return const_cast<ZubWin*>(this)->GraphWindow::GetSelectedSlots();
}

// ---- Focus ------------------------------------------------------------------------------------------------

void ZubWin::SetFocusNode(NodeFigure* node) {
    focusNode_ = node;
    UpdateFocusSlot(false, false);
}

ModelClass* ZubWin::FocusClass() const {
    if (!focusNode_ || focusNode_->GetKind() != FigureClass) return nullptr;
    return dynamic_cast<ModelClass*>(focusNode_->GetObject());
}

// ---- Slot lines ------------------------------------------------------------------------------------------

bool ZubWin::GetClassSlots(ModelClass* cls, std::vector<Slot*>& slots) {
    GetDisplayedSlots(cls, slots);
    return true;
}

// Looks for the class in the cache and fills a new entry on a miss. The caller gets a copy, so
// changing it leaves the cache alone. An empty result is cached too, and without an object base
// the entry stays empty.
void ZubWin::GetDisplayedSlots(ModelClass* cls, std::vector<Slot*>& slots) {
    slots.clear();
    if (!cls) return;
    for (auto& entry : slotListCache_) {
        if (entry->GetClass() == cls) {
            slots = entry->GetSlots();
            return;
        }
    }
    auto entry = std::make_unique<SlotListCacheEntry>(cls);
    if (ObjectBase* base = GraphWindow::GetObjectBase()) {
        IndexedRefList list;
        cls->CollectSlots(list, base->GetSlotListOptions(), true);
        for (Slot* s : list.Items<Slot>()) entry->GetSlots().push_back(s);
    }
    slots = entry->GetSlots();
    slotListCache_.push_back(std::move(entry));
}

// Gives the geometry behind all slot lines; false means the node has no lines to measure. As a
// side effect the canvas is left with the class font in normal weight.
bool ZubWin::MeasureBox(NodeFigure* node, ModelClass*& cls, LineGeometry& g) {
    cls = nullptr;
    if (!node || node->GetKind() != FigureClass) return false;
    cls = dynamic_cast<ModelClass*>(node->GetObject());
    if (!cls || !cls->IsShowSlots()) return false;
    const Rectangle& box = node->GetRect();
    // A selected box's content sits one unit further right and down at the same size. For a box
    // from 10, 10 to 110, 60 the inner area is 11, 11 to 108, 58, or 12, 12 to 109, 59 when
    // selected.
    g.inner = node->IsSelected() ? Rectangle(box.Left() + 2, box.Top() + 2, box.Right() - 1, box.Bottom() - 1)
                                 : Rectangle(box.Left() + 1, box.Top() + 1, box.Right() - 2, box.Bottom() - 2);
    OutputDevice* canvas = GetCanvasWindow();
    Font font = GraphWindow::GetClassFont();
    font.ChangeWeight(WEIGHT_BOLD);
    canvas->ChangeFont(font);
    // The title is measured in bold and takes at least 24: a text height of 16 gives 20 and is
    // raised to 24, while 30 gives 34.
    g.titleHeight = std::max(canvas->GetTextSize(String(cls->GetQualifiedNameText())).Height() + 4, 24L);
    font.ChangeWeight(WEIGHT_NORMAL);
    canvas->ChangeFont(font);
    // The painter measures the line with the same letter.
    g.lineHeight = canvas->GetTextSize(String("X")).Height() + 6;
    return true;
}

Slot* ZubWin::SlotAt(NodeFigure* node, const Point& p, Rectangle& line) {
    ModelClass* cls = nullptr;
    LineGeometry g;
    if (!MeasureBox(node, cls, g)) return nullptr;
    std::vector<Slot*> slots;
    GetDisplayedSlots(cls, slots);
    if (slots.empty()) return nullptr;
    const long left = g.inner.Left() + 8;
    // Lines start 4 below the title and repeat every lineHeight + 1. With an inner top of 11, a
    // title of 24 and lines of 20 they start at 39, 60 and 81. GetSlotRect uses the same sums, and
    // the two must change together.
    const long top = g.inner.Top() + g.titleHeight + 4;
    const long width = g.inner.Right() - g.inner.Left() - 16;
    const Rectangle area(Point(left, top), Size(width, (g.lineHeight + 1) * long(slots.size())));
    // Rejects points outside the whole block before the lines are tried one by one. A point in the
    // gap between two lines passes this test but matches no line.
    if (!area.IsInside(p)) return nullptr;
    for (size_t k = 0; k < slots.size(); ++k) {
        const Rectangle r(Point(left, top + long(k) * (g.lineHeight + 1)), Size(width, g.lineHeight));
        if (r.IsInside(p)) {
            line = r;
            return slots[k];
        }
    }
    return nullptr;
}

void ZubWin::GetSlotRect(NodeFigure* node, Slot* slot, Rectangle& line) {
    ModelClass* cls = nullptr;
    LineGeometry g;
    if (!slot || !MeasureBox(node, cls, g)) return;
    std::vector<Slot*> slots;
    GetDisplayedSlots(cls, slots);
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return;
    const long k = long(it - slots.begin());
    line = Rectangle(Point(g.inner.Left() + 8, g.inner.Top() + g.titleHeight + 4 + k * (g.lineHeight + 1)),
                     Size(g.inner.Right() - g.inner.Left() - 16, g.lineHeight));
}

// Makes focusSlot_ a slot the focus class displays, or null, and recomputes its frame. A slot that
// is still displayed is kept; otherwise the last one is taken if fromEnd is set, else the first.
void ZubWin::UpdateFocusSlot(bool draw, bool fromEnd) {
    Slot* oldSlot = focusSlot_;
    const Rectangle oldRect = focusSlotRect_;
    ModelClass* cls = FocusClass();
    if (!cls || !cls->IsShowSlots()) {
        focusSlot_ = nullptr;
    } else {
        std::vector<Slot*> slots;
        GetDisplayedSlots(cls, slots);
        if (!focusSlot_ || std::find(slots.begin(), slots.end(), focusSlot_) == slots.end())
            focusSlot_ = slots.empty() ? nullptr : fromEnd ? slots.back() : slots.front();
    }
    // Cleared first because GetSlotRect leaves the rectangle untouched when it finds no line, and
    // the old position would survive.
    focusSlotRect_ = Rectangle(0, 0, 0, 0);
    if (focusSlot_) GetSlotRect(focusNode_, focusSlot_, focusSlotRect_);
    if (!draw || focusSlotRect_ == oldRect) return;
    // The old frame is erased before the new one is drawn, so that erasing cannot cut into the new
    // frame where they touch.
    if (oldSlot) DrawFocusSlotFrame(oldRect, false);
    if (focusSlot_) DrawFocusSlotFrame(focusSlotRect_, true);
}

void ZubWin::DrawFocusSlotFrame(const Rectangle& rect, bool on) {
    OutputDevice* canvas = GetCanvasWindow();
    // Turning a frame off means drawing the same outline in ToolColor(2), so rect must be the one
    // it was drawn with. The null brush keeps the slot's text from being filled over.
    Pen oldPen = canvas->ChangePen(Pen(on ? Color(COL_BLACK) : ToolColor(2), 0, PEN_SOLID));
    Brush oldBrush = canvas->ChangeFillInBrush(Brush(BRUSH_NULL));
    canvas->DrawRect(Rectangle(rect.Left() + 1, rect.Top() + 1, rect.Right() - 1, rect.Bottom() - 1));
    canvas->ChangePen(oldPen);
    canvas->ChangeFillInBrush(oldBrush);
}

namespace {

// The neighbour of the slot in the list (-1 before, +1 after); none at the ends.
Slot* Neighbour(const std::vector<Slot*>& slots, Slot* slot, int step) {
    auto it = std::find(slots.begin(), slots.end(), slot);
    if (it == slots.end()) return nullptr;
    // Signed arithmetic lets the step run below zero: index 0 with step -1 gives -1, which is
    // caught as no neighbour instead of wrapping round.
    const long k = long(it - slots.begin()) + step;
    return k < 0 || k >= long(slots.size()) ? nullptr : slots[size_t(k)];
}

}  // namespace

bool ZubWin::StepFocusSlot(int step) {
    ModelClass* cls = FocusClass();
    if (!focusSlot_ || !cls || !cls->IsShowSlots()) return false;
    std::vector<Slot*> slots;
    GetDisplayedSlots(cls, slots);
    Slot* next = Neighbour(slots, focusSlot_, step);
    // False at either end leaves the focus slot and its frame as they were, so the caller can tell
    // that there was nowhere to go.
    if (!next) return false;
    DrawFocusSlotFrame(focusSlotRect_, false);
    focusSlot_ = next;
    GetSlotRect(focusNode_, focusSlot_, focusSlotRect_);
    DrawFocusSlotFrame(focusSlotRect_, true);
    MakeVisible(focusSlotRect_);
    return true;
}

void ZubWin::InvalidateNode(NodeFigure* node, bool updateList) {
    if (!node) return;
    if (focusSlot_ && node->GetRect().IsInside(focusSlotRect_)) {
        // Follows the one unit shift that MeasureBox applies to selected boxes: a line at left 19
        // moves to 20 on selection and back on deselection. The shift is relative, so it fits only
        // a call made right after the selection state has changed.
        const long d = node->IsSelected() ? 1 : -1;
        focusSlotRect_ = Rectangle(focusSlotRect_.Left() + d, focusSlotRect_.Top() + d, focusSlotRect_.Right() + d,
                                   focusSlotRect_.Bottom() + d);
    }
    GetCanvasWindow()->Invalidate(node->GetRect());
    if (updateList) SelectListEntry(node);
}
