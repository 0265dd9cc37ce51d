/*
 * Gives each kind of tree entry its text, image, children, validity test and editor text, read
 * from the object base the window works on. Opening an entry calls Expand, which makes child nodes
 * and hands them to BrowseWin for insertion: the root yields three folders, a folder its sorted
 * objects, a class its slots and a module its elements. Whether a node may be edited is settled in
 * its constructor and kept from then on. Nodes hold plain model pointers, so IsValid looks the
 * object up in the current lists before anyone uses it. An edited text goes back through
 * ApplyEditText, which passes it on with the element it replaces.
 */
#include "browser/browser_node.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "browser/browse_win.h"
#include "codegen/element_generation.h"
#include "gui/tree_list.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/module.h"
#include "model/module_element.h"
#include "model/object_base.h"
#include "model/slot.h"
#include "platform/tools/bitmap.h"
#include "platform/tools/resmgr.h"
#include "services/library_pictures.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// The three texts are string resource numbers for LoadResString; HelpDelete is a help id, set on
// both boxes of ConfirmDelete.
constexpr long TextReady = 2082;
constexpr long TextNotEditable = 11023;
constexpr long TextNoAccess = 2054;
constexpr uint32_t HelpDelete = 3192;

// The text is generated from the model on each call, so the editor sees the element's present
// state. A query that is not limited to definitions searches this same text.
String GeneratedTextOf(ModuleElement& element) { return String(GetGeneratedText(element)); }

// The nodes of a folder, in the order sorted insertion gives them one by one.
void AppendSortedNodes(BrowseWin& browser, TreeListControl& tree, TreeListEntry* entry,
                       std::vector<BrowserNode*> nodes) {
    // Each text is fetched once and kept beside its node, so the many comparisons of the sort do
    // not call GetText again.
    std::vector<std::pair<String, BrowserNode*>> keyed;
    keyed.reserve(nodes.size());
    for (BrowserNode* node : nodes) keyed.emplace_back(node->GetText(), node);
    // A new entry goes before the first sibling that sorts before it: the
    // siblings stand in descending order, equal texts in insertion order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        // CompareNodeTexts takes the new text first, so a goes ahead of b when b's text sorts
        // before a's. With "Alpha" and "beta" this puts "beta" first. The sort must be stable, or
        // nodes with equal texts would lose their insertion order.
        return CompareNodeTexts(a.first, b.first) < 0;
    });
    // Into a folder without children they stand as sorted insertion puts them.
    const bool inOrder = entry && entry->GetDescendantCount() == 0;
    // The flag is worked out before the loop because the first insertion already gives the folder
    // a child. A folder that had children, or a missing entry, passes false, since the sorted run
    // alone then says nothing about places among older siblings.
    for (auto& [text, node] : keyed) browser.AppendNode(tree, entry, node, inOrder);
}

}  // namespace

// Whoever owns an element decides whether the user may change it.
bool BrowserElementMayModify(ModuleElement& element) {
    // The kind decides which subclass the element is cast to, so each case must name the class
    // that really carries that kind. An element whose class, slot or datatype is missing counts as
    // not modifiable.
    switch (element.GetKind()) {
    case ElementClassDeclaration: {
        ModelClass* cls = static_cast<ClassDeclarationElement&>(element).GetClass();
        return cls && cls->MayModify();
    }
    case ElementSlotDefinition: {
        Slot* slot = static_cast<SlotDefinitionElement&>(element).GetSlot();
        return slot && slot->MayModify();
    }
    case ElementDatatype: {
        Datatype* datatype = static_cast<DatatypeElement&>(element).GetDatatype();
        return datatype && datatype->MayModify();
    }
    // Other kinds have no owner object of their own, so their module decides; an element outside a
    // module cannot be changed.
    default: return element.GetModule() && element.GetModule()->MayModify();
    }
}

