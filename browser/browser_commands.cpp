// The browser's popup menus and the commands of its nodes.
#include <vector>

#include "browser/browse_win.h"
#include "browser/browser_menu_items.h"
#include "browser/browser_node.h"
#include "browser/browser_query.h"
#include "gui/tree_list.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_dialogs.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/gui/menu.h"
#include "services/shell_services.h"
#include "services/text_loader.h"

namespace {

// Resource text that new modules, datatypes and slots take as their first name.
constexpr long TextUnnamed = 1132;

// Whether the dialog or window a command opens exists: an item whose dialog
// nobody installed stays disabled. The new-element commands make their element
// either way (its dialog follows when there is one).
bool CommandCanRun(uint16_t id, BrowserNode* node) {
    // FillPopup greys an item by this answer, and RunNodeCommand asks again before it runs the
    // command. A new command that depends on a dialog needs a case here, because an id without one
    // counts as runnable.
    const ModelDialogMakers& makers = GetModelDialogMakers();
    switch (id) {
    case CmdBrowserNewClass: return bool(makers.runAddNewClass);
    case CmdBrowserEditSlots: return bool(makers.classWindow);
    case CmdBrowserEditClass: return bool(makers.editClass);
    case CmdBrowserEditClassInfo: return bool(makers.editClassInfo);
    case CmdBrowserEditSlot: return bool(makers.editSlot);
    case CmdBrowserEditSlotImplementation: return bool(makers.slotProperties);
    case CmdBrowserEditDatatype: return bool(makers.editDatatype);
    case CmdBrowserEditModule: return GetModuleDialogFactory() != nullptr;
    case CmdBrowserEditElement: {
        // PopupItems offers this id for element nodes, which is what the cast relies on. The
        // dialog needed follows the element's kind: a datatype element needs editDatatype, and a
        // kind without its own case needs the module dialog factory. Without a node or object the
        // command cannot run.
        auto* element = node ? static_cast<ModuleElement*>(node->GetObject()) : nullptr;
        if (!element) return false;
        switch (element->GetKind()) {
        case ElementClassDeclaration: return bool(makers.classWindow);
        case ElementSlotDefinition: return bool(makers.editSlot);
        case ElementInstanceDeclaration:
        case ElementInstanceDefinition: return bool(makers.editInstance);
        case ElementDatatype: return bool(makers.editDatatype);
        default: return GetModuleDialogFactory() != nullptr;
        }
    }
    default: return true;
    }
}

}  // namespace

// ---- Popup ----------------------------------------------------------------------------------

bool BrowserPane::IsEmptyContext() const { return GetPaneType() == PaneContext && tree_->GetEntryCount() == 0; }

std::vector<uint16_t> BrowserPane::ContextSubmenuItems() const {
    // A context whose root went has no entry to open a context from.
    if (IsEmptyContext()) return {CmdBrowserNewContext, CmdBrowserCloseContext};
    std::vector<uint16_t> items{CmdBrowserNewContext, CmdBrowserNewFromHere};
    // The history pane is not closed from its popup, so its submenu stays at two items.
    if (GetPaneType() != PaneHistory) items.push_back(CmdBrowserCloseContext);
    return items;
}

// The list starts with the tree commands, then adds what the pane type and finally the node kind
// allow. A collapsed slot entry with a parent in a context pane gives Expand, Collapse parent, 0,
// Context, 0, Query, Slot filter, 0, Edit slot, Edit slot implementation, 0, Delete slot.
std::vector<uint16_t> BrowserPane::PopupItems(const TreeListEntry* entry, BrowserNode* node) const {
    std::vector<uint16_t> items;
    if (!entry) {
        // An empty context can still be closed.
        if (IsEmptyContext()) items.push_back(CmdBrowserContext);
        return items;
    }
    items.push_back(entry->IsExpanded() ? CmdBrowserCollapse : CmdBrowserExpand);
    if (entry->GetParent()) items.push_back(CmdBrowserCollapseParent);
    items.insert(items.end(), {0, CmdBrowserContext, 0, CmdBrowserQuery});
    const uint16_t type = GetPaneType();
    if (type == PaneContext) items.push_back(CmdBrowserSlotFilter);
    // History entries and entries without a node stop here, so they get no commands that create,
    // edit or delete elements.
    if (type == PaneHistory || !node) return items;
    switch (node->GetKind()) {
    case NodeClasses: items.insert(items.end(), {0, CmdBrowserNewClass}); break;
    case NodeModules: items.insert(items.end(), {0, CmdBrowserNewModule}); break;
    case NodeDatatypes: items.insert(items.end(), {0, CmdBrowserNewDatatype}); break;
    case NodeClass:
        items.insert(items.end(), {0, CmdBrowserEditSlots, CmdBrowserEditClass, CmdBrowserEditClassInfo, 0,
                                   CmdBrowserNewSlot, 0, CmdBrowserDeleteClass});
        break;
    case NodeSlot:
        items.insert(items.end(), {0, CmdBrowserEditSlot, CmdBrowserEditSlotImplementation, 0, CmdBrowserDeleteSlot});
        break;
    case NodeDatatype: items.insert(items.end(), {0, CmdBrowserEditDatatype, 0, CmdBrowserDeleteDatatype}); break;
    case NodeModule: items.insert(items.end(), {0, CmdBrowserEditModule, 0, CmdBrowserDeleteModule}); break;
    case NodeElement: items.insert(items.end(), {0, CmdBrowserEditElement, 0, CmdBrowserDeleteElement}); break;
    default: break;
    }
    return items;
}

