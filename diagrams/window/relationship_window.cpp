// The relationship window as a frame: construction and registration,
// activation, painting, title, fonts, the desktop layout, the popup menus and
// the drops.
#include "diagrams/window/relationship_window.h"

#include <algorithm>
#include <unordered_set>

#include "diagrams/drawing_tools.h"
#include "diagrams/graph_label.h"
#include "diagrams/modify_rights.h"
#include "diagrams/route.h"
#include "diagrams/window/diagram_window_services.h"
#include "foundation/transfer_archive.h"
#include "gui/modeless_dialog.h"
#include "model/edit_dialogs.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/view.h"
#include "model/window_layout.h"
#include "objectbase/object_base_importer.h"
#include "parser/source_import.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"
#include "services/zub_app_services.h"

namespace {

String Text(long number) { return String(LoadResText(number).GetStr()); }

}  // namespace

// ---- RubberBand ------------------------------------------------------------------------

void RubberBand::Show(OutputDevice& device) const {
    // The outline is drawn in XOR mode without a fill, so a second Show of the same rectangle
    // takes it away again; Follow depends on this. The device gets its old brush, pen and raster
    // operation back.
    const RasterOp old = device.ChangeRasterOp(ROP_XOR);
    const Pen oldPen = device.ChangePen(Pen(Color(COL_BLACK)));
    const Brush oldBrush = device.ChangeFillInBrush(Brush(BRUSH_NULL));
    device.DrawRect(rect_);
    device.ChangeFillInBrush(oldBrush);
    device.ChangePen(oldPen);
    device.ChangeRasterOp(old);
}

void RubberBand::Follow(GraphWindow& window, const Point& logical) {
    OutputDevice& canvas = *window.GetCanvasWindow();
    // The old outline must go before AutoScroll, which may move the canvas content and with it the
    // pixels that the second XOR has to meet.
    Show(canvas);
    window.AutoScroll(canvas.LogicToPixel(logical));
    // The mouse may be on any side of the anchor, so the corners are put in order: anchor
    // (100,100) and mouse (40,60) give the rectangle from (40,60) to (100,100).
    rect_ = Rectangle(anchor_, logical).Justify();
    Show(canvas);
}

// ---- Construction ----------------------------------------------------------------------------

KELWin::KELWin(Window* frame, ObjectBase* base)
    : GraphWindow(frame, WinBits(260)), handPointer_(POINTER_HAND), crossPointer_(POINTER_CROSS) {
    RegisterRelationshipPopupItems();
    GetCanvasWindow()->EnableDrop(true);
    ChangeWindowIcon(877);
    const DiagramShellServices& shell = GetDiagramShellServices();
    // The canvas font is the fallback for both fonts when the shell has no getter for them.
    classFont_ = GetCanvasWindow()->GetFont();
    relationFont_ = classFont_;
    SetClassFont(shell.getKELClassFont ? shell.getKELClassFont() : classFont_);
    SetRelationFont(shell.getKELRelationFont ? shell.getKELRelationFont() : relationFont_);
    GraphWindow::SetObjectBase(base);
    // The graph is made before the class list pane and the first Refresh, because methods such as
    // HasClassNode and RebuildNow use graph_ without testing it.
    graph_ = std::make_unique<RelationshipGraph>(this);
    if (base) base->AddWindow(this);
    UpdateTitle();
    MakeClassListPane(base);
    Refresh(UpdateRebuild);
    SetSizePixel(Size(560, 400));
    InitSize();
}