int CompareNodeTexts(const String& newText, const String& existingText) {
    // The existing text is the left operand, which turns the result round from the parameter
    // order. New "Beta" against existing "alpha" gives -1, as "alpha" sorts first. The sign is
    // reduced to -1, 0 or 1, so callers may rely on these exact values.
    const int c = existingText.CompareIgnoreCase(newText);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

const Bitmap* BrowserPicture(uint16_t id) { return LibraryPicture(id); }

// ---- Base ---------------------------------------------------------------------------------

BrowserNode::BrowserNode(BrowseWin* browser, void* object, bool editable)
    : browser_(browser), object_(object), editable_(editable) {}

BrowserNode::~BrowserNode() = default;

ObjectBase* BrowserNode::GetObjectBase() const { return browser_ ? browser_->GetBase() : nullptr; }

String BrowserNode::GetEditText() { return String(); }

// Kinds without editor text, such as the folders, report success here because there is nothing to
// apply. The module node overrides this with false.
bool BrowserNode::ApplyEditText(const String&) { return true; }

const Bitmap* BrowserNode::GetImage() { return BrowserPicture(GetImageId()); }

void BrowserNode::Expand(TreeListControl&, TreeListEntry*) {}

// The root and the folders stand for the object base itself and so have no list to be looked up
// in. Kinds that show a single model object override this.
bool BrowserNode::IsValid(TreeListEntry*) { return true; }

String BrowserNode::GetStatusText() { return LoadResString(TextReady); }

// Static because the derived constructors call it while still building the argument for the base
// constructor, when no node exists yet.
bool BrowserNode::ElementEditable(ModuleElement& element, bool mayModify) {
    return element.GetModule() != nullptr && mayModify;
}

// The right to modify is tested first, so switching warnings off skips the question but not the
// refusal.
bool BrowserNode::ConfirmDelete(long textNumber, bool mayModify) {
    if (!mayModify) {
        ErrorMessageBox box(browser_, MessageStyleOk, LoadResString(TextNoAccess));
        box.ChangeHelpId(HelpDelete);
        ShowMessageBox(&box);
        return false;
    }
    ObjectBase* base = GetObjectBase();
    // Without an object base there is no warning setting to ask, and the deletion goes ahead
    // unasked.
    if (!base || !base->AreWarningsEnabled()) return true;
    QueryMessageBox box(browser_, MessageStyleYesNo, LoadResString(textNumber));
    box.ChangeHelpId(HelpDelete);
    // Only an explicit No stops the deletion; any other result of the box lets it proceed.
    return ShowMessageBox(&box) != MessageResultNo;
}

// ---- Folders and roots --------------------------------------------------------------------

String BrowserRootNode::GetText() {
    ObjectBase* base = GetObjectBase();
    return base ? base->GetPathName() : String();
}

// The folders are appended in the fixed order classes, datatypes, modules, and each carries the
// object base as its object.
void BrowserRootNode::Expand(TreeListControl& tree, TreeListEntry* entry) {
    ObjectBase* base = GetObjectBase();
    GetBrowser()->AppendNode(tree, entry, new BrowserClassesNode(GetBrowser(), base));
    GetBrowser()->AppendNode(tree, entry, new BrowserDatatypesNode(GetBrowser(), base));
    GetBrowser()->AppendNode(tree, entry, new BrowserModulesNode(GetBrowser(), base));
}

String BrowserClassesNode::GetText() { return LoadResString(11020); }
String BrowserModulesNode::GetText() { return LoadResString(11021); }
String BrowserDatatypesNode::GetText() { return LoadResString(11022); }

// The nodes are gathered first and inserted together, so that the sort sees the whole list. The
// modules and datatypes folders work the same way.
void BrowserClassesNode::Expand(TreeListControl& tree, TreeListEntry* entry) {
    std::vector<BrowserNode*> nodes;
    for (ModelClass* cls : GetObjectBase()->GetClassList().Items<ModelClass>())
        nodes.push_back(new BrowserClassNode(GetBrowser(), cls));
    AppendSortedNodes(*GetBrowser(), tree, entry, std::move(nodes));
}

void BrowserModulesNode::Expand(TreeListControl& tree, TreeListEntry* entry) {
    std::vector<BrowserNode*> nodes;
    for (Module* module : GetObjectBase()->GetModuleList().Items<Module>())
        nodes.push_back(new BrowserModuleNode(GetBrowser(), module));
    AppendSortedNodes(*GetBrowser(), tree, entry, std::move(nodes));
}

void BrowserDatatypesNode::Expand(TreeListControl& tree, TreeListEntry* entry) {
    std::vector<BrowserNode*> nodes;
    for (Datatype* datatype : GetObjectBase()->GetDatatypeList().Items<Datatype>())
        nodes.push_back(new BrowserDatatypeNode(GetBrowser(), datatype));
    AppendSortedNodes(*GetBrowser(), tree, entry, std::move(nodes));
}

String BrowserQueryRootNode::GetText() {
    ObjectBase* base = GetObjectBase();
    return LoadResString(11018) + (base ? base->GetPathName() : String());
}

String BrowserHistoryRootNode::GetText() {
    ObjectBase* base = GetObjectBase();
    return LoadResString(11019) + (base ? base->GetPathName() : String());
}

// ---- Class ----------------------------------------------------------------------------------

BrowserClassNode::BrowserClassNode(BrowseWin* browser, ModelClass* cls)
    : BrowserNode(browser, cls, ElementEditable(cls->GetDeclarationElement(), cls->MayModify())) {}

String BrowserClassNode::GetEditText() { return GeneratedTextOf(GetClass()->GetDeclarationElement()); }

bool BrowserClassNode::ApplyEditText(const String& text) {
    return ReplaceElementText(text, &GetClass()->GetDeclarationElement());
}

String BrowserClassNode::GetText() { return GetClass()->GetQualifiedName().AsString(); }

uint16_t BrowserClassNode::GetImageId() { return GetClass()->GetDeclarationElement().GetBitmapId(); }

void BrowserClassNode::Expand(TreeListControl& tree, TreeListEntry* entry) {
    // Each pane has its own slot options, so the pane that shows this tree is wanted; the current
    // pane stands in when the tree belongs to none. Without either, the class stays without
    // children.
    BrowserPane* pane = GetBrowser()->PaneOfTree(&tree);
    if (!pane) pane = GetBrowser()->GetCurrentPane();
    if (!pane) return;
    IndexedRefList slots;
    GetClass()->CollectSlots(slots, pane->GetSlotListOptions(), true);
    // Slots are appended in the order CollectSlots delivers them, not sorted by text as the
    // folders' children are.
    for (Slot* slot : slots.Items<Slot>()) GetBrowser()->AppendNode(tree, entry, new BrowserSlotNode(GetBrowser(), slot));
}

bool BrowserClassNode::IsValid(TreeListEntry*) {
    ObjectBase* base = GetObjectBase();
    // The class pointer is only compared with the list here, not followed, since the class may
    // already be gone.
    return base && base->GetClassList().Contains(GetClass());
}

String BrowserClassNode::GetStatusText() { return LoadResString(IsEditable() ? TextReady : TextNotEditable); }

// ---- Slot ------------------------------------------------------------------------------------

BrowserSlotNode::BrowserSlotNode(BrowseWin* browser, Slot* slot)
    : BrowserNode(browser, slot, ElementEditable(slot->GetDefinitionElement(), slot->MayModify())) {}

String BrowserSlotNode::GetEditText() { return GeneratedTextOf(GetSlot()->GetDefinitionElement()); }

bool BrowserSlotNode::ApplyEditText(const String& text) {
    return ReplaceElementText(text, &GetSlot()->GetDefinitionElement());
}

String BrowserSlotNode::GetText() {
    Slot* slot = GetSlot();
    ModelClass* owner = slot->GetOwnerClass();
    // The display options come from the object base of the slot's own class; the window's object
    // base is the fallback for a slot without an owner or with an owner outside a base.
    ObjectBase* base = owner ? owner->GetObjectBase() : nullptr;
    if (!base) base = GetObjectBase();
    return slot->GetDisplayText(base->GetSlotListOptions()).AsString();
}

uint16_t BrowserSlotNode::GetImageId() { return GetSlot()->GetDefinitionElement().GetBitmapId(); }

// A slot is valid only beneath a class entry, and the class is taken from the parent node, not
// from the slot, which may no longer exist. Query results meet this too, since their slots hang
// under class nodes.
bool BrowserSlotNode::IsValid(TreeListEntry* entry) {
    TreeListEntry* parent = entry ? entry->GetParent() : nullptr;
    BrowserNode* node = BrowserPane::NodeOf(parent);
    if (!node || node->GetKind() != NodeClass) return false;
    auto* cls = static_cast<ModelClass*>(node->GetObject());
    ObjectBase* base = GetObjectBase();
    // The order matters: the class must be found in the object base before its slot list is read,
    // because the parent's pointer may be stale as well.
    return base && base->GetClassList().Contains(cls) && cls->GetSlotList().Contains(GetSlot());
}

String BrowserSlotNode::GetStatusText() { return LoadResString(IsEditable() ? TextReady : TextNotEditable); }

// ---- Datatype ------------------------------------------------------------------------------

BrowserDatatypeNode::BrowserDatatypeNode(BrowseWin* browser, Datatype* datatype)
    : BrowserNode(browser, datatype, ElementEditable(datatype->GetModuleElement(), datatype->MayModify())) {}

String BrowserDatatypeNode::GetEditText() { return GeneratedTextOf(GetDatatype()->GetModuleElement()); }

bool BrowserDatatypeNode::ApplyEditText(const String& text) {
    return ReplaceElementText(text, &GetDatatype()->GetModuleElement());
}

String BrowserDatatypeNode::GetText() { return GetDatatype()->GetName().AsString(); }

uint16_t BrowserDatatypeNode::GetImageId() { return GetDatatype()->GetModuleElement().GetBitmapId(); }

bool BrowserDatatypeNode::IsValid(TreeListEntry*) {
    ObjectBase* base = GetObjectBase();
    return base && base->GetDatatypeList().Contains(GetDatatype());
}

String BrowserDatatypeNode::GetStatusText() { return LoadResString(IsEditable() ? TextReady : TextNotEditable); }

// ---- Module --------------------------------------------------------------------------------

String BrowserModuleNode::GetText() { return GetModule()->GetName().AsString(); }

void BrowserModuleNode::Expand(TreeListControl& tree, TreeListEntry* entry) {
    // Elements keep the order they have in the module and are not sorted.
    for (ModuleElement* element : GetModule()->GetElements().Items<ModuleElement>())
        GetBrowser()->AppendNode(tree, entry, new BrowserElementNode(GetBrowser(), element));
}

bool BrowserModuleNode::IsValid(TreeListEntry*) {
    ObjectBase* base = GetObjectBase();
    return base && base->GetModuleList().Contains(GetModule());
}

// ---- Module element ---------------------------------------------------------------------------

BrowserElementNode::BrowserElementNode(BrowseWin* browser, ModuleElement* element)
    : BrowserNode(browser, element, ElementEditable(*element, BrowserElementMayModify(*element))) {}

String BrowserElementNode::GetEditText() { return GeneratedTextOf(*GetElement()); }

bool BrowserElementNode::ApplyEditText(const String& text) { return ReplaceElementText(text, GetElement()); }

String BrowserElementNode::GetText() { return GetElement()->GetListText().AsString(); }

uint16_t BrowserElementNode::GetImageId() { return GetElement()->GetBitmapId(); }

bool BrowserElementNode::IsValid(TreeListEntry* entry) {
    TreeListEntry* parent = entry ? entry->GetParent() : nullptr;
    BrowserNode* node = BrowserPane::NodeOf(parent);
    // The kind test must come before the cast below, as GetObject returns an untyped pointer that
    // is a Module only for a module node.
    if (!node || node->GetKind() != NodeModule) return false;
    auto* module = static_cast<Module*>(node->GetObject());
    ObjectBase* base = GetObjectBase();
    // As with slots, the module is confirmed in the object base first and only then asked for its
    // elements.
    return base && base->GetModuleList().Contains(module) && module->GetElements().Contains(GetElement());
}

String BrowserElementNode::GetStatusText() { return LoadResString(IsEditable() ? TextReady : TextNotEditable); }
