// The class list pane of a diagram window: the classes the diagram shows,
// sorted by name, in step with the diagram's selection; a place to move classes
// into and out of the diagram's view by popup menu and by drag and drop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gui/window.h"
#include "platform/tools/link.h"

class ModelClass;
class ObjectBase;
class PopupMenu;
class View;

// What the pane needs of the diagram window it belongs to (the graph window
// implements it).
class ClassListOwner {
public:
    virtual ~ClassListOwner() = default;
    // The diagram window: the pane's parent; its text is the diagram's title.
    virtual Window* GetDiagramWindow() = 0;
    // The view shown, none for all classes.
    virtual View* GetView() const = 0;
    // The class's node in the graph: whether there is one, whether it is selected.
    virtual bool HasClassNode(ModelClass* cls) const = 0;
    virtual bool IsClassNodeSelected(ModelClass* cls) const = 0;
    // Sets the node's flag and repaints the node without updating the list.
    virtual void SetClassNodeSelected(ModelClass* cls, bool selected) = 0;
    virtual bool CenterOnClass(ModelClass* cls) = 0;
    virtual void SetView(View* view) = 0;
    virtual void SetViewExclusive(bool exclusive) = 0;
    virtual void Refresh(int mode) = 0;
    // The diagram window's command handling (non-zero when handled).
    virtual long ExecuteCommand(uint16_t id) = 0;
};

// The list of the pane: one line per class, several selected. It has the
// operations of the program's drag outline list that the pane uses, which
// takes its place when that control lands.
class ClassOutlineList : public Control {
public:
    static constexpr uint16_t NoPos = 0xFFFF;
    using CompareFn = int (*)(const void* newData, const void* itemData);

    explicit ClassOutlineList(Window* parent, WinBits style = 0);
    ~ClassOutlineList() override;

    bool InsertItemSorted(void* data, const String& text, CompareFn compare);
    void Clear();
    uint16_t GetItemCount() const { return uint16_t(items_.size()); }
    void* GetItemData(uint16_t pos) const { return pos < items_.size() ? items_[pos].data : nullptr; }
    String GetItemText(uint16_t pos) const { return pos < items_.size() ? items_[pos].text : String(); }
    uint16_t GetItemPos(const void* data) const;
    void SelectItem(const void* data, bool select = true);
    void SelectItemPos(uint16_t pos, bool select = true);
    bool IsItemPosSelected(uint16_t pos) const { return pos < items_.size() && items_[pos].selected; }
    uint16_t GetSelectCount() const;
    void* GetSelectData(uint16_t n) const;
    String GetSelectText(uint16_t n) const;
    uint16_t GetEventPos() const { return eventPos_; }
    Point GetContextMenuPos() const { return contextMenuPos_; }

    Link ChangeSelectHdl(const Link& link);
    Link ChangeDoubleClickHdl(const Link& link);
    Link ChangeContextMenuHdl(const Link& link);
    Link ChangeStartDragHdl(const Link& link);
    Link ChangeQueryDropHdl(const Link& link);
    Link ChangeDropHdl(const Link& link);

    // A click on a line as the mouse gives it (Ctrl adds, Shift extends).
    void ClickItem(uint16_t pos, uint16_t modifier = 0, uint16_t clicks = 1);
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void Paint(const Rectangle& rect) override;
    bool QueryDrop(DropEvent& event) override;
    bool Drop(const DropEvent& event) override;
    const DropEvent& GetDropEvent() const { return dropEvent_; }

private:
    struct Item {
        void* data;
        String text;
        bool selected;
    };
    long LineHeight() const;

    std::vector<Item> items_;
    uint16_t eventPos_ = NoPos;
    uint16_t anchor_ = NoPos;
    Point contextMenuPos_;
    Point pressPos_;
    bool pressed_ = false;
    DropEvent dropEvent_;
    Link select_, doubleClick_, contextMenu_, startDrag_, queryDrop_, drop_;
};

// True while a class drag from a list of this view runs: the diagram windows
// of the same view refuse its drop too, so that a move never takes the classes
// out of the view they are dropped into.
bool IsClassDragFromView(const View* view);

class ClassListWin : public Window {
public:
    ClassListWin(ClassListOwner* owner, ObjectBase* base);
    ~ClassListWin() override;

    void Resize() override;

    // The pane operations of the diagram window.
    void UpdateTitle();
    bool Close();
    long ExecuteCommand(uint16_t id);
    void NoOperation1() {}
    void NoOperation2() {}

    void Refill();
    void SelectClass(ModelClass* cls, bool select);
    void SetView(View*) {}
    bool IsShowAll() const { return showAll_; }

    long SelectHdl(ClassOutlineList* list);
    long DoubleClickHdl(ClassOutlineList* list);
    long ContextMenuHdl(ClassOutlineList* list);
    long StartDragHdl(ClassOutlineList* list);
    long QueryDropHdl(ClassOutlineList* list);
    long DropHdl(ClassOutlineList* list);
    long PopupSelect(PopupMenu* menu);

    ClassOutlineList& GetList() { return list_; }
    // The popup the context menu builds (tests read it before it runs).
    static std::unique_ptr<PopupMenu> MakePopup(uint16_t selected, bool viewShown, bool showAll);

private:
    ModelClass* FirstSelectedClass() const;
    void RemoveFromView(ModelClass* cls, View* view);

    ClassOutlineList list_;
    ObjectBase* base_;
    ClassListOwner* owner_;
    bool showAll_ = false;
};
