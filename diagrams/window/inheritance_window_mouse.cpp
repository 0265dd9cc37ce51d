// The inheritance window's mouse: focus that follows the pointer, node and
// slot selection, double clicks, popups, the inheritance drag, the slot drag
// and the reorder drag of siblings.
#include <algorithm>

#include "diagrams/hierarchy_layout.h"
#include "diagrams/modify_rights.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/slot_transfer_io.h"
#include "foundation/transfer_archive.h"
#include "model/element_ref.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/pointer.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// A gesture is the button bits with the modifier bits added, as GestureOf builds it. Shift adds
// 0x1000 and Ctrl 0x2000, so the left button with both gives 0x3001. The values have to agree with
// KEY_SHIFT and KEY_MOD1.
constexpr uint16_t kLeft = 1, kRight = 4, kShiftLeft = 0x1001, kCtrlLeft = 0x2001, kShiftCtrlLeft = 0x3001,
                   kCtrlRight = 0x2004;

// Other modifiers are masked out and do not change the gesture. The buttons are not masked: left
// and right together give 5, which matches none of the gestures.
uint16_t GestureOf(const MouseEvent& event) {
    return uint16_t(event.GetButtons() | (event.GetModifier() & (KEY_SHIFT | KEY_MOD1)));
}

}  // namespace

// Resumes at least once and goes on until the application reports idle, so it ends all outstanding
// suspensions and not just the one from the last button press.
void ZubWin::ResumeAutoSaveUntilIdle() {
    ZubAppServices* app = GetZubApp();
    if (!app) return;
    do {
        app->ResumeAutoSave();
    } while (!app->IsIdle());
}

// The graph calls this for nodes whose selection changes, so they are repainted. The callback
// holds a plain pointer to the window and must not outlive it.
NodeNotify ZubWin::Notifier() {
    return [this](NodeFigure* node) { InvalidateNode(node, true); };
}

void ZubWin::EditInheritanceLine(EdgeFigure* edge) {
    // A null edge, or an edge with an end that is no class, is accepted and does nothing. The link
    // is looked up on the subclass's side.
    ModelClass* super = edge ? ClassOfNode(edge->GetFrom()) : nullptr;
    ModelClass* sub = edge ? ClassOfNode(edge->GetTo()) : nullptr;
    if (InheritanceLink* link = super && sub ? sub->FindSuperclassLink(super) : nullptr) link->ShowEditDialog(this, edge);
}

// ---- Button down ------------------------------------------------------------------------------------