KELWin::~KELWin() {
    // The members that point at figures are cleared first, as the graph that owns the figures is
    // released at the end.
    ForgetFigures();
    Hide();
    auto* mdi = dynamic_cast<MDIApplication*>(GetpApp());
    // Counted after Hide, so this window no longer adds to the visible ones and the start menu
    // returns with the last of them.
    if (auto& start = GetDiagramShellServices().setStartMenu; start && mdi && mdi->GetVisibleWindowCount() < 1)
        start();
    if (view_) view_->RemoveWindow(this);
    view_ = nullptr;
    if (ObjectBase* base = GraphWindow::GetObjectBase()) base->RemoveWindow(this);
    // The list pane goes with the base first: it asks this window while it goes.
    DeleteClassListPane();
    // The graph outlives the list pane, whose questions to this window, such as
    // IsClassNodeSelected, need it.
    graph_.reset();
}

// ---- Activation ------------------------------------------------------------------------------

void KELWin::Activate() {
    GraphWindow::Activate();
    ChangeHelpId(87);
    // A repeated activation stops here, so the menu handler is pushed once for each Deactivate
    // that pops it.
    if (menuInstalled_) return;
    menuInstalled_ = true;
    ZubAppServices* app = GetZubApp();
    if (app) app->SetCurrentObjectBase(GetObjectBase());
    if (IsMDIActivate() && app) {
        if (auto& setMenu = GetDiagramShellServices().setKELWinMenu) setMenu();
        if (Application* gui = GetpApp(); gui && gui->GetAppMenu()) {
            // The handler in force is kept before this window's own is pushed over it; Deactivate
            // empties the copy when it pops.
            coveredMenuActivate_ = gui->GetAppMenu()->GetActivateHdl();
            gui->GetAppMenu()->PushActivateHdl(Link(this, &KELWin::MenuActivate));
            activateHdlPushed_ = true;
        }
        app->UpdateHistoryMenu();
    }
    Refresh(UpdateRepaint);
}

void KELWin::Deactivate() {
    if (menuInstalled_) {
        menuInstalled_ = false;
        // The menu state may be set without a pushed handler, for instance when the window was not
        // the active MDI window. Popping then would remove a handler that belongs to somebody
        // else.
        if (activateHdlPushed_) {
            if (Application* gui = GetpApp(); gui && gui->GetAppMenu()) gui->GetAppMenu()->PopActivateHdl();
            activateHdlPushed_ = false;
            coveredMenuActivate_ = Link();
        }
    }
    GraphWindow::Deactivate();
}

// ---- Refresh, painting, title ------------------------------------------------------------

void KELWin::Refresh(int mode) {
    ObjectBase* base = GetObjectBase();
    if (base && base->IsBeingDestroyed()) return;
    // The scope operator picks the constant, since the member function UpdateTitle hides it inside
    // the class. A title change is carried out at once and leaves any pending repaint or rebuild
    // untouched.
    if (mode == ::UpdateTitle) {
        UpdateTitle();
        UpdatePaneTitles();
        return;
    }
    // A pending rebuild is never lowered to a repaint.
    if (!(refreshPending && pendingRefresh == UpdateRebuild)) pendingRefresh = mode;
    // Only marks the work and leaves it to Paint, so several calls before the next paint cost one
    // rebuild at most.
    refreshPending = true;
    GetCanvasWindow()->Invalidate();
}

// Must run before the graph replaces or frees its figures, since these members are plain pointers
// to them. pressedLabel_ and reconnectRelationship_ are not reset here: they point at model
// objects, and their getters check them against the object base.
void KELWin::ForgetFigures() {
    focusNode_ = nullptr;
    pressedNode_ = nullptr;
    pressedSegment_ = nullptr;
    pressedHandle_ = nullptr;
    resizedNode_ = nullptr;
    reconnectSegment_ = nullptr;
    reconnectSource_ = nullptr;
    reconnectTarget_ = nullptr;
    movingFigures_.clear();
    reroutedRoute_.reset();
    // A gesture whose figures went ends without effect at its release.
    if (dragState_ != Idle && dragState_ != RubberBanding) dragState_ = Idle;
}

