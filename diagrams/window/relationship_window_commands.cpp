// The commands of the relationship window and the states of its menu bar.
// Every command that changes classes or relationships checks their rights
// itself, whatever road (menu, popup, tool box, key) brought it here.
#include <algorithm>

#include "diagrams/graph_label.h"
#include "diagrams/hierarchy_build.h"
#include "diagrams/modify_rights.h"
#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/relationship_window.h"
#include "foundation/transfer_archive.h"
#include "model/element_ref.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/relationship.h"
#include "model/view.h"
#include "platform/gui/application.h"
#include "platform/gui/menu.h"
#include "platform/tools/clipboard_data.h"
#include "services/busy_indicator.h"
#include "services/message_box.h"
#include "services/text_loader.h"

namespace {

// Ids that ExecuteCommand switches on. MenuActivate writes some of the same ids as plain numbers
// (828 there is CmdShowIsA, 659 is CmdPaste), so a changed value has to be changed in both places.
enum : uint16_t {
    CmdNewClass = 656, CmdCut = 657, CmdCopy = 658, CmdPaste = 659, CmdDelete = 660, CmdEditClass = 663,
    CmdDeleteClass = 666, CmdPrintDiagram = 672, CmdEditClassInfo = 718, CmdAddConnected = 796,
    CmdRemoveFromView = 797, CmdShowLabels = 798, CmdShowIsA = 828, CmdShowPartOf = 829, CmdShowReferences = 830,
    CmdFontRelations = 842, CmdCreateRelationship = 844, CmdEditRelationship = 845, CmdSelectAll = 846,
    CmdLikeHierarchy = 857, CmdFontClasses = 863, CmdRemoveSelection = 869, CmdEditSlots = 8947,
    CmdAddLabel = 8999, CmdEditLabel = 9000, CmdDeleteLabel = 9001, CmdDeleteRelationship = 9002,
    CmdReformat = 9003, CmdGrid = 9097, CmdAlignVertically = 9098, CmdAlignHorizontally = 9099,
    CmdCopyBitmap = 9181, CmdCopyMetafile = 9182,
};

// Yes unless the object base asks and the answer is No.
bool Confirm(ObjectBase& base, Window* parent, long text, uint32_t help) {
    if (!base.AreWarningsEnabled()) return true;
    // The box takes its own copy of the resource text. Whatever result it gives other than No lets
    // the command go on.
    QueryMessageBox box(parent, MessageStyleYesNo, String(LoadResText(text).GetStr()));
    box.ChangeHelpId(help);
    return ShowMessageBox(&box) != MessageResultNo;
}

// Null entries pass, and an empty list counts as modifiable. DeleteSelection relies on that when
// only labels are selected.
bool ClassesMayBeModified(const std::vector<ModelClass*>& classes) {
    return std::all_of(classes.begin(), classes.end(), [](ModelClass* c) { return !c || c->MayModify(); });
}

// Both ends have to allow the change, as a relationship belongs to two classes. An end without a
// class does not block it, but a null relationship is refused.
bool RelationshipMayBeModified(const Relationship* r) {
    return r && (!r->GetSourceClass() || r->GetSourceClass()->MayModify()) &&
           (!r->GetTargetClass() || r->GetTargetClass()->MayModify());
}

}  // namespace

