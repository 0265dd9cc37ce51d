// The mouse on the relationship diagram: hover frames, selection by click and
// rubber band, connections between boxes and between lines, moves, segment
// drags, reconnects, resizing and double clicks. One state per gesture.
#include <algorithm>

#include "diagrams/graph_label.h"
#include "diagrams/modify_rights.h"
#include "diagrams/route.h"
#include "diagrams/window/relationship_window.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/view.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Keeps the three button bits and adds Shift and Ctrl, so that one switch can tell the gestures
// apart. Ctrl is Mod1; Mod2 is not looked at. A left press with Shift and Ctrl together matches no
// case in the callers and starts nothing.
uint16_t GestureKey(const MouseEvent& event) {
    uint16_t key = event.GetButtons() & 7;
    if (event.IsShift()) key |= GestureShift;
    if (event.IsMod1()) key |= GestureCtrl;
    return key;
}

// Compares squared distances, which saves a square root: the mouse has to be more than 4 units
// away. A move by (3, 2) gives 13 and is still a click, (4, 0) gives exactly 16 and is one too,
// (4, 1) gives 17 and starts a drag.
bool PastThreshold(const Point& a, const Point& b) {
    const long dx = b.X() - a.X(), dy = b.Y() - a.Y();
    return dx * dx + dy * dy > 16;
}

// Loops because presses may have suspended auto-save more than once before a release arrives. It
// ends only when the application reports idle, so ResumeAutoSave has to bring it there.
void ResumeUntilIdle() {
    if (ZubAppServices* app = GetZubApp()) {
        while (!app->IsIdle()) app->ResumeAutoSave();
    }
}

void SetAppPointer(const Pointer& pointer) {
    if (BusyIndicatorHooks* hooks = GetBusyIndicator().GetHooks()) hooks->SetPointer(pointer);
}

void NoAccess(Window* parent, uint32_t help) {
    InfoMessageBox box(parent, String(LoadResText(1136).GetStr()));
    box.ChangeHelpId(help);
    ShowMessageBox(&box);
}

Point Snap(SnapGrid& grid, const Point& p) { return grid.SnapPoint(p); }

// Every stored point of the line moved by (dx, dy) and snapped.
void ShiftLayout(RelationshipLineLayout& layout, long dx, long dy, const SnapGrid& grid) {
    for (LineLayoutNode* n : layout.GetNodes().Items<LineLayoutNode>()) {
        // Each point is snapped on its own after the shift, so a point that was off the grid lands
        // on it and may move by slightly more or less than its neighbours.
        const Point q = grid.SnapPoint(Point(n->GetX() + dx, n->GetY() + dy));
        n->SetX(int32_t(q.X()));
        n->SetY(int32_t(q.Y()));
    }
    for (LineLayoutPoint* pt : layout.GetPoints().Items<LineLayoutPoint>())
        pt->SetPoint(grid.SnapPoint(Point(pt->GetPoint().X() + dx, pt->GetPoint().Y() + dy)));
}

}  // namespace

// The grip reaches 6 units back from the bottom right corner. For a rectangle ending at (100, 50)
// it runs from (94, 44) to (100, 50). Hover and press both ask here, so the cross pointer shows
// exactly where a press starts resizing.
bool KELWin::InSizingSquare(const Rectangle& r, const Point& p) const {
    return Rectangle(r.Right() - 6, r.Bottom() - 6, r.Right(), r.Bottom()).IsInside(p);
}

// Accepts null, because focusNode_ is passed in before the mouse has been over a box.
void KELWin::DrawFocus(ClassNode* node, bool on) {
    if (node) node->PaintSelection(GetCanvasWindow(), on);
}

// A selection changes no geometry, so a repaint is enough. A diagram with a view updates the
// windows of that view, one without a view goes through the graph windows.
void KELWin::SelectionChanged() {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    if (view_) base->UpdateWindowsForView(UpdateRepaint, view_);
    else base->UpdateGraphWindows(UpdateRepaint, nullptr, nullptr);
}

void KELWin::Modified() {
    if (ObjectBase* base = GetObjectBase()) base->SetModified();
}

void KELWin::EndPointer() { SetAppPointer(Pointer(POINTER_ARROW)); }

// ---- Presses ------------------------------------------------------------------------------