// The focus survives a rebuild through focusClass_, which refers to the model: the old node is
// forgotten, the graph is rebuilt, and the class's new node is looked up. A class that is no
// longer shown leaves focusNode_ null.
void KELWin::RebuildNow() {
    ForgetFigures();
    graph_->Rebuild();
    if (focusClass_) focusNode_ = graph_->FindClassNode(focusClass_);
}

void KELWin::Paint(const Rectangle& rect) {
    ObjectBase* base = GetObjectBase();
    // While the object base holds window updates back, nothing is drawn and refreshPending stays
    // set, so the rebuild waits for a later paint.
    if (!base || !base->AreWindowUpdatesEnabled()) return;
    Rectangle area = rect;
    if (refreshPending) {
        if (pendingRefresh == UpdateRebuild) {
            RebuildNow();
            // The rectangle passed in belongs to the old figures, so after a rebuild the whole
            // visible part is painted. The scroll bars count from the extent's corner: with the
            // extent starting at -50 and a thumb at 120, the visible part starts at 70.
            const Rectangle extent = GetExtent();
            const Point origin(extent.Left() + GetHorizontalBar().GetThumbPos(),
                               extent.Top() + GetVerticalBar().GetThumbPos());
            const Size size = GetCanvasWindow()->PixelToLogic(GetVisiblePixelRect().GetSize());
            area = Rectangle(origin, size);
            // The list is refilled only after the rebuild, so that questions about class nodes are
            // answered from the new figures.
            RefillClassList();
        }
        refreshPending = false;
    }
    PaintGraph(area);
    // Drawn after the graph so that the focus mark lies on top.
    if (focusNode_) focusNode_->PaintSelection(GetCanvasWindow(), true);
    GetHorizontalBar().Invalidate();
    GetVerticalBar().Invalidate();
}

void KELWin::PaintGraph(const Rectangle& logical) {
    GetCanvasWindow()->ChangeFont(classFont_);
    graph_->Paint(*GetCanvasWindow(), logical);
}

void KELWin::PaintVisibleArea() { PaintGraph(GetCanvasWindow()->PixelToLogic(GetVisiblePixelRect())); }

void KELWin::PaintOverview(OutputDevice* device) {
    if (device) graph_->PaintOverview(*device);
}

void KELWin::RebuildGraph() {
    RebuildNow();
    // Invalidate followed by Update paints before the call returns, unlike Refresh, which only
    // leaves a mark for the next paint.
    GetCanvasWindow()->Invalidate();
    GetCanvasWindow()->Update();
}

void KELWin::UpdateTitle() {
    // The title is the view's name, or a fixed text when no view is set, followed by " - " and the
    // window's own text.
    String title = view_ ? String(view_->GetName().GetStr()) : Text(2121);
    title += " - ";
    title += Text(2053);
    SetText(title);
}

void KELWin::InvalidateNode(NodeFigure* node, bool updateList) {
    if (!node) return;
    const Rectangle r = node->GetRect();
    // The area runs from the node's top left corner with the graph's common node size: a node at
    // (10,20) and a size of 100 by 40 invalidate (10,20) to (110,60).
    GetCanvasWindow()->Invalidate(Rectangle(r.Left(), r.Top(), r.Left() + graph_->GetNodeWidth(),
                                            r.Top() + graph_->GetNodeHeight()));
    if (updateList) SelectListEntry(node);
}

bool KELWin::CenterOnClass(ModelClass* cls) {
    ClassNode* node = graph_->FindClassNode(cls);
    if (!node) return false;
    const Size out = GetCanvasWindow()->PixelToLogic(GetCanvasWindow()->GetOutputSizePixel());
    // It is the node's top left corner that goes to the middle of the canvas: a node at (500,300)
    // in a canvas of 400 by 200 scrolls to (300,200).
    ScrollTo(Point(node->GetLeft() - out.Width() / 2, node->GetTop() - out.Height() / 2));
    return true;
}

