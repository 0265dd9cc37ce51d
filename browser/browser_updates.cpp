// The browser follows the model: each change notification replaces, removes
// or adds the entry of one object in every pane.
#include <algorithm>
#include <vector>

#include "browser/browse_win.h"
#include "editor/editor_control.h"
#include "gui/tree_list.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/slot.h"

namespace {

// The first entry in the list whose node is of the kind and shows the object
// (any object for a kind that names none), found through the entries of the
// object: for a kind without an object, those of the object base, else by a walk.
TreeListEntry* FirstEntryOf(TreeListControl& tree, uint16_t kind, const void* object, bool anyObject,
                            const void* base) {
    std::vector<TreeListEntry*> found = tree.FindEntriesByKey(anyObject ? base : object);
    std::erase_if(found, [&](const TreeListEntry* e) {
        const BrowserNode* node = BrowserPane::NodeOf(e);
        return !node || node->GetKind() != kind;
    });
    if (found.empty() && anyObject) {
        for (uint32_t i = 0; i < tree.GetEntryCount(); ++i) {
            const BrowserNode* node = BrowserPane::NodeOf(tree.GetEntry(i));
            if (node && node->GetKind() == kind) return tree.GetEntry(i);
        }
    }
    if (found.size() > 1) {
        std::vector<std::pair<uint32_t, TreeListEntry*>> placed;
        for (TreeListEntry* e : found) placed.emplace_back(tree.GetEntryPos(e), e);
        return std::min_element(placed.begin(), placed.end())->second;
    }
    return found.empty() ? nullptr : found.front();
}

}  // namespace

void BrowseWin::UpdateObject(void* object, uint16_t kind, bool removed, uint16_t parentKind, void* parentObject,
                             const std::function<BrowserNode*()>& makeNode,
                             const std::function<bool(BrowserPane&, TreeListEntry*, BrowserNode*)>& insert) {
    Guard guard(*this);
    const std::vector<BrowserPane*> panes = paneList_;
    for (BrowserPane* pane : panes) {
        TreeListControl& tree = pane->GetTree();
        const bool context = pane->GetPaneType() == PaneContext;
        TreeListEntry* found = FirstEntryOf(tree, kind, object, false, objectBase_);
        if (found) {
            TreeListEntry* parent = found->GetParent();
            const bool wasSelected = found->IsSelected();
            BrowserNode* shownBefore = pane->GetShownNode();
            const bool wasShown = shownBefore == BrowserPane::NodeOf(found);
            RemoveEntryWithNodes(*pane, found);
            BrowserNode* fresh = nullptr;
            // A context opened from this entry keeps it as its root.
            const bool parentKept = parent ? tree.GetEntryPos(parent) != TreeListControl::NoPos : true;
            if (!removed && context && parentKept) {
                fresh = makeNode();
                const bool placed = fresh && (parent ? insert(*pane, parent, fresh) : InsertRootNode(*pane, fresh));
                if (placed) {
                    if (wasSelected) SelectEntryOf(tree, tree.FindEntry(fresh));
                } else {
                    fresh = nullptr;
                }
            }
            if (shownBefore && !pane->GetShownNode()) {
                if (wasShown && fresh) {
                    // The same object under a fresh node: a pending edit stays.
                    pane->SetShownNode(fresh);
                    if (!pane->GetEditor().IsModified()) LoadNode(*pane, fresh);
                } else {
                    // What the editor showed is gone, and so is its edit.
                    ClearEditor(*pane);
                }
            }
            // An object shown twice in a pane (an inherited slot under a
            // subclass too) leaves no entry behind when it goes.
            if (removed) {
                while (TreeListEntry* entry = FirstEntryOf(tree, kind, object, false, objectBase_)) {
                    if (pane->GetShownNode() == BrowserPane::NodeOf(entry)) ClearEditor(*pane);
                    RemoveEntryWithNodes(*pane, entry);
                }
            }
            continue;
        }
        if (removed || !context) continue;
        const bool anyObject = parentKind != NodeClass && parentKind != NodeModule;
        if (TreeListEntry* entry = FirstEntryOf(tree, parentKind, parentObject, anyObject, objectBase_)) {
            if (entry->IsExpanded())
                if (BrowserNode* fresh = makeNode()) insert(*pane, entry, fresh);
        }
    }
}

void BrowseWin::UpdateClass(ModelClass* cls, bool removed) {
    UpdateObject(
        cls, NodeClass, removed, NodeClasses, nullptr, [&] { return new BrowserClassNode(this, cls); },
        [this](BrowserPane& pane, TreeListEntry* parent, BrowserNode* node) {
            return InsertNodeSorted(pane.GetTree(), parent, node);
        });
}

void BrowseWin::UpdateModule(Module* module, bool removed) {
    UpdateObject(
        module, NodeModule, removed, NodeModules, nullptr, [&] { return new BrowserModuleNode(this, module); },
        [this](BrowserPane& pane, TreeListEntry* parent, BrowserNode* node) {
            return InsertNodeSorted(pane.GetTree(), parent, node);
        });
}

void BrowseWin::UpdateDatatype(Datatype* datatype, bool removed) {
    // A local datatype belongs to its slot: it has no entry of its own (a
    // removed one is not read, it may be half destroyed).
    if (!removed && datatype->IsLocal()) return;
    UpdateObject(
        datatype, NodeDatatype, removed, NodeDatatypes, nullptr,
        [&] { return new BrowserDatatypeNode(this, datatype); },
        [this](BrowserPane& pane, TreeListEntry* parent, BrowserNode* node) {
            return InsertNodeSorted(pane.GetTree(), parent, node);
        });
}

void BrowseWin::UpdateSlot(ModelClass* cls, Slot* slot, bool removed) {
    UpdateObject(
        slot, NodeSlot, removed, NodeClass, cls, [&] { return new BrowserSlotNode(this, slot); },
        [this, cls, slot](BrowserPane& pane, TreeListEntry* parent, BrowserNode* node) {
            // The slot's place in the pane's own slot order; none when filtered out.
            IndexedRefList slots;
            if (cls) cls->CollectSlots(slots, pane.GetSlotListOptions(), true);
            const int32_t place = slots.GetPos(slot);
            if (place <= 0) {
                delete node;
                return false;
            }
            return InsertNodeAt(pane.GetTree(), parent, node, uint16_t(place - 1));
        });
}

void BrowseWin::UpdateModuleElement(Module* module, ModuleElement* element, bool removed) {
    UpdateObject(
        element, NodeElement, removed, NodeModule, module, [&] { return new BrowserElementNode(this, element); },
        [module, element, this](BrowserPane& pane, TreeListEntry* parent, BrowserNode* node) {
            const int32_t place = module ? module->GetElements().GetPos(element) : 0;
            if (place <= 0) {
                delete node;
                return false;
            }
            return InsertNodeAt(pane.GetTree(), parent, node, uint16_t(place - 1));
        });
}
