// The inheritance window's commands (menu bar, tool box, popups, its own
// keys) and the states of its menu bar's popups.
#include <algorithm>

#include "diagrams/hierarchy_build.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/modify_rights.h"
#include "diagrams/node_commands.h"
#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/inheritance_window.h"
#include "dialogs/objectbase/object_base_dialogs.h"
#include "foundation/indexed_list.h"
#include "foundation/transfer_archive.h"
#include "gui/order/item_order_dialogs.h"
#include "model/edit_dialogs.h"
#include "model/element_ref.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/clipboard_data.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Null for no node, for a node of another kind and for a node whose object is not an Instance, so
// the callers can hand in focusNode_ untested.
Instance* InstanceOf(NodeFigure* node) {
    return node && node->GetKind() == FigureInstance ? dynamic_cast<Instance*>(node->GetObject()) : nullptr;
}

// Yes, or no question at all while the object base's Warnings option is off.
bool Confirmed(Window* parent, ObjectBase* base, long text, uint32_t helpId) {
    // True here means "go on": without an object base, or with warnings off, the caller acts
    // straight away.
    if (!base || !base->AreWarningsEnabled()) return true;
    QueryMessageBox box(parent, MessageStyleYesNo, LoadResString(text));
    box.ChangeHelpId(helpId);
    // Any result other than Yes counts as a refusal, so closing the box without an answer does not
    // start the action.
    return ShowMessageBox(&box) == MessageResultYes;
}

}  // namespace

// True means that the dialog maker or service behind the command is not set, so the command cannot
// run yet. ExecuteClassCommand asks here before it calls into the object base for new classes,
// sub- and superclasses and instances.
bool IsInheritanceCommandPending(uint16_t id) {
    const ModelDialogMakers& makers = GetModelDialogMakers();
    switch (id) {
    case 664:    // Add new sub- and superclass: their dialog
    case 702:
        return !makers.runAddNewSubclass;
    case 665:    // Add existing sub- and superclass: their dialog
    case 703:
        return !makers.runAddExistingSubclass;
    case 676:    // Add instance: its dialog
        return !makers.runAddInstance;
    case 663:    // the class and slot dialogs and the class window
        return !makers.editClass;
    case 718:
        return !makers.editClassInfo;
    case 8947:
        return !makers.classWindow;
    case 8909:
    case 8910:
        return !makers.editSlot;
    case 8911:
        return !makers.slotProperties;
    case 8914:
        return !makers.runEditSlots;
    case 677:
        return !makers.editInstance;
    case 656:    // New class: its dialog
        return !makers.runAddNewClass;
    case 672:    // printing
    case 747:
    case 748:
        return !GetGraphWindowCommandServices().printHierarchy;
    // An id without a case counts as available. A new command that depends on a maker or service
    // needs its own case above, or it will be offered while it cannot run.
    default:
        return false;
    }
}

// The selection is read from the figures, in the graph's node order. Two selected nodes that show
// the same class give one entry, so callers can act on the result without handling a class twice.
// Instance nodes are left out, and without a graph the list is empty.
std::vector<ModelClass*> ZubWin::CollectSelectedClasses() {
    std::vector<ModelClass*> classes;
    if (!graph_) return classes;
    for (NodeFigure* node : graph_->GetNodes()) {
        ModelClass* cls = node->IsSelected() ? ClassOfNode(node) : nullptr;
        if (cls && std::find(classes.begin(), classes.end(), cls) == classes.end()) classes.push_back(cls);
    }
    return classes;
}

// True only if the user agreed, the element still exists and the focus node still shows it. The
// callers fetch focusNode_ after this returns, because the pending rebuild runs in here and a node
// pointer taken earlier might no longer belong to the graph.
template <class Element>
bool ZubWin::ConfirmedForFocus(Element* element, long text, uint32_t helpId) {
    // The question leaves the other windows usable: the element, or others
    // the graph shows, may go while it is up. The graph then catches up, and
    // the focus must still show the element.
    const ElementRef<Element> kept(element);
    // The order matters: kept is tested after the question has been answered, since the element
    // can go while the box is up.
    if (!Confirmed(this, GraphWindow::GetObjectBase(), text, helpId) || !kept) return false;
    CarryOutPendingRebuild();
    // The element is compared by address and not read.
    return focusNode_ && focusNode_->GetObject() == element;
}

