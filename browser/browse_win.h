// The object-base browser: an MDI child window showing the object base as
// trees of browser nodes in panes (contexts), one visible at a time, chosen by
// a tab strip along the bottom or by Ctrl+1 to Ctrl+9. Each pane has a tree
// left of a vertical splitter and, right of it, an Apply and a Reset button
// above an editor with the text of the selected element.
//
// Lifetime: nodes and panes taken out while a handler of the window runs (a
// command that deletes its own node, a model change during an apply, "Close"
// from a pane's popup) are kept until the outermost handler returns, so no
// handler ever runs on a deleted node or pane.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser_node.h"
#include "foundation/indexed_list.h"
#include "gui/mdi_window_base.h"
#include "model/object_base_window.h"
#include "model/slot_list_options.h"
#include "platform/tools/string.h"

class Accelerator;
class BrowseWin;
class BrowserFace;
class BrowserQueryDialog;
class EditorControl;
class FolderTab;
class KeyNavigator;
class Menu;
class PushButton;
class QueryParameters;
class Splitter;
class TreeListControl;
class TreeListEntry;

enum BrowserPaneType : uint16_t { PaneContext = 1, PaneQuery = 2, PaneHistory = 3 };

class BrowserPane {
public:
    BrowserPane(BrowseWin* browser, uint16_t number);
    virtual ~BrowserPane();
    BrowserPane(const BrowserPane&) = delete;
    BrowserPane& operator=(const BrowserPane&) = delete;

    // Builds and runs the popup of the tree's current entry.
    virtual void ExecutePopup();
    virtual uint16_t GetPaneType() const = 0;
    // The popup's items for an entry of the node (ids, 0 for a separator;
    // the Context submenu follows 9144 as its own list).
    std::vector<uint16_t> PopupItems(const TreeListEntry* entry, BrowserNode* node) const;
    std::vector<uint16_t> ContextSubmenuItems() const;
    // A context pane without entries (its root object went).
    bool IsEmptyContext() const;

    // Tree and editor hidden, disabled, updates off; buttons hidden and disabled.
    void Hide();
    void Show();

    uint16_t GetNumber() const { return number_; }
    TreeListControl& GetTree() { return *tree_; }
    EditorControl& GetEditor() { return *editor_; }
    PushButton& GetApplyButton() { return *apply_; }
    PushButton& GetResetButton() { return *reset_; }
    BrowserNode* GetShownNode() const { return shownNode_; }
    void SetShownNode(BrowserNode* node) { shownNode_ = node; }
    const String& GetLoadedText() const { return loadedText_; }
    void SetLoadedText(const String& text) { loadedText_ = text; }
    SlotListOptions& GetSlotListOptions() { return slotListOptions_; }
    BrowseWin* GetBrowser() const { return browser_; }
    // The node of an entry (its data), or none.
    static BrowserNode* NodeOf(const TreeListEntry* entry);

private:
    long PopupSelect(Menu* menu);

    BrowseWin* browser_;
    uint16_t number_;
    std::unique_ptr<TreeListControl> tree_;
    std::unique_ptr<PushButton> apply_;
    std::unique_ptr<PushButton> reset_;
    std::unique_ptr<EditorControl> editor_;
    BrowserNode* shownNode_ = nullptr;
    String loadedText_;
    SlotListOptions slotListOptions_;
};

class ContextPane : public BrowserPane {
public:
    using BrowserPane::BrowserPane;
    uint16_t GetPaneType() const override { return PaneContext; }
};

class HistoryPane : public BrowserPane {
public:
    using BrowserPane::BrowserPane;
    uint16_t GetPaneType() const override { return PaneHistory; }
    // The node's root moves to the top of the history (a copy when new).
    void Remember(BrowserNode* node);
};

class QueryPane : public BrowserPane {
public:
    using BrowserPane::BrowserPane;
    uint16_t GetPaneType() const override { return PaneQuery; }

    // Reads the query from the dialog, searches, fills the tree.
    void RunQuery(BrowserQueryDialog& dialog);
    // The same from values (the dialog's road without the dialog).
    void RunQuery(const String& text, bool matchCase, bool wholeWord, bool definitionsOnly,
                  const QueryParameters& parameters);
    // Removes the entries below the root entry.
    void ClearResults();
    // Finds the query text in the editor.
    void HighlightMatch();
    // Whether the text holds the query text under the pane's flags.
    bool MatchText(const std::string& text) const;