namespace {

void FillPopup(Menu& menu, const std::vector<uint16_t>& ids, BrowserNode* node) {
    for (uint16_t id : ids) {
        if (!id) {
            menu.InsertSeparator();
            continue;
        }
        const BrowserMenuItem* item = FindBrowserMenuItem(id);
        // An id missing from the item table still gets an entry, with an empty label and no help
        // text.
        menu.InsertItem(id, String(item ? item->label : ""));
        if (item) menu.SetHelpText(id, String(item->help));
        if (!CommandCanRun(id, node)) menu.EnableItem(id, false);
    }
}

}  // namespace

// Fills the main menu and the Context submenu, runs them at the tree's menu position and passes
// the chosen id on. An entry's command goes through RunNodeCommand; an empty context has no node
// to carry one, so its New and Close go through RunPaneCommand.
void BrowserPane::ExecutePopup() {
    TreeListEntry* entry = tree_->GetCurrentEntry();
    const bool empty = !entry && IsEmptyContext();
    if (!entry && !empty) return;
    BrowserNode* node = NodeOf(entry);
    PopupMenu menu;
    PopupMenu contexts;
    FillPopup(menu, PopupItems(entry, node), node);
    FillPopup(contexts, ContextSubmenuItems(), node);
    menu.ChangePopupMenu(CmdBrowserContext, &contexts);
    const ShellServices& shell = GetShellServices();
    if (shell.popupHighlight) menu.ChangeHighlightHdl(Link([](void* m) { return GetShellServices().popupHighlight(static_cast<Menu*>(m)); }));
    if (shell.popupActivate) menu.ChangeActivateHdl(Link([](void* m) { return GetShellServices().popupActivate(static_cast<Menu*>(m)); }));
    if (shell.popupDeactivate) menu.ChangeDeactivateHdl(Link([](void* m) { return GetShellServices().popupDeactivate(static_cast<Menu*>(m)); }));
    const uint16_t id = menu.Execute(tree_->GetContextMenuPos());
    // The submenu is declared after the main menu and so is destroyed first; detaching it keeps
    // the main menu from pointing at a destroyed one.
    menu.ChangePopupMenu(CmdBrowserContext, nullptr);
    // Zero means that nothing was chosen, and the Context item merely opens its submenu, so
    // neither leads to a command.
    if (!id || id == CmdBrowserContext) return;
    if (empty) {
        browser_->RunPaneCommand(*this, id);
        return;
    }
    // The entry is taken again: the menu's handlers may have changed the tree.
    TreeListEntry* current = tree_->GetCurrentEntry();
    if (BrowserNode* target = NodeOf(current)) browser_->RunNodeCommand(*this, target, id);
}

// The guard keeps a closed pane alive until this call ends. Without an outer guard the pane may be
// gone afterwards, so the caller must not touch it again; ExecutePopup returns at once.
void BrowseWin::RunPaneCommand(BrowserPane& pane, uint16_t id) {
    Guard guard(*this);
    if (id == CmdBrowserNewContext) NewContext(nullptr);
    else if (id == CmdBrowserCloseContext) CloseContext(&pane);
}

// The guard comes before the command because a command may take out its own node or pane, which
// must outlive the call. The validity test compares ids by size, so element commands must be
// numbered from CmdBrowserNewClass upwards and the tree and context commands below it.
void BrowseWin::RunNodeCommand(BrowserPane& pane, BrowserNode* node, uint16_t id) {
    if (!node) return;
    Guard guard(*this);
    if (!CommandCanRun(id, node)) return;
    // The element commands only on an object that is still where the entry shows it.
    if (id >= CmdBrowserNewClass && !node->IsValid(pane.GetTree().FindEntry(node))) return;
    node->ExecuteCommand(id, pane);
}