std::vector<uint16_t> KELWin::GetBuiltCommands() {
    std::vector<uint16_t> ids = {CmdDelete,        CmdEditClass,         CmdDeleteClass,     CmdPrintDiagram,
                                 CmdEditClassInfo, CmdAddConnected,      CmdRemoveFromView,  CmdShowLabels,
                                 CmdShowIsA,       CmdShowPartOf,        CmdShowReferences,  CmdFontRelations,
                                 CmdCreateRelationship, CmdEditRelationship, CmdSelectAll,  CmdLikeHierarchy,
                                 CmdFontClasses,   CmdRemoveSelection,   CmdEditSlots,       CmdAddLabel,
                                 CmdEditLabel,     CmdDeleteLabel,       CmdDeleteRelationship, CmdReformat,
                                 CmdGrid,          CmdAlignVertically,   CmdAlignHorizontally, CmdCopyBitmap,
                                 CmdCopyMetafile};
    // The four commands below depend on services that other parts install. The list is worked out
    // afresh on each call, so a service installed later is counted from then on. Cut and Copy
    // share one service and so appear together.
    const ClassPasteServices& paste = GetClassPasteServices();
    if (paste.createClassesInGraph) ids.push_back(CmdNewClass);
    if (paste.copyClasses) ids.insert(ids.end(), {CmdCut, CmdCopy});
    if (paste.pasteClasses) ids.push_back(CmdPaste);
    return ids;
}