void KELWin::MouseButtonDown(const MouseEvent& event) {
    // Hit tests only on a graph that matches the model.
    CarryOutPendingRebuild();
    // With the mouse captured, moves and the release still arrive here when the mouse leaves the
    // window. Auto-save is suspended for the length of the gesture, and MouseButtonUp undoes both.
    GetCanvasWindow()->CaptureMouse();
    if (ZubAppServices* app = GetZubApp()) app->SuspendAutoSave();
    switch (GestureKey(event)) {
    case GestureLeft:
        if (event.GetClicks() == 2) {
            // A double click can open dialogs, so the capture and the auto-save suspension end
            // before it runs. It leaves dragState_ at Idle, and the release that follows therefore
            // changes nothing.
            GetCanvasWindow()->ReleaseMouse();
            ResumeUntilIdle();
            DoubleClick(event);
        } else {
            LeftButtonDown(event);
        }
        break;
    case GestureLeft | GestureShift:
    case GestureLeft | GestureCtrl: LeftButtonDown(event); break;
    case GestureRight:
    case GestureRight | GestureCtrl: RightButtonDown(event); break;
    default: break;
    }
}

// Only records what was hit and picks a state; nothing is selected or connected yet. MouseMove
// turns the press into a drag once it passes the threshold, otherwise LeftButtonUp treats it as a
// click. Boxes are tested before labels, labels before lines, and what is left counts as canvas.
void KELWin::LeftButtonDown(const MouseEvent& event) {
    // A press during a running gesture is ignored, otherwise it would overwrite the points and
    // pointers that the release still needs.
    if (dragState_ != Idle) return;
    popupClass_ = nullptr;
    pressPoint_ = dragPoint_ = ToLogic(event);
    pressedNode_ = graph_->FindClassNodeAt(pressPoint_);
    if (pressedNode_) {
        const Rectangle box(pressedNode_->GetLeft(), pressedNode_->GetTop(),
                            pressedNode_->GetLeft() + graph_->GetNodeWidth(),
                            pressedNode_->GetTop() + graph_->GetNodeHeight());
        if (InSizingSquare(box, pressPoint_)) {
            sizingRect_ = box;
            // The frame is drawn in XOR mode. This first drawing is the one that the next
            // MouseMove, or the release, takes away again.
            DrawSizingFrame();
            resizedNode_ = pressedNode_;
            dragState_ = ResizingBoxes;
        } else {
            dragState_ = BoxPressed;
        }
        return;
    }
    pressedHandle_ = HandleAt(pressPoint_);
    // A handle with an edge belongs to a line, so the press falls through to the line search
    // below. Only free labels are pressed or resized here.
    if (pressedHandle_ && !pressedHandle_->GetEdge()) {
        pressedLabel_ = dynamic_cast<GraphLabel*>(pressedHandle_->GetObject());
        if (InSizingSquare(pressedHandle_->GetRect(), pressPoint_)) {
            sizingRect_ = pressedHandle_->GetRect();
            DrawSizingFrame();
            dragState_ = ResizingLabel;
        } else {
            dragState_ = LabelPressed;
        }
        return;
    }
    pressedSegment_ = graph_->FindEdgeAt(pressPoint_);
    dragState_ = pressedSegment_ ? LinePressed : CanvasPressed;
}