// Runs the change between switching the object base's window updates off and on again, so the
// windows do not follow its intermediate states. A return inside the callback still reaches the
// switching on. Without an object base the change does not run at all.
void ZubWin::SetUpdatesAndRun(const std::function<void()>& change) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!base) return;
    base->EnableWindowUpdates(false);
    change();
    base->EnableWindowUpdates(true);
}

// The groups are asked in turn. A group returns true when the id is one of its own, even if the
// command found nothing to do, and that ends the search. A false return passes the id on, in the
// end to GraphWindow.
bool ZubWin::ExecuteCommand(uint16_t id) {
    // A class deleted elsewhere may still stand in a graph awaiting its rebuild.
    CarryOutPendingRebuild();
    // The two flags come from the id: 672 passes false and false, 747 true and false, 748 true and
    // true. The ids are taken here even when no print service is set.
    if (id == 672 || id == 747 || id == 748) {
        auto& print = GetGraphWindowCommandServices().printHierarchy;
        if (ObjectBase* base = GraphWindow::GetObjectBase(); base && print)
            print(*base, *this, GetHierarchy(), id != 672, id == 748);
        // A repaint instead of hiding and showing the windows, which flickers.
        RepaintEveryGraphWindow();
        return true;
    }
    // None of the groups below changes this value, so a command that one of them claims is
    // reported as handled.
    bool handled = true;
    if (ExecuteClassCommand(id, handled) || ExecuteSlotCommand(id, handled) || ExecuteDisplayCommand(id, handled) ||
        ExecuteEditCommand(id, handled) || ExecuteKeyCommand(id, handled))
        return handled;
    // The commands both diagram windows share are the graph window's.
    return GraphWindow::ExecuteCommand(id);
}

// ---- Classes and instances -------------------------------------------------------------------------------

bool ZubWin::ExecuteClassCommand(uint16_t id, bool& handled) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    ModelClass* cls = FocusClass();
    Instance* instance = InstanceOf(focusNode_);
    switch (id) {
    // The class is tried first, then the instance. With neither under the focus the command is
    // still claimed and does nothing.
    case 663:
        if (cls) cls->ShowEditDialog(this);
        else if (instance) instance->ShowEditDialog(this);
        return true;
    case 8947:
        if (cls) cls->ShowClassWindow(this);
        else if (instance) instance->ShowEditDialog(this);
        return true;
    case 718:
        if (!cls) return true;
        cls->ShowInfoDialog(this);
        if (base) base->SetModified();
        return true;
    case 656:
        if (base && !IsInheritanceCommandPending(656))
            AddClassesAndShowThem([&] { base->AddNewClassesToView(this); });
        return true;
    case 664:
    case 702:
    case 665:
    case 703:
    case 676:
        // The two empty cases differ. With no focus node at all, 664 and 702 run again as 656 and
        // create new classes. With the focus on an instance there is a node but no class, so the
        // command ends without doing anything.
        if (!cls || !base) {
            // Without a focus node new sub- and superclasses are new classes.
            if ((id == 664 || id == 702) && !focusNode_) return ExecuteClassCommand(656, handled);
            return true;
        }
        // A command whose dialog is missing does nothing (its item is disabled).
        if (IsInheritanceCommandPending(id)) return true;
        // The last branch is reached by 676 alone, since the case labels above let no other id
        // through.
        if (id == 664) AddNewSubclasses(base, this, focusNode_);
        else if (id == 702) AddNewSuperclasses(base, this, focusNode_);
        else if (id == 665) AddExistingSubclasses(base, this, focusNode_);
        else if (id == 703) AddExistingSuperclasses(base, this, focusNode_);
        else AddInstances(base, this, focusNode_);
        // New instances are no class change: the windows are told here.
        if (id == 676) base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
        return true;
    case 666:
        // The rights come before the question, so a user who may not change the class is not asked
        // to confirm something that would then be refused.
        if (!cls || !base || !CheckMayModify(this, {cls})) return true;
        if (!ConfirmedForFocus(cls, 2112, 3199)) return true;
        // Node and slot focus are cleared before DeleteNode runs, and the node is kept in a local.
        // Otherwise whatever the deletion sets off in this window could still reach a node or slot
        // that is on its way out.
        SetUpdatesAndRun([&] {
            NodeFigure* node = focusNode_;
            focusNode_ = nullptr;
            focusSlot_ = nullptr;
            base->DeleteNode(this, node, 1);
        });
        return true;
    case 667:
        if (!base || (!cls && !instance)) return true;
        // Cutting off changes the class's superclass list (the instance's class).
        if (!CheckMayModify(this, {cls ? static_cast<const ElementStamp*>(cls) : instance})) return true;
        // For an instance the slot and node focus are given up before the links go; for a class
        // both stay. The node is copied to a local between the two steps because
        // RemoveIncomingLinks needs it after focusNode_ has been cleared.
        SetUpdatesAndRun([&] {
            if (instance) focusSlot_ = nullptr;
            NodeFigure* node = focusNode_;
            if (instance) focusNode_ = nullptr;
            RemoveIncomingLinks(base, this, node);
        });
        return true;
    case 677:
        if (instance) instance->ShowEditDialog(this);
        return true;
    case 678:
        if (!instance || !instance->GetClass() || !base || !CheckMayModify(this, {instance})) return true;
        if (!ConfirmedForFocus(instance, 1020, 3210)) return true;
        {
            // The class is read now because the instance cannot be asked for it after the
            // deletion. UpdateGraphWindows then gets it as the element concerned.
            ModelClass* former = instance->GetClass();
            NodeFigure* node = focusNode_;
            focusNode_ = nullptr;
            focusSlot_ = nullptr;
            base->DeleteInstanceNode(this, node, 1);
            base->UpdateGraphWindows(UpdateRebuild, former, nullptr);
        }
        return true;
    default:
        return false;
    }
}

