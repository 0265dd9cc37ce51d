/*
 * Runs the browser window: a set of panes, one visible at a time, each with a tree of nodes, an
 * editor for the selected node and apply and reset buttons. Selecting an entry loads its node's
 * text into the editor; an edited text goes back through the node into the model before the
 * selection moves on. Tree entries carry the nodes, and removed nodes are retired instead of
 * deleted while a Guard is alive, since handlers may still be using them. suppressSelect_ keeps
 * changes made by the code itself from acting as selections. A BrowserFace links the window to the
 * object base.
 */
#include "browser/browse_win.h"

#include <algorithm>

#include "browser/browser_install.h"
#include "editor/editor_control.h"
#include "gui/folder_tab.h"
#include "gui/gui_services.h"
#include "gui/key_navigator.h"
#include "gui/main_work_window.h"
#include "gui/modeless_dialog.h"
#include "gui/tree_list.h"
#include "model/object_base.h"
#include "model/window_layout.h"
#include "platform/gui/accel.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/menu.h"
#include "platform/gui/splitter.h"
#include "platform/gui/window_icon.h"
#include "platform/tools/icon.h"
#include "platform/tools/mapmode.h"
#include "platform/tools/pointer.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

// Pixels kept free at the bottom of the window for the tabs; Resize takes them off the height of
// the tree, editor and splitter.
constexpr long TabStripHeight = 16;
constexpr uint16_t IconBrowser = 8900;

// Gives null when there is no application object, and the base class then receives a null
// configuration.
Config* BrowserSettings() { return GetZubApp() ? GetZubApp()->GetConfig() : nullptr; }

// The nodes of an entry and its descendants, the entry's own first.
std::vector<BrowserNode*> NodesOfSubtree(TreeListControl& tree, TreeListEntry* entry, bool withEntry) {
    std::vector<BrowserNode*> nodes;
    const uint32_t pos = tree.GetEntryPos(entry);
    if (pos == TreeListControl::NoPos) return nodes;
    if (withEntry)
        if (BrowserNode* node = BrowserPane::NodeOf(entry)) nodes.push_back(node);
    // Descendants stand directly behind their entry in the tree's order, so the first entry that
    // is no descendant ends the subtree.
    for (uint32_t i = pos + 1; i < tree.GetEntryCount() && tree.GetEntry(i)->IsDescendantOf(entry); ++i)
        if (BrowserNode* node = BrowserPane::NodeOf(tree.GetEntry(i))) nodes.push_back(node);
    return nodes;
}

}  // namespace

// ---- Pane --------------------------------------------------------------------------------

BrowserPane::BrowserPane(BrowseWin* browser, uint16_t number) : browser_(browser), number_(number) {
    tree_ = std::make_unique<TreeListControl>(browser, WB_BORDER);
    // The entries of an object are found by it.
    tree_->SetKeyOf([](const void* data) -> const void* {
        return data ? static_cast<const BrowserNode*>(data)->GetObject() : nullptr;
    });
    apply_ = std::make_unique<PushButton>(browser);
    reset_ = std::make_unique<PushButton>(browser);
    editor_ = std::make_unique<EditorControl>(browser, WinBits(WB_BORDER | 128));
    apply_->SetText(LoadResString(11024));
    apply_->ChangeHelpText(LoadResString(11026));
    reset_->SetText(LoadResString(11025));
    reset_->ChangeHelpText(LoadResString(11027));
    // Both buttons report to the window and not to the pane; the handlers then work on current_.
    apply_->ChangeClickHdl(Link(browser, &BrowseWin::ApplyHdl));
    reset_->ChangeClickHdl(Link(browser, &BrowseWin::ResetHdl));
    if (ObjectBase* base = browser->GetBase()) slotListOptions_ = base->GetSlotListOptions();
}

// After CloseContext the tree is already empty, because that method hands the nodes to RetireNode.
// Clear(true) matters for a pane that still has entries.
BrowserPane::~BrowserPane() {
    // The entries own their nodes.
    if (tree_) tree_->Clear(true);
}

// Null gives null, so a lookup that found no entry can be passed straight in.
BrowserNode* BrowserPane::NodeOf(const TreeListEntry* entry) {
    return entry ? static_cast<BrowserNode*>(entry->GetData()) : nullptr;
}

// Drawing is switched off along with visibility, so changes to the tree or editor of a hidden pane
// are not painted. Show turns it on again.
void BrowserPane::Hide() {
    tree_->ChangeUpdateMode(false);
    tree_->Disable();
    tree_->Hide();
    editor_->ChangeUpdateMode(false);
    editor_->Disable();
    editor_->Hide();
    apply_->Hide();
    apply_->Disable();
    reset_->Hide();
    reset_->Disable();
}

void BrowserPane::Show() {
    tree_->ChangeUpdateMode(true);
    tree_->Enable();
    tree_->Show();
    // What changed while the pane was hidden is drawn now.
    tree_->InvalidateFrom(0);
    tree_->GetListWindow().Invalidate();
    editor_->ChangeUpdateMode(true);
    editor_->Enable();
    editor_->Show();
    apply_->Show();
    apply_->Enable();
    reset_->Show();
    reset_->Enable();
}

