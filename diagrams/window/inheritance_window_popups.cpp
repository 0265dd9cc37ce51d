// The inheritance window's popup menus, the slot clipboard and the drops.
#include <algorithm>

#include "diagrams/hierarchy_layout.h"
#include "diagrams/modify_rights.h"
#include "diagrams/window/diagram_window_services.h"
#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/slot_transfer_io.h"
#include "gui/modeless_dialog.h"
#include "model/element_ref.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/object_base_importer.h"
#include "parser/source_import.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/direntry.h"
#include "platform/tools/exchange.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// The popup items as stand-alone menu-item resources (those the shell has not
// registered with its own wording).
const MenuItemResource kInheritancePopupItems[] = {
    {664, "Add new subclass...", {}, "Create one or more subclasses"},
    {665, "Add existing subclass...", {}, "Create inheritance between this and other classes."},
    {702, "Add new superclass...", {}, "Create one or more superclasses"},
    {703, "Add existing superclass...", {}, "Create inheritance between other classes and this."},
    {676, "Add instance...", {}, "Creates a new global instance of this class."},
    {666, "Delete class", {}, "Deletes this class."},
    {667, "Cut off", {}, "Deletes all inheritances from the superclasses of this class."},
    {8909, "New slot...", {}, "Creates a new slot in this class."},
    {8910, "Edit slot...", {}, "Edit slot specification."},
    {8911, "Edit slot implementation...", {}, "Edit slot implementation."},
    {8914, "Edit selected slots...", {}, "Edit selected slots."},
    {8912, "Delete slot", {}, "Delete the focussed slot."},
    {8913, "Delete selected slots", {}, "Delete selected slots."},
    {754, "Show slots", {}, "The slots of this class are displayed in the graph."},
    {755, "Hide slots", {}, "The slots of this class are not displayed in the graph."},
    {756, "Show subclasses", {}, "The subclasses of this class are displayed in the graph."},
    {757, "Hide subclasses", {}, "The subclasses of this class are not displayed in the graph."},
    {770, "Sort subclasses...", {}, "Defines the order of the subclasses in the graph."},
    {771, "Sort superclasses...", {}, "Defines the order of the superclasses in the source code."},
    {677, "Edit...", {}, "Edit this instance."},
    {678, "Delete", {}, "Delete this instance."},
    {8918, "Edit inheritance...", {}, "Edit inheritance."},
    {8919, "Delete inheritance", {}, "Delete inheritance."},
};

void RegisterPopupItems() { RegisterDiagramPopupItems(kInheritancePopupItems); }

// An id of 0 stands for a separator and any other id names a menu-item resource, so {656, 0, 744}
// gives an item, a line and another item.
void AddItems(PopupMenu& popup, std::initializer_list<uint16_t> ids) {
    for (uint16_t id : ids) {
        if (id == 0) popup.InsertSeparator();
        else popup.InsertItem(ResId(id, RSC_MENUITEM));
    }
}

}  // namespace

void RegisterInheritancePopupItems() { RegisterPopupItems(); }

// ---- Popups ------------------------------------------------------------------------------------------

uint16_t ZubWin::RunPopup(PopupMenu& popup, const Point& screen) {
    // The chosen command goes to the shell's executeCommand when that is set and to this window's
    // own ExecuteCommand otherwise, never to both. The highlight handler has to be attached before
    // Execute, because the menu is already finished when Execute returns.
    DiagramShellServices& hooks = GetDiagramShellServices();
    if (hooks.popupHighlight) popup.ChangeHighlightHdl(Link([&hooks](void* menu) -> long {
        return hooks.popupHighlight(static_cast<Menu*>(menu));
    }));
    // An id of 0 means that the menu was closed without a choice; no command runs then, and the
    // caller gets the 0 back.
    const uint16_t id = popup.Execute(screen);
    if (id != 0) {
        if (hooks.executeCommand) hooks.executeCommand(id);
        else ExecuteCommand(id);
    }
    return id;
}

