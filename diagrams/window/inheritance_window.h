// The inheritance diagram window: every class (or every class of a view) as a
// box of a layered graph, an inheritance line from each superclass box to each
// subclass box, instance boxes under their classes. It keeps a focus node and
// a focus slot that follow the mouse and the keys, selects nodes and slots,
// drags inheritance lines, slots and sibling order, and carries out the
// inheritance window's commands, popups, clipboard and drops.
//
// The window is also the object base's face of it (GraphHost): the object base
// lists and deletes it through that face.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "diagrams/graph_host.h"
#include "diagrams/window/graph_window.h"
#include "platform/gui/accel.h"

class EdgeFigure;
class HierarchyLayout;
class Menu;
class MenuBar;
class PopupMenu;
class ModelClass;
class ObjectBase;
class Slot;
class View;

// The slots one class box shows, kept until the next rebuild of the graph.
class SlotListCacheEntry : public Object {
public:
    explicit SlotListCacheEntry(ModelClass* cls) : class_(cls) {}
    ModelClass* GetClass() const { return class_; }
    std::vector<Slot*>& GetSlots() { return slots_; }

private:
    ModelClass* class_;
    std::vector<Slot*> slots_;   // not owned
};

class ZubWin : public GraphWindow, public GraphHost {
public:
    // frame: the MDI area's window (none: the application window).
    explicit ZubWin(ObjectBase* base, Window* frame = nullptr);
    ~ZubWin() override;

    // ---- Graph window -------------------------------------------------------------
    const char* GetKindName() const override { return "ZubWin"; }
    int GetWindowType() const override { return 0; }
    // A class may have several nodes (one under each superclass): the list
    // entry stands for all of them.
    bool HasClassNode(ModelClass* cls) const override;
    bool IsClassNodeSelected(ModelClass* cls) const override;
    std::vector<bool> AreClassNodesSelected(const std::vector<ModelClass*>& classes) const override;
    void SetClassNodeSelected(ModelClass* cls, bool selected) override;
    bool CenterOnClass(ModelClass* cls) override;
    void PaintOverview(OutputDevice* device) override;
    void SetView(View* view) override;
    View* GetView() const override { return view_; }
    GraphContainer* GetGraph() override;
    HierarchyLayout* GetHierarchy() const { return graph_.get(); }
    void RebuildGraph() override;
    void RebuildFromModel() override;
    void PaintGraph(const Rectangle& logical) override;
    void PaintVisibleArea() override;
    void UpdateTitle() override;
    ObjectBaseWindow* GetModelFace() override { return this; }
    void InvalidateNode(NodeFigure* node, bool updateList) override;
    void InvalidateFigure(Figure* figure) override { GraphWindow::InvalidateFigure(figure); }

    // ---- Window -------------------------------------------------------------------
    void Paint(const Rectangle& logical) override;
    void Activate() override;
    void Deactivate() override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    bool QueryDrop(DropEvent& event) override;
    bool Drop(const DropEvent& event) override;

    // ---- The object base's face -----------------------------------------------------
    ObjectBase* GetObjectBase() const override { return GraphWindow::GetObjectBase(); }
    void SetObjectBase(ObjectBase* base) override { GraphWindow::SetObjectBase(base); }
    Window* GetWindow() override { return this; }
    OutputDevice* GetCanvas() override;
    Font GetClassFont() const override { return GraphWindow::GetClassFont(); }
    void SetClassFont(const Font& font) override { GraphWindow::SetClassFont(font); }
    void KeepClassFontForNewWindows(const Font& font) override;
    void UpdateScrollBars(const Rectangle& extent) override { GraphWindow::UpdateScrollBars(extent); }
    bool IsViewExclusive() const override { return GraphWindow::IsViewExclusive(); }
    // 0 rebuilds and 1 repaints at the next paint (a pending rebuild stays a
    // rebuild); 2 retitles at once.
    void Refresh(int kind) override;
    void Show() override { GraphWindow::Show(true); }
    void GrabFocus() override { GraphWindow::GrabFocus(); }
    bool GetLayout(WindowLayout& layout) const override;
    void ApplyLayout(const WindowLayout& layout) override;
    int32_t GetDisplayMode() const override { return displayMode_; }
    bool IsSortGraph() const override { return sortGraph_ != 0; }
    bool IsShowInstances() const override { return showInstances_ != 0; }
    const std::vector<SlotSelection*>& GetSelectedSlots() const override;
    bool GetClassSlots(ModelClass* cls, std::vector<Slot*>& slots) override;
    NodeFigure* GetSelectedNode() const override { return focusNode_; }
    void SetSelectedNode(NodeFigure* node) override { SetFocusNode(node); }
    void GraphRebuilding() override;
    void GraphRebuilt() override;
    void NodeRemoving(NodeFigure* node) override;
    // A slot is going, deleted here or elsewhere (its address only is used):
    // the cached box lines, the slot selection, the focus and pressed slot
    // let go of it, and a window whose boxes showed it is rebuilt, also when
    // it shows a view without the slot's owner (a subclass inherits it).
    void UpdateSlot(ModelClass* cls, Slot* slot, bool removed) override;