// Puts a node at the top of the history. Kind and object together decide whether it is already
// there: with A, B, C listed, remembering C gives C, A, B and adds no second C.
void HistoryPane::Remember(BrowserNode* node) {
    TreeListControl& tree = GetTree();
    TreeListEntry* root = tree.GetEntry(0);
    if (!root || !node) return;
    BrowseWin& browser = *GetBrowser();
    // Position 0 is the history's own root, so the search starts behind it.
    for (uint32_t pos = 1; pos < tree.GetEntryCount(); ++pos) {
        BrowserNode* known = NodeOf(tree.GetEntry(pos));
        if (!known || known->GetKind() != node->GetKind() || known->GetObject() != node->GetObject()) continue;
        // Passing false keeps the entry's own node out of the retired ones, because the next line
        // inserts that same node again. Nodes below it are retired.
        browser.RemoveEntryWithNodes(*this, tree.GetEntry(pos), false);
        browser.InsertNodeAt(tree, root, known, 0);
        return;
    }
    // A clone is stored because the original belongs to the tree of another pane and goes when
    // that pane closes.
    browser.InsertNodeAt(tree, root, node->Clone(), 0);
}

// ---- Window ------------------------------------------------------------------------------

BrowseWin::BrowseWin(Window* frame, ObjectBase* base)
    : MdiWindowBase(frame, dynamic_cast<MainWorkWindow*>(frame), BrowserSettings(), WB_STDWORK | WB_CLIPCHILDREN),
      objectBase_(base),
      face_(std::make_unique<BrowserFace>(this)) {
    splitter_ = std::make_unique<Splitter>(this, WinBits(4096));
    navigator_ = std::make_unique<KeyNavigator>();
    // While this is set, the pane creation below skips its Resize; the layout is done once, at the
    // end of the constructor.
    layoutPending_ = true;
    resizing_ = false;
    tabs_ = std::make_unique<FolderTab>(this, 1);
    accelerator_ = std::make_unique<Accelerator>();
    // The item ids 1 to 9 are pane numbers, which AcceleratorHdl relies on: item 3 gets the key
    // KEY_1 + 2 and selects pane 3.
    for (uint16_t n = 1; n <= 9; ++n) accelerator_->InsertItem(n, KeyCode(uint16_t(KEY_1 + n - 1), KEY_MOD1));
    accelerator_->ChangeSelectHdl(Link(this, &BrowseWin::AcceleratorHdl));
    tabs_->Show();
    tabs_->ChangeSelectHdl(Link(this, &BrowseWin::TabSelectHdl), true);
    if (ResMgr* library = GetTextLibrary(0)) {
        // The icon is looked up through the global resource manager, so the library is put in its
        // place just for the load and the previous one is restored afterwards.
        ResMgr* previous = Resource::GetResManager();
        Resource::SetResManager(library);
        const Icon icon{ResId(IconBrowser, RSC_ICON)};
        Resource::SetResManager(previous);
        ChangeIcon(*this, icon);
    }
    // The history comes first and takes number 1; the context pane then takes 2 and ends up as the
    // current one. A null root is not recorded in the history.
    CreateHistoryPane();
    NewContext(nullptr);
    splitter_->ChangeSplitHdl(Link(this, &BrowseWin::SplitHdl));
    layoutPending_ = true;
    splitter_->ChangeHelpText(LoadResString(1648));
    UpdateTitle();
    InitSize("BrowseWin");
    Show();
    // The split position is set before Resize, which places the controls by it. A window 900
    // pixels wide starts with the split at 300.
    splitter_->SetSplitPos(GetOutputSizePixel().Width() / 3);
    Resize();
    ChangeHelpId(HelpId);
    // Registered last, once the panes and the layout exist, since the object base can call the
    // face from here on.
    if (objectBase_) objectBase_->AddBrowser(face_.get());
}

// The object base loses its link to the face first, so it cannot call into a window being torn
// down. After DetachObjectBase the pointer is null and this step is skipped.
BrowseWin::~BrowseWin() {
    if (objectBase_) objectBase_->RemoveBrowser(face_.get());
    // Raised by hand so that closing the panes below only collects nodes and panes; FlushRetired
    // frees them together once the count is back.
    ++guardDepth_;
    if (IsMenuActive()) {
        // Undoes what Activate installed, for a window destroyed without a Deactivate before. The
        // accelerator and the navigator must leave the application before they are freed below.
        SetMenuActive(false);
        if (Application* app = GetpApp()) app->RemoveAccel(accelerator_.get());
        navigator_->Remove();
        if (menuHandlerPushed_) {
            if (Application* app = GetpApp(); app && app->GetAppMenu()) app->GetAppMenu()->PopActivateHdl();
            menuHandlerPushed_ = false;
        }
    }
    while (!paneList_.empty()) CloseContext(paneList_.front());
    Hide();
    // Cleared so that the splitter cannot call back into the window during the rest of the
    // teardown.
    splitter_->ChangeSplitHdl(Link());
    --guardDepth_;
    FlushRetired();
    if (auto& windowClosed = GetBrowserShellServices().windowClosed) windowClosed();
    tabs_.reset();
    navigator_.reset();
    splitter_.reset();
    accelerator_.reset();
}

// Shows the file name without directory and last extension: "/work/shop.v2.zub" gives "shop.v2".
// Both slash kinds count as separators. Without an object base the part after the dash stays
// empty.
void BrowseWin::UpdateTitle() {
    String name;
    if (objectBase_) {
        const std::string file = objectBase_->GetFileName().GetStr();
        const size_t slash = file.find_last_of("/\\");
        std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        const size_t dot = base.rfind('.');
        if (dot != std::string::npos) base.erase(dot);
        name = String(base);
    }
    SetText(LoadResString(11016) + String(" - ") + name);
}