    const String& GetQueryText() const { return queryText_; }

private:
    void SearchClass(ModelClass* cls);
    void SearchSlot(Slot* slot);
    void SearchDatatype(Datatype* datatype);
    void SearchModule(Module* module);
    void FillResults();

    String queryText_;
    bool matchCase_ = true;
    bool wholeWord_ = false;
    bool definitionsOnly_ = true;
    IndexedRefList classes_, slots_, datatypes_, modules_, elements_;
};

class BrowseWin : public MdiWindowBase {
public:
    static constexpr uint32_t HelpId = 130;

    // frame: the MDI area's window (none: a top-level window).
    BrowseWin(Window* frame, ObjectBase* base);
    ~BrowseWin() override;

    // ---- Panes -----------------------------------------------------------------------------
    ContextPane* NewContext(BrowserNode* root = nullptr);
    QueryPane* NewQueryPane();
    HistoryPane* CreateHistoryPane();
    void CloseContext(BrowserPane* pane);
    uint16_t GetFreePaneNumber() const;
    const std::vector<BrowserPane*>& GetPanes() const { return paneList_; }
    BrowserPane* GetCurrentPane() const { return current_; }
    HistoryPane* GetHistoryPane() const { return history_; }
    // Makes the pane current as its tab would (nothing when it is current).
    void ActivatePane(BrowserPane* pane);

    // ---- Entries ----------------------------------------------------------------------------
    // inOrder: the node's place keeps the children in the order sorted insertion gives.
    bool AppendNode(TreeListControl& tree, TreeListEntry* parent, BrowserNode* node, bool inOrder = false);
    bool InsertNodeAt(TreeListControl& tree, TreeListEntry* parent, BrowserNode* node, uint16_t position,
                      bool inOrder = false);
    // Before the first child whose text sorts before the node's (the
    // children stand in descending order of their texts).
    bool InsertNodeSorted(TreeListControl& tree, TreeListEntry* parent, BrowserNode* node);
    // A context's root: appended at root level, expanded with its children.
    bool InsertRootNode(BrowserPane& pane, BrowserNode* node);
    // Removes the entry with its descendants (or only the descendants) and
    // retires their nodes; no select handler runs meanwhile.
    void RemoveEntryWithNodes(BrowserPane& pane, TreeListEntry* entry, bool deleteEntryNode = true);
    void RemoveChildrenWithNodes(BrowserPane& pane, TreeListEntry* entry);
    // Removes the descendants as closing the entry does: a pending edit of a
    // node among them is applied first; false (nothing removed) when that fails.
    bool DiscardChildren(BrowserPane& pane, TreeListEntry* entry);
    // Makes the entry current and selected, without the select handler.
    static void SelectEntryOf(TreeListControl& tree, TreeListEntry* entry);
    // The descendants of the entry read again from the model (the entry ends expanded).
    void RebuildChildren(BrowserPane& pane, TreeListEntry* entry);
    // The pane whose tree it is, or none.
    BrowserPane* PaneOfTree(const TreeListControl* tree) const;

    // ---- Handlers -------------------------------------------------------------------------------
    long AcceleratorHdl(Accelerator* accelerator);
    long TabSelectHdl(FolderTab* tab);
    long SplitHdl(Splitter* splitter);
    long ContextMenuHdl(TreeListControl* tree);
    long ApplyHdl(PushButton* button);
    long ResetHdl(PushButton* button);
    long ContextSelectHdl(TreeListControl* tree);
    long QuerySelectHdl(TreeListControl* tree);
    long ContextDoubleClickHdl(TreeListControl* tree);
    long QueryDoubleClickHdl(TreeListControl* tree);
    long MenuActivateHdl(Menu* menu);
    // Ctrl+n as the accelerator gives it.
    void SelectPaneNumber(uint16_t number);

    // ---- Commands ----------------------------------------------------------------------------
    // The popup's select road: the node's command with the handler guard.
    void RunNodeCommand(BrowserPane& pane, BrowserNode* node, uint16_t id);
    // The popup's road on an empty context: New and Close.
    void RunPaneCommand(BrowserPane& pane, uint16_t id);
    void RunQueryDialog(const QueryParameters& parameters);
    void EditSlotFilter();

    // ---- Model updates ----------------------------------------------------------------------
    void UpdateClass(ModelClass* cls, bool removed);
    void UpdateModule(Module* module, bool removed);
    void UpdateDatatype(Datatype* datatype, bool removed);
    void UpdateSlot(ModelClass* cls, Slot* slot, bool removed);
    void UpdateModuleElement(Module* module, ModuleElement* element, bool removed);

