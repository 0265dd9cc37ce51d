// The relationship diagram window: one box per class (or per class of a
// view), the relationships as rectilinear lines, free text labels. It owns
// its RelationshipGraph and rebuilds it from the object base on a paint after
// a rebuild request; mouse gestures, the popup menus, drops and the window's
// commands work on it.
//
// Figures live only until the next rebuild. The window keeps the model
// objects of what the user pointed at (class, relationship, label) and finds
// their figures again when it needs them; the figure pointers of a gesture are
// dropped with every rebuild.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "diagrams/graph_host.h"
#include "diagrams/relationship_graph.h"
#include "diagrams/window/graph_window.h"
#include "platform/tools/font.h"
#include "platform/tools/pointer.h"

class GraphLabel;
class LineLabel;
class Menu;
class PopupMenu;
class Relationship;
class Route;
class SnapGrid;
class View;

// The frame of an empty-canvas drag, in logical units.
class RubberBand {
public:
    explicit RubberBand(const Point& anchor) : anchor_(anchor), rect_(anchor, anchor) {}
    const Rectangle& GetRect() const { return rect_; }
    void Show(OutputDevice& device) const;
    void Hide(OutputDevice& device) const { Show(device); }
    // Erases the frame, scrolls towards the point, draws the frame to it.
    void Follow(GraphWindow& window, const Point& logical);

private:
    Point anchor_;
    Rectangle rect_;
};

// Operations of the class clipboard and of new classes that the window
// calls; other parts of the program fill them. An empty entry leaves its
// command disabled (not announced) and its drop refused.
struct ClassPasteServices {
    // Pastes the class, slot and datatype payloads of the drag into the class.
    std::function<bool(Window* parent, ModelClass* cls)> readSlotTransfer;
    // Pastes the classes of the clipboard, or of the drag for a drop, into
    // the window's diagram.
    std::function<bool(ObjectBase& base, ObjectBaseWindow* window, bool fromDrag)> pasteClasses;
    // Copies the window's selected classes; true when done.
    std::function<bool(ObjectBase& base, ObjectBaseWindow* window)> copyClasses;
    // "New class": new classes in the window's diagram.
    std::function<void(ObjectBase& base, ObjectBaseWindow* window)> createClassesInGraph;
    // New classes placed at the logical point.
    std::function<void(ObjectBase& base, ObjectBaseWindow* window, const Point& point)> addNewClassAtPoint;
};
ClassPasteServices& GetClassPasteServices();

// Where dropped files go: object base files to the import of another object
// base, the others together to the source import (tests replace them).
struct FileDropServices {
    std::function<void(ObjectBase& base, const String& path, Window* parent)> importObjectBase;
    std::function<void(ObjectBase& base, Window* parent, const std::vector<String>& files)> importSources;
};
FileDropServices& GetFileDropServices();

// Gesture keys: button bits plus modifier bits.
inline constexpr uint16_t GestureLeft = 1;
inline constexpr uint16_t GestureRight = 4;
inline constexpr uint16_t GestureShift = 0x1000;
inline constexpr uint16_t GestureCtrl = 0x2000;

class KELWin : public GraphWindow, public GraphHost {
public:
    // Drag states.
    enum State : int32_t {
        Idle = 0, BoxPressed = 1, LinePressed = 2, CanvasPressed = 3, ResizingBoxes = 4, RubberBanding = 5,
        ConnectingBoxes = 6, ConnectingLines = 7, MovingBoxes = 8, DraggingSegment = 9, Reconnecting = 10,
        MovingHandle = 11, ResizingLabel = 12, LabelPressed = 13,
    };

    // frame: the MDI area's window.
    KELWin(Window* frame, ObjectBase* base);
    ~KELWin() override;

    // ---- Graph window --------------------------------------------------------------
    const char* GetKindName() const override { return "KELWin"; }
    int GetWindowType() const override { return 1; }
    bool CenterOnClass(ModelClass* cls) override;
    void PaintOverview(OutputDevice* device) override;
    void SetView(View* view) override;
    View* GetView() const override { return view_; }
    GraphContainer* GetGraph() override { return graph_.get(); }
    RelationshipGraph* GetRelationshipGraph() const { return graph_.get(); }
    void RebuildGraph() override;
    void RebuildFromModel() override { RebuildNow(); }
    void PaintGraph(const Rectangle& logical) override;
    void PaintVisibleArea() override;
    void UpdateTitle() override;
    ObjectBaseWindow* GetModelFace() override { return this; }
    void InvalidateFigure(Figure* figure) override { GraphWindow::InvalidateFigure(figure); }
    void InvalidateNode(NodeFigure* node, bool updateList) override;
    bool ExecuteCommand(uint16_t id) override;
    // The state of the menu bar's popups when one opens (0).
    long MenuActivate(Menu* menu);

    // ---- Window events ----------------------------------------------------------------
    void Paint(const Rectangle& rect) override;
    void MouseButtonDown(const MouseEvent& event) override;
    void MouseMove(const MouseEvent& event) override;
    void MouseButtonUp(const MouseEvent& event) override;
    bool QueryDrop(DropEvent& event) override;
    bool Drop(const DropEvent& event) override;
    void Activate() override;
    void Deactivate() override;