// Without Ctrl the right button opens the popup menu and no state is set. With Ctrl it drags, in
// this order of tests: box, end of a line, label, line segment. If nothing is hit, the state stays
// Idle.
void KELWin::RightButtonDown(const MouseEvent& event) {
    if (dragState_ != Idle) return;
    GetCanvasWindow()->GrabFocus();
    if (!event.IsMod1()) {
        ShowPopup(event);
        return;
    }
    const Point p = ToLogic(event);
    pressPoint_ = dragPoint_ = p;
    if (ClassNode* node = graph_->FindClassNodeAt(p)) {
        // The release point is snapped too, so the offset is a difference of two grid points. If
        // the grid puts a press at 23 on 20 and a release at 48 on 50, the boxes move by 30.
        pressPoint_ = dragPoint_ = Snap(GetSnapGrid(), p);
        dragState_ = MovingBoxes;
        pressedNode_ = node;
        SetAppPointer(handPointer_);
        movingFigures_.clear();
        for (NodeFigure* n : graph_->GetNodes())
            if (n->GetKind() == FigureClass && n->IsSelected()) movingFigures_.push_back(n);
        // The selection moves as a group only if the pressed box is part of it. With A and B
        // selected, a drag on C moves C alone and leaves the selection as it is.
        if (std::find(movingFigures_.begin(), movingFigures_.end(), node) == movingFigures_.end()) {
            movingFigures_.clear();
            movingFigures_.push_back(node);
        }
        DrawMoveFrames();
        return;
    }
    if (EdgeFigure* segment = graph_->HitLineHandle(p)) {
        auto* from = dynamic_cast<ClassNode*>(segment->GetFrom());
        auto* to = dynamic_cast<ClassNode*>(segment->GetTo());
        reconnectSegment_ = segment;
        reconnectRelationship_ = dynamic_cast<Relationship*>(segment->GetObject());
        reconnectSource_ = reconnectTarget_ = nullptr;
        // The segment starts at a class box that the graph knows for that class, so the source end
        // is being moved. In every other case it is the target end. RightButtonUp later reads the
        // choice from whether reconnectSource_ is set.
        if (from && from->GetKind() == FigureClass && graph_->FindClassNode(ClassOfNode(from)) == from) {
            // The first segment of a line: its source end moves.
            reconnectSource_ = from;
            // The rubber line is anchored at the centre of the box whose end stays put, here the
            // target's. If that box is not found, it starts at the mouse.
            ClassNode* fixed = reconnectRelationship_ ? graph_->FindClassNode(reconnectRelationship_->GetTargetClass())
                                                      : nullptr;
            if (fixed) pressPoint_ = Point(fixed->GetCenterX(), fixed->GetCenterY());
        } else {
            reconnectTarget_ = to;
            ClassNode* fixed = reconnectRelationship_ ? graph_->FindClassNode(reconnectRelationship_->GetSourceClass())
                                                      : nullptr;
            if (fixed) pressPoint_ = Point(fixed->GetCenterX(), fixed->GetCenterY());
        }
        dragPoint_ = pressPoint_;
        // Draws a line of zero length, so that the first MouseMove has something to erase; its XOR
        // calls come in pairs.
        DrawXorLine(pressPoint_, dragPoint_);
        dragState_ = Reconnecting;
        return;
    }
    if (LineLabel* handle = HandleAt(p)) {
        pressedHandle_ = handle;
        // A handle on a line leaves pressedLabel_ null. ApplyHandleMove makes the same distinction
        // through GetEdge.
        pressedLabel_ = handle->GetEdge() ? nullptr : dynamic_cast<GraphLabel*>(handle->GetObject());
        dragState_ = MovingHandle;
        DrawHandleDragFrame();
        return;
    }
    if (EdgeFigure* segment = graph_->FindEdgeAt(p)) {
        pressedSegment_ = segment;
        dragState_ = DraggingSegment;
        // The route is a working copy of the line's course: MouseMove shifts its segment, and only
        // the release writes the result to the relationship's layout.
        reroutedRoute_ = std::make_unique<Route>(graph_.get(), segment);
        reroutedRoute_->DrawRubberBand(*GetCanvasWindow());
    }
}

// Searches in the same order as a left press. Boxes open their class window, lines and the handles
// on them open the relationship's dialog, and free labels are edited in place. A double click on
// empty canvas offers to add a class there.
void KELWin::DoubleClick(const MouseEvent& event) {
    if (dragState_ != Idle) return;
    pressPoint_ = ToLogic(event);
    ObjectBase* base = GetObjectBase();
    if (ClassNode* node = graph_->FindClassNodeAt(pressPoint_)) {
        if (ModelClass* cls = ClassOfNode(node)) cls->ShowClassWindow(this);
        return;
    }
    if (LineLabel* handle = HandleAt(pressPoint_)) {
        if (EdgeFigure* edge = handle->GetEdge()) {
            if (auto* r = dynamic_cast<Relationship*>(edge->GetObject())) r->ShowEditDialog(this, false);
        } else if (auto* label = dynamic_cast<GraphLabel*>(handle->GetObject())) {
            // The changed label is stored with the object base.
            if (label->Edit(this, GetCanvasWindow()) && base) {
                base->UpdateWindowsForView(UpdateRebuild, view_);
                base->SetModified();
            }
        }
        return;
    }
    if (EdgeFigure* edge = graph_->FindEdgeAt(pressPoint_)) {
        if (auto* r = dynamic_cast<Relationship*>(edge->GetObject())) r->ShowEditDialog(this, false);
        return;
    }
    auto& add = GetClassPasteServices().addNewClassAtPoint;
    // The lambda captures base by reference, so it has to run before this method returns.
    if (add && base) AddClassesAndShowThem([&] { add(*base, this, pressPoint_); });
}