// Only the window's pointer is cleared here; panes and nodes stay as they are. The destructor then
// no longer tries to unregister the face.
void BrowseWin::DetachObjectBase() { objectBase_ = nullptr; }

bool BrowseWin::Close() {
    // Stored before the base class closes the window, while its size can still be read.
    RememberSize();
    return MdiWindowBase::Close();
}

// ---- Guard and retired objects -------------------------------------------------------------

BrowseWin::Guard::Guard(BrowseWin& window) : window_(window) { ++window_.guardDepth_; }

// Guards nest. Only the outermost one, which brings the depth to 0, frees what was retired, so an
// inner handler cannot delete objects an outer one still holds.
BrowseWin::Guard::~Guard() {
    if (--window_.guardDepth_ == 0) window_.FlushRetired();
}

// Takes over a node whose entry has already left its tree. Panes showing it forget it at once,
// even when the deletion is put off, so later code must read GetShownNode again. Null is ignored.
void BrowseWin::RetireNode(BrowserNode* node) {
    if (!node) return;
    for (BrowserPane* pane : paneList_)
        if (pane->GetShownNode() == node) pane->SetShownNode(nullptr);
    if (guardDepth_ > 0)
        retiredNodes_.push_back(node);
    else
        delete node;
}

// Compares pointers without following them. Once FlushRetired has run, the answer for a deleted
// node is false again, so it means something only while the guard lasts.
bool BrowseWin::IsRetired(const BrowserNode* node) const {
    return std::find(retiredNodes_.begin(), retiredNodes_.end(), node) != retiredNodes_.end();
}

// Each list is swapped into a local one before deleting, so a destructor that retires something
// more does not change the list being walked. Nodes go before panes.
void BrowseWin::FlushRetired() {
    std::vector<BrowserNode*> nodes;
    nodes.swap(retiredNodes_);
    for (BrowserNode* node : nodes) delete node;
    std::vector<BrowserPane*> panes;
    panes.swap(retiredPanes_);
    for (BrowserPane* pane : panes) delete pane;
}

// ---- Panes ----------------------------------------------------------------------------------

uint16_t BrowseWin::GetFreePaneNumber() const {
    // Takes the lowest number not in use, so numbers of closed panes come back: with panes 1, 2
    // and 4 open the result is 3.
    for (uint16_t n = 1;; ++n) {
        bool used = false;
        for (BrowserPane* pane : paneList_) used = used || pane->GetNumber() == n;
        if (!used) return n;
    }
}

// A closed pane has left paneList_, so a late event from its tree finds null here and the handlers
// return early.
BrowserPane* BrowseWin::PaneOfTree(const TreeListControl* tree) const {
    for (BrowserPane* pane : paneList_)
        if (&pane->GetTree() == tree) return pane;
    return nullptr;
}

void BrowseWin::HidePane(BrowserPane* pane) {
    if (pane) pane->Hide();
}

void BrowseWin::ShowPane(BrowserPane* pane, bool focus) {
    if (!pane) return;
    pane->Show();
    if (focus) pane->GetTree().GrabFocus();
}

// Opens a pane on the given node, which then belongs to the pane's tree, or on a new root node
// when null is passed.
ContextPane* BrowseWin::NewContext(BrowserNode* root) {
    auto* pane = new ContextPane(this, GetFreePaneNumber());
    InstallPane(pane, false);
    InsertRootNode(*pane, root ? root : new BrowserRootNode(this, objectBase_));
    if (root && history_) history_->Remember(root);
    // During construction the layout is still pending, so the constructor's own Resize covers this
    // pane.
    if (!layoutPending_) Resize();
    return pane;
}

bool BrowseWin::InsertRootNode(BrowserPane& pane, BrowserNode* node) {
    TreeListControl& tree = pane.GetTree();
    // AppendNode has already deleted the node when it returns false, so it must not be touched
    // after this.
    if (!AppendNode(tree, nullptr, node)) return false;
    if (TreeListEntry* entry = tree.FindEntry(node)) {
        entry->SetExpanded(true);
        // Filling the tree may raise selection events; with the counter up ContextSelectHdl
        // ignores them. A counter and not a flag, so that such sections can nest.
        ++suppressSelect_;
        node->Expand(tree, entry);
        --suppressSelect_;
    }
    return true;
}

QueryPane* BrowseWin::NewQueryPane() {
    auto* pane = new QueryPane(this, GetFreePaneNumber());
    InstallPane(pane, false);
    AppendNode(pane->GetTree(), nullptr, new BrowserQueryRootNode(this, objectBase_));
    if (TreeListEntry* entry = pane->GetTree().GetEntry(0)) entry->SetExpanded(true);
    if (!layoutPending_) Resize();
    return pane;
}

HistoryPane* BrowseWin::CreateHistoryPane() {
    // There is one history at a time. CloseContext resets history_, after which a new call makes
    // another pane.
    if (history_) return history_;
    auto* pane = new HistoryPane(this, GetFreePaneNumber());
    InstallPane(pane, true);
    AppendNode(pane->GetTree(), nullptr, new BrowserHistoryRootNode(this, objectBase_));
    if (TreeListEntry* entry = pane->GetTree().GetEntry(0)) entry->SetExpanded(true);
    if (!layoutPending_) Resize();
    return pane;
}