void KELWin::SetView(View* view) {
    // Setting the same view again must not remove and add the window once more, so only the title
    // is refreshed.
    if (view_ == view) {
        Refresh(::UpdateTitle);
        return;
    }
    // The window is registered with the view it shows, so it leaves the old view before it joins
    // the new one. No rebuild is requested here; Drop and ApplyLayout ask for it themselves once
    // their other settings are made.
    if (view_) view_->RemoveWindow(this);
    view_ = view;
    if (view_) view_->AddWindow(this);
    popupClass_ = nullptr;
    Refresh(::UpdateTitle);
}

// The key under which class positions are stored: the view while it is exclusive, otherwise null.
// Windows without an exclusive view therefore share one position per class.
View* KELWin::ViewKey() const { return view_ && GraphWindow::IsViewExclusive() ? view_ : nullptr; }

SnapGrid& KELWin::GetSnapGrid() {
    if (view_) return view_->GetSnapGrid();
    // Without a view the object base must be set, because its grid is returned by reference.
    return GetObjectBase()->GetSnapGrid();
}

void KELWin::SetClassPosition(ModelClass* cls, const Point& p) {
    if (!cls) return;
    View* key = ViewKey();
    // The record for the current key is created the first time a class is placed under it; later
    // moves only change its position.
    ClassViewRecord* record = cls->FindViewRecord(key);
    if (!record) {
        record = new ClassViewRecord(key, 0, 0);
        cls->GetViewRecords().Append(record);
    }
    record->SetPosition(int32_t(p.X()), int32_t(p.Y()));
}

bool KELWin::IsInsideRubberBand(const Rectangle& r) const { return rubberBand_ && rubberBand_->GetRect().IsInside(r); }

// ---- Fonts ---------------------------------------------------------------------------------

void KELWin::SetClassFont(const Font& font) {
    // The converted font also goes to the shell, which the constructor asks for a new window's
    // fonts. The canvas is switched at once, whereas SetRelationFont leaves the canvas font alone.
    classFont_ = AsDiagramFont(font);
    if (auto& keep = GetDiagramShellServices().setKELClassFont) keep(classFont_);
    GetCanvasWindow()->ChangeFont(classFont_);
}

void KELWin::SetRelationFont(const Font& font) {
    relationFont_ = AsDiagramFont(font);
    if (auto& keep = GetDiagramShellServices().setKELRelationFont) keep(relationFont_);
}

// ---- Desktop layout ------------------------------------------------------------------------

bool KELWin::GetLayout(WindowLayout& layout) const {
    GetFrameLayout(layout);
    layout.classFont = classFont_;
    layout.relationFont = relationFont_;
    // The layout stores whether the size is the default one, the reverse of the graph's own flag;
    // ApplyLayout turns it back.
    layout.nodeSizeDefault = !graph_->IsCustomSize();
    layout.nodeWidth = graph_->GetNodeWidthSetting();
    layout.nodeHeight = graph_->GetNodeHeightSetting();
    layout.showIsA = graph_->IsShowIsA();
    layout.showPartOf = graph_->IsShowPartOf();
    layout.showReferences = graph_->IsShowReferences();
    layout.showLabels = graph_->IsShowLabels();
    return true;
}

void KELWin::ApplyLayout(const WindowLayout& layout) {
    // Takes back what GetLayout stored. SetView refreshes no more than the title, so the rebuild
    // is requested at the end, when all settings are in place.
    SetView(layout.view);
    GraphWindow::SetViewExclusive(layout.viewExclusive);
    // A layout without a font name carries no font, and the present one is kept.
    if (!String(layout.classFont.GetName()).IsEmpty()) SetClassFont(layout.classFont);
    if (!String(layout.relationFont.GetName()).IsEmpty()) SetRelationFont(layout.relationFont);
    graph_->SetCustomSize(!layout.nodeSizeDefault);
    // A stored width or height of 0 is raised to 1, so a node never gets an empty size.
    graph_->SetNodeSizeSettings(std::max<uint16_t>(1, layout.nodeWidth), std::max<uint16_t>(1, layout.nodeHeight));
    graph_->SetShowIsA(layout.showIsA);
    graph_->SetShowPartOf(layout.showPartOf);
    graph_->SetShowReferences(layout.showReferences);
    graph_->SetShowLabels(layout.showLabels);
    ApplyFrameLayout(layout);
    Refresh(UpdateRebuild);
}