// ---- Moves ------------------------------------------------------------------------------------

void KELWin::DrawSizingFrame() {
    // XOR drawing makes a second call with the same rectangle restore the pixels. Each change of
    // sizingRect_ therefore needs one call before it and one after it. The null brush keeps the
    // inside of the box from being inverted.
    OutputDevice& canvas = *GetCanvasWindow();
    const RasterOp old = canvas.ChangeRasterOp(ROP_XOR);
    const Brush oldBrush = canvas.ChangeFillInBrush(Brush(BRUSH_NULL));
    canvas.DrawRect(sizingRect_);
    canvas.ChangeFillInBrush(oldBrush);
    canvas.ChangeRasterOp(old);
}

// The frames are computed from dragPoint_ minus pressPoint_ at each call. To erase them, neither
// point nor movingFigures_ may have changed since they were drawn.
void KELWin::DrawMoveFrames() {
    OutputDevice& canvas = *GetCanvasWindow();
    const RasterOp old = canvas.ChangeRasterOp(ROP_XOR);
    const Brush oldBrush = canvas.ChangeFillInBrush(Brush(BRUSH_NULL));
    const long dx = dragPoint_.X() - pressPoint_.X(), dy = dragPoint_.Y() - pressPoint_.Y();
    for (Figure* f : movingFigures_) {
        Rectangle r = f->GetRect();
        r.Move(dx, dy);
        canvas.DrawRect(GetSnapGrid().SnapRectangle(r));
    }
    canvas.ChangeFillInBrush(oldBrush);
    canvas.ChangeRasterOp(old);
}

void KELWin::TrackMoveFrames(const Point& p) {
    // Erase, scroll, store the new point, draw: in another order the old frames would be XORed at
    // the wrong place and stay on the canvas. AutoScroll wants pixels, while p is in logical
    // units.
    DrawMoveFrames();
    AutoScroll(GetCanvasWindow()->LogicToPixel(p));
    dragPoint_ = p;
    DrawMoveFrames();
}

void KELWin::DrawHandleDragFrame() {
    if (!pressedHandle_) return;
    OutputDevice& canvas = *GetCanvasWindow();
    const RasterOp old = canvas.ChangeRasterOp(ROP_XOR);
    const Brush oldBrush = canvas.ChangeFillInBrush(Brush(BRUSH_NULL));
    Rectangle r = pressedHandle_->GetRect();
    r.Move(dragPoint_.X() - pressPoint_.X(), dragPoint_.Y() - pressPoint_.Y());
    canvas.DrawRect(GetSnapGrid().SnapRectangle(r));
    canvas.ChangeFillInBrush(oldBrush);
    canvas.ChangeRasterOp(old);
}