// Builds one of three menus: for the background when node is null, for a class, or for an
// instance. Items are first added according to what the class shows and then disabled in two
// passes, by rights and by pending commands, before RunPopup shows the result.
void ZubWin::ShowNodePopup(const Point& screen, NodeFigure* node) {
    RegisterPopupItems();
    GetCanvasWindow()->ReleaseMouse();
    PopupMenu popup;
    if (!node) {
        AddItems(popup, {656, 0, 744});
        if (view_) AddItems(popup, {745});
        AddItems(popup, {746});
    } else if (ModelClass* cls = ClassOfNode(node)) {
        const bool mayModify = cls->MayModify();
        std::vector<Slot*> selected;
        // Collected before any item is added, since the two items for selected slots appear only
        // when this node has a selection.
        CollectSelectedSlots(node, selected);
        AddItems(popup, {8947, 663, 718, 0, 664, 665, 702, 703, 676, 0, 666, 0, 667, 0, 8909});
        if (cls->IsShowSlots()) {
            AddItems(popup, {8910, 8911});
            if (!selected.empty()) AddItems(popup, {8914});
            AddItems(popup, {8912});
            if (!selected.empty()) AddItems(popup, {8913});
        }
        // Without the right to modify, the items stay visible but greyed. The list is fixed and
        // also names slot items that were not added above when the slots are hidden or none is
        // selected. Adding a subclass (664, 665) and opening a slot (8910, 8911) stay available.
        if (!mayModify)
            for (uint16_t id : {666, 667, 702, 703, 676, 8909, 8914, 8913, 8912}) popup.EnableItem(id, false);
        // Each toggle offers the opposite of the present state: with slots shown the item is 755,
        // "Hide slots", and with subclasses hidden it is 756, "Show subclasses".
        AddItems(popup, {0, uint16_t(cls->IsShowSlots() ? 755 : 754), uint16_t(cls->IsHideSubclasses() ? 756 : 757)});
        // An order can be chosen only among two or more links, so a class with a single subclass
        // gets no sort item.
        if (cls->GetSubclassLinks().Count() > 1) AddItems(popup, {770});
        if (cls->GetSuperclassLinks().Count() > 1) AddItems(popup, {771});
    } else if (auto* instance = dynamic_cast<Instance*>(node->GetObject())) {
        AddItems(popup, {677, 0, 678});
        if (!instance->MayModify()) popup.EnableItem(678, false);
    }
    // This pass comes last so that it covers whichever menu was built above. It only disables, and
    // so cannot bring back an item that the rights check turned off.
    for (uint16_t pos = 0; pos < popup.GetItemCount(); ++pos)
        if (IsInheritanceCommandPending(popup.GetItemId(pos))) popup.EnableItem(popup.GetItemId(pos), false);
    RunPopup(popup, screen);
    // Reached whether or not a command was chosen, and only after RunPopup has passed the command
    // on.
    ResumeAutoSaveUntilIdle();
}

// Remembers the edge by the objects at its two ends and not by its figure. A rebuild replaces
// figures, so the command looks the edge up again through FindPopupEdge.
void ZubWin::ShowInheritancePopup(const Point& screen, EdgeFigure* edge) {
    RegisterPopupItems();
    GetCanvasWindow()->ReleaseMouse();
    if (edge) {
        // Both ends must be set before RunPopup, which starts the chosen command before it
        // returns. An edge that lacks an end leaves null here, and FindPopupEdge then finds
        // nothing.
        popupEdgeFrom_ = edge->GetFrom() ? edge->GetFrom()->GetObject() : nullptr;
        popupEdgeTo_ = edge->GetTo() ? edge->GetTo()->GetObject() : nullptr;
        PopupMenu popup;
        AddItems(popup, {8918, 8919});
        RunPopup(popup, screen);
    }
    ResumeAutoSaveUntilIdle();
}

// The stored ends are only compared, never dereferenced. Direction counts: with A as the from end
// and B as the to end, an edge from B to A does not match. The first match in the graph's order is
// returned.
EdgeFigure* ZubWin::FindPopupEdge() {
    if (!graph_ || !popupEdgeFrom_ || !popupEdgeTo_) return nullptr;
    for (EdgeFigure* edge : graph_->GetEdges()) {
        if (edge->GetFrom() && edge->GetTo() && edge->GetFrom()->GetObject() == popupEdgeFrom_ &&
            edge->GetTo()->GetObject() == popupEdgeTo_)
            return edge;
    }
    return nullptr;
}

// ---- Clipboard ------------------------------------------------------------------------------------------