// Returning true means the command was taken, not that something changed: with no popup class, for
// example, CmdEditClass does nothing and still returns true. Ids not listed here, and commands
// whose service is not installed, go on to GraphWindow.
bool KELWin::ExecuteCommand(uint16_t id) {
    // A class deleted elsewhere may still stand in a graph awaiting its rebuild.
    CarryOutPendingRebuild();
    ObjectBase* base = GetObjectBase();
    if (!base) return GraphWindow::ExecuteCommand(id);
    const ClassPasteServices& paste = GetClassPasteServices();
    // Looked up only after the pending rebuild above, because a rebuild replaces the figures. The
    // popup class counts only while its box is still in the graph.
    ClassNode* popupNode = GetPopupNode();
    ModelClass* popupClass = popupNode ? ClassOfNode(popupNode) : nullptr;
    // The remembered pointer may outlive its relationship, so it is checked against the object
    // base before a command uses it.
    Relationship* relationship =
        popupRelationship_ && base->ContainsRelationship(popupRelationship_) ? popupRelationship_ : nullptr;
    switch (id) {
    case CmdNewClass:
        if (!paste.createClassesInGraph) return GraphWindow::ExecuteCommand(id);
        AddClassesAndShowThem([&] { paste.createClassesInGraph(*base, this); });
        return true;
    case CmdEditClass:
        if (popupClass) popupClass->ShowEditDialog(this);
        return true;
    case CmdEditSlots:
        if (popupClass) popupClass->ShowClassWindow(this);
        return true;
    case CmdEditClassInfo:
        if (popupClass) popupClass->ShowInfoDialog(this);
        return true;
    case CmdCreateRelationship:
        // The new relationship changes the class (its slot): its rights first.
        if (popupClass && CheckMayModify(this, {popupClass})) base->CreateRelationshipFromClass(this, popupClass);
        return true;
    case CmdDeleteClass: DeleteClass(); return true;
    case CmdEditRelationship:
        if (relationship) relationship->ShowEditDialog(this, false);
        return true;
    case CmdDeleteRelationship: DeleteRelationship(); return true;
    case CmdReformat: Reformat(); return true;
    case CmdAddLabel: AddLabel(); return true;
    case CmdEditLabel: EditLabel(); return true;
    case CmdDeleteLabel: DeleteLabel(); return true;
    case CmdCut: {
        if (!paste.copyClasses) return GraphWindow::ExecuteCommand(id);
        std::vector<ModelClass*> classes;
        // The selection is collected once, and this one list serves both the rights check and the
        // deletion. It has to be taken before the figures are forgotten.
        graph_->CollectSelectedClasses(classes);
        std::vector<const ElementStamp*> stamps(classes.begin(), classes.end());
        // Cut deletes: the same rights as Delete.
        if (!CheckMayModify(this, stamps)) return true;
        // Without a finished copy nothing is deleted, otherwise the classes would be lost instead
        // of cut.
        if (!paste.copyClasses(*base, this)) return true;
        // Figure pointers and the popup class go before the classes they lead to are deleted.
        ForgetFigures();
        popupClass_ = nullptr;
        for (ModelClass* cls : classes) {
            // Only a class the list really gave up is deleted here, since Remove hands it back to
            // the caller to destroy.
            if (base->GetClassList().Remove(cls)) delete cls;
        }
        // With nothing selected the other windows are left alone. This window rebuilds at once in
        // either case, so that its graph does not keep boxes of deleted classes.
        if (!classes.empty()) base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
        RebuildNow();
        return true;
    }
    case CmdCopy:
        if (!paste.copyClasses) return GraphWindow::ExecuteCommand(id);
        paste.copyClasses(*base, this);
        return true;
    case CmdPaste:
        if (!paste.pasteClasses) return GraphWindow::ExecuteCommand(id);
        // False means the classes come from the clipboard. A drop would pass true to read the drag
        // instead.
        paste.pasteClasses(*base, this, false);
        return true;
    case CmdDelete: DeleteSelection(); return true;
    case CmdSelectAll: graph_->SelectAllClasses(); return true;
    case CmdRemoveSelection: graph_->DeselectAll(); return true;
    case CmdAddConnected: AddConnectedClasses(); return true;
    case CmdRemoveFromView: RemoveSelectedClassesFromView(); return true;
    // This and the next three commands flip one flag of the graph and repaint this window only. No
    // rebuild is asked for, and MenuActivate shows the same flags as check marks.
    case CmdShowIsA:
        graph_->SetShowIsA(!graph_->IsShowIsA());
        Refresh(UpdateRepaint);
        return true;
    case CmdShowPartOf:
        graph_->SetShowPartOf(!graph_->IsShowPartOf());
        Refresh(UpdateRepaint);
        return true;
    case CmdShowReferences:
        graph_->SetShowReferences(!graph_->IsShowReferences());
        Refresh(UpdateRepaint);
        return true;
    case CmdShowLabels:
        graph_->SetShowLabels(!graph_->IsShowLabels());
        Refresh(UpdateRepaint);
        return true;
    case CmdLikeHierarchy:
        graph_->ArrangeLikeHierarchy(false);
        RebuildGraph();
        return true;
    case CmdGrid:
        // The dialog gets the grid itself, which is the view's own when a view is shown and the
        // object base's otherwise.
        ShowChangeGridDialog(&GetSnapGrid(), this);
        return true;
    case CmdAlignHorizontally: Align(true); return true;
    case CmdAlignVertically: Align(false); return true;
    case CmdFontClasses:
        graph_->ChooseClassFont();
        // The chosen font is applied to the graph before the windows are told. A class font asks
        // every graph window for a rebuild, while the relation font below asks only for a repaint.
        graph_->ApplyClassFont();
        base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
        return true;
    case CmdFontRelations:
        graph_->ChooseRelationFont();
        base->UpdateGraphWindows(UpdateRepaint, nullptr, nullptr);
        return true;
    case CmdPrintDiagram:
        base->PrintRelationshipGraph(this);
        RepaintEveryGraphWindow();
        return true;
    case CmdCopyBitmap: CopyVisibleAsBitmap(); return true;
    case CmdCopyMetafile:
        // The whole diagram, as the canvas's zoom draws it.
        CopyAsMetafile(GetGraphRect(), true, [this](const Rectangle& area) { PaintGraph(area); });
        return true;
    default: return GraphWindow::ExecuteCommand(id);
    }
}

// ---- Deleting ------------------------------------------------------------------------------------