// ---- Slots ---------------------------------------------------------------------------------------------------

bool ZubWin::ExecuteSlotCommand(uint16_t id, bool& /*handled*/) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    ModelClass* cls = FocusClass();
    switch (id) {
    case 8909: {
        if (!cls || !CheckMayModify(this, {cls})) return true;
        auto* slot = new Slot(cls);
        // Name, access and kind are set before Changed and before the dialog, so both already meet
        // a slot with its starting values.
        slot->SetName(LoadResText(1132).GetStr());
        slot->SetAccess(AccessProtected);
        slot->SetKind(0);
        slot->Changed(true);
        slot->ShowEditDialog(this);
        // The focus is tested again because the dialog came in between. The cached slot lines do
        // not know the new slot, so the cache is emptied before UpdateFocusSlot looks for it.
        if (focusNode_) {
            focusSlot_ = slot;
            slotListCache_.clear();
            UpdateFocusSlot(false, false);
        }
        return true;
    }
    case 8910:
        if (focusSlot_) focusSlot_->ShowEditDialog(this);
        return true;
    case 8911:
        if (focusSlot_) focusSlot_->ShowPropertiesDialog(this);
        return true;
    case 8912: {
        if (!focusSlot_ || !CheckMayModify(this, {focusSlot_})) return true;
        {
            // The slot may go while the question is up.
            const ElementRef<Slot> kept(focusSlot_);
            // The focus follows the mouse, so it may stand on another slot by the time the
            // question is answered. Both tests are needed: the slot must still exist, and it must
            // still be the focus slot. Otherwise a slot the user was not asked about would be
            // deleted.
            if (!Confirmed(this, base, 2111, 3197) || !kept || focusSlot_ != kept.Get()) return true;
        }
        Slot* slot = focusSlot_;
        // Before the slot is deleted, the window lets go of its pointers to it: the focus slot,
        // the pressed slot and the selection entries.
        focusSlot_ = nullptr;
        if (pressedSlot_ == slot) pressedSlot_ = nullptr;
        std::vector<SlotSelection*>& selected = GraphWindow::GetSelectedSlots();
        // Entries are matched by slot alone, so a slot selected in several nodes loses all its
        // entries. The list owns its entries, hence the delete. erase returns the next position,
        // so the iterator is advanced only when nothing was removed.
        for (auto it = selected.begin(); it != selected.end();) {
            if ((*it)->GetSlot() == slot) {
                delete *it;
                it = selected.erase(it);
            } else {
                ++it;
            }
        }
        delete slot;
        // The cached lines held the deleted slot.
        slotListCache_.clear();
        UpdateFocusSlot(false, false);
        return true;
    }
    case 8913:
        DeleteSelectedSlots(focusNode_, true, 3198);
        return true;
    case 8914: {
        std::vector<Slot*> slots;
        CollectSelectedSlots(focusNode_, slots);
        // A refusal in CheckSlotRights empties the list as well, so the dialog opens for all the
        // selected slots or not at all.
        if (!cls || slots.empty() || !CheckSlotRights(slots, false)) return true;
        IndexedRefList list;
        for (Slot* slot : slots) list.Append(slot);
        cls->EditSlots(this, list);
        return true;
    }
    case 8918:
        EditInheritanceLine(FindPopupEdge());
        return true;
    case 8919: {
        EdgeFigure* edge = FindPopupEdge();
        // An edge runs from the superclass to the subclass. If either end is no class, or the link
        // is no longer there, nothing is removed.
        ModelClass* super = edge ? ClassOfNode(edge->GetFrom()) : nullptr;
        ModelClass* sub = edge ? ClassOfNode(edge->GetTo()) : nullptr;
        if (!super || !sub || !base || !super->FindSubclassLink(sub)) return true;
        // The link is recorded in both classes, so the user needs the right to change both of
        // them.
        if (!CheckMayModify(this, {super, sub})) return true;
        base->RemoveInheritance(super, sub, 1);
        // What the subclass inherits has just changed, so its abstract flag is worked out again
        // after the link is gone and before the class is reported as changed.
        sub->UpdateAbstractFlag();
        sub->Changed(false);
        return true;
    }
    default:
        return false;
    }
}