// Makes a new pane current and wires it to the window. The pane has to be in paneList_ before its
// tab is selected, because TabSelectHdl turns down a pane that is not listed. The root node is
// inserted by the caller afterwards.
void BrowseWin::InstallPane(BrowserPane* pane, bool isHistory) {
    HidePane(current_);
    paneList_.push_back(pane);
    current_ = pane;
    if (isHistory) history_ = static_cast<HistoryPane*>(pane);
    TreeListControl& tree = pane->GetTree();
    const uint16_t type = pane->GetPaneType();
    if (type == PaneQuery) {
        tree.ChangeSelectHdl(Link(this, &BrowseWin::QuerySelectHdl));
        tree.ChangeDoubleClickHdl(Link(this, &BrowseWin::QueryDoubleClickHdl));
    } else {
        // Context and history panes share the selection handler, but a double click is handled
        // only in context and query panes.
        tree.ChangeSelectHdl(Link(this, &BrowseWin::ContextSelectHdl));
        if (type == PaneContext) tree.ChangeDoubleClickHdl(Link(this, &BrowseWin::ContextDoubleClickHdl));
    }
    tree.ChangeContextMenuHdl(Link(this, &BrowseWin::ContextMenuHdl));
    tree.ChangeHelpText(LoadResString(type == PaneContext ? 11028 : type == PaneQuery ? 11029 : 11030));
    EditorControl& editor = pane->GetEditor();
    if (objectBase_) editor.SetSymbolQueryHdl(objectBase_->QuerySymbolLink());
    editor.ChangeHelpText(LoadResString(11031));
    editor.SetInsertMode(false);
    // Nothing is loaded yet, so typing is barred until LoadNode meets an editable node.
    editor.SetReadOnly(true);
    RegisterPaneKeys(*pane);
    const long tabText = type == PaneContext ? 11013 : type == PaneQuery ? 11015 : 11014;
    // The pane pointer travels as the tab's data, and TabSelectHdl gets the pane back from it. The
    // label is the text for the type followed by the pane number.
    tabs_->InsertTab(LoadResString(tabText) + String(long(pane->GetNumber())), pane, FolderTab::NoPos);
    tabs_->SelectTab(pane);
}

void BrowseWin::RegisterPaneKeys(BrowserPane& pane) {
    navigator_->AddTreeList(&pane.GetTree());
    navigator_->AddControl(&pane.GetApplyButton());
    navigator_->AddControl(&pane.GetResetButton());
    navigator_->AddEditor(&pane.GetEditor());
}

// A closed pane's controls leave the navigator: it is made again from the
// panes that remain.
void BrowseWin::RebuildKeyNavigator() {
    // Read before the old navigator is replaced, so the new one is installed only if the old one
    // was. An inactive window thus does not start taking keys.
    const bool installed = navigator_->IsInstalled();
    if (installed) navigator_->Remove();
    navigator_ = std::make_unique<KeyNavigator>();
    for (BrowserPane* pane : paneList_) RegisterPaneKeys(*pane);
    if (installed) navigator_->Install();
}

// Closes a pane and frees it, or retires it while a Guard is alive. A pane not in the list is
// ignored, so closing one twice does nothing the second time.
void BrowseWin::CloseContext(BrowserPane* pane) {
    auto found = std::find(paneList_.begin(), paneList_.end(), pane);
    if (found == paneList_.end()) return;
    // Out of the list first, so that events raised by the steps below no longer find the pane
    // through PaneOfTree or TabSelectHdl.
    paneList_.erase(found);
    tabs_->RemoveTab(pane);
    TreeListControl& tree = pane->GetTree();
    // The nodes are collected before the tree is cleared, because Clear(false) drops the entries
    // that lead to them without deleting the nodes.
    std::vector<BrowserNode*> nodes;
    for (uint32_t i = 0; i < tree.GetEntryCount(); ++i)
        if (BrowserNode* node = BrowserPane::NodeOf(tree.GetEntry(i))) nodes.push_back(node);
    // RetireNode resets the shown node only in listed panes, and this pane is no longer listed.
    pane->SetShownNode(nullptr);
    tree.Clear(false);
    for (BrowserNode* node : nodes) RetireNode(node);
    if (pane == history_) history_ = nullptr;
    pane->Hide();
    // The old navigator still refers to this pane's controls, so it is replaced before the pane
    // can be deleted.
    RebuildKeyNavigator();
    if (guardDepth_ > 0)
        retiredPanes_.push_back(pane);
    else
        delete pane;
    current_ = paneList_.empty() ? nullptr : paneList_.front();
    if (current_) {
        BrowserPane* first = current_;
        tabs_->SelectTab(first);
        ShowPane(current_, true);
    }
}

void BrowseWin::ActivatePane(BrowserPane* pane) {
    // Choosing the pane that is already current changes nothing, not even the focus.
    if (!pane || pane == current_) return;
    HidePane(current_);
    current_ = pane;
    ShowPane(pane, true);
    tabs_->SelectTab(pane);
}

void BrowseWin::SelectPaneNumber(uint16_t number) {
    for (BrowserPane* pane : paneList_) {
        if (pane->GetNumber() != number) continue;
        ActivatePane(pane);
        return;
    }
}

long BrowseWin::AcceleratorHdl(Accelerator* accelerator) {
    const uint16_t id = accelerator ? accelerator->GetCurItemId() : 0;
    // Only panes 1 to 9 have a key. The event counts as handled for these ids even when no pane
    // has the number.
    if (id < 1 || id > 9) return 0;
    SelectPaneNumber(id);
    return 1;
}

