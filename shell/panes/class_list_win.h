// The class list pane of a diagram window: the classes the diagram shows,
// sorted by name, in step with the diagram's selection; a place to move classes
// into and out of the diagram's view by popup menu and by drag and drop.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/drag_outline_list.h"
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
    // For each class, whether it has a node and the node is selected; a
    // diagram answers for all of them from one walk over its nodes.
    virtual std::vector<bool> AreClassNodesSelected(const std::vector<ModelClass*>& classes) const {
        std::vector<bool> selected;
        selected.reserve(classes.size());
        for (ModelClass* cls : classes) selected.push_back(HasClassNode(cls) && IsClassNodeSelected(cls));
        return selected;
    }
    // Sets the node's flag and repaints the node without updating the list.
    virtual void SetClassNodeSelected(ModelClass* cls, bool selected) = 0;
    virtual bool CenterOnClass(ModelClass* cls) = 0;
    virtual void SetView(View* view) = 0;
    virtual void SetViewExclusive(bool exclusive) = 0;
    virtual void Refresh(int mode) = 0;
    // The diagram window's command handling (non-zero when handled).
    virtual long ExecuteCommand(uint16_t id) = 0;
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

    long SelectHdl(DragOutlineList* list);
    long DoubleClickHdl(DragOutlineList* list);
    long ContextMenuHdl(DragOutlineList* list);
    long StartDragHdl(DragOutlineList* list);
    long QueryDropHdl(DragOutlineList* list);
    long DropHdl(DragOutlineList* list);
    long PopupSelect(PopupMenu* menu);

    DragOutlineList& GetList() { return list_; }
    // The popup the context menu builds (tests read it before it runs).
    static std::unique_ptr<PopupMenu> MakePopup(uint16_t selected, bool viewShown, bool showAll);

private:
    ModelClass* FirstSelectedClass() const;
    void RemoveFromView(ModelClass* cls, View* view);

    DragOutlineList list_;
    ObjectBase* base_;
    ClassListOwner* owner_;
    bool showAll_ = false;
};