// ---- Display ----------------------------------------------------------------------------------------------------

bool ZubWin::ExecuteDisplayCommand(uint16_t id, bool& /*handled*/) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    ModelClass* cls = FocusClass();
    // Goes through the object base to its graph windows, for commands on the display of classes.
    // The window's own settings further down, such as displayMode_ and sortGraph_, call Refresh on
    // this window instead.
    auto update = [&] {
        if (base) base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
    };
    switch (id) {
    // In these pairs the first id switches on and the second off: 754 passes true to SetShowSlots,
    // 755 passes false. The same holds for 756 and 757, 758 and 759, 760 and 761.
    case 754:
    case 755:
        if (!cls) return true;
        SetShowSlots(cls, id == 754);
        update();
        return true;
    case 756:
    case 757:
        if (!cls) return true;
        SetShowSubclasses(cls, id == 756, false);
        update();
        return true;
    case 758:
    case 759:
        for (ModelClass* c : CollectSelectedClasses()) SetShowSlots(c, id == 758);
        update();
        return true;
    case 760:
    case 761:
        for (ModelClass* c : CollectSelectedClasses()) SetShowSubclasses(c, id == 760, false);
        update();
        return true;
    case 762:
        // Goes through the object base's whole class list and not just the classes this graph
        // shows. It is also the one call here that passes true as the last argument of
        // SetShowSubclasses.
        if (base)
            for (ModelClass* c : base->GetClassList().Items<ModelClass>()) SetShowSubclasses(c, true, true);
        update();
        return true;
    case 675:
        // Any mode other than 0 goes back to 0, so the command switches between two states
        // whatever value was set before.
        SetDisplayMode(displayMode_ == 0 ? 1 : 0);
        Refresh(UpdateRebuild);
        return true;
    case 680:
        SetShowInstances(showInstances_ ? 0 : 1);
        Refresh(UpdateRebuild);
        return true;
    case 741:
        if (base) {
            // The setting belongs to the object base and not to this window, so its graph windows
            // are told. They are asked for a repaint, where the neighbouring commands ask for a
            // rebuild.
            base->SetShowHandles(!base->GetShowHandles());
            base->UpdateGraphWindows(UpdateRepaint, nullptr, nullptr);
        }
        return true;
    case 774:
        SetDisplaySortGraph(sortGraph_ == 0 ? 1 : 0);
        Refresh(UpdateRebuild);
        return true;
    case 710:
        // A new font changes the size of the text in the nodes, so the graph is rebuilt, but only
        // when the dialog reports a change.
        if (base && base->ChangeClassFont(this)) Refresh(UpdateRebuild);
        return true;
    case 770:
        if (!cls) return true;
        RunSubclassOrderDialog(cls);
        if (base) base->UpdateWindowsForView(UpdateRebuild, view_);
        return true;
    case 771:
        if (cls) RunSuperclassOrderDialog(cls);
        return true;
    default:
        return false;
    }
}