// ---- Class list pane --------------------------------------------------------------------------

bool KELWin::HasClassNode(ModelClass* cls) const { return graph_->FindClassNode(cls) != nullptr; }

bool KELWin::IsClassNodeSelected(ModelClass* cls) const {
    ClassNode* node = graph_->FindClassNode(cls);
    return node && node->IsSelected();
}

std::vector<bool> KELWin::AreClassNodesSelected(const std::vector<ModelClass*>& classes) const {
    // A class's node is its first class node, as FindClassNode finds it.
    std::unordered_set<const Object*> seen, selectedClasses;
    // A single pass over the nodes answers for all the classes at once. The insert into seen fails
    // for a later node of the same object, so if a class has two nodes and only the second is
    // selected, it counts as not selected.
    for (NodeFigure* node : graph_->GetNodes()) {
        if (node->GetKind() != FigureClass || !seen.insert(node->GetObject()).second) continue;
        if (dynamic_cast<ClassNode*>(node) && node->IsSelected()) selectedClasses.insert(node->GetObject());
    }
    return ClassesAmong(classes, selectedClasses);
}

void KELWin::SetClassNodeSelected(ModelClass* cls, bool selected) {
    if (ClassNode* node = graph_->FindClassNode(cls)) {
        node->SetSelected(selected);
        InvalidateNode(node, false);
    }
}

// ---- Looking things up ------------------------------------------------------------------------

ClassNode* KELWin::GetPopupNode() const {
    ObjectBase* base = GetObjectBase();
    // The class may have been deleted since the popup was opened. The pointer is therefore looked
    // up in the class list before anything uses it as a class.
    if (!popupClass_ || !base || !base->GetClassList().Contains(popupClass_)) return nullptr;
    return graph_->FindClassNode(popupClass_);
}

GraphLabel* KELWin::GetPressedLabel() const {
    ObjectBase* base = GetObjectBase();
    // The same check as for the popup class: a label that has left the object base is reported as
    // null.
    if (!pressedLabel_ || !base || !base->GetGraphLabelList().Contains(pressedLabel_)) return nullptr;
    return pressedLabel_;
}

Relationship* KELWin::GetReconnectRelationship() const {
    ObjectBase* base = GetObjectBase();
    // A relationship deleted during the gesture yields null, so callers must test the result.
    if (!reconnectRelationship_ || !base || !base->ContainsRelationship(reconnectRelationship_)) return nullptr;
    return reconnectRelationship_;
}

Point KELWin::ToLogic(const MouseEvent& event) const { return GetCanvasWindow()->PixelToLogic(event.GetPosPixel()); }

LineLabel* KELWin::HandleAt(const Point& p) const {
    for (Figure* f : graph_->GetLabelFigures()) {
        // The search ends at the first figure that contains the point, even if that is no
        // LineLabel; the cast then gives null.
        if (f->Contains(p)) return dynamic_cast<LineLabel*>(f);
    }
    return nullptr;
}

// ---- Popup menus ----------------------------------------------------------------------------

namespace {

// The window's own stand-alone popup items (label, id, help text).
const MenuItemResource kRelationshipPopupItems[] = {
    {8999, "Add label...", {}, "Add new label at mouse position"},
    {9000, "Edit label...", {}, "Opens the dialog to edit the label."},
    {9001, "Delete label...", {}, "Deletes the label from the graph."},
    {9003, "Reformat relationships...", {},
     "Reformats the selected relationships or the relationships between the selected classes."},
    {9098, "Align vertically", {}, "Align the selected classes vertically."},
    {9099, "Align horizontally", {}, "Align the selected classes horizontally."},
};

void AddItem(PopupMenu& menu, uint16_t id) { menu.InsertItem(ResId(id, RSC_MENUITEM)); }

}  // namespace