void KELWin::MouseMove(const MouseEvent& event) {
    CarryOutPendingRebuild();
    Point p = ToLogic(event);
    const Point pixel = event.GetPosPixel();
    switch (dragState_) {
    case Idle: {
        ClassNode* n = graph_->FindClassNodeAt(p);
        // The focus frame moves only when the mouse enters another box. Over empty canvas the last
        // box keeps its frame, and focusNode_ and focusClass_ keep pointing to it.
        if (n && n != focusNode_) {
            DrawFocus(focusNode_, false);
            DrawFocus(n, true);
            focusNode_ = n;
            focusClass_ = ClassOfNode(n);
        }
        Pointer pointer(POINTER_ARROW);
        if (n) {
            const Rectangle box(n->GetLeft(), n->GetTop(), n->GetLeft() + graph_->GetNodeWidth(),
                                n->GetTop() + graph_->GetNodeHeight());
            if (InSizingSquare(box, p)) pointer = crossPointer_;
        } else if (LineLabel* handle = HandleAt(p)) {
            // A handle under the idle mouse is stored here as well, so a set pressedHandle_ does
            // not by itself mean that a label is pressed; dragState_ tells that.
            pressedHandle_ = handle;
            if (InSizingSquare(handle->GetRect(), p)) pointer = crossPointer_;
        }
        GetCanvasWindow()->SetPointer(pointer);
        break;
    }
    case BoxPressed:
    case LinePressed:
    case CanvasPressed:
        // Below the threshold the state stays as it is, and a release still counts as a click on
        // the box, line or canvas.
        if (!PastThreshold(pressPoint_, p)) break;
        if (dragState_ == CanvasPressed) {
            rubberBand_.reset();
            SetAppPointer(crossPointer_);
            rubberBand_ = std::make_unique<RubberBand>(pressPoint_);
            rubberBand_->Show(*GetCanvasWindow());
            dragState_ = RubberBanding;
            // The frame reaches the mouse at once, not only at the next move.
            rubberBand_->Follow(*this, p);
        } else {
            dragState_ = dragState_ == BoxPressed ? ConnectingBoxes : ConnectingLines;
            dragPoint_ = p;
            DrawXorLine(pressPoint_, dragPoint_);
        }
        break;
    case ResizingBoxes:
    case ResizingLabel:
        p = Snap(GetSnapGrid(), p);
        DrawSizingFrame();
        // The top left corner stays fixed and each side is at least 5 units. With the left edge at
        // 100, a mouse at 160 gives a width of 60, and one at 102, or to the left of 100, gives 5.
        sizingRect_ = Rectangle(sizingRect_.TopLeft(), Size(std::max(5L, p.X() - sizingRect_.Left()),
                                                              std::max(5L, p.Y() - sizingRect_.Top())));
        DrawSizingFrame();
        break;
    case RubberBanding:
        if (rubberBand_) rubberBand_->Follow(*this, p);
        break;
    case ConnectingBoxes: {
        DrawXorLine(pressPoint_, dragPoint_);
        ClassNode* n = graph_->FindClassNodeAt(p);
        AutoScroll(pixel);
        if (n && n != focusNode_) {
            DrawFocus(focusNode_, false);
            // The pressed box is usually the one that just lost the focus frame, so it gets its
            // frame back: source and possible target are both marked.
            DrawFocus(pressedNode_, true);
            DrawFocus(n, true);
            focusNode_ = n;
            focusClass_ = ClassOfNode(n);
        }
        dragPoint_ = p;
        DrawXorLine(pressPoint_, dragPoint_);
        break;
    }
    case ConnectingLines:
    case Reconnecting:
        // The old line has to be erased while dragPoint_ still holds its end, and before the
        // canvas scrolls.
        DrawXorLine(pressPoint_, dragPoint_);
        dragPoint_ = p;
        AutoScroll(pixel);
        DrawXorLine(pressPoint_, dragPoint_);
        break;
    case MovingBoxes: TrackMoveFrames(p); break;
    case DraggingSegment:
        if (!reroutedRoute_) break;
        p = Snap(GetSnapGrid(), p);
        reroutedRoute_->DrawRubberBand(*GetCanvasWindow());
        reroutedRoute_->MoveSegmentTo(p);
        AutoScroll(pixel);
        reroutedRoute_->DrawRubberBand(*GetCanvasWindow());
        break;
    case MovingHandle:
        p = Snap(GetSnapGrid(), p);
        DrawHandleDragFrame();
        dragPoint_ = p;
        AutoScroll(pixel);
        DrawHandleDragFrame();
        break;
    default: break;
    }
}

// ---- Releases ----------------------------------------------------------------------------------

void KELWin::MouseButtonUp(const MouseEvent& event) {
    CarryOutPendingRebuild();
    GetCanvasWindow()->ReleaseMouse();
    // The modifiers are read at the release. Letting go of Ctrl during a right drag still leads to
    // RightButtonUp, which goes by dragState_ alone.
    switch (GestureKey(event)) {
    case GestureLeft:
    case GestureLeft | GestureShift:
    case GestureLeft | GestureCtrl: LeftButtonUp(event); break;
    case GestureRight:
    case GestureRight | GestureCtrl: RightButtonUp(event); break;
    default: break;
    }
    // Auto-save resumes only after the handler has finished its changes to the model.
    ResumeUntilIdle();
}

bool KELWin::MayModifyClasses(std::initializer_list<const ModelClass*> classes, bool quiet) {
    std::vector<const ElementStamp*> stamps;
    for (const ModelClass* cls : classes) stamps.push_back(cls);
    return CheckMayModify(this, stamps, quiet);
}