// ---- Selection, clipboard, views, copies -------------------------------------------------------------------

void ZubWin::MakeViewFrom(const std::vector<ModelClass*>& classes) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!base) return;
    const String stem = LoadResString(1132);
    String name = stem;
    // The plain stem is tried first, then the stem with 1, 2 and so on. If the stem and the stem
    // with 1 are both taken, the loop tests these two, finds the stem with 2 free and stops there.
    for (long n = 1; base->FindView(name.GetStr()); ++n) {
        name = stem;
        name += String(n);
    }
    auto* view = new View(base);
    view->SetName(name.GetStr());
    base->GetViewList().Append(view);
    base->SetModified();
    // The walk follows the object base's class list and not the vector passed in, so classes enter
    // the view in the object base's order.
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        if (std::find(classes.begin(), classes.end(), cls) == classes.end()) continue;
        view->AddClass(cls, true);
        // The record for a null view holds the class's place in the diagram without a view.
        // Copying it keeps the classes of the new view where the user last had them. If either
        // record is absent, the position is left alone.
        ClassViewRecord* plain = cls->FindViewRecord(nullptr);
        ClassViewRecord* mine = cls->FindViewRecord(view);
        if (plain && mine) mine->SetPosition(plain->GetX(), plain->GetY());
    }
    // The window switches to the view before the update, so that it is itself among the windows
    // showing that view.
    SetView(view);
    base->UpdateWindowsForView(UpdateRebuild, view);
}

bool ZubWin::ExecuteEditCommand(uint16_t id, bool& /*handled*/) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    switch (id) {
    case 708:
        if (graph_) graph_->SelectAll(true, Notifier());
        return true;
    case 657: {
        // Slots go before classes in Cut. If the user may not change the selected slots, the
        // command ends here and does not fall through to the classes.
        if (!CheckSelectedSlotRights(focusNode_, false)) return true;
        if (CopySlots(focusNode_)) {
            DeleteSelectedSlots(focusNode_, false);
            return true;
        }
        const std::vector<ModelClass*> classes = CollectSelectedClasses();
        if (!base || classes.empty()) return true;
        // Cut deletes: the rights first, so that a refusal copies nothing.
        if (!CheckMayModify(this, std::vector<const ElementStamp*>(classes.begin(), classes.end()))) return true;
        // Nothing is deleted unless the copy succeeded, so a failed Cut loses no classes. Cut
        // passes false as the last argument, where Delete passes the Warnings option.
        if (base->CopyClasses(this)) DeleteSelectedNodes(base, this, false);
        return true;
    }
    case 658:
        if (CopySlots(focusNode_)) return true;
        if (base && !CollectSelectedClasses().empty()) base->CopyClasses(this);
        return true;
    case 659:
        if (PasteSlots(focusNode_)) return true;
        // Classes are pasted only while the focus is not on a class. With a focus class whose
        // paste took nothing, the clipboard's classes do not land in the diagram instead.
        if (base && !ClassOfNode(focusNode_)) base->PasteClasses(this);
        return true;
    case 652: {
        std::vector<Slot*> slots;
        CollectSelectedSlots(focusNode_, slots);
        if (!slots.empty()) {
            // A refusal (text 2054) ends the command: nothing else is deleted.
            DeleteSelectedSlots(focusNode_, true);
            return true;
        }
        if (base) DeleteSelectedNodes(base, this, base->AreWarningsEnabled());
        return true;
    }
    case 796: {
        std::vector<ModelClass*> selection = CollectSelectedClasses();
        if (!view_) {
            if (!selection.empty()) MakeViewFrom(selection);
            return true;
        }
        std::vector<ModelClass*> added;
        // The selection was collected beforehand, so classes added here are not expanded in turn
        // and the view grows by one step. If B derives from A and C from B, selecting A adds B but
        // not C.
        for (ModelClass* cls : selection) {
            for (IndexedList* links : {&cls->GetSuperclassLinks(), &cls->GetSubclassLinks()}) {
                for (InheritanceLink* link : links->Items<InheritanceLink>()) {
                    ModelClass* other = link->GetClass();
                    // A class linked to two selected classes is met twice. The test keeps it from
                    // being added and recorded a second time.
                    if (other && !view_->ContainsClass(other)) {
                        view_->AddClass(other, true);
                        added.push_back(other);
                    }
                }
            }
        }
        if (base) base->UpdateWindowsForView(UpdateRebuild, view_);
        // The added classes are looked up in the graph next, so the graph has to catch up with the
        // view first. A class without a node is then skipped.
        GetCanvasWindow()->Update();
        if (graph_) {
            graph_->SelectAll(false, Notifier());
            for (ModelClass* cls : added)
                if (NodeFigure* node = graph_->FindNode(cls)) graph_->SelectNode(node, true, Notifier());
        }
        return true;
    }
    case 797: {
        std::vector<ModelClass*> selection = CollectSelectedClasses();
        if (view_) {
            // Inside a view the classes leave the view and stay in the object base. Without a view
            // there is nothing to take them out of, so the code below makes a new view of the
            // remaining classes: with A, B and C and B selected, it holds A and C.
            for (ModelClass* cls : selection) view_->RemoveClass(cls);
            if (base) base->UpdateWindowsForView(UpdateRebuild, view_);
            return true;
        }
        // An empty selection ends the command, since the new view would otherwise just repeat the
        // whole class list.
        if (selection.empty() || !base) return true;
        std::vector<ModelClass*> rest;
        for (ModelClass* cls : base->GetClassList().Items<ModelClass>())
            if (std::find(selection.begin(), selection.end(), cls) == selection.end()) rest.push_back(cls);
        MakeViewFrom(rest);
        return true;
    }
    case 9181:
        CopyVisibleAsBitmap();
        return true;
    case 9182: {
        // The whole graph at the window's own scale; the zoom is not the picture's.
        const Rectangle bounds = graph_ ? graph_->GetBounds() : Rectangle(0, 0, 0, 0);
        CopyAsMetafile(bounds, false, [this, base](const Rectangle& area) {
            if (base) base->PaintClassGraph(GetCanvasWindow(), graph_.get(), area, this, 0);
        });
        return true;
    }
    default:
        return false;
    }
}