    // ---- Display settings (setting does not refresh) ---------------------------------
    void SetDisplayMode(uint8_t mode) { displayMode_ = mode; }
    uint32_t GetDisplaySortGraph() const { return sortGraph_; }
    void SetDisplaySortGraph(uint32_t sort) { sortGraph_ = sort; }
    uint8_t GetShowInstances() const { return showInstances_; }
    void SetShowInstances(uint8_t show) { showInstances_ = show; }

    // ---- Focus ------------------------------------------------------------------------
    NodeFigure* GetFocusNode() const { return focusNode_; }
    // Keeps the focus slot valid without drawing.
    void SetFocusNode(NodeFigure* node);
    Slot* GetFocusSlot() const { return focusSlot_; }
    const Rectangle& GetFocusSlotRect() const { return focusSlotRect_; }

    // ---- Class box slot lines ----------------------------------------------------------
    // The slots the class's box shows, in display order (cached until the next rebuild).
    void GetDisplayedSlots(ModelClass* cls, std::vector<Slot*>& slots);
    // The slot whose line holds the point, and the line's rectangle; none
    // outside the lines, in the gap between two lines and on boxes without lines.
    Slot* SlotAt(NodeFigure* node, const Point& p, Rectangle& line);
    // The slot's line; the rectangle stays unchanged when the slot is not shown.
    void GetSlotRect(NodeFigure* node, Slot* slot, Rectangle& line);
    void UpdateFocusSlot(bool draw, bool fromEnd);
    void DrawFocusSlotFrame(const Rectangle& rect, bool on);
    bool FocusSlotUp() { return StepFocusSlot(-1); }
    bool FocusSlotDown() { return StepFocusSlot(+1); }

    // ---- Slot selection -----------------------------------------------------------------
    void ClearSlotSelection();
    void SetSlotSelected(NodeFigure* node, Slot* slot, const Rectangle& line, bool select);
    void SelectAllSlots(NodeFigure* node, ModelClass* cls);
    SlotSelection* FindListEntry(Slot* slot) const;
    // The node's selected slots in selection order; none for no node or an instance node.
    void CollectSelectedSlots(NodeFigure* node, std::vector<Slot*>& slots) const;
    // True when the user may modify every slot; otherwise the list is emptied
    // and, unless quiet, text 2054 is shown.
    bool CheckSlotRights(std::vector<Slot*>& slots, bool quiet);
    bool CheckSelectedSlotRights(NodeFigure* node, bool quiet);

    // ---- Drags ----------------------------------------------------------------------------
    bool DragSlots(std::vector<Slot*>& slots, ModelClass* cls);
    void DrawReorderMarker(const Point& p);
    void TrackReorderMarker(Point& p);
    bool ApplyReorder();
    bool IsReorderDragging() const { return reorderDrag_; }
    NodeFigure* GetPressedNode() const { return pressedNode_; }

    // ---- Popups, clipboard ------------------------------------------------------------------
    void ShowNodePopup(const Point& screen, NodeFigure* node);
    void ShowInheritancePopup(const Point& screen, EdgeFigure* edge);
    bool CopySlots(NodeFigure* node);
    bool PasteSlots(NodeFigure* node);
    // helpId: the question's help (3203; the popup's own item asks with 3198).
    bool DeleteSelectedSlots(NodeFigure* node, bool check, uint32_t helpId = 3203);
    // The line the inheritance popup opened on, looked up again in the graph
    // by its two classes; none when it is gone.
    EdgeFigure* FindPopupEdge();
    // "Edit inheritance..." of a line.
    void EditInheritanceLine(EdgeFigure* edge);