bool ZubWin::CopySlots(NodeFigure* node) {
    ModelClass* cls = ClassOfNode(node);
    std::vector<Slot*> slots;
    CollectSelectedSlots(node, slots);
    // Leaves before the clipboard is touched, so a copy without a class or without selected slots
    // keeps the clipboard's earlier content.
    if (!cls || slots.empty()) return false;
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    SlotTransferArchives archives;
    bool copied = WriteSlotTransfer(cls, slots, archives.classes, archives.datatypes, archives.slots);
    // The old content is cleared only once the archives are written. If putting them on the
    // clipboard fails, it is cleared again so that no partial set of formats stays behind.
    if (copied) {
        Clipboard::Clear();
        copied = archives.CopyToClipboard();
        if (!copied) Clipboard::Clear();
    }
    // Besides the archives the clipboard gets plain text with one slot name per line, such as
    // "a\nb\n" for slots a and b. The text is set even if the archives failed; the return value
    // speaks for the archives alone.
    String names;
    for (SlotSelection* e : GetSelectedSlots()) {
        names += e->GetSlot()->GetName().GetStr();
        names += "\n";
    }
    Clipboard::CopyString(names);
    busy.EndWait();
    return copied;
}

bool ZubWin::PasteSlots(NodeFigure* node) {
    ModelClass* cls = ClassOfNode(node);
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!cls || !base) return false;
    // Only a clipboard that carries class data raises the question; slots alone are pasted without
    // asking.
    if (Clipboard::HasFormat(GetClassFormat())) {
        // The class may go while the question is up.
        const ElementRef<ModelClass> kept(cls);
        QueryMessageBox box(this, MessageStyleYesNo, LoadResString(1684));
        box.ChangeHelpId(3211);
        // The reference is tested after the answer, so cls is known to be alive when the rights
        // check and the paste below use it.
        if (ShowMessageBox(&box) != MessageResultYes || !kept) return false;
    }
    // The receiving class takes new slots: it must be open to the user.
    if (!CheckMayModify(this, {cls})) return false;
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    // Windows stay unpainted while the slots are read in, so none shows a half-filled class. There
    // is no return between here and the matching call, which a change must keep so.
    base->EnableWindowUpdates(false);
    SlotTransferArchives archives;
    archives.PasteFromClipboard();
    const bool pasted = ReadSlotTransfer(cls, archives.classes, archives.datatypes, archives.slots);
    base->EnableWindowUpdates(true);
    busy.EndWait();
    return pasted;
}

// Returns false when there was nothing to carry out: missing rights, no class, no selected slots
// or no object base. Answering the question with No still returns true, because the command was
// handled. A caller that has checked the rights itself passes check as false.
bool ZubWin::DeleteSelectedSlots(NodeFigure* node, bool check, uint32_t helpId) {
    if (check && !CheckSelectedSlotRights(node, false)) return false;
    std::vector<Slot*> slots;
    CollectSelectedSlots(node, slots);
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!ClassOfNode(node) || slots.empty() || !base) return false;
    // The question leaves the other windows usable: slots may go while it is
    // up (the node too, it is not used after it).
    const std::vector<ElementRef<Slot>> kept(slots.begin(), slots.end());
    // With warnings switched off the slots are deleted without a question.
    if (base->AreWarningsEnabled()) {
        QueryMessageBox box(this, MessageStyleYesNo, LoadResString(946));
        box.ChangeHelpId(helpId);
        if (ShowMessageBox(&box) != MessageResultYes) return true;
    }
    // The raw pointers in slots may be stale after the question, so they are only compared here.
    // The window's own pointers must be dropped before the deletion, as nothing would reset them
    // afterwards.
    for (Slot* slot : slots) {
        if (focusSlot_ == slot) focusSlot_ = nullptr;
        if (pressedSlot_ == slot) pressedSlot_ = nullptr;
    }
    // The selection entries refer to slots, so they go before the slots do.
    ClearSlotSelection();
    // A slot's deletion may take another with it: each goes only while it lives.
    for (const ElementRef<Slot>& slot : kept) delete slot.Get();
    // The cached lines held the deleted slots.
    slotListCache_.clear();
    UpdateFocusSlot(false, false);
    return true;
}

// ---- Drops ------------------------------------------------------------------------------------------------

bool ZubWin::QueryDrop(DropEvent& event) {
    // Only the first dragged item decides whether the drop is welcome. The formats are tested in
    // the same order as in Drop, so an accepted payload reaches the matching branch there.
    if (DragServer::GetItemCount() == 0) return false;
    // The hit test below must meet figures that match the model, so an outstanding rebuild is done
    // first.
    CarryOutPendingRebuild();
    if (DragServer::HasFormat(0, FORMAT_FILE)) return true;
    if (DragServer::HasFormat(0, GetViewFormat())) return true;
    // A list of class names is of use only to a window with a view, since Drop adds those classes
    // to it.
    if (view_ && DragServer::HasFormat(0, GetViewInfoFormat())) return true;
    NodeFigure* node = graph_ ? graph_->NodeAt(GetCanvasWindow()->PixelToLogic(event.GetPosPixel())) : nullptr;
    const bool classes = DragServer::HasFormat(0, GetClassFormat());
    const bool slots = DragServer::HasFormat(0, GetSlotFormat());
    const bool datatypes = DragServer::HasFormat(0, GetDatatypeFormat());
    if (node && node->GetKind() == FigureInstance) return false;
    // A class node takes classes, slots and datatypes, while the background takes classes alone. A
    // payload with both classes and slots is thus accepted over a class and refused beside it.
    if (node) return classes || slots || datatypes;
    return classes && !slots && !datatypes;
}