void ZubWin::MouseButtonDown(const MouseEvent& event) {
    // A second button pressed during the reorder drag is ignored, or it would overwrite the press
    // state that the drag still needs.
    if (reorderDrag_) return;
    GraphCanvas* canvas = GetCanvasWindow();
    // Outstanding painting is done first, so that the press is matched against the graph as it now
    // is.
    if (refreshPending) canvas->Update();
    // Mouse capture and the auto save suspension start together here. They end in MouseButtonUp,
    // or earlier where a double click opens a dialog or a slot drag begins. A new path out of a
    // press has to end both.
    canvas->CaptureMouse();
    if (ZubAppServices* app = GetZubApp()) app->SuspendAutoSave();
    const Point p = canvas->PixelToLogic(event.GetPosPixel());
    const Point screen = canvas->OutputToScreenPixel(event.GetPosPixel());
    pressPoint_ = p;
    NodeFigure* n = graph_ ? graph_->NodeAt(p) : nullptr;
    Rectangle line;
    Slot* s = SlotAt(n, p, line);
    const uint16_t code = GestureOf(event);
    const bool twice = event.GetClicks() == 2;
    doubleClickPress_ = false;
    // Node and slot must both match, because the same slot can appear in more than one node.
    auto selectedHere = [&] {
        for (SlotSelection* e : GetSelectedSlots())
            if (e->GetNode() == n && e->GetSlot() == s) return true;
        return false;
    };
    if (s) {
        pressedSlot_ = s;
        switch (code) {
        case kLeft:
            if (twice) {
                // The mouse is released before the dialog opens, so that the dialog can receive
                // it. doubleClickPress_ tells the button up that still follows to change nothing.
                canvas->ReleaseMouse();
                doubleClickPress_ = true;
                if (s->GetKind() == SlotMethod) s->ShowPropertiesDialog(this);
                else s->ShowEditDialog(this);
                ResumeAutoSaveUntilIdle();
                return;
            }
            // A slot that is already selected keeps the selection as it is and stays in
            // pressedSlot_. The press may be the start of a drag of several slots; if it turns out
            // to be a click, MouseButtonUp reduces the selection to this slot.
            if (selectedHere()) return;
            ClearSlotSelection();
            SetSlotSelected(n, s, line, true);
            pressedSlot_ = nullptr;
            return;
        case kRight:
            canvas->GrabFocus();
            if (!pressedNode_) ShowNodePopup(screen, n);
            return;
        case kShiftLeft:
            if (selectedHere()) return;
            ClearSlotSelection();
            SelectAllSlots(n, s->GetOwnerClass());
            pressedSlot_ = nullptr;
            return;
        case kCtrlLeft:
        case kShiftCtrlLeft:
            if (selectedHere()) return;
            SetSlotSelected(n, s, line, true);
            // Clearing pressedSlot_ marks the press as dealt with. Otherwise the button up with
            // Ctrl would find the slot selected and toggle it off again.
            pressedSlot_ = nullptr;
            return;
        default:
            return;
        }
    }
    switch (code) {
    case kLeft:
        if (twice) {
            canvas->ReleaseMouse();
            doubleClickPress_ = true;
            if (!n) {
                // On empty ground a line under the pointer is edited; without one the double click
                // runs the New class command, 656.
                if (EdgeFigure* edge = graph_ ? graph_->EdgeAt(p) : nullptr) EditInheritanceLine(edge);
                else ExecuteCommand(656);
            } else if (ModelClass* cls = ClassOfNode(n)) {
                cls->ShowClassWindow(this);
            } else if (auto* instance = dynamic_cast<Instance*>(n->GetObject())) {
                instance->ShowEditDialog(this);
            }
            ResumeAutoSaveUntilIdle();
            return;
        }
        pressedNode_ = n;
        // The line starts with both ends at the press point and is drawn once at zero length.
        // MouseMove erases the old line before it draws a new one, so a first line has to be
        // there.
        dragPoint_ = p;
        if (n) DrawXorLine(pressPoint_, dragPoint_);
        return;
    case kRight:
        canvas->GrabFocus();
        if (pressedNode_) return;
        if (EdgeFigure* edge = graph_ ? graph_->EdgeAt(p) : nullptr) ShowInheritancePopup(screen, edge);
        else ShowNodePopup(screen, n);
        return;
    case kCtrlRight:
        Activate();
        // Siblings are moved by hand only while sortGraph_ is 0, since a sorted graph would not
        // show the order the user gave them.
        if (!graph_ || sortGraph_ != 0) return;
        pressedNode_ = n;
        dragPoint_ = p;
        if (n && n->GetKind() == FigureClass) {
            // This draws the first marker and moves dragPoint_ to where it stands, so that the
            // next mouse move can erase it at that very point.
            TrackReorderMarker(dragPoint_);
            reorderDrag_ = true;
        } else {
            pressedNode_ = nullptr;
        }
        return;
    default:
        return;
    }
}

// ---- Move ----------------------------------------------------------------------------------------------