void KELWin::LeftButtonUp(const MouseEvent& event) {
    const Point p = ToLogic(event);
    // True only for Ctrl alone. Ctrl with Mod2 gets here through the Ctrl gesture but then works
    // like a plain click.
    const bool ctrl = (event.GetModifier() & (KEY_SHIFT | KEY_MOD1 | KEY_MOD2)) == KEY_MOD1;
    ObjectBase* base = GetObjectBase();
    bool selectionChanged = false;
    bool paired = false;
    const int32_t state = dragState_;
    // The state is reset before the work begins. Some branches show a message box, and mouse
    // events handled meanwhile must not carry on with a finished gesture.
    dragState_ = Idle;
    switch (state) {
    case BoxPressed:
        if (ctrl) {
            // This call takes the pixel position, unlike FindClassNodeAt, which takes the logical
            // one.
            graph_->ToggleClassNodeAt(event.GetPosPixel());
        } else if (ClassNode* node = graph_->FindClassNodeAt(p)) {
            graph_->SelectOnly(node);
            pressedNode_ = nullptr;
        }
        break;
    case LinePressed:
        if (EdgeFigure* segment = graph_->FindEdgeAt(p)) {
            if (auto* r = dynamic_cast<Relationship*>(segment->GetObject())) {
                if (!ctrl) graph_->DeselectAll();
                graph_->SelectRelationship(r);
                selectionChanged = true;
            }
        }
        break;
    case CanvasPressed:
        graph_->DeselectAll();
        selectionChanged = true;
        break;
    case ResizingBoxes: {
        DrawSizingFrame();
        OutputDevice& canvas = *GetCanvasWindow();
        canvas.ChangeFont(classFont_);
        const Size x = canvas.GetTextSize(String("X"));
        const long cw = std::max(1L, x.Width()), ch = std::max(1L, x.Height());
        // Box sizes are kept in tenths of the width and height of an X in the class font. A frame
        // 161 wide with an X of 8 gives 160 * 10 / 8 = 200, that is 20 characters. The lower bound
        // of 1 on cw and ch prevents a division by zero, and the cap makes the value fit 16 bits.
        // The setting belongs to the graph, so it applies to all boxes.
        const long w = std::max(1L, (sizingRect_.GetWidth() - 1) * 10 / cw);
        const long h = std::max(1L, (sizingRect_.GetHeight() - 1) * 10 / ch);
        graph_->SetNodeSizeSettings(uint16_t(std::min(w, 65535L)), uint16_t(std::min(h, 65535L)));
        graph_->SetCustomSize(true);
        // The class is fetched and the node pointers are dropped before the rebuild, which may
        // replace the boxes. The class is then used to find the place to centre on.
        ModelClass* cls = ClassOfNode(resizedNode_);
        resizedNode_ = pressedNode_ = nullptr;
        Refresh(UpdateRebuild);
        GetCanvasWindow()->Update();
        // A rebuild that is still waiting is done now, since centring needs the new positions.
        if (refreshPending) RebuildNow();
        CenterOnClass(cls);
        break;
    }
    case RubberBanding:
        // With Ctrl the selected boxes stay selected and the frame adds to them; only lines are
        // deselected.
        if (ctrl) graph_->DeselectAllLines();
        else graph_->DeselectAll();
        if (rubberBand_) {
            // Every box and label the frame holds (its rectangle lies inside).
            for (NodeFigure* n : graph_->GetNodes()) {
                if (n->GetKind() == FigureClass && !n->IsSelected() && IsInsideRubberBand(n->GetRect())) {
                    graph_->SelectNode(n, true, [this](NodeFigure* c) { InvalidateNode(c, true); });
                }
            }
            for (Figure* f : graph_->GetLabelFigures()) {
                auto* label = dynamic_cast<LineLabel*>(f);
                if (label && !label->GetEdge() && !f->IsSelected() && IsInsideRubberBand(f->GetRect())) {
                    f->SetSelected(true);
                    InvalidateFigure(f);
                }
            }
            EndPointer();
            rubberBand_->Hide(*GetCanvasWindow());
        }
        Refresh(UpdateRepaint);
        rubberBand_.reset();
        break;
    case ConnectingBoxes: {
        DrawXorLine(pressPoint_, dragPoint_);
        ClassNode* target = graph_->FindClassNodeAt(p);
        if (!target || !pressedNode_) break;
        // On the pressed box itself, a release within 10 units on both axes makes nothing. After a
        // press at (100, 100), (108, 95) is dropped, while (115, 100) connects the class to
        // itself.
        if (target == pressedNode_ && std::labs(p.X() - pressPoint_.X()) <= 10 &&
            std::labs(p.Y() - pressPoint_.Y()) <= 10)
            break;
        ModelClass* from = ClassOfNode(pressedNode_);
        ModelClass* to = ClassOfNode(target);
        if (!from || !to || !base) break;
        if (from->MayModify() && to->MayModify()) base->CreateReferenceRelationship(this, from, to);
        else NoAccess(this, 3195);
        break;
    }
    case ConnectingLines: {
        DrawXorLine(pressPoint_, dragPoint_);
        EdgeFigure* other = graph_->FindEdgeAt(p);
        if (!other || other == pressedSegment_ || !pressedSegment_ || !base) break;
        bool mayModify = true;
        // Joining touches both lines, so all of their source and target classes, up to four, must
        // allow changes. A segment without a relationship yields nulls, which are skipped.
        for (EdgeFigure* e : {pressedSegment_, other}) {
            auto* r = dynamic_cast<Relationship*>(e->GetObject());
            for (ModelClass* cls : {r ? r->GetSourceClass() : nullptr, r ? r->GetTargetClass() : nullptr})
                if (cls && !cls->MayModify()) mayModify = false;
        }
        if (mayModify) paired = graph_->JoinRelationships(this, pressedSegment_, other, base);
        else NoAccess(this, 3196);
        break;
    }
    case ResizingLabel: {
        DrawSizingFrame();
        if (GraphLabel* label = GetPressedLabel()) {
            // The rectangle counts both of its edges: from 100 to 159 it is 60 wide, and the label
            // gets 59.
            label->SetSize(Size(sizingRect_.GetWidth() - 1, sizingRect_.GetHeight() - 1));
            if (pressedHandle_) pressedHandle_->SetRect(sizingRect_);
            Refresh(UpdateRepaint);
            Modified();
        }
        break;
    }
    case LabelPressed:
        // The release has to be on the label still, otherwise the selection stays as it was. Ctrl
        // toggles this label, a plain click selects it alone.
        if (pressedHandle_ && pressedHandle_->Contains(p)) {
            if (!ctrl) {
                graph_->DeselectAll();
                pressedHandle_->SetSelected(true);
            } else {
                pressedHandle_->SetSelected(!pressedHandle_->IsSelected());
            }
            InvalidateFigure(pressedHandle_);
        }
        break;
    default: break;
    }
    if (paired && base) base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
    if (selectionChanged) SelectionChanged();
}