    // ---- MdiWindowBase ------------------------------------------------------------------------
    void Resize() override;
    void Activate() override;
    void Deactivate() override;
    bool Close() override;
    bool ExecuteCommand(uint16_t) override { return false; }
    ObjectBase* GetObjectBase() override { return objectBase_; }
    ObjectBase* GetBase() const { return objectBase_; }
    const char* GetKindName() override { return "BrowseWin"; }
    void UpdateTitle();
    // The object base went: the window keeps no pointer to it.
    void DetachObjectBase();

    // The face the object base lists and notifies.
    BrowserFace* GetFace() const { return face_.get(); }
    Splitter& GetSplitter() { return *splitter_; }
    FolderTab& GetTabStrip() { return *tabs_; }
    Accelerator& GetAccelerator() { return *accelerator_; }
    KeyNavigator& GetKeyNavigator() { return *navigator_; }
    long GetSplitPos() const;

    // ---- Handler guard -----------------------------------------------------------------------
    // While a guard lives, retired nodes and panes are kept; the last guard
    // deletes them.
    class Guard {
    public:
        explicit Guard(BrowseWin& window);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        BrowseWin& window_;
    };
    void RetireNode(BrowserNode* node);
    bool IsRetired(const BrowserNode* node) const;

private:
    friend class BrowserPane;
    void InstallPane(BrowserPane* pane, bool isHistory);
    void RegisterPaneKeys(BrowserPane& pane);
    void RebuildKeyNavigator();
    void HidePane(BrowserPane* pane);
    void ShowPane(BrowserPane* pane, bool focus);
public:
    // What the select handlers do once a pending edit is settled: the entry's
    // text into the editor, or an empty read-only editor.
    void SelectEntryChanged(BrowserPane& pane, TreeListEntry* entry, bool query);
    // An empty, read-only editor and no loaded text.
    void ClearEditor(BrowserPane& pane);

private:
    void LoadNode(BrowserPane& pane, BrowserNode* node);
    // Applies the pane's pending edit to its shown node; false when it failed.
    bool ApplyPending(BrowserPane& pane);
    void FlushRetired();
    // One model update over every pane.
    void UpdateObject(void* object, uint16_t kind, bool removed, uint16_t parentKind, void* parentObject,
                      const std::function<BrowserNode*()>& makeNode,
                      const std::function<bool(BrowserPane&, TreeListEntry* parent, BrowserNode* node)>& insert);
    void SetWaitPointer(bool on);

    ObjectBase* objectBase_;
    std::unique_ptr<BrowserFace> face_;
    std::vector<BrowserPane*> paneList_;
    BrowserPane* current_ = nullptr;
    HistoryPane* history_ = nullptr;
    std::unique_ptr<Accelerator> accelerator_;
    std::unique_ptr<Splitter> splitter_;
    std::unique_ptr<KeyNavigator> navigator_;
    std::unique_ptr<FolderTab> tabs_;
    bool layoutPending_ = true;
    bool resizing_ = false;
    bool menuHandlerPushed_ = false;
    int guardDepth_ = 0;
    int suppressSelect_ = 0;
    std::vector<BrowserNode*> retiredNodes_;
    std::vector<BrowserPane*> retiredPanes_;
};

// The window as the object base lists it.
class BrowserFace : public ObjectBaseWindow {
public:
    explicit BrowserFace(BrowseWin* window) : window_(window) {}
    int GetWindowType() const override { return WindowBrowser; }
    Window* GetWindow() override { return window_; }
    BrowseWin* GetBrowser() const { return window_; }
    void SetObjectBase(ObjectBase* base) override;
    void UpdateModule(Module* module, bool removed) override { window_->UpdateModule(module, removed); }
    void UpdateModuleElement(Module* module, ModuleElement* element, bool removed) override {
        window_->UpdateModuleElement(module, element, removed);
    }
    void UpdateClass(ModelClass* cls, bool removed) override { window_->UpdateClass(cls, removed); }
    void UpdateSlot(ModelClass* cls, Slot* slot, bool removed) override { window_->UpdateSlot(cls, slot, removed); }
    void UpdateDatatype(Datatype* datatype, bool removed) override { window_->UpdateDatatype(datatype, removed); }
    void Show() override;
    void ToTop() override;
    void GrabFocus() override;
    void Close() override;
    bool GetLayout(WindowLayout& layout) const override;
    void ApplyLayout(const WindowLayout& layout) override;

private:
    BrowseWin* window_;
};