void RegisterRelationshipPopupItems() { RegisterDiagramPopupItems(kRelationshipPopupItems); }

// Builds the menu and also stores what it was opened on, which the commands read later. The point
// is tested for a class node first, then for a free label, then for an edge, and the background
// menu is the rest, so a class lying over a line gets the class menu.
std::unique_ptr<PopupMenu> KELWin::BuildPopup(const Point& p) {
    pressPoint_ = p;
    std::vector<Relationship*> relationships;
    graph_->CollectSelectedRelationships(relationships);
    std::vector<ModelClass*> classes;
    graph_->CollectSelectedClasses(classes);
    const bool anySelected = !relationships.empty() || !classes.empty();
    auto menu = std::make_unique<PopupMenu>();
    // Adds its separator only together with its item, so a menu without any selected class or
    // relationship does not end in a bare line.
    auto reformat = [&] {
        if (!anySelected) return;
        menu->InsertSeparator();
        AddItem(*menu, 9003);
    };
    if (ClassNode* node = graph_->FindClassNodeAt(p)) {
        popupClass_ = ClassOfNode(node);
        AddItem(*menu, 8947);
        AddItem(*menu, 663);
        AddItem(*menu, 718);
        // The class window and the class dialogs need their makers.
        const ModelDialogMakers& makers = GetModelDialogMakers();
        if (!makers.classWindow) menu->EnableItem(8947, false);
        if (!makers.editClass) menu->EnableItem(663, false);
        if (!makers.editClassInfo) menu->EnableItem(718, false);
        menu->InsertSeparator();
        menu->InsertItem(844, Text(1165));
        menu->InsertSeparator();
        menu->InsertItem(666, Text(1016));
        // Without the right to modify the class, both the delete item and item 844 are greyed; the
        // remaining items stay as they were.
        if (popupClass_ && !popupClass_->MayModify()) {
            menu->EnableItem(666, false);
            menu->EnableItem(844, false);
        }
        if (view_) {
            menu->InsertSeparator();
            menu->InsertItem(796, Text(1232));
        }
        reformat();
        // Aligning needs at least two selected classes.
        if (classes.size() > 1) {
            menu->InsertSeparator();
            AddItem(*menu, 9099);
            AddItem(*menu, 9098);
        }
        return menu;
    }
    LineLabel* handle = HandleAt(p);
    // A handle without an edge is a label standing on its own. One with an edge stands for its
    // line and is used further down.
    if (handle && !handle->GetEdge()) {
        pressedHandle_ = handle;
        pressedLabel_ = dynamic_cast<GraphLabel*>(handle->GetObject());
        popupClass_ = nullptr;
        popupRelationship_ = nullptr;
        AddItem(*menu, 9000);
        AddItem(*menu, 9001);
        return menu;
    }
    EdgeFigure* segment = graph_->FindEdgeAt(p);
    // The line itself may miss the point while its label contains it, so a click on the label
    // opens the line's menu too.
    if (!segment && handle) segment = handle->GetEdge();
    if (segment) {
        popupRelationship_ = dynamic_cast<Relationship*>(segment->GetObject());
        popupClass_ = nullptr;
        menu->InsertItem(845, Text(1204));
        menu->InsertSeparator();
        menu->InsertItem(9002, Text(1016));
        reformat();
        auto* source = popupRelationship_ ? popupRelationship_->GetSourceClass() : nullptr;
        auto* target = popupRelationship_ ? popupRelationship_->GetTargetClass() : nullptr;
        // Deleting needs rights on both ends: one class closed to the user is enough to grey the
        // item. An end that is null does not block it.
        if ((source && !source->MayModify()) || (target && !target->MayModify())) menu->EnableItem(9002, false);
        return menu;
    }
    AddItem(*menu, 656);
    // New class needs its dialog.
    if (!GetClassPasteServices().createClassesInGraph) menu->EnableItem(656, false);
    menu->InsertSeparator();
    AddItem(*menu, 744);
    if (view_) AddItem(*menu, 745);
    AddItem(*menu, 746);
    menu->InsertSeparator();
    AddItem(*menu, 8999);
    // A label is made in its editor.
    if (!GraphLabel::HasEditor()) menu->EnableItem(8999, false);
    reformat();
    return menu;
}