    // ---- Commands -------------------------------------------------------------------------
    bool ExecuteCommand(uint16_t id) override;
    long MenuActivate(Menu* menu);
    long AcceleratorSelect(Accelerator* accel);
    Accelerator& GetAccelerator() { return accelerator_; }
    bool IsMenuActive() const { return menuActive_; }

    // The classes of the selected class nodes, in node order, each once.
    std::vector<ModelClass*> CollectSelectedClasses();

private:
    bool StepFocusSlot(int step);
    void Notify(NodeFigure* node);
    NodeNotify Notifier();
    void ResumeAutoSaveUntilIdle();
    void MoveFocusTo(NodeFigure* node, bool fromEnd);
    ModelClass* FocusClass() const;
    bool ExecuteClassCommand(uint16_t id, bool& handled);
    bool ExecuteSlotCommand(uint16_t id, bool& handled);
    bool ExecuteDisplayCommand(uint16_t id, bool& handled);
    bool ExecuteEditCommand(uint16_t id, bool& handled);
    bool ExecuteKeyCommand(uint16_t id, bool& handled);
    void MakeViewFrom(const std::vector<ModelClass*>& classes);
    void EndInheritanceDrag();
    void SetUpdatesAndRun(const std::function<void()>& change);
    // The deletion question for the focus node's class or instance; false on
    // No, or when the element went while the question was up.
    template <class Element> bool ConfirmedForFocus(Element* element, long text, uint32_t helpId);
    int32_t PopupId(Menu* menu) const;
    uint16_t RunPopup(PopupMenu& popup, const Point& screen);

    struct LineGeometry {
        Rectangle inner;
        long titleHeight = 0;
        long lineHeight = 0;
    };
    bool MeasureBox(NodeFigure* node, ModelClass*& cls, LineGeometry& geometry);

    uint8_t displayMode_ = 0;
    std::vector<std::unique_ptr<SlotListCacheEntry>> slotListCache_;
    // The inheritance popup's line by its classes (the figure may go).
    Object* popupEdgeFrom_ = nullptr;
    Object* popupEdgeTo_ = nullptr;
    uint32_t sortGraph_ = 0;
    uint8_t showInstances_ = 1;
    Point pressPoint_{0, 0};
    // The pixel of the last mouse move this window handled (none yet: an
    // impossible pixel, so the first move is always handled).
    Point lastMovePixel_{-1, -1};
    bool reorderDrag_ = false;
    // The press was the second of a double click, which did its work: its
    // release selects nothing (it would undo the selection of new classes).
    bool doubleClickPress_ = false;
    NodeFigure* pressedNode_ = nullptr;
    Point dragPoint_{0, 0};
    NodeFigure* focusNode_ = nullptr;
    Slot* focusSlot_ = nullptr;
    Slot* pressedSlot_ = nullptr;
    Rectangle focusSlotRect_{0, 0, 0, 0};
    std::unique_ptr<HierarchyLayout> graph_;
    NodeFigure* reorderTarget_ = nullptr;
    View* view_ = nullptr;
    Accelerator accelerator_;
    Link previousMenuActivate_;
    MenuBar* menuBarHandled_ = nullptr;
    bool destroying_ = false;
    // The keys and the menu handler are installed.
    bool menuActive_ = false;

    // The rebuild's carry-over: the model objects of the focus, pressed and
    // reorder nodes and of the slot selection entries.
    struct Remembered {
        Object* focus = nullptr;
        Object* pressed = nullptr;
        Object* reorderTarget = nullptr;
        std::vector<std::pair<Object*, Slot*>> slotEntries;
    };
    Remembered remembered_;
};

// Commands whose operations another part of the program provides: their
// popup items stay disabled until it does.
bool IsInheritanceCommandPending(uint16_t id);
// The popup items as stand-alone menu-item resources.
void RegisterInheritancePopupItems();