void KELWin::DeleteClass() {
    ObjectBase* base = GetObjectBase();
    // The target is the box of the last class popup, not the selection. DeleteSelection handles
    // selected classes.
    ClassNode* node = GetPopupNode();
    ModelClass* cls = node ? ClassOfNode(node) : nullptr;
    // The popup item is disabled without rights; a key or the tool box may still come here.
    if (!base || !cls || !cls->MayModify()) return;
    if (!Confirm(*base, this, 1574, 3192)) return;
    graph_->DeselectAll();
    // Everything below hangs on this result: a class the list does not hold is neither deleted nor
    // followed by a rebuild.
    if (base->GetClassList().Remove(cls)) {
        // The window lets go of its figures and of the class while the class still exists, so that
        // no later lookup compares or follows a dead pointer.
        ForgetFigures();
        popupClass_ = nullptr;
        if (focusClass_ == cls) focusClass_ = nullptr;
        delete cls;
        // Every inheritance window's nodes let go of it before their rebuild.
        ForgetRemovedObjects(base, nullptr);
        // The other windows are told only after the class is gone and its nodes are released. This
        // window then rebuilds directly instead of waiting for a paint.
        base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
        RebuildNow();
    }
}

void KELWin::DeleteRelationship() {
    ObjectBase* base = GetObjectBase();
    Relationship* r = popupRelationship_;
    // The order of the tests matters: the object base confirms that it still holds the
    // relationship before the rights check reads its two classes.
    if (!base || !r || !base->ContainsRelationship(r) || !RelationshipMayBeModified(r)) return;
    // The question leaves the other windows usable: the relationship may go
    // (with one of its classes) while it is up.
    const ElementRef<Relationship> kept(r);
    // The reference is tested after the answer, because r itself cannot show that its relationship
    // has gone in the meantime.
    if (!Confirm(*base, this, 2109, 3193) || !kept) return;
    // Both ends are read now, since r must not be used after RemoveRelationship, yet the update
    // below still needs them.
    ModelClass* source = r->GetSourceClass();
    ModelClass* target = r->GetTargetClass();
    ForgetFigures();
    popupRelationship_ = nullptr;
    base->RemoveRelationship(r);
    base->UpdateGraphWindows(UpdateRebuild, source, target);
    RebuildNow();
}

// Selected relationships come first and end the command. Classes and labels selected along with
// them stay and are looked at only when no relationship is selected.
void KELWin::DeleteSelection() {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    std::vector<Relationship*> relationships;
    graph_->CollectSelectedRelationships(relationships);
    if (!relationships.empty()) {
        // All or nothing: one relationship without rights refuses the whole deletion, silently and
        // before the question is asked.
        if (!std::all_of(relationships.begin(), relationships.end(), RelationshipMayBeModified)) return;
        // One relationship gets text 2110, two or more get 1579.
        if (!Confirm(*base, this, relationships.size() == 1 ? 2110 : 1579, 3193)) return;
        ForgetFigures();
        for (Relationship* r : relationships) {
            // Membership is tested again for each one just before its ends are read, as the list
            // was collected before the question and before the earlier removals.
            if (!base->ContainsRelationship(r)) continue;
            ModelClass* source = r->GetSourceClass();
            ModelClass* target = r->GetTargetClass();
            base->RemoveRelationship(r);
            // Each removal reports its own two classes. The rebuild of this window waits until the
            // loop is done, so it happens once.
            base->UpdateGraphWindows(UpdateRebuild, source, target);
        }
        RebuildNow();
        return;
    }
    std::vector<ModelClass*> classes;
    graph_->CollectSelectedClasses(classes);
    std::vector<GraphLabel*> labels;
    // Label figures include texts that belong to a line. Only those without an edge whose object
    // is a GraphLabel are free labels, which can be deleted on their own.
    for (Figure* f : graph_->GetLabelFigures()) {
        auto* anchor = dynamic_cast<LineLabel*>(f);
        if (anchor && !anchor->GetEdge() && f->IsSelected())
            if (auto* label = dynamic_cast<GraphLabel*>(f->GetObject())) labels.push_back(label);
    }
    if (classes.empty() && labels.empty()) return;
    if (!ClassesMayBeModified(classes)) return;
    // Classes together with labels ask with text 2093, classes alone with 1574, labels alone with
    // 2094.
    const long text = !classes.empty() && !labels.empty() ? 2093 : !classes.empty() ? 1574 : 2094;
    if (!Confirm(*base, this, text, 3194)) return;
    // From here on only model objects are used. The two lists were filled from the figures
    // beforehand.
    ForgetFigures();
    for (ModelClass* cls : classes) {
        // The window's remembered popup class, focus class and pressed label are cleared before
        // the object behind them is deleted.
        if (popupClass_ == cls) popupClass_ = nullptr;
        if (focusClass_ == cls) focusClass_ = nullptr;
        if (base->GetClassList().Remove(cls)) delete cls;
    }
    for (GraphLabel* label : labels) {
        if (pressedLabel_ == label) pressedLabel_ = nullptr;
        if (base->GetGraphLabelList().Remove(label)) delete label;
    }
    ForgetRemovedObjects(base, nullptr);
    base->UpdateGraphWindows(UpdateRebuild, nullptr, nullptr);
    RebuildNow();
}