void ZubWin::MouseMove(const MouseEvent& event) {
    // Until the outstanding refresh is done, the figures may not match what is under the pointer,
    // so the move is ignored.
    if (refreshPending) return;
    if (event.GetPosPixel() == lastMovePixel_ && !pressedNode_) return;
    lastMovePixel_ = event.GetPosPixel();
    GraphCanvas* canvas = GetCanvasWindow();
    const Point p = canvas->PixelToLogic(event.GetPosPixel());
    if (reorderDrag_) {
        if (pressedNode_) {
            // The marker is erased at its old place before the window scrolls. After scrolling, a
            // second XOR at the old point would no longer hit it.
            DrawReorderMarker(dragPoint_);
            dragPoint_ = p;
            AutoScroll(event.GetPosPixel());
            TrackReorderMarker(dragPoint_);
        }
        return;
    }
    if (!graph_) return;
    NodeFigure* n = graph_->NodeAt(p);
    Rectangle pressLine;
    // The slot is looked up at the press point, but in the node now under the pointer.
    Slot* s0 = SlotAt(n, pressPoint_, pressLine);
    const long dx = p.X() - pressPoint_.X(), dy = p.Y() - pressPoint_.Y();
    // This is the squared distance, which saves a root. A move of 5 and 2 gives 29 and is still a
    // click; 5 and 3 gives 34 and starts the drag.
    const long d = dy * dy + dx * dx;
    if ((event.GetMode() & (MOUSE_DRAGMOVE | MOUSE_DRAGCOPY | MOUSE_DRAGLINK)) && s0 && d > 30) {
        std::vector<Slot*> slots;
        CollectSelectedSlots(n, slots);
        DragSlots(slots, ClassOfNode(n));
        // The drag and drop has run to its end by now, so the press is over. Left set,
        // pressedNode_ would make the next move draw an inheritance line.
        pressedNode_ = nullptr;
        return;
    }
    if (!pressedNode_) {
        Rectangle line;
        Slot* s = SlotAt(n, p, line);
        if (s && s != focusSlot_) {
            if (focusSlot_) DrawFocusSlotFrame(focusSlotRect_, false);
            focusSlot_ = s;
            focusSlotRect_ = line;
            DrawFocusSlotFrame(focusSlotRect_, true);
        }
    } else {
        // The XOR line is taken away before scrolling and before any focus frame is painted, and
        // is drawn again at the end of the method. Painting under it would leave remains when it
        // is erased later.
        DrawXorLine(pressPoint_, dragPoint_);
        AutoScroll(event.GetPosPixel());
    }
    if (n && n != focusNode_) {
        // The pressed node keeps its frame as the source of the drag, while focusNode_ moves on to
        // the node under the pointer, the possible target.
        if (focusNode_ && focusNode_ != pressedNode_) focusNode_->PaintSelection(canvas, false);
        focusNode_ = n;
        n->PaintSelection(canvas, true);
        UpdateFocusSlot(true, false);
    } else if (!n && pressedNode_ && focusNode_ != pressedNode_) {
        // Over empty ground the drag has no target. EndInheritanceDrag then finds no second class
        // and changes nothing.
        if (focusNode_) focusNode_->PaintSelection(canvas, false);
        focusNode_ = nullptr;
    }
    if (pressedNode_) {
        dragPoint_ = p;
        DrawXorLine(pressPoint_, dragPoint_);
    }
}

// ---- Button up -------------------------------------------------------------------------------------------