    // ---- What the model and the graph ask (GraphHost) ------------------------------
    ObjectBase* GetObjectBase() const override { return GraphWindow::GetObjectBase(); }
    void SetObjectBase(ObjectBase* base) override { GraphWindow::SetObjectBase(base); }
    OutputDevice* GetCanvas() override { return GetCanvasWindow(); }
    Window* GetWindow() override { return this; }
    Font GetClassFont() const override { return classFont_; }
    void SetClassFont(const Font& font) override;
    Font GetRelationFont() const override { return relationFont_; }
    void SetRelationFont(const Font& font) override;
    void UpdateScrollBars(const Rectangle& extent) override { GraphWindow::UpdateScrollBars(extent); }
    bool IsViewExclusive() const override { return GraphWindow::IsViewExclusive(); }
    void Refresh(int mode) override;
    void Show() override { Window::Show(); }
    void ToTop() override { Window::ToTop(); }
    void GrabFocus() override { Window::GrabFocus(); }
    bool GetLayout(WindowLayout& layout) const override;
    void ApplyLayout(const WindowLayout& layout) override;

    // ---- Class list pane -----------------------------------------------------------------
    bool HasClassNode(ModelClass* cls) const override;
    bool IsClassNodeSelected(ModelClass* cls) const override;
    std::vector<bool> AreClassNodesSelected(const std::vector<ModelClass*>& classes) const override;
    void SetClassNodeSelected(ModelClass* cls, bool selected) override;

    // ---- Own operations ------------------------------------------------------------------
    // The view's grid when a view is shown, else the object base's.
    SnapGrid& GetSnapGrid();
    // Stores the point in the class's position record for the window's view key.
    void SetClassPosition(ModelClass* cls, const Point& p);
    bool IsInsideRubberBand(const Rectangle& r) const;
    // The class box the last class popup was opened on (found again by its
    // class; none when the class or its box is gone).
    ClassNode* GetPopupNode() const;
    ModelClass* GetPopupClass() const { return popupClass_; }
    Relationship* GetPopupRelationship() const { return popupRelationship_; }
    // The label under the mouse at the last press or hover, while it exists.
    GraphLabel* GetPressedLabel() const;
    const Point& GetPressPoint() const { return pressPoint_; }
    int32_t GetDragState() const { return dragState_; }
    ClassNode* GetFocusNode() const { return focusNode_; }
    const RubberBand* GetRubberBand() const { return rubberBand_.get(); }
    // The relationship whose end is being moved (reconnect drag).
    Relationship* GetReconnectRelationship() const;
    Point ToLogic(const MouseEvent& event) const;

    // The popup of a right click at the logical point, built but not run
    // (tests); ShowPopup runs it.
    std::unique_ptr<PopupMenu> BuildPopup(const Point& logical);
    void ShowPopup(const MouseEvent& event);
    // Where the popup's chosen command goes (the shell's command road: the
    // active window first, then the object base); none: this window.
    static std::function<void(uint16_t)>& PopupCommandHandler();
    // The commands this window handles with what is installed now.
    static std::vector<uint16_t> GetBuiltCommands();

private:
    // Forgets every figure pointer (before the graph is rebuilt or a class goes).
    void ForgetFigures();
    void RebuildNow();
    View* ViewKey() const;
    void SelectionChanged();
    void Modified();
    bool MayModifyClasses(std::initializer_list<const ModelClass*> classes, bool quiet);

    // Mouse.
    void LeftButtonDown(const MouseEvent& event);
    void RightButtonDown(const MouseEvent& event);
    void DoubleClick(const MouseEvent& event);
    void LeftButtonUp(const MouseEvent& event);
    void RightButtonUp(const MouseEvent& event);
    bool InSizingSquare(const Rectangle& r, const Point& p) const;
    LineLabel* HandleAt(const Point& p) const;
    void DrawSizingFrame();
    void DrawMoveFrames();
    void TrackMoveFrames(const Point& p);
    void DrawHandleDragFrame();
    void DrawFocus(ClassNode* node, bool on);
    bool ApplyBoxMove(const Point& p);
    void ApplyHandleMove(const Point& p);
    void EndPointer();

    // Commands.
    void DeleteClass();
    void DeleteRelationship();
    void DeleteSelection();
    void Reformat();
    void AddLabel();
    void EditLabel();
    void DeleteLabel();
    void AddConnectedClasses();
    void RemoveSelectedClassesFromView();
    void MakeViewOfSelection(bool selected);
    void Align(bool horizontally);

    std::unique_ptr<RubberBand> rubberBand_;
    ClassNode* focusNode_ = nullptr;
    Relationship* popupRelationship_ = nullptr;
    ClassNode* pressedNode_ = nullptr;
    std::vector<Figure*> movingFigures_;
    ModelClass* popupClass_ = nullptr;
    EdgeFigure* reconnectSegment_ = nullptr;
    ClassNode* reconnectSource_ = nullptr;
    ClassNode* reconnectTarget_ = nullptr;
    EdgeFigure* pressedSegment_ = nullptr;
    LineLabel* pressedHandle_ = nullptr;
    std::unique_ptr<Route> reroutedRoute_;
    int32_t dragState_ = Idle;
    std::unique_ptr<RelationshipGraph> graph_;
    Pointer handPointer_;
    Pointer crossPointer_;
    ClassNode* resizedNode_ = nullptr;
    Point dragPoint_;
    Point pressPoint_;
    View* view_ = nullptr;
    Font classFont_;
    Font relationFont_;
    Rectangle sizingRect_;
    // The model object of the focus node and of the pressed label (found
    // again after a rebuild).
    ModelClass* focusClass_ = nullptr;
    GraphLabel* pressedLabel_ = nullptr;
    Relationship* reconnectRelationship_ = nullptr;
    bool pairingDone_ = false;
    bool menuInstalled_ = false;
    bool activateHdlPushed_ = false;
    // The bar's handler the window's own covers (the main window's): it runs
    // first, so the popups the window does not handle keep their states.
    Link coveredMenuActivate_;
};

// The relationship window's own stand-alone popup items (label, command id,
// help text), registered when missing.
void RegisterRelationshipPopupItems();