// ---- Reformat, labels, align ------------------------------------------------------------------

void KELWin::Reformat() {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    std::vector<Relationship*> relationships;
    // Selected lines are taken as they are. Without any, the relationships running between
    // selected classes are used instead.
    graph_->CollectSelectedRelationships(relationships);
    if (relationships.empty()) {
        std::vector<ModelClass*> classes;
        graph_->CollectSelectedClasses(classes);
        auto selected = [&](ModelClass* c) { return std::find(classes.begin(), classes.end(), c) != classes.end(); };
        // Both ends must be selected: with A and B selected, a line from A to B is taken and one
        // from A to C is not.
        for (Relationship* r : base->GetRelationshipList().Items<Relationship>())
            if (selected(r->GetSourceClass()) && selected(r->GetTargetClass())) relationships.push_back(r);
    }
    bool changed = false;
    for (Relationship* r : relationships) {
        // A relationship without a line layout for this view, or with a stale one, is passed over
        // and does not count as a change.
        RelationshipLineLayout* layout = r->FindLineLayout(view_, false);
        if (!layout || layout->IsStale()) continue;
        // A line routed afresh is no longer kept in the file.
        layout->SetAutoRoute(true);
        changed = true;
    }
    // The object base is marked modified only when a layout was switched, but the windows of this
    // view are asked to rebuild in either case.
    if (changed) base->SetModified();
    base->UpdateWindowsForView(UpdateRebuild, view_);
}

void KELWin::AddLabel() {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    // The label belongs to this method until its dialog is accepted. Leaving early destroys it, so
    // a cancelled label never reaches the object base.
    auto label = std::make_unique<GraphLabel>(base, view_);
    label->SetFont(classFont_);
    if (!label->Edit(this, GetCanvasWindow())) return;
    // Ownership passes to the object base's label list here. DeleteLabel later takes the label out
    // of that list and deletes it.
    GraphLabel* added = label.release();
    base->GetGraphLabelList().Append(added);
    // The label goes where the mouse was last pressed and gets twice the node size in both
    // directions: nodes of 100 by 40 give a label of 200 by 80.
    added->SetPosition(pressPoint_);
    added->SetSize(Size(2 * graph_->GetNodeWidth(), 2 * graph_->GetNodeHeight()));
    base->UpdateWindowsForView(UpdateRebuild, view_);
    base->SetModified();
}

void KELWin::EditLabel() {
    ObjectBase* base = GetObjectBase();
    GraphLabel* label = GetPressedLabel();
    if (!base || !label) return;
    // Only an accepted dialog counts as a change. A repaint is requested, not a rebuild, as no
    // label is added or removed.
    if (label->Edit(this, GetCanvasWindow())) {
        base->UpdateWindowsForView(UpdateRepaint, view_);
        base->SetModified();
    }
}