long BrowseWin::TabSelectHdl(FolderTab* tab) {
    auto* pane = static_cast<BrowserPane*>(tab ? tab->GetSelectedData() : nullptr);
    // The pointer from the tab is compared with the list before it is used, so a tab without data
    // or with an unlisted pane has no effect.
    if (!pane || std::find(paneList_.begin(), paneList_.end(), pane) == paneList_.end()) return 0;
    if (pane != current_) HidePane(current_);
    current_ = pane;
    ShowPane(pane, true);
    return 0;
}

// ---- Layout --------------------------------------------------------------------------------------

long BrowseWin::GetSplitPos() const { return splitter_->GetSplitPos(); }

// Places the tree left of the split, the two buttons and the editor right of it and the tabs along
// the bottom. Sizes are held at 0 or above for windows too small to hold the parts.
void BrowseWin::Resize() {
    // Moving the splitter below may call SplitHdl, which would start Resize again; this flag stops
    // that.
    resizing_ = true;
    MdiWindowBase::Resize();
    // The base class can ask for a resize before the splitter and tabs exist. Returning here
    // leaves layoutPending_ as it was.
    if (IsMinimized() || !splitter_ || !tabs_) {
        resizing_ = false;
        return;
    }
    const long h = GetTextSize(String("E")).Height();
    const Size out = GetOutputSizePixel();
    const long W = out.Width();
    const long H = out.Height();
    splitter_->ChangeDragRectPixel(Rectangle(3 * h, 0, W - 3 * h, H - TabStripHeight));
    long p = splitter_->GetSplitPos();
    // Keeps the split three text heights away from either edge: with h = 16 and W = 800 it stays
    // between 48 and 752.
    if (p < 3 * h) {
        p = 3 * h;
        splitter_->SetSplitPos(p);
    } else if (p > W - 3 * h) {
        p = W - 3 * h;
        splitter_->SetSplitPos(p);
    }
    splitter_->SetPosSizePixel(Point(p - 1, 0), Size(2, std::max(0L, H - TabStripHeight)));
    splitter_->Show();
    tabs_->SetPosSizePixel(Point(0, std::max(0L, H - TabStripHeight)), Size(W, TabStripHeight));
    const long r = LogicToPixel(Size(0, 12), MapMode(MAP_APPFONT)).Height();
    // The buttons share the width right of the split, and reset takes the odd pixel. With W = 800
    // and p = 267 that width is 531, so apply gets 265 and reset 266.
    const long q = (W - p - 2) / 2;
    // Hidden panes are placed as well, so switching to one needs no new layout.
    for (BrowserPane* pane : paneList_) {
        pane->GetTree().SetPosSizePixel(Point(0, 0), Size(std::max(0L, p - 2), std::max(0L, H - TabStripHeight)));
        pane->GetApplyButton().SetPosSizePixel(Point(p + 2, 0), Size(std::max(0L, q), r));
        pane->GetResetButton().SetPosSizePixel(Point(p + 2 + q, 0), Size(std::max(0L, W - p - 2 - q), r));
        pane->GetEditor().SetPosSizePixel(Point(p + 2, r),
                                          Size(std::max(0L, W - p - 2), std::max(0L, H - TabStripHeight - r)));
    }
    if (current_) {
        current_->GetTree().Show();
        current_->GetEditor().Show();
    }
    resizing_ = false;
    layoutPending_ = false;
}

long BrowseWin::SplitHdl(Splitter*) {
    if (!resizing_) Resize();
    return 0;
}

// ---- Activation -------------------------------------------------------------------------------

void BrowseWin::Activate() {
    ChangeHelpId(HelpId);
    MdiWindowBase::Activate();
    // A second activation must not insert the accelerator and navigator again; the flag is cleared
    // by Deactivate or the destructor.
    if (IsMenuActive()) return;
    SetMenuActive(true);
    Application* app = GetpApp();
    if (app) app->InsertAccel(accelerator_.get(), 0);
    navigator_->Install();
    if (IsMDIActivate() || (app && app->GetActiveWindow() == this)) {
        if (auto& setMenu = GetBrowserShellServices().setQueryMenu) setMenu();
        if (app && app->GetAppMenu()) {
            app->GetAppMenu()->PushActivateHdl(Link(this, &BrowseWin::MenuActivateHdl));
            // Notes that a handler was really pushed, since this depends on conditions that may
            // differ later. Popping without a push would remove someone else's handler.
            menuHandlerPushed_ = true;
        }
    }
}

// Takes back what Activate installed, and does so once: without a matching Activate only the base
// class is called.
void BrowseWin::Deactivate() {
    if (IsMenuActive()) {
        SetMenuActive(false);
        Application* app = GetpApp();
        if (app) app->RemoveAccel(accelerator_.get());
        navigator_->Remove();
        if (menuHandlerPushed_) {
            if (app && app->GetAppMenu()) app->GetAppMenu()->PopActivateHdl();
            menuHandlerPushed_ = false;
        }
    }
    MdiWindowBase::Deactivate();
}

long BrowseWin::MenuActivateHdl(Menu* menu) {
    // "Show statistical information" of the File menu.
    if (menu && menu->GetItemPos(8962) != MENU_ITEM_NOTFOUND) {
        // The menu is recognised by holding item 8962, so other menus pass through unchanged.
        menu->EnableItem(8962, false);
        menu->EnableItem(8963, false);
    }
    return 0;
}

// ---- Entries ----------------------------------------------------------------------------------

bool BrowseWin::AppendNode(TreeListControl& tree, TreeListEntry* parent, BrowserNode* node, bool inOrder) {
    return InsertNodeAt(tree, parent, node, TreeListControl::AtEnd, inOrder);
}