void KELWin::RightButtonUp(const MouseEvent& event) {
    const Point p = ToLogic(event);
    ObjectBase* base = GetObjectBase();
    bool update = false;
    const int32_t state = dragState_;
    dragState_ = Idle;
    switch (state) {
    case MovingBoxes:
    case MovingHandle:
        if (state == MovingBoxes) {
            // The frames must be erased first, because ApplyBoxMove empties movingFigures_ and
            // they could not be drawn again after that.
            DrawMoveFrames();
            ApplyBoxMove(Snap(GetSnapGrid(), p));
        } else {
            DrawHandleDragFrame();
            ApplyHandleMove(Snap(GetSnapGrid(), p));
        }
        pressedNode_ = nullptr;
        popupClass_ = nullptr;
        EndPointer();
        Modified();
        update = true;
        break;
    case DraggingSegment:
        if (reroutedRoute_) {
            reroutedRoute_->DrawRubberBand(*GetCanvasWindow());
            if (Relationship* r = reroutedRoute_->GetRelationship()) {
                if (RelationshipLineLayout* layout = r->FindLineLayout(ViewKey(), true))
                    layout->CopyFromRoute(reroutedRoute_->ToLineRoute());
            }
            reroutedRoute_.reset();
            Modified();
            update = true;
        }
        break;
    case Reconnecting: {
        DrawXorLine(pressPoint_, dragPoint_);
        ClassNode* target = graph_->FindClassNodeAt(p);
        Relationship* r = GetReconnectRelationship();
        if (target && r && base) {
            // The end that moves gives up its present class, so that class is checked together
            // with the one under the mouse.
            ModelClass* moved = reconnectSource_ ? r->GetSourceClass() : r->GetTargetClass();
            // Moving a line end changes the relationship's classes: both must allow it.
            if (MayModifyClasses({moved, ClassOfNode(target)}, false)) {
                // The object base is handed the window and not the relationship, so the reconnect
                // fields are cleared only after this call.
                const bool done = reconnectSource_ ? base->ChangeSourceClass(target, this)
                                                   : base->ChangeTargetClass(target, this);
                // The stored course led to the old box, so the line goes back to automatic
                // routing.
                if (RelationshipLineLayout* layout = r->FindLineLayout(ViewKey(), true)) layout->SetAutoRoute(true);
                update = done;
            }
        }
        reconnectSegment_ = nullptr;
        reconnectSource_ = reconnectTarget_ = nullptr;
        reconnectRelationship_ = nullptr;
        EndPointer();
        Modified();
        break;
    }
    default: break;
    }
    if (update && base) base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
}