// Works on the label under the last press or hover, whether selected or not, and asks no question,
// unlike DeleteSelection.
void KELWin::DeleteLabel() {
    ObjectBase* base = GetObjectBase();
    GraphLabel* label = GetPressedLabel();
    if (!base || !label) return;
    // Figures and the remembered label are dropped first, then the label leaves its list, and only
    // then is it deleted.
    ForgetFigures();
    pressedLabel_ = nullptr;
    base->GetGraphLabelList().Remove(label);
    delete label;
    base->UpdateWindowsForView(UpdateRebuild, view_);
    base->SetModified();
    RebuildNow();
}

// True gives the selected classes the left edge of the reference box and keeps their y, so they
// form a column; false gives them its top and keeps their x. With the reference at left 300 and
// top 80, a class at (120, 200) moves to (300, 200) or to (120, 80).
void KELWin::Align(bool horizontally) {
    ObjectBase* base = GetObjectBase();
    // The reference is the box the popup was opened on. Without it there is nothing to align to
    // and the command does nothing.
    ClassNode* reference = GetPopupNode();
    if (!base || !reference) return;
    std::vector<ModelClass*> classes;
    graph_->CollectSelectedClasses(classes);
    bool moved = false;
    for (ModelClass* cls : classes) {
        // Positions are changed in the class's record for this view, not in the figures. The
        // rebuild at the end brings them to the screen. A class without such a record is skipped.
        ClassViewRecord* record = cls->FindViewRecord(view_);
        if (!record) continue;
        const int32_t x = horizontally ? int32_t(reference->GetLeft()) : record->GetX();
        const int32_t y = horizontally ? record->GetY() : int32_t(reference->GetTop());
        // A class already in place is not written, so aligning twice does not mark the object base
        // modified the second time.
        if (x == record->GetX() && y == record->GetY()) continue;
        record->SetPosition(x, y);
        moved = true;
    }
    // The positions are kept in the file.
    if (moved) base->SetModified();
    base->UpdateWindowsForView(UpdateRebuild, view_);
}

// ---- Views -----------------------------------------------------------------------------------------

void KELWin::AddConnectedClasses() {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    // The whole diagram has nothing to add to, so the command makes a new view of the selected
    // classes instead.
    if (!view_) {
        MakeViewOfSelection(true);
        return;
    }
    BusyIndicator& busy = GetBusyIndicator();
    busy.BeginWait();
    // A popup box takes precedence: its class alone is extended, and the selection counts only
    // when there is no such box.
    if (ClassNode* node = GetPopupNode()) graph_->AddConnectedClasses(ClassOfNode(node));
    else graph_->AddConnectedOfSelected();
    base->UpdateWindowsForView(UpdateRebuild, view_);
    busy.EndWait();
}

void KELWin::RemoveSelectedClassesFromView() {
    ObjectBase* base = GetObjectBase();
    if (!base) return;
    // Without a view, the classes that are not selected go into a new view, which leaves the
    // selected ones out of the picture.
    if (!view_) {
        MakeViewOfSelection(false);
        return;
    }
    graph_->RemoveSelectedFromView();
    base->UpdateWindowsForView(UpdateRebuild, view_);
}