// Inserts a node as a child of parent at a child position and takes over the node: it is deleted
// when the insertion fails. A position beyond the last child puts it behind the last descendant.
bool BrowseWin::InsertNodeAt(TreeListControl& tree, TreeListEntry* parent, BrowserNode* node, uint16_t position,
                             bool inOrder) {
    if (!node) return false;
    // The tree counts a position in entries after the parent, descendants
    // included: the child position becomes that count.
    uint16_t where = position;
    // With the parent at 4, child A at 5, A's child at 6 and child B at 7, child position 1 stops
    // at i = 7 and gives 7 - 4 - 1 = 2. The result is capped at AtEnd - 1 so that a large count is
    // not read as AtEnd.
    if (parent && position != TreeListControl::AtEnd) {
        const uint32_t p = tree.GetEntryPos(parent);
        uint32_t children = 0, i = p + 1;
        for (; i < tree.GetEntryCount() && tree.GetEntry(i)->IsDescendantOf(parent); ++i) {
            if (tree.GetEntry(i)->GetParent() == parent) {
                if (children == position) break;
                ++children;
            }
        }
        where = uint16_t(std::min<uint32_t>(i - p - 1, TreeListControl::AtEnd - 1));
    }
    const Bitmap* image = node->GetImage();
    if (!tree.InsertEntry(parent, node, node->GetText(), image, node->GetExpandedImage(), where, inOrder)) {
        delete node;
        return false;
    }
    return true;
}

// Inserts a node at its place among the children by text and, like InsertNodeAt, deletes it on
// failure. A child whose text compares equal is passed over, so the new node comes after it.
// Without a parent the position is 0.
bool BrowseWin::InsertNodeSorted(TreeListControl& tree, TreeListEntry* parent, BrowserNode* node) {
    if (!node) return false;
    const String text = node->GetText();
    uint16_t where = 0;
    bool inOrder = true;
    if (parent) {
        const uint32_t p = tree.GetEntryPos(parent);
        // A parent that is not in this tree has no place to offer, so the node is freed here as
        // the caller has given it up.
        if (p == TreeListControl::NoPos) {
            delete node;
            return false;
        }
        // Before the first child that sorts before it.
        auto before = [&](const TreeListEntry* child) { return CompareNodeTexts(text, child->GetText()) < 0; };
        uint32_t i = p + 1;
        // The binary search needs children known to be in order; otherwise they are looked at one
        // by one.
        if (tree.IsRegular() && parent->AreChildrenInOrder()) {
            // The children stand in descending order, each followed by its
            // descendants: the first of them found by binary search over the
            // descendants, each standing for the child above it.
            uint32_t lo = p + 1, hi = p + 1 + parent->GetDescendantCount();
            // Parent at 10, child A at 11 with descendants 12 and 13, child B at 14: lo = 11, hi =
            // 15. mid = 13 climbs to A; if the text belongs after A, lo becomes 14, and if before
            // B, hi becomes 14. The position is 14 - 10 - 1 = 3. A descendant answers as its child
            // does, so the search ends at a child or behind the last descendant.
            while (lo < hi) {
                const uint32_t mid = lo + (hi - lo) / 2;
                const TreeListEntry* child = tree.GetEntry(mid);
                while (child->GetParent() != parent) child = child->GetParent();
                if (before(child)) hi = mid;
                else lo = mid + 1;
            }
            i = lo;
        } else {
            for (; i < tree.GetEntryCount() && tree.GetEntry(i)->IsDescendantOf(parent); ++i) {
                const TreeListEntry* e = tree.GetEntry(i);
                if (e->GetParent() == parent && before(e)) break;
            }
        }
        // A place beyond the last the tree can name is no place of the order.
        inOrder = i - p - 1 < TreeListControl::AtEnd - 1;
        where = uint16_t(std::min<uint32_t>(i - p - 1, TreeListControl::AtEnd - 1));
    }
    if (!tree.InsertEntry(parent, node, text, node->GetImage(), node->GetExpandedImage(), where, inOrder)) {
        delete node;
        return false;
    }
    return true;
}

// Removes an entry with its descendants. The nodes are collected while the entries still exist,
// left alone by the tree and retired last, when no entry refers to them any more.
void BrowseWin::RemoveEntryWithNodes(BrowserPane& pane, TreeListEntry* entry, bool deleteEntryNode) {
    TreeListControl& tree = pane.GetTree();
    const uint32_t pos = tree.GetEntryPos(entry);
    if (pos == TreeListControl::NoPos) return;
    // Without deleteEntryNode the entry's own node lives on (it is inserted again).
    std::vector<BrowserNode*> nodes = NodesOfSubtree(tree, entry, deleteEntryNode);
    // Removing entries may move the selection, which must not load another node halfway through.
    ++suppressSelect_;
    tree.RemoveEntryPos(pos, false);
    --suppressSelect_;
    for (BrowserNode* node : nodes) RetireNode(node);
}

void BrowseWin::RemoveChildrenWithNodes(BrowserPane& pane, TreeListEntry* entry) {
    TreeListControl& tree = pane.GetTree();
    std::vector<BrowserNode*> nodes = NodesOfSubtree(tree, entry, false);
    // An entry without nodes below it still goes on, but one that is not in the tree stops here.
    if (nodes.empty() && tree.GetEntryPos(entry) == TreeListControl::NoPos) return;
    ++suppressSelect_;
    tree.RemoveChildren(entry, false);
    --suppressSelect_;
    for (BrowserNode* node : nodes) RetireNode(node);
}