void ZubWin::MouseButtonUp(const MouseEvent& event) {
    GraphCanvas* canvas = GetCanvasWindow();
    const Point p = canvas->PixelToLogic(event.GetPosPixel());
    canvas->ReleaseMouse();
    ResumeAutoSaveUntilIdle();
    if (doubleClickPress_) {
        doubleClickPress_ = false;
        return;
    }
    // The modifiers held at release decide what happens, not those held at the press.
    const uint16_t code = GestureOf(event);
    // A release counts as a click if no node was pressed or the focus is on the pressed node.
    // Dragging away and back is therefore a click too, and cancels the inheritance drag.
    const bool click = graph_ && (!pressedNode_ || focusNode_ == pressedNode_);
    NodeFigure* n = graph_ ? graph_->NodeAt(p) : nullptr;
    Rectangle line;
    Slot* s = SlotAt(n, p, line);
    auto toggleSlot = [&] { SetSlotSelected(n, s, line, !FindListEntry(s)); };
    switch (code) {
    case kLeft:
        if (reorderDrag_ || !graph_) break;
        if (pressedNode_) DrawXorLine(pressPoint_, dragPoint_);
        if (!click) {
            EndInheritanceDrag();
            break;
        }
        // pressedSlot_ is still set only if the slot was already selected when it was pressed. No
        // drag came of it, so the selection shrinks to this one slot.
        if (s && s == pressedSlot_) {
            ClearSlotSelection();
            SetSlotSelected(n, s, line, true);
        } else if (!s && !n) {
            if (graph_->CountSelected(0xFFFFFFFF) > 0) graph_->SelectAll(false, Notifier());
            ClearSlotSelection();
        } else if (!s && n) {
            // Clearing first makes the toggle a plain select: the node ends up as the only one
            // selected, whether or not it was selected before.
            graph_->SelectAll(false, Notifier());
            graph_->ToggleNode(n, Notifier());
        }
        break;
    case kCtrlLeft:
        if (!click) break;
        if (s && s == pressedSlot_) toggleSlot();
        else if (!s && n) graph_->ToggleNode(n, Notifier());
        break;
    case kShiftLeft:
        if (!click) break;
        if (s && s == pressedSlot_) {
            ClearSlotSelection();
            SelectAllSlots(n, s->GetOwnerClass());
        } else if (!s && n) {
            graph_->SelectAll(false, Notifier());
            graph_->ToggleSubtree(n, Notifier());
        }
        break;
    case kShiftCtrlLeft:
        if (!click) break;
        if (s && s == pressedSlot_) toggleSlot();
        else if (!s && n) graph_->ToggleSubtree(n, Notifier());
        break;
    case kCtrlRight:
        if (!reorderDrag_) break;
        if (pressedNode_) DrawReorderMarker(dragPoint_);
        if (ApplyReorder()) {
            if (ObjectBase* base = GraphWindow::GetObjectBase()) {
                base->SetModified();
                base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
            }
        }
        pressedNode_ = nullptr;
        reorderDrag_ = false;
        break;
    default:
        break;
    }
    if (pressedNode_) focusNode_ = pressedNode_;
    // MouseMove takes a set pressedNode_ for a running drag, so the press state is cleared after
    // every gesture that reaches this point.
    pressedNode_ = nullptr;
    reorderDrag_ = false;
    pressedSlot_ = nullptr;
}

// Dragging from a to b makes b a subclass of a. If that link already exists, the same drag removes
// it. If a can be reached from b, the link would close a circle and a message appears instead:
// with B derived from A, A to B removes the link and B to A is refused.
void ZubWin::EndInheritanceDrag() {
    ModelClass* a = ClassOfNode(pressedNode_);
    ModelClass* b = ClassOfNode(focusNode_);
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!a || !b || a == b || !base) return;
    // The link belongs to both classes: both must be open to the user.
    if (!CheckMayModify(this, {a, b})) return;
    if (a->FindSubclassLink(b)) {
        base->RemoveInheritance(a, b, 1);
    } else if (base->IsReachable(b, a, false)) {
        DrawXorLine(pressPoint_, dragPoint_);
        // The class may go while the message is up.
        const ElementRef<ModelClass> kept(b);
        InfoMessageBox box(this, LoadResString(972));
        box.ChangeHelpId(3200);
        ShowMessageBox(&box);
        if (!kept) return;
    } else {
        // With its relationship, so that relationship windows draw the line at once.
        base->AddInheritance(a, b, base->GetDefaultInheritanceVirtual(), base->GetDefaultInheritanceAccess(), "", 0);
    }
    b->UpdateAbstractFlag();
    b->Changed(false);
    Refresh(UpdateRebuild);
}

// ---- Slot selection -----------------------------------------------------------------------------------------

void ZubWin::ClearSlotSelection() {
    // The list owns its entries. Each line's rectangle is looked up while its entry still exists;
    // an empty one means that there is nothing on screen to repaint.
    std::vector<SlotSelection*>& selected = GraphWindow::GetSelectedSlots();
    for (SlotSelection* e : selected) {
        Rectangle line;
        GetSlotRect(e->GetNode(), e->GetSlot(), line);
        if (!line.IsEmpty()) GetCanvasWindow()->Invalidate(line);
        delete e;
    }
    selected.clear();
}