// ---- Keys ------------------------------------------------------------------------------------------------------

void ZubWin::MoveFocusTo(NodeFigure* node, bool fromEnd) {
    // The caller makes sure that focusNode_ is set. A null node, as when there is no neighbour in
    // that direction, keeps the focus where it is; it is painted again and scrolled into sight.
    GraphCanvas* canvas = GetCanvasWindow();
    focusNode_->PaintSelection(canvas, false);
    if (node) focusNode_ = node;
    focusNode_->PaintSelection(canvas, true);
    MakeVisible(focusNode_->GetRect());
    // fromEnd picks the end of the slot list at which the slot focus enters the node. Moving
    // upwards through the slots passes true, so the focus arrives at the bottom of the node above.
    UpdateFocusSlot(true, fromEnd);
}

bool ZubWin::ExecuteKeyCommand(uint16_t id, bool& /*handled*/) {
    HierarchyLayout* g = graph_.get();
    switch (id) {
    case 720:
        if (focusNode_ && g) MoveFocusTo(g->TopmostParent(focusNode_), false);
        return true;
    case 721:
        if (focusNode_ && g) MoveFocusTo(g->TopmostChild(focusNode_), false);
        return true;
    case 722:
        if (!focusNode_ || !g) return true;
        // The focus first moves among the slots of its node. Once FocusSlotUp has nowhere to go,
        // the focus passes to the node above. 723 mirrors this downwards, while 8915 and 8916 go
        // from node to node without stopping at slots.
        if (FocusSlotUp()) UpdateFocusSlot(true, true);
        else MoveFocusTo(g->NodeAbove(focusNode_), true);
        return true;
    case 723:
        if (!focusNode_ || !g) return true;
        if (FocusSlotDown()) UpdateFocusSlot(true, false);
        else MoveFocusTo(g->NodeBelow(focusNode_), false);
        return true;
    case 8915:
        if (focusNode_ && g) MoveFocusTo(g->NodeAbove(focusNode_), false);
        return true;
    case 8916:
        if (focusNode_ && g) MoveFocusTo(g->NodeBelow(focusNode_), false);
        return true;
    case 725:
        if (focusNode_) {
            GraphCanvas* canvas = GetCanvasWindow();
            // A key has no pointer position, so the popup opens at the node's upper right corner,
            // converted from logical units to window pixels and then to screen pixels.
            const Point corner = canvas->LogicToPixel(Point(focusNode_->GetRight(), focusNode_->GetTop()));
            ShowNodePopup(canvas->OutputToScreenPixel(corner), focusNode_);
        }
        return true;
    default:
        return false;
    }
}