void KELWin::ShowPopup(const MouseEvent& event) {
    // The mouse capture is released first, because the menu needs the mouse for itself.
    GetCanvasWindow()->ReleaseMouse();
    std::unique_ptr<PopupMenu> menu = BuildPopup(ToLogic(event));
    const uint16_t id = menu->Execute(GetCanvasWindow(), event.GetPosPixel());
    // The menu is destroyed before the command runs; only its id and the context stored by
    // BuildPopup are still needed.
    menu.reset();
    // The chosen command runs as a menu command would, with the popup's context.
    if (id != 0) {
        if (PopupCommandHandler()) PopupCommandHandler()(id);
        else ExecuteCommand(id);
    }
    // Cleared only after the command has had its use of it. popupClass_ may stay, since
    // GetPopupNode checks it on each use.
    popupRelationship_ = nullptr;
    // Resumes until the application reports idle, however many suspensions are still open.
    if (ZubAppServices* app = GetZubApp()) {
        while (!app->IsIdle()) app->ResumeAutoSave();
    }
}

// Returns a reference, so an assignment to the result installs a handler shared by all windows of
// this class. While it is empty, ShowPopup uses ExecuteCommand.
std::function<void(uint16_t)>& KELWin::PopupCommandHandler() {
    static std::function<void(uint16_t)> handler;
    return handler;
}

// ---- Drops -----------------------------------------------------------------------------------

bool KELWin::QueryDrop(DropEvent& event) {
    // When the drag leaves the window there is nothing to hit, so it is refused before any
    // rebuild.
    if (event.IsLeaveWindow()) return false;
    CarryOutPendingRebuild();
    if (DragServer::HasFormat(0, FORMAT_FILE)) return true;
    if (DragServer::HasFormat(0, GetViewFormat())) return true;
    if (view_ && DragServer::HasFormat(0, GetViewInfoFormat())) return true;
    const bool classes = DragServer::HasFormat(0, GetClassFormat());
    const bool datatypes = DragServer::HasFormat(0, GetDatatypeFormat());
    const bool slots = DragServer::HasFormat(0, GetSlotFormat());
    const Point p = GetCanvasWindow()->PixelToLogic(event.GetPosPixel());
    const ClassPasteServices& paste = GetClassPasteServices();
    // A payload is accepted only if the service that will read it is installed, so the user is not
    // offered a drop that Drop would turn down. Datatypes alone are welcome on a class but not on
    // the background.
    if (graph_->FindClassNodeAt(p)) return (classes || datatypes || slots) && paste.readSlotTransfer != nullptr;
    return classes && !datatypes && !slots && paste.pasteClasses != nullptr;
}