namespace {

// The payload's one string (the view's name); empty when it is damaged.
String ReadViewName() {
    TransferArchive archive;
    if (!archive.PasteFromDragServer(GetViewFormat())) return String();
    String name = archive.GetString();
    return archive.IsOk() ? name : String();
}

// The payload's class names; none when the count does not fit the data.
std::vector<String> ReadViewInfoNames() {
    std::vector<String> names;
    TransferArchive archive;
    if (!archive.PasteFromDragServer(GetViewInfoFormat())) return names;
    const int32_t count = archive.GetLong();
    // The negative test must come before the cast, which would turn -1 into an enormous unsigned
    // count.
    if (!archive.IsOk() || count < 0 || !archive.CanHold(uint64_t(count), 4)) return names;
    for (int32_t i = 0; i < count; ++i) {
        String name = archive.GetString();
        // One unreadable name discards those already read, so the caller gets either the whole
        // list or nothing.
        if (!archive.IsOk()) return {};
        names.push_back(name);
    }
    return names;
}

}  // namespace

bool ZubWin::Drop(const DropEvent& event) {
    ObjectBase* base = GraphWindow::GetObjectBase();
    if (!base || DragServer::GetItemCount() == 0) return false;
    CarryOutPendingRebuild();
    if (DragServer::HasFormat(0, FORMAT_FILE)) {
        std::vector<String> sources;
        std::vector<String> bases;
        for (uint32_t i = 0; i < DragServer::GetItemCount(); ++i) {
            // A mixed drag may hold items of other formats after the first, and those are skipped.
            if (!DragServer::HasFormat(i, FORMAT_FILE)) continue;
            const String path = DragServer::PasteFile(i);
            if (DirEntry(path).GetExtension('.') == String("zub")) bases.push_back(path);
            else sources.push_back(path);
        }
        // Object bases are imported one by one before the sources, which then go through a single
        // run. Dropping a.cpp, b.zub and c.cpp imports b.zub first and then a.cpp and c.cpp
        // together.
        for (const String& path : bases) ImportObjectBase(*base, path, this);
        if (!sources.empty()) {
            ModelessDialogsHeld held;   // the run asks while it holds modules and classes
            SelectAndImportSources(*base, this, &sources);
        }
        return true;
    }
    if (DragServer::HasFormat(0, GetViewFormat())) {
        const String name = ReadViewName();
        // An empty or unknown name leaves the window as it was, but the drop still counts as
        // handled.
        if (View* view = name.IsEmpty() ? nullptr : base->FindView(name.GetStr())) {
            SetView(view);
            SetViewExclusive(true);
            Refresh(UpdateRebuild);
        }
        return true;
    }
    if (view_ && DragServer::HasFormat(0, GetViewInfoFormat())) {
        for (const String& name : ReadViewInfoNames()) {
            ModelClass* cls = base->FindClass(name.GetStr());
            // Names without a class in this object base are passed over, and so are classes the
            // view already contains.
            if (cls && !view_->ContainsClass(cls)) view_->AddClass(cls, true);
        }
        // One update after the loop serves all the added classes.
        base->UpdateWindowsForView(UpdateRebuild, view_);
        return true;
    }
    NodeFigure* node = graph_ ? graph_->NodeAt(GetCanvasWindow()->PixelToLogic(event.GetPosPixel())) : nullptr;
    if (node && node->GetKind() == FigureInstance) return false;
    if (!node) return DragServer::HasFormat(0, GetClassFormat()) && base->PasteClasses(this, true);
    // Checked before the archives are read, so a class that may not be changed never receives part
    // of the payload.
    ModelClass* cls = ClassOfNode(node);
    if (!cls || !CheckMayModify(this, {cls})) return false;
    SlotTransferArchives archives;
    archives.PasteFromDragServer();
    return ReadSlotTransfer(cls, archives.classes, archives.datatypes, archives.slots);
}