void ZubWin::SetSlotSelected(NodeFigure* node, Slot* slot, const Rectangle& line, bool select) {
    std::vector<SlotSelection*>& selected = GraphWindow::GetSelectedSlots();
    // Selecting a selected slot or deselecting an unselected one does nothing, so the list holds
    // no second entry for the same node and slot when it is filled through here.
    auto it = std::find_if(selected.begin(), selected.end(),
                           [&](SlotSelection* e) { return e->GetNode() == node && e->GetSlot() == slot; });
    if (it != selected.end() && !select) {
        GetCanvasWindow()->Invalidate(line);
        delete *it;
        selected.erase(it);
    } else if (it == selected.end() && select) {
        selected.push_back(new SlotSelection(node, slot));
        GetCanvasWindow()->Invalidate(line);
    }
}

void ZubWin::SelectAllSlots(NodeFigure* node, ModelClass* cls) {
    std::vector<Slot*> slots;
    GetDisplayedSlots(cls, slots);
    // Entries are added without looking for existing ones, so the caller clears the slot selection
    // first. Only the displayed slots are taken.
    for (Slot* s : slots) GraphWindow::GetSelectedSlots().push_back(new SlotSelection(node, s));
    if (node) GetCanvasWindow()->Invalidate(node->GetRect());
}

SlotSelection* ZubWin::FindListEntry(Slot* slot) const {
    for (SlotSelection* e : GetSelectedSlots())
        if (e->GetSlot() == slot) return e;
    return nullptr;
}

void ZubWin::CollectSelectedSlots(NodeFigure* node, std::vector<Slot*>& slots) const {
    // Slots are appended and the vector is not cleared. Selected slots of other nodes are left
    // out, and a node that shows no class adds none.
    if (!node || node->GetKind() != FigureClass) return;
    for (SlotSelection* e : GetSelectedSlots())
        if (e->GetNode() == node) slots.push_back(e->GetSlot());
}

// One slot the user may not change refuses them all and empties the caller's list. A caller that
// still needs the slots after a refusal has to copy them first.
bool ZubWin::CheckSlotRights(std::vector<Slot*>& slots, bool quiet) {
    std::vector<const ElementStamp*> elements(slots.begin(), slots.end());
    if (CheckMayModify(this, elements, quiet)) return true;
    slots.clear();
    return false;
}

bool ZubWin::CheckSelectedSlotRights(NodeFigure* node, bool quiet) {
    if (!node || node->GetKind() != FigureClass) return true;
    std::vector<Slot*> slots;
    CollectSelectedSlots(node, slots);
    return CheckSlotRights(slots, quiet);
}

// ---- Slot drag --------------------------------------------------------------------------------------------------

bool ZubWin::DragSlots(std::vector<Slot*>& slots, ModelClass* cls) {
    GetCanvasWindow()->ReleaseMouse();
    DragServer::Clear();
    DragServer::NewItem();
    SlotTransferArchives archives;
    bool ok = WriteSlotTransfer(cls, slots, archives.classes, archives.datatypes, archives.slots);
    if (ok) ok = archives.CopyToDragServer();
    if (!ok) {
        DragServer::Clear();
    } else {
        // The transfer data is written before this check, because a refusal empties the slot list.
        // Without the right to change the slots the user can still drag a copy.
        const bool mayMove = CheckSlotRights(slots, true);
        const bool several = slots.size() > 1;
        const Pointer move(mayMove ? (several ? POINTER_MOVEFILES : POINTER_MOVEDATA) : POINTER_MOVEDATA);
        const Pointer copy(mayMove ? (several ? POINTER_COPYFILES : POINTER_COPYDATA) : POINTER_MOVEDATA);
        const uint16_t action = GetCanvasWindow()->ExecuteDrag(move, copy, DRAG_ALL);
        // A move drop deletes the dragged slots; only slots the user may change go.
        if (action == DROP_MOVE && mayMove) {
            std::vector<Slot*> gone = slots;
            for (Slot* slot : gone) {
                if (focusSlot_ == slot) focusSlot_ = nullptr;
                if (pressedSlot_ == slot) pressedSlot_ = nullptr;
            }
            // The selection goes before the slots do: its entries point to them, and clearing it
            // asks for the place of each slot's line.
            ClearSlotSelection();
            for (Slot* slot : gone) delete slot;
            slotListCache_.clear();
        }
        // After a move these pointers lead to deleted slots, so the caller gets back an empty
        // list.
        slots.clear();
    }
    // The drag has taken over the mouse, so auto save is resumed here without waiting for
    // MouseButtonUp.
    ResumeAutoSaveUntilIdle();
    return true;
}