// With true the new view gets the selected classes, with false all the others: of A, B and C with
// A selected, it holds A, or B and C. An empty selection makes no view in either case. The callers
// have already made sure that there is an object base.
void KELWin::MakeViewOfSelection(bool selected) {
    ObjectBase* base = GetObjectBase();
    std::vector<ModelClass*> chosen;
    graph_->CollectSelectedClasses(chosen);
    if (chosen.empty()) return;
    const String stem(LoadResText(1132).GetStr());
    String name = stem;
    // Tries the bare stem first and then appends 1, 2 and so on until no view has the name. If the
    // stem and the stem with 1 are taken, the new view ends in 2.
    for (int n = 1; base->FindView(name.GetStr()); ++n) name = stem + String(std::to_string(n).c_str());
    auto* view = new View(base);
    view->SetName(name.GetStr());
    base->GetViewList().Append(view);
    base->SetModified();
    for (ModelClass* cls : base->GetClassList().Items<ModelClass>()) {
        const bool isSelected = std::find(chosen.begin(), chosen.end(), cls) != chosen.end();
        if (isSelected != selected) continue;
        view->AddClass(cls, true);
        // The position is read with no view, as in the whole diagram, and copied into the record
        // for the new view, so the classes start out where they stood. The record is looked up
        // after AddClass and may be missing.
        const Point p = GetClassViewPosition(cls, nullptr);
        if (ClassViewRecord* record = cls->FindViewRecord(view)) record->SetPosition(int32_t(p.X()), int32_t(p.Y()));
    }
    // This window changes to the new view before the windows showing that view are asked to
    // rebuild, so it is among them.
    SetView(view);
    base->UpdateWindowsForView(UpdateRebuild, view);
}

// ---- Menu states -------------------------------------------------------------------------------------

long KELWin::MenuActivate(Menu* menu) {
    if (!menu) return 0;
    if (coveredMenuActivate_.IsSet()) coveredMenuActivate_.Call(menu);
    // A class deleted elsewhere may still stand in a graph awaiting its rebuild.
    CarryOutPendingRebuild();
    Application* gui = GetpApp();
    Menu* bar = gui ? gui->GetAppMenu() : nullptr;
    // Popups are recognised by comparing pointers. Without a menu bar the lookup gives null, which
    // cannot match, as a null menu has already returned.
    auto popup = [&](uint16_t id) -> Menu* { return bar ? bar->GetPopupMenu(id) : nullptr; };
    ObjectBase* base = GetObjectBase();
    // Counted after the pending rebuild, so boxes of classes deleted elsewhere are not included.
    const int32_t selectedNodes = graph_->CountSelected(FigureClass);
    if (menu == popup(893)) {
        menu->CheckItem(828, graph_->IsShowIsA());
        menu->CheckItem(829, graph_->IsShowPartOf());
        menu->CheckItem(830, graph_->IsShowReferences());
        menu->CheckItem(798, graph_->IsShowLabels());
        menu->EnableItem(745, view_ != nullptr);
        menu->EnableItem(796, view_ != nullptr);
        // Removing from a view needs a view, an object base and at least one selected class.
        menu->EnableItem(797, view_ != nullptr && base && base->CountSelectedClasses(this) > 0);
        // A zoom or list window that does not exist counts as hidden and leaves its item
        // unchecked.
        menu->CheckItem(674, GetZoomWindow() && GetZoomWindow()->IsVisible());
        menu->CheckItem(679, GetListWindow() && GetListWindow()->IsVisible());
    } else if (menu == popup(894)) {
        const ClassPasteServices& paste = GetClassPasteServices();
        // One of the three formats on the clipboard is enough, but Paste also needs its service
        // installed.
        const bool onClipboard = Clipboard::HasFormat(GetClassFormat()) || Clipboard::HasFormat(GetSlotFormat()) ||
                                 Clipboard::HasFormat(GetDatatypeFormat());
        menu->EnableItem(659, onClipboard && paste.pasteClasses);
        menu->EnableItem(657, selectedNodes > 0 && paste.copyClasses);
        menu->EnableItem(658, selectedNodes > 0 && paste.copyClasses);
        menu->EnableItem(660, selectedNodes > 0);
        menu->EnableItem(869, selectedNodes > 0);
    } else if (Menu* file = popup(356); file && menu == file->GetPopupMenu(8960)) {
        // This popup is nested inside popup 356 and so is looked up there, not on the bar. The
        // first item needs a view, the second at least one selected class box.
        menu->EnableItem(8962, view_ != nullptr);
        menu->EnableItem(8963, selectedNodes != 0);
    }
    return 0;
}