// Removes the children of an entry with their nodes. It returns false, with the tree unchanged by
// the removal, only when a pending edit below the entry cannot be applied.
bool BrowseWin::DiscardChildren(BrowserPane& pane, TreeListEntry* entry) {
    // An edit of a node about to go is applied first; when that fails the
    // children stay.
    BrowserNode* shown = pane.GetShownNode();
    if (shown && pane.GetEditor().IsModified()) {
        const std::vector<BrowserNode*> below = NodesOfSubtree(pane.GetTree(), entry, false);
        if (std::find(below.begin(), below.end(), shown) != below.end() && !ApplyPending(pane)) return false;
    }
    // Read again, because applying the edit may have changed which node is shown.
    BrowserNode* before = pane.GetShownNode();
    RemoveChildrenWithNodes(pane, entry);
    // The shown node was among those removed, as RetireNode has reset it. The editor now follows
    // the entry selected in the tree, or is cleared if there is no valid one.
    if (before && !pane.GetShownNode()) {
        TreeListControl& tree = pane.GetTree();
        SelectEntryChanged(pane, tree.GetEntry(tree.GetSelectPos(0)), pane.GetPaneType() == PaneQuery);
    }
    return true;
}

// Replaces the children by asking the node to expand again, so they reflect the current model. The
// entry and its own node stay; only what is below them goes.
void BrowseWin::RebuildChildren(BrowserPane& pane, TreeListEntry* entry) {
    BrowserNode* node = BrowserPane::NodeOf(entry);
    if (!node || !DiscardChildren(pane, entry)) return;
    TreeListControl& tree = pane.GetTree();
    SetWaitPointer(true);
    // The former mode is put back at the end instead of plain true, so the tree of a hidden pane
    // does not begin to draw.
    const bool updates = tree.ChangeUpdateMode(false);
    ++suppressSelect_;
    node->Expand(tree, entry);
    --suppressSelect_;
    tree.SetExpanded(entry, true);
    tree.ChangeUpdateMode(updates);
    tree.Invalidate();
    SetWaitPointer(false);
}

void BrowseWin::SetWaitPointer(bool on) { SetPointer(Pointer(on ? POINTER_WAIT : POINTER_ARROW)); }

void BrowseWin::SelectEntryOf(TreeListControl& tree, TreeListEntry* entry) {
    // FindEntry may come back empty, and then the selection is left where it is.
    if (!entry) return;
    tree.SetCurrentEntry(entry);
    tree.MakeVisible(entry);
}

// ---- Selection, apply and reset ---------------------------------------------------------------

void BrowseWin::LoadNode(BrowserPane& pane, BrowserNode* node) {
    EditorControl& editor = pane.GetEditor();
    const String text = node->GetEditText();
    // Kept apart from the editor's text so that ResetHdl can bring it back after typing.
    pane.SetLoadedText(text);
    editor.SetText(text);
    const bool editable = node->IsEditable();
    editor.SetInsertMode(editable);
    editor.SetReadOnly(!editable);
    SetMainStatusText(node->GetStatusText());
    // Cleared after the text is set, so that loading does not count as an edit to be applied.
    editor.SetModified(false);
    pane.SetShownNode(node);
    // The match is highlighted once the text and the shown node are in place.
    if (pane.GetPaneType() == PaneQuery) static_cast<QueryPane&>(pane).HighlightMatch();
}

void BrowseWin::ClearEditor(BrowserPane& pane) {
    EditorControl& editor = pane.GetEditor();
    editor.SetModified(false);
    editor.SetText(String());
    // Nothing is shown, so nothing may be typed that an apply would take.
    editor.SetInsertMode(false);
    editor.SetReadOnly(true);
    pane.SetLoadedText(String());
}

void BrowseWin::SelectEntryChanged(BrowserPane& pane, TreeListEntry* entry, bool) {
    BrowserNode* node = BrowserPane::NodeOf(entry);
    // A node can outlive what it stands for in the model; IsValid is asked before its text is
    // fetched.
    if (node && node->IsValid(entry))
        LoadNode(pane, node);
    else
        ClearEditor(pane);
}

// Writes the editor's text into the model through the shown node. With nothing shown there is
// nothing to do and the result is true. Callers must fetch the shown node again afterwards,
// because applying may retire it.
bool BrowseWin::ApplyPending(BrowserPane& pane) {
    BrowserNode* shown = pane.GetShownNode();
    if (!shown) return true;
    // The edited text goes into the model only whole.
    if (!pane.GetEditor().TextFits()) return false;
    TreeListControl& tree = pane.GetTree();
    const bool updates = tree.ChangeUpdateMode(false);
    const bool applied = shown->ApplyEditText(pane.GetEditor().GetText());
    tree.ChangeUpdateMode(updates);
    tree.Invalidate();
    // After a failure the text still counts as modified, so it can be corrected and applied again.
    if (applied) pane.GetEditor().SetModified(false);
    return applied;
}

// Handles a new selection: a pending edit is applied first, then the selected node is loaded.
long BrowseWin::ContextSelectHdl(TreeListControl* tree) {
    if (suppressSelect_ > 0) return 0;
    BrowserPane* pane = PaneOfTree(tree);
    if (!pane) return 0;
    Guard guard(*this);
    // A selection made by the program does not apply the edit; only one made by the user does.
    if (pane->GetEditor().IsModified() && pane->GetShownNode() && tree->IsUserEvent()) {
        BrowserNode* edited = pane->GetShownNode();
        if (!ApplyPending(*pane)) {
            // The selection returns to the edited element; its text stays.
            if (pane->GetShownNode() == edited) SelectEntryOf(*tree, tree->FindEntry(edited));
            return 0;
        }
    }
    const bool query = pane->GetPaneType() == PaneQuery;
    // Query panes follow the current entry, the others the first selected one.
    TreeListEntry* entry = query ? tree->GetCurrent() : tree->GetEntry(tree->GetSelectPos(0));
    SelectEntryChanged(*pane, entry, query);
    return 0;
}