// ---- Reorder drag -------------------------------------------------------------------------------------------------

namespace {

// The roots are siblings of one another. A node with several parents is placed among the children
// of its topmost parent, and ApplyReorder uses that same parent.
NodeFigure* FirstSibling(HierarchyLayout* graph, NodeFigure* node) {
    if (!graph || !node) return nullptr;
    if (node->GetParents().empty()) return graph->GetRoots().empty() ? nullptr : graph->GetRoots().front();
    return graph->TopmostChild(graph->TopmostParent(node));
}

}  // namespace

// Drawn in XOR, so a second call with the same point erases the marker. That is why the callers
// keep the exact point in dragPoint_.
void ZubWin::DrawReorderMarker(const Point& p) {
    OutputDevice* canvas = GetCanvasWindow();
    RasterOp old = canvas->ChangeRasterOp(ROP_XOR);
    canvas->DrawLine(Point(32767, p.Y()), Point(p.X() - 5, p.Y() - 5));
    canvas->DrawLine(Point(p.X(), p.Y()), Point(p.X() - 5, p.Y() + 5));
    canvas->ChangeRasterOp(old);
}

// Replaces the pointer position in p by the place where the marker is drawn and sets
// reorderTarget_: null means before the first sibling, a node means after that node. With a row
// gap of 10, v is 5 and the marker stands 2 units above or below the node.
void ZubWin::TrackReorderMarker(Point& p) {
    NodeFigure* first = FirstSibling(graph_.get(), pressedNode_);
    if (!first || !pressedNode_) return;
    const long v = graph_->GetRowGap() / 2;
    if (p.Y() < first->GetTop()) {
        p = Point(pressedNode_->GetLeft(), first->GetTop() - v / 2);
        reorderTarget_ = nullptr;
    } else {
        NodeFigure* l = first;
        NodeFigure* c = first;
        // l ends as the last node whose top lies above the pointer. With tops at 100, 140 and 180
        // and the pointer at 150, the loop passes the first two and stops at the third, so l is
        // the second. At the bottom NodeBelow gives null or the same node, and both end the loop.
        for (;;) {
            if (p.Y() <= c->GetTop()) break;
            l = c;
            c = graph_->NodeBelow(c);
            if (!c || c == l) break;
        }
        p = Point(pressedNode_->GetLeft(), l->GetBottom() + v / 2);
        reorderTarget_ = l;
    }
    DrawReorderMarker(p);
}

bool ZubWin::ApplyReorder() {
    // True tells the caller that the order changed and the windows need a rebuild. A node dropped
    // behind itself, or in front of the first sibling when it is the first, changes nothing.
    if (!pressedNode_ || pressedNode_ == reorderTarget_) return false;
    ModelClass* moved = ClassOfNode(pressedNode_);
    NodeFigure* target = reorderTarget_;
    bool before = false;
    if (!target) {
        target = FirstSibling(graph_.get(), pressedNode_);
        if (!target || target == pressedNode_) return false;
        before = true;
    }
    ModelClass* other = ClassOfNode(target);
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!moved || !other || !base) return false;
    // Roots have no superclass to keep their order, so the object base moves the class itself.
    if (pressedNode_->GetParents().empty()) {
        if (before) base->MoveClassBefore(moved, other, this);
        else base->MoveClassAfter(moved, other, this);
        return true;
    }
    ModelClass* parent = ClassOfNode(graph_->TopmostParent(pressedNode_));
    if (!parent) return false;
    // The order of the subclasses is the superclass's.
    if (!CheckMayModify(this, {parent})) return false;
    if (before) parent->MoveSubclassBefore(moved, other);
    else parent->MoveSubclassAfter(moved, other);
    return true;
}