bool KELWin::ApplyBoxMove(const Point& p) {
    const long dx = p.X() - pressPoint_.X(), dy = p.Y() - pressPoint_.Y();
    View* key = ViewKey();
    std::vector<ModelClass*> moved;
    std::vector<NodeFigure*> moving;
    // The whole group is collected first, because the test for a free area below needs to know
    // every box that moves along.
    for (Figure* f : movingFigures_)
        if (auto* n = dynamic_cast<NodeFigure*>(f)) moving.push_back(n);
    SnapGrid& grid = GetSnapGrid();
    for (NodeFigure* node : moving) {
        Point q = grid.SnapPoint(Point(node->GetLeft() + dx, node->GetTop() + dy));
        ModelClass* cls = ClassOfNode(node);
        if (!cls) continue;
        moved.push_back(cls);
        // An occupied place pushes the box down by one box height at a time: with a height of 80,
        // from 200 to 280, then 360. The guard ends the search after 4096 steps even if no place
        // is free.
        for (int guard = 0; graph_->IsAreaOccupied(q, node, moving) && guard < 4096; ++guard)
            q = grid.SnapPoint(Point(q.X(), q.Y() + graph_->GetNodeHeight()));
        node->MoveTo(q.X(), q.Y());
        // The new place goes to the figure and to the class's record for this view. Without a
        // record only the figure moves.
        if (ClassViewRecord* record = cls->FindViewRecord(key)) record->SetPosition(int32_t(q.X()), int32_t(q.Y()));
        Modified();
    }
    if (ObjectBase* base = GetObjectBase()) {
        for (Relationship* r : base->GetRelationshipList().Items<Relationship>()) {
            // A stored course is shifted only if both ends moved, since it then keeps its shape
            // between the boxes. With one moved end the stored points stay where they are.
            const bool both = std::find(moved.begin(), moved.end(), r->GetSourceClass()) != moved.end() &&
                              std::find(moved.begin(), moved.end(), r->GetTargetClass()) != moved.end();
            if (!both) continue;
            if (RelationshipLineLayout* layout = r->FindLineLayout(key, false)) ShiftLayout(*layout, dx, dy, grid);
        }
    }
    // Read before the list is cleared, as the result tells whether there was anything to move.
    const bool any = !movingFigures_.empty();
    EndPointer();
    movingFigures_.clear();
    return any;
}

void KELWin::ApplyHandleMove(const Point& p) {
    if (!pressedHandle_) return;
    const long dx = p.X() - pressPoint_.X(), dy = p.Y() - pressPoint_.Y();
    if (EdgeFigure* segment = pressedHandle_->GetEdge()) {
        // For a handle on a line, a temporary route is built from the segment, the label is
        // shifted in it, and the result is copied into the stored layout. A free label below just
        // gets a new snapped position.
        Route route(graph_.get(), segment);
        route.MoveLabel(pressedHandle_, dx, dy);
        if (Relationship* r = route.GetRelationship()) {
            if (RelationshipLineLayout* layout = r->FindLineLayout(ViewKey(), true))
                layout->CopyFromRoute(route.ToLineRoute());
        }
        return;
    }
    if (GraphLabel* label = GetPressedLabel()) {
        const Point pos = label->GetPosition();
        label->SetPosition(GetSnapGrid().SnapPoint(Point(pos.X() + dx, pos.Y() + dy)));
        if (ObjectBase* base = GetObjectBase()) base->UpdateWindowsForView(UpdateRebuild, view_);
    }
}