// ---- Menu bar states ----------------------------------------------------------------------------------------------

int32_t ZubWin::PopupId(Menu* menu) const {
    // A popup is known here only by its pointer, so it is compared with those of the menu bar. 366
    // and 357 hang directly on the bar, 8960 inside popup 356. The return type is wider than a
    // menu id, so -1 cannot be mistaken for one.
    Application* app = GetpApp();
    MenuBar* bar = app ? app->GetAppMenu() : nullptr;
    if (!bar || !menu) return -1;
    for (uint16_t id : {366, 357}) {
        if (bar->GetPopupMenu(id) == menu) return id;
    }
    if (PopupMenu* file = bar->GetPopupMenu(356)) {
        if (file->GetPopupMenu(8960) == menu) return 8960;
    }
    return -1;
}

long ZubWin::MenuActivate(Menu* menu) {
    // The handler that was set before runs first, so that for items both of them set, the states
    // set below are the ones that stay.
    if (previousMenuActivate_.IsSet()) previousMenuActivate_.Call(menu);
    // A class deleted elsewhere may still stand in a graph awaiting its rebuild.
    CarryOutPendingRebuild();
    ObjectBase* base = GraphWindow::GetObjectBase();
    // Counts class nodes alone; selected instances do not enable the items that depend on it.
    const int32_t selected = graph_ ? graph_->CountSelected(FigureClass) : 0;
    std::vector<Slot*> slots;
    CollectSelectedSlots(focusNode_, slots);
    switch (PopupId(menu)) {
    case 366:
        menu->EnableItem(796, view_ != nullptr);
        menu->EnableItem(745, view_ != nullptr);
        menu->EnableItem(797, view_ != nullptr && selected > 0);
        for (uint16_t id : {758, 759, 760, 761}) menu->EnableItem(id, selected > 0);
        menu->CheckItem(774, sortGraph_ != 0);
        menu->CheckItem(675, displayMode_ == 0);
        menu->CheckItem(680, showInstances_ != 0);
        menu->CheckItem(741, base && base->GetShowHandles());
        menu->CheckItem(674, GetZoomWindow() && GetZoomWindow()->IsVisible());
        menu->CheckItem(679, GetListWindow() && GetListWindow()->IsVisible());
        break;
    case 357: {
        const bool transfer = Clipboard::HasFormat(GetClassFormat()) || Clipboard::HasFormat(GetSlotFormat()) ||
                              Clipboard::HasFormat(GetDatatypeFormat());
        // Paste goes into the focus class, else classes into the diagram;
        // Cut and Copy take the selected slots, else the selected classes.
        // Cut and Delete change what they take: enabled only when the user
        // may change it.
        const std::vector<ModelClass*> classes = CollectSelectedClasses();
        const std::vector<const ElementStamp*> slotStamps(slots.begin(), slots.end());
        const std::vector<const ElementStamp*> classStamps(classes.begin(), classes.end());
        // The last argument keeps these checks quiet: opening a menu must not bring up a message
        // about rights.
        const bool slotsMay = CheckMayModify(this, slotStamps, true);
        menu->EnableItem(659, FocusClass() ? transfer : Clipboard::HasFormat(GetClassFormat()));
        menu->EnableItem(657, slots.empty() ? !classes.empty() && CheckMayModify(this, classStamps, true) : slotsMay);
        menu->EnableItem(658, !slots.empty() || !classes.empty());
        // Deleting nodes also changes elements that are not selected themselves, so the rights are
        // checked for the whole set that the deletion touches.
        const bool nodesMay = CheckMayModify(this, ElementsChangedByDeletingSelection(graph_.get()), true);
        menu->EnableItem(652, slots.empty() ? graph_ && graph_->CountSelected(0xFFFFFFFF) > 0 && nodesMay : slotsMay);
        break;
    }
    case 8960:
        menu->EnableItem(8962, view_ != nullptr);
        menu->EnableItem(8963, selected != 0);
        break;
    default:
        break;
    }
    return 0;
}