bool KELWin::Drop(const DropEvent& event) {
    ObjectBase* base = GetObjectBase();
    if (!base) return false;
    // The graph may have changed since the last paint, and the class under the mouse must be
    // looked up among current figures.
    CarryOutPendingRebuild();
    if (DragServer::HasFormat(0, FORMAT_FILE)) {
        const FileDropServices& files = GetFileDropServices();
        std::vector<String> sources;
        const uint32_t count = DragServer::GetItemCount();
        for (uint32_t i = 0; i < count; ++i) {
            const String path = DragServer::PasteFile(i);
            if (path.IsEmpty()) continue;
            const std::string text = path.GetStr();
            // The last dot counts: "old.zub.cpp" ends in "cpp" and is a source, and so is a name
            // without a dot.
            const size_t dot = text.rfind('.');
            // Exactly "zub": another spelling is a source file.
            if (dot != std::string::npos && text.substr(dot + 1) == "zub") {
                // Object bases are imported as they are met, while the sources are gathered for
                // one run after the loop, so the bases come first whatever the order of the files.
                if (files.importObjectBase) files.importObjectBase(*base, path, this);
            } else {
                sources.push_back(path);
            }
        }
        if (!sources.empty() && files.importSources) files.importSources(*base, this, sources);
        return true;
    }
    if (DragServer::HasFormat(0, GetViewFormat())) {
        TransferArchive archive;
        if (archive.PasteFromDragServer(GetViewFormat())) {
            const String name = archive.GetString();
            // The name is looked up only if it was read without an error. A damaged payload or an
            // unknown view changes nothing, yet the drop counts as handled.
            View* view = archive.IsOk() ? base->FindView(name.GetStr()) : nullptr;
            if (view) {
                SetView(view);
                GraphWindow::SetViewExclusive(true);
                Refresh(UpdateRebuild);
            }
        }
        return true;
    }
    if (view_ && DragServer::HasFormat(0, GetViewInfoFormat())) {
        TransferArchive archive;
        // The payload may come from another program: every name is read and
        // checked before the view changes.
        std::vector<ModelClass*> add;
        bool whole = false;
        if (archive.PasteFromDragServer(GetViewInfoFormat())) {
            const uint32_t count = archive.GetULong();
            if (archive.IsOk() && archive.CanHold(count, 4)) {
                whole = true;
                for (uint32_t i = 0; i < count; ++i) {
                    const String name = archive.GetString();
                    if (!archive.IsOk()) {
                        whole = false;
                        break;
                    }
                    ModelClass* cls = base->FindClass(name.GetStr());
                    // The view is not changed until later, so ContainsClass cannot notice a name
                    // that occurs twice in the payload; the search in add does.
                    if (cls && !view_->ContainsClass(cls) && std::find(add.begin(), add.end(), cls) == add.end())
                        add.push_back(cls);
                }
            }
        }
        // All or nothing: if the third of five names cannot be read, none is added. A readable
        // name without a class in this object base is merely skipped and does not spoil the rest.
        if (whole) {
            for (ModelClass* cls : add) view_->AddClass(cls, true);
            base->UpdateWindowsForView(UpdateRebuild, view_);
        }
        return true;
    }
    const Point p = GetCanvasWindow()->PixelToLogic(event.GetPosPixel());
    if (ClassNode* node = graph_->FindClassNodeAt(p)) {
        ModelClass* cls = ClassOfNode(node);
        // Pasting slots changes the class: its rights first.
        if (!cls || !CheckMayModify(this, {cls})) return false;
        // Without an installed reader the drop is refused and the class stays as it is.
        auto& read = GetClassPasteServices().readSlotTransfer;
        return read ? read(this, cls) : false;
    }
    auto& paste = GetClassPasteServices().pasteClasses;
    return paste ? paste(*base, this, true) : false;
}

FileDropServices& GetFileDropServices() {
    // The services are created on the first call with the real importers as defaults. The
    // reference lets a caller replace either one, and Drop skips an empty entry.
    static FileDropServices services{
        [](ObjectBase& base, const String& path, Window* parent) { ImportObjectBase(base, path, parent); },
        [](ObjectBase& base, Window* parent, const std::vector<String>& files) {
            ModelessDialogsHeld held;   // the run asks while it holds modules and classes
            SelectAndImportSources(base, parent, &files);
        }};
    return services;
}

ClassPasteServices& GetClassPasteServices() {
    // No entry is filled in here, so QueryDrop, Drop and BuildPopup test the ones they use and
    // refuse the drop or grey the item when one is empty.
    static ClassPasteServices services;
    return services;
}