long BrowseWin::QuerySelectHdl(TreeListControl* tree) { return ContextSelectHdl(tree); }

long BrowseWin::ApplyHdl(PushButton*) {
    BrowserPane* pane = current_;
    if (!pane || !pane->GetEditor().IsModified() || !pane->GetShownNode()) return 0;
    Guard guard(*this);
    TreeListControl& tree = pane->GetTree();
    // Remembered before applying, because the edit may rebuild the tree and take the shown node
    // away. The entry now at this position is then selected instead.
    const uint32_t pos = tree.GetSelectPos(0);
    if (!ApplyPending(*pane)) return 0;
    const bool query = pane->GetPaneType() == PaneQuery;
    // Fetched after ApplyPending, which may have retired the node that was shown before.
    BrowserNode* shown = pane->GetShownNode();
    TreeListEntry* entry = shown ? tree.FindEntry(shown) : nullptr;
    if (entry && shown->IsValid(entry)) {
        SelectEntryOf(tree, entry);
        SelectEntryChanged(*pane, entry, query);
    } else if (pos != 65535 && pos < tree.GetEntryCount()) {
        SelectEntryOf(tree, tree.GetEntry(pos));
        SelectEntryChanged(*pane, tree.GetEntry(pos), query);
    } else {
        ClearEditor(*pane);
    }
    return 0;
}

long BrowseWin::ResetHdl(PushButton*) {
    if (!current_) return 0;
    // Goes back to the text LoadNode stored; the model is not asked again.
    current_->GetEditor().SetText(current_->GetLoadedText());
    current_->GetEditor().SetModified(false);
    return 0;
}

// Closing an entry throws its children away, and opening it builds them anew from the node, so an
// opened entry does not show old children.
long BrowseWin::ContextDoubleClickHdl(TreeListControl* tree) {
    BrowserPane* pane = PaneOfTree(tree);
    TreeListEntry* entry = tree->GetCurrentEntry();
    if (!pane || !entry) return 0;
    Guard guard(*this);
    // Read before the children go, since it decides whether they are built again.
    const bool opening = !entry->IsExpanded();
    // A failed apply leaves the children in place, with the edited text still in the editor.
    if (!DiscardChildren(*pane, entry)) return 0;
    BrowserNode* node = BrowserPane::NodeOf(entry);
    if (opening && node) {
        SetWaitPointer(true);
        const bool updates = tree->ChangeUpdateMode(false);
        ++suppressSelect_;
        node->Expand(*tree, entry);
        --suppressSelect_;
        tree->ChangeUpdateMode(updates);
        tree->Invalidate();
        SetWaitPointer(false);
    }
    return 0;
}

long BrowseWin::QueryDoubleClickHdl(TreeListControl*) { return 0; }

long BrowseWin::ContextMenuHdl(TreeListControl* tree) {
    BrowserPane* pane = PaneOfTree(tree);
    if (!pane || pane != current_) return 0;
    // A command from the popup may close this very pane. The guard keeps the pane and its nodes
    // alive until ExecutePopup has returned.
    Guard guard(*this);
    pane->ExecutePopup();
    return 0;
}

// ---- The face ----------------------------------------------------------------------------------

void BrowserFace::SetObjectBase(ObjectBase* base) {
    // Only null has an effect: the window lets go of its base and is not moved to another one.
    if (!base) window_->DetachObjectBase();
}

void BrowserFace::Show() {
    window_->Show();
    window_->ToTop();
}

void BrowserFace::ToTop() { window_->ToTop(); }

void BrowserFace::GrabFocus() {
    if (BrowserPane* pane = window_->GetCurrentPane()) pane->GetTree().GrabFocus();
}

// Unregisters while the base pointer is still known, then clears it so that the destructor does
// not unregister a second time.
void BrowserFace::Close() {
    if (ObjectBase* base = window_->GetBase()) base->RemoveBrowser(this);
    window_->DetachObjectBase();
    window_->Hide();
    // The window owns this face, so deleting it here would destroy the object whose method is
    // running; the deletion is left for later.
    PostDeferredDelete(window_);
}

// Fills in position, size and state for ApplyLayout to restore. The result is true in every case.
bool BrowserFace::GetLayout(WindowLayout& layout) const {
    const Point pos = window_->GetPosPixel();
    const Size size = window_->GetSizePixel();
    layout.left = int32_t(pos.X());
    layout.top = int32_t(pos.Y());
    layout.width = int32_t(size.Width());
    layout.height = int32_t(size.Height());
    layout.maximized = window_->IsMaximized();
    layout.minimized = window_->IsMinimized();
    layout.hasFocus = window_->IsMDIActivate();
    return true;
}

void BrowserFace::ApplyLayout(const WindowLayout& layout) {
    // A layout without a real size leaves the window where it is. Size comes before the state, and
    // maximized wins when both states are set.
    if (layout.width > 0 && layout.height > 0)
        window_->SetPosSizePixel(Point(layout.left, layout.top), Size(layout.width, layout.height));
    if (layout.maximized)
        window_->Maximize();
    else if (layout.minimized)
        window_->Minimize();
}