// ---- Commands of the base --------------------------------------------------------------------

void BrowserNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    BrowseWin& browser = *GetBrowser();
    TreeListControl& tree = pane.GetTree();
    // The node may have no entry in this pane's tree, so the three commands that open or close
    // entries test for it; the others work without one.
    TreeListEntry* entry = tree.FindEntry(this);
    const bool context = pane.GetPaneType() == PaneContext;
    switch (id) {
    case CmdBrowserCollapse:
        if (!entry) return;
        // In a context pane, collapsing removes the children, and a pending edit among them is
        // applied first. If that fails, the entry stays expanded and the edit is kept. Other panes
        // keep their children and just fold them.
        if (context) {
            if (!browser.DiscardChildren(pane, entry)) return;
        }
        tree.SetExpanded(entry, false);
        return;
    case CmdBrowserExpand:
        if (!entry) return;
        // Since collapsing a context entry drops its children, expanding reads them from the model
        // again, which also leaves the entry expanded.
        if (context)
            browser.RebuildChildren(pane, entry);
        else
            tree.SetExpanded(entry, true);
        return;
    case CmdBrowserCollapseParent:
        // The qualified call runs the base version directly, past any override of the parent's
        // kind. In a context pane it takes out this node's own entry too, so nothing may follow
        // that needs the entry.
        if (BrowserNode* parent = entry ? BrowserPane::NodeOf(entry->GetParent()) : nullptr)
            parent->BrowserNode::ExecuteCommand(CmdBrowserCollapse, pane);
        return;
    case CmdBrowserNewContext: browser.NewContext(nullptr); return;
    // The new context gets a copy as its root, because a node is retired with its entry and two
    // trees must not share one.
    case CmdBrowserNewFromHere: browser.NewContext(Clone()); return;
    case CmdBrowserCloseContext: browser.CloseContext(&pane); return;
    case CmdBrowserQuery: browser.RunQueryDialog(QueryParameters()); return;
    case CmdBrowserSlotFilter: browser.EditSlotFilter(); return;
    default: return;
    }
}

void BrowseWin::EditSlotFilter() {
    BrowserPane* pane = current_;
    if (!pane || !pane->GetSlotListOptions().Edit(this)) return;
    Guard guard(*this);
    TreeListControl& tree = pane->GetTree();
    // Rebuilding replaces the entries below a class, so the walk runs from the end, where such
    // changes do not shift the positions still to visit. With three entries it visits 2, 1 and 0;
    // with none the unsigned counter stops before the first step.
    for (uint32_t pos = tree.GetEntryCount(); pos-- > 0;) {
        TreeListEntry* entry = tree.GetEntry(pos);
        BrowserNode* node = BrowserPane::NodeOf(entry);
        // Collapsed classes are left alone: in a context pane their slots are read anew on
        // expanding.
        if (node && node->GetKind() == NodeClass && entry->IsExpanded()) RebuildChildren(*pane, entry);
    }
}

// ---- Commands of the kinds ---------------------------------------------------------------------

void BrowserClassesNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    if (id != CmdBrowserNewClass) return BrowserNode::ExecuteCommand(id, pane);
    if (ObjectBase* base = GetObjectBase()) base->AddNewClassesToBase(GetBrowser()->GetFace());
}

void BrowserModulesNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    if (id != CmdBrowserNewModule) return BrowserNode::ExecuteCommand(id, pane);
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    const String unnamed = LoadResString(TextUnnamed);
    String name = unnamed;
    // The number is appended to the bare text each time, not to the last attempt. If the plain
    // text and the one ending in 1 are taken, the module gets the one ending in 2.
    for (long n = 1; base->FindModule(name.Std().c_str()); ++n) name = unnamed + String(n);
    Module* pattern = base->GetDefaultModule();
    // The base's default module, if there is one, serves as the pattern for the new one.
    Module* module = pattern ? new Module(*pattern, StringI(name)) : new Module(base, StringI(name));
    base->SetModified();
    module->ShowEditDialog(GetBrowser());
}

void BrowserDatatypesNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    if (id != CmdBrowserNewDatatype) return BrowserNode::ExecuteCommand(id, pane);
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    auto* datatype = new Datatype(base);
    // The name is set before the datatype is listed and announced, so windows that react to the
    // notification find it named. Unlike a module's, the name is not checked for duplicates.
    datatype->SetName(LoadResText(TextUnnamed).GetStr());
    base->GetDatatypeList().Append(datatype);
    base->NotifyDatatypeChanged(datatype, false);
    base->SetModified();
    datatype->OpenEditDialog(GetBrowser(), base);
}

void BrowserClassNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    // The edit and delete cases use the class without a null test; they rely on RunNodeCommand
    // having checked the node with IsValid.
    ModelClass* cls = GetClass();
    BrowseWin* browser = GetBrowser();
    switch (id) {
    case CmdBrowserEditSlots: cls->ShowClassWindow(browser); return;
    case CmdBrowserEditClass: cls->ShowEditDialog(browser); return;
    case CmdBrowserEditClassInfo: cls->ShowInfoDialog(browser); return;
    case CmdBrowserNewSlot: {
        // Name, access and kind are set before Changed is called, so the slot is filled in by the
        // time the change is reported. The dialog comes last and edits a slot that already exists.
        auto* slot = new Slot(cls);
        slot->SetName(LoadResText(TextUnnamed).GetStr());
        slot->SetAccess(2);
        slot->SetKind(0);
        slot->Changed(true);
        slot->ShowEditDialog(browser);
        return;
    }
    case CmdBrowserDeleteClass: {
        // The node may be gone once the class is: only locals from here on.
        ObjectBase* base = GetObjectBase();
        // The question leaves the other windows usable: the class may go while it is up.
        const ElementRef<ModelClass> kept(cls);
        // MayModify is read before the question, while the class is still there. The reference is
        // tested after it, since an earlier test would miss a class deleted while the question was
        // up.
        if (!ConfirmDelete(1019, cls->MayModify()) || !kept || !base) return;
        // The class is taken off the base's list before it is deleted. The graph windows are
        // updated last, through the local base pointer, when the class is gone.
        base->GetClassList().Remove(cls);
        delete cls;
        base->UpdateGraphWindows(0, nullptr, nullptr);
        return;
    }
    default: BrowserNode::ExecuteCommand(id, pane);
    }
}

void BrowserSlotNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    Slot* slot = GetSlot();
    switch (id) {
    case CmdBrowserEditSlot: slot->ShowEditDialog(GetBrowser()); return;
    case CmdBrowserEditSlotImplementation: slot->ShowPropertiesDialog(GetBrowser()); return;
    case CmdBrowserDeleteSlot: {
        // The slot may go while the question is up.
        const ElementRef<Slot> kept(slot);
        // A slot that went during the question leaves the reference empty, and deleting a null
        // pointer does nothing.
        if (ConfirmDelete(2108, slot->MayModify())) delete kept.Get();
        return;
    }
    default: BrowserNode::ExecuteCommand(id, pane);
    }
}

void BrowserDatatypeNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    Datatype* datatype = GetDatatype();
    switch (id) {
    case CmdBrowserEditDatatype: datatype->OpenEditDialog(GetBrowser(), GetObjectBase()); return;
    case CmdBrowserDeleteDatatype: {
        // A local datatype belongs to its slot; a datatype may go while the question is up.
        if (datatype->IsLocal()) return;
        const ElementRef<Datatype> kept(datatype);
        if (ConfirmDelete(985, datatype->MayModify())) delete kept.Get();
        return;
    }
    default: BrowserNode::ExecuteCommand(id, pane);
    }
}

void BrowserModuleNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    Module* module = GetModule();
    switch (id) {
    case CmdBrowserEditModule: module->ShowEditDialog(GetBrowser()); return;
    case CmdBrowserDeleteModule: {
        // The module may go while the question is up.
        const ElementRef<Module> kept(module);
        if (ConfirmDelete(2096, module->MayModify())) delete kept.Get();
        return;
    }
    default: BrowserNode::ExecuteCommand(id, pane);
    }
}

void BrowserElementNode::ExecuteCommand(uint16_t id, BrowserPane& pane) {
    ModuleElement* element = GetElement();
    switch (id) {
    case CmdBrowserEditElement: element->ShowEditDialog(GetBrowser()); return;
    case CmdBrowserDeleteElement: {
        // The element may go while the question is up: it is taken again by its identity.
        ObjectBase* base = GetObjectBase();
        // This id hides the command id of the same name until the block ends.
        const uint32_t id = element->GetRegistryId();
        if (!base || !ConfirmDelete(1407, BrowserElementMayModify(*element))) return;
        // Only the pointer's value is compared, so an element that has gone is not accessed. Both
        // registry id and address must match, which rules out another object that later took the
        // same address.
        if (ModuleElement* still = base->GetModuleElementList().Find(id); still == element) still->Delete();
        return;
    }
    default: BrowserNode::ExecuteCommand(id, pane);
    }
}
