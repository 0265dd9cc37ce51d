// The inheritance window's commands, popups, slot clipboard and drops.
#include <algorithm>
#include <functional>

#include "diagrams/window/graph_window_commands.h"
#include "diagrams/window/relationship_window.h"
#include "diagrams/window/slot_transfer_io.h"
#include "model/edit_dialogs.h"
#include "model/object_base_relations.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/exchange.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

// Gives each test A with the slots "one" and "two", its subclass B with the slot "other", and C
// without links. All of it exists before Open; classes, links or instances added later by a test
// reach the diagram through a rebuild, which is why such tests call Settle before they look for
// nodes.
class CommandTest : public InheritanceWindowTest {
protected:
    void SetUp() override {
        InheritanceWindowTest::SetUp();
        a = AddClass("A", true);
        b = AddClass("B", true);
        c = AddClass("C");
        Inherit(a, b);
        for (const char* name : {"one", "two"}) slots.push_back(AddSlot(a, name));
        other = AddSlot(b, "other");
        Open();
    }
    void Focus(ModelClass* cls) { window->SetFocusNode(NodeOf(cls)); }
    // Adds to the selection already there. The node is looked up by its class at each call, so no
    // node pointer is kept across a rebuild.
    void SelectSlots(ModelClass* cls, std::initializer_list<Slot*> list) {
        for (Slot* s : list) window->SetSlotSelected(NodeOf(cls), s, Rectangle(0, 0, 0, 0), true);
    }
    ModelClass *a, *b, *c;
    std::vector<Slot*> slots;
    Slot* other = nullptr;
};

// ---- Font -------------------------------------------------------------------------------------------------

struct FontRow {
    // Also becomes the last part of the test's name, so it must be unique among the rows and
    // consist of letters, digits or underscores.
    const char* name;
    int answer;           // the font dialog's end code
    bool changed;
};

class FontCommandTest : public CommandTest, public testing::WithParamInterface<FontRow> {};

// A scripted answer stands for the user in the font dialog. With Ok the chosen font must reach the
// canvas, be handed once to the shell as the new default and ask for a rebuild; with Cancel none
// of the three may happen.
TEST_P(FontCommandTest, ChoiceBecomesCanvasFontAndDefault) {
    const FontRow& row = GetParam();
    InstallDiagramWindowServices();
    std::vector<Font> kept;
    GetDiagramShellServices().setInheritanceClassFont = [&kept](const Font& f) { kept.push_back(f); };
    window->SetClassFont(Font(String("Arial"), Size(0, 10)));
    // Works off the refresh left over from the setup, so that a pending one found after the
    // command can only be the command's own.
    Settle();
    ASSERT_FALSE(window->refreshPending);

    ScriptedAnswer answer;
    answer.kind = DialogKind::Font;
    answer.code = row.answer;
    answer.values = {{"name", String("Liberation Serif")}};
    ScriptedResponder::Push(answer);
    EXPECT_TRUE(window->ExecuteCommand(710));
    // Done right after the command and before the checks, some of which can end the test early,
    // because the hook holds a reference to the local vector.
    UninstallDiagramWindowServices();

    ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].title, LoadResString(1030));
    const Font font = window->GetClassFont();
    EXPECT_EQ(font.GetName().Std(), row.changed ? "Liberation Serif" : "Arial");
    if (row.changed) {
        EXPECT_TRUE(font.IsTransparent());
    }
    ASSERT_EQ(kept.size(), row.changed ? 1u : 0u);
    if (row.changed) {
        EXPECT_EQ(kept[0].GetName().Std(), "Liberation Serif");
        EXPECT_TRUE(kept[0].IsTransparent());
    }
    EXPECT_EQ(window->refreshPending, row.changed);
    if (row.changed) {
        EXPECT_EQ(window->pendingRefresh, UpdateRebuild);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FontCommandTest,
                         testing::Values(FontRow{"Ok", 1, true}, FontRow{"Cancel", 0, false}),
                         [](const testing::TestParamInfo<FontRow>& info) { return std::string(info.param.name); });

// ---- Copying the diagram ------------------------------------------------------------------------------------

// ---- Printing -------------------------------------------------------------------------------------------

TEST_F(CommandTest, AfterADiagramPrintEveryDiagramWindowOfTheProgramPaintsAgain) {
    AddClass("Shape");
    Open();
    auto* other = new ObjectBase();
    // The second object base joins those of the program, since its window is expected to repaint
    // although the print starts in a window of the first.
    appServices.AppendObjectBase(other);
    auto* relations = new KELWin(main.get(), base);
    auto* otherInheritance = new ZubWin(other, main.get());
    const std::vector<GraphWindow*> windows{window, relations, otherInheritance};
    for (GraphWindow* w : windows) w->Show();
    int prints = 0;
    // Printing is replaced by a counter. The total of 4 at the end shows that each of the four
    // rows really got as far as a print service.
    GetGraphWindowCommandServices().printHierarchy = [&](ObjectBase&, GraphHost&, HierarchyLayout*, bool, bool) {
        ++prints;
    };
    const RelationsServices saved = GetRelationsServices();
    GetRelationsServices().printRelationshipGraph = [&](ObjectBase*, ObjectBaseWindow*, const String&) { ++prints; };
    struct Row {
        GraphWindow* from;
        uint16_t id;
    };
    for (const Row& r : {Row{window, 672}, Row{window, 747}, Row{window, 748}, Row{relations, 672}}) {
        // Pending refreshes are worked off before each row, or the flag left by the row before
        // would satisfy the check. Paint is called directly for windows that Pump leaves pending.
        Pump();
        for (GraphWindow* w : windows)
            if (w->refreshPending) w->Paint(Rectangle(0, 0, 0, 0));
        EXPECT_TRUE(r.from->ExecuteCommand(r.id));
        for (size_t i = 0; i < windows.size(); ++i) EXPECT_TRUE(windows[i]->refreshPending) << r.id << " window " << i;
    }
    EXPECT_EQ(prints, 4);
    // The replacements count in a local variable, so they are taken out before the test ends and
    // before the extra windows are deleted.
    GetGraphWindowCommandServices() = {};
    GetRelationsServices() = saved;
    delete otherInheritance;
    delete relations;
}

TEST_F(CommandTest, MetafileIsTheWholeGraphAtTheWindowsOwnScale) {
    // The zoom belongs to the canvas, while the expected size is computed with the window's own
    // LogicToPixel. A picture drawn at the zoomed scale would come out half as wide and half as
    // high.
    window->SetZoom(50);
    Settle();
    const Rectangle bounds = window->GetHierarchy()->GetBounds();
    Clipboard::Clear();
    EXPECT_TRUE(window->ExecuteCommand(9182));
    EXPECT_TRUE(Clipboard::HasFormat(FORMAT_GDIMETAFILE));
    // The zoom is not the picture's: its size is the graph's at 100 %.
    EXPECT_EQ(Clipboard::PasteBitmap().GetSizePixel(), window->LogicToPixel(bounds.GetSize()));

    Clipboard::Clear();
    // Command 9181 copies only what the canvas shows, as a bitmap. The clipboard was cleared
    // before, so a metafile found now could not be the earlier one.
    EXPECT_TRUE(window->ExecuteCommand(9181));
    EXPECT_FALSE(Clipboard::HasFormat(FORMAT_GDIMETAFILE));
    EXPECT_EQ(Clipboard::PasteBitmap().GetSizePixel(), window->GetVisiblePixelRect().GetSize());
}

// ---- Display commands as a table ----------------------------------------------------------------------

struct DisplayRow {
    uint16_t id;
    bool selectA;          // A's node selected first
    bool focusA;           // A is the focus node
    const char* expected;  // state after the command
};

// Puts six settings into one string, so a row checks the setting its command changes and, in the
// same comparison, that the other five stayed as they were.
std::string DisplayState(ZubWin* w, ModelClass* a, ObjectBase* base) {
    return std::string("slots=") + (a->IsShowSlots() ? "1" : "0") + " hidden=" + (a->IsHideSubclasses() ? "1" : "0") +
           " mode=" + std::to_string(w->GetDisplayMode()) + " sort=" + std::to_string(w->GetDisplaySortGraph()) +
           " inst=" + std::to_string(w->GetShowInstances()) + " handles=" + (base->GetShowHandles() ? "1" : "0");
}

class DisplayCommandTest : public CommandTest, public testing::WithParamInterface<DisplayRow> {};

// Some commands act on the focus node and others on the selection. Command 755 turns A's slots=1
// into 0 when A has the focus and leaves it at 1 otherwise; 759 does the same by selection.
// Commands 675, 680, 774 and 741 change the window or the object base and need neither.
TEST_P(DisplayCommandTest, Row) {
    const DisplayRow& row = GetParam();
    if (row.selectA) window->GetHierarchy()->SelectNode(NodeOf(a), true);
    if (row.focusA) Focus(a);
    EXPECT_TRUE(window->ExecuteCommand(row.id));
    EXPECT_EQ(DisplayState(window, a, base), row.expected);
    // Lets the window work with the new setting once, so a refresh that cannot cope with it shows
    // up in this row too.
    Settle();
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayCommandTest,
    testing::Values(DisplayRow{755, false, true, "slots=0 hidden=0 mode=0 sort=0 inst=1 handles=0"},
                    DisplayRow{755, false, false, "slots=1 hidden=0 mode=0 sort=0 inst=1 handles=0"},
                    DisplayRow{757, false, true, "slots=1 hidden=1 mode=0 sort=0 inst=1 handles=0"},
                    DisplayRow{759, true, false, "slots=0 hidden=0 mode=0 sort=0 inst=1 handles=0"},
                    DisplayRow{759, false, false, "slots=1 hidden=0 mode=0 sort=0 inst=1 handles=0"},
                    DisplayRow{761, true, false, "slots=1 hidden=1 mode=0 sort=0 inst=1 handles=0"},
                    DisplayRow{675, false, false, "slots=1 hidden=0 mode=1 sort=0 inst=1 handles=0"},
                    DisplayRow{680, false, false, "slots=1 hidden=0 mode=0 sort=0 inst=0 handles=0"},
                    DisplayRow{774, false, false, "slots=1 hidden=0 mode=0 sort=1 inst=1 handles=0"},
                    DisplayRow{741, false, false, "slots=1 hidden=0 mode=0 sort=0 inst=1 handles=1"}),
    [](const testing::TestParamInfo<DisplayRow>& info) {
        // The id alone would not do, as 755 and 759 occur twice and test names must be unique; the
        // index makes them 755_0 and 755_1.
        return std::to_string(info.param.id) + "_" + std::to_string(info.index);
    });

// ---- Rights of the modifying commands (one table) -------------------------------------------------------

struct RightsRow {
    const char* name;
    uint16_t id;
};

class RightsTest : public CommandTest, public testing::WithParamInterface<RightsRow> {};

// Class and slots are protected, and each command must leave the slots and the link alone and show
// exactly one box, the one with help id 3115.
TEST_P(RightsTest, ProtectedElementsStayAndTheUserIsTold) {
    Protect(a);
    for (Slot* s : slots) Protect(s);
    Focus(a);
    SelectSlots(a, {slots[0]});
    // With warnings on, deleting a slot asks its own question first. Switching them off leaves the
    // refusal as the only box, and shows that it does not depend on the warnings.
    base->SetWarningsEnabled(false);
    const size_t slotCount = a->GetSlotList().Count();
    const bool linked = a->FindSubclassLink(b) != nullptr;
    // This command works on the line its popup was opened for, so it has to be chosen from that
    // popup instead of being run by its id.
    if (std::string(GetParam().name) == "DeleteInheritance") {
        // The popup comes before the refusal's box.
        std::vector<PopupItem> items;
        AnswerPopup(items, 8919);
        ScriptedResponder::PushButton(MessageResultOk);
        // A to B is the only link of the setup, so the first edge is that one.
        EdgeFigure* edge = window->GetHierarchy()->GetEdges().front();
        window->ShowInheritancePopup(Point(0, 0), edge);
    } else {
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_TRUE(window->ExecuteCommand(GetParam().id));
    }
    EXPECT_EQ(a->GetSlotList().Count(), slotCount);
    EXPECT_EQ(a->FindSubclassLink(b) != nullptr, linked);
    EXPECT_EQ(AskedHelpIds(), std::vector<uint32_t>{3115});
}

INSTANTIATE_TEST_SUITE_P(Commands, RightsTest,
                         testing::Values(RightsRow{"NewSlot", 8909}, RightsRow{"DeleteSlot", 8912},
                                         RightsRow{"DeleteSelectedSlots", 8913}, RightsRow{"Cut", 657},
                                         RightsRow{"Delete", 652}, RightsRow{"DeleteInheritance", 8919}),
                         [](const testing::TestParamInfo<RightsRow>& info) { return info.param.name; });

// F9 on a class the user may not change: refused, the link stays.
TEST_F(CommandTest, CutOffOfAProtectedClassKeepsTheLink) {
    Protect(b);
    Focus(b);
    window->Activate();
    ScriptedResponder::PushButton(MessageResultOk);
    // The key goes through the window's accelerator rather than ExecuteCommand, so its binding is
    // covered along with the refusal.
    EXPECT_TRUE(window->GetAccelerator().Dispatch(KeyCode(KEY_F9)));
    EXPECT_NE(a->FindSubclassLink(b), nullptr);
    EXPECT_EQ(AskedHelpIds(), std::vector<uint32_t>{3115});
}

// The counterpart without protection: the same link goes, and no answer is scripted because no box
// is expected.
TEST_F(CommandTest, CutOffRemovesTheSuperclassLinks) {
    Focus(b);
    EXPECT_TRUE(window->ExecuteCommand(667));
    EXPECT_EQ(a->FindSubclassLink(b), nullptr);
}

TEST_F(CommandTest, NewSlotIsNamedAndFocused) {
    Focus(a);
    EXPECT_TRUE(window->ExecuteCommand(8909));
    ASSERT_EQ(a->GetSlotList().Count(), 3u);
    // The new slot is appended, so it is the last of three. It takes text 1132 as its name and
    // also the focus, ready for the next slot command.
    Slot* made = SlotsOf(a).back();
    EXPECT_EQ(std::string(made->GetName().GetStr()), LoadResText(1132).GetStr());
    EXPECT_EQ(made->GetAccess(), uint32_t(AccessProtected));
    EXPECT_EQ(window->GetFocusSlot(), made);
}

TEST_F(CommandTest, DeleteSlotAsksUnderWarningsAndClearsTheFocus) {
    Focus(a);
    // Giving a node the focus also focuses its first slot; that is the one command 8912 deletes.
    ASSERT_EQ(window->GetFocusSlot(), slots[0]);
    // After No both slots are still there and the focus has not moved, so the second run asks
    // about the same slot again.
    ScriptedResponder::PushButton(MessageResultNo);
    EXPECT_TRUE(window->ExecuteCommand(8912));
    EXPECT_EQ(a->GetSlotList().Count(), 2u);
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(window->ExecuteCommand(8912));
    EXPECT_EQ(SlotsOf(a), std::vector<Slot*>{slots[1]});
    EXPECT_EQ(AskedHelpIds(), (std::vector<uint32_t>{3197, 3197}));
    // A focus left on the deleted slot would be a pointer to freed memory.
    EXPECT_NE(window->GetFocusSlot(), slots[0]);
}

TEST_F(CommandTest, DeleteInheritanceOnAStaleLineDoesNothing) {
    std::vector<PopupItem> items;
    // Without a command id the popup is only recorded and nothing is chosen, but the window still
    // remembers the line it was opened for.
    AnswerPopup(items);
    window->ShowInheritancePopup(Point(0, 0), window->GetHierarchy()->GetEdges().front());
    EXPECT_EQ(items, (std::vector<PopupItem>{{8918, true}, {8919, true}}));
    base->RemoveInheritance(a, b, 1);
    Settle();
    // A new line to the same subclass B appears after the remembered one went. It must not be
    // taken for it, or the command would delete the link from C.
    Inherit(c, b);
    Settle();
    EXPECT_EQ(window->FindPopupEdge(), nullptr);
    EXPECT_TRUE(window->ExecuteCommand(8919));
    EXPECT_NE(c->FindSubclassLink(b), nullptr);
}

// With no view set, command 796 makes one from the selected classes and 797 one from those not
// selected. Either way the window switches to the new view, which is how the test gets hold of it.
TEST_F(CommandTest, ViewsAreMadeFromTheSelection) {
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    window->GetHierarchy()->SelectNode(NodeOf(c), true);
    EXPECT_TRUE(window->ExecuteCommand(796));
    View* view = window->GetView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetName().AsString().Std(), LoadResString(1132).Std());
    EXPECT_TRUE(view->ContainsClass(a));
    EXPECT_TRUE(view->ContainsClass(c));
    EXPECT_FALSE(view->ContainsClass(b));

    // A second view from the unselected classes takes the next free name.
    window->SetView(nullptr);
    Settle();
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    EXPECT_TRUE(window->ExecuteCommand(797));
    View* rest = window->GetView();
    ASSERT_NE(rest, nullptr);
    // The first view already has the plain name, so the second gets the number 1 added to it.
    EXPECT_EQ(rest->GetName().AsString().Std(), LoadResString(1132).Std() + "1");
    EXPECT_FALSE(rest->ContainsClass(a));
    EXPECT_TRUE(rest->ContainsClass(b));
}

// With a view set, command 796 extends that view instead of making another: A is selected, so its
// subclass B comes in. The selection then passes from A to B, which marks what was added.
TEST_F(CommandTest, AddConnectedSelectsOnlyTheAddedClasses) {
    auto* view = new View(base);
    view->SetName("V");
    base->GetViewList().Append(view);
    view->AddClass(a, true);
    window->SetView(view);
    window->Refresh(UpdateRebuild);
    Settle();
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    EXPECT_TRUE(window->ExecuteCommand(796));
    EXPECT_TRUE(view->ContainsClass(b));
    NodeFigure* added = NodeOf(b);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->IsSelected());
    EXPECT_FALSE(NodeOf(a)->IsSelected());
}

TEST_F(CommandTest, UpFromTheFirstSlotGoesToTheLastSlotAbove) {
    ModelClass* below = AddClass("Z", true);
    Slot* z1 = AddSlot(below, "z1");
    AddSlot(below, "z2");
    window->Refresh(UpdateRebuild);
    Settle();
    NodeFigure* zNode = NodeOf(below);
    // Makes sure there is a node above; NodeAbove returns the node itself when there is none, and
    // the step up would have nowhere to go.
    ASSERT_EQ(window->GetHierarchy()->NodeAbove(zNode) != zNode, true);
    window->SetFocusNode(zNode);
    EXPECT_EQ(window->GetFocusSlot(), z1);
    EXPECT_TRUE(window->ExecuteCommand(722));
    NodeFigure* above = window->GetFocusNode();
    EXPECT_NE(above, zNode);
    ModelClass* cls = dynamic_cast<ModelClass*>(above->GetObject());
    std::vector<Slot*> shown;
    // Which node lies above depends on the layout, so the expected slot is read from that node's
    // class: its last displayed slot, or none if it shows no slots.
    window->GetDisplayedSlots(cls, shown);
    EXPECT_EQ(window->GetFocusSlot(), shown.empty() ? nullptr : shown.back());
    // Ctrl+Down skips the slots.
    EXPECT_TRUE(window->ExecuteCommand(8916));
    EXPECT_EQ(window->GetFocusNode(), window->GetHierarchy()->NodeBelow(above));
}

TEST_F(CommandTest, MenuStatesFollowTheWindow) {
    PopupMenu view;
    // The items carry dummy texts; their ids alone decide how MenuActivate enables and checks
    // them.
    for (uint16_t id : {796, 745, 797, 758, 759, 760, 761, 774, 675, 680, 741, 674, 679}) view.InsertItem(id, "x");
    MenuBar bar;
    bar.InsertItem(366, "View");
    bar.ChangePopupMenu(366, &view);
    App().ChangeAppMenu(&bar);
    window->MenuActivate(&view);
    EXPECT_FALSE(view.IsItemEnabled(796));
    EXPECT_FALSE(view.IsItemEnabled(758));
    EXPECT_TRUE(view.IsItemChecked(675));   // a new window shows multiple inheritance as a tree
    EXPECT_TRUE(view.IsItemChecked(680));
    EXPECT_FALSE(view.IsItemChecked(774));
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    window->MenuActivate(&view);
    EXPECT_TRUE(view.IsItemEnabled(758));
    EXPECT_FALSE(view.IsItemEnabled(797));
    // Bar and popup are locals of the test, so the application must let go of the bar before they
    // are destroyed.
    App().ChangeAppMenu(nullptr);
}

// ---- Popups -------------------------------------------------------------------------------------------

TEST_F(CommandTest, BackgroundPopupOffersViewOffOnlyWithAView) {
    std::vector<PopupItem> items;
    AnswerPopup(items);
    // A null node stands for a click on the background.
    window->ShowNodePopup(Point(0, 0), nullptr);
    std::vector<uint16_t> ids;
    for (const PopupItem& item : items) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<uint16_t>{656, 744, 746}));
}

// The menu bar's popups for a selection of a protected class: what would
// change it is disabled, what only shows or copies it is not.
TEST_F(CommandTest, NodePopupOfAProtectedClass) {
    Protect(a);
    for (Slot* s : slots) Protect(s);
    // An empty clipboard makes Paste, 659, unavailable for every class, which the last check on C
    // relies on.
    Clipboard::Clear();
    PopupMenu view, edit, file, views;
    for (uint16_t id : {796, 745, 797, 758, 759, 760, 761}) view.InsertItem(id, "x");
    for (uint16_t id : {657, 658, 659, 652}) edit.InsertItem(id, "x");
    for (uint16_t id : {8962, 8963}) views.InsertItem(id, "x");
    file.InsertItem(8960, "Views");
    file.ChangePopupMenu(8960, &views);
    MenuBar bar;
    for (auto [id, popup] : {std::pair<uint16_t, PopupMenu*>{366, &view}, {357, &edit}, {356, &file}}) {
        bar.InsertItem(id, "x");
        bar.ChangePopupMenu(id, popup);
    }
    App().ChangeAppMenu(&bar);
    // Activates the menu as if it were being opened and returns the ids of its disabled items in
    // menu order, so the expected lists must keep the order of insertion.
    auto disabled = [&](PopupMenu& menu) {
        window->MenuActivate(&menu);
        std::vector<uint16_t> ids;
        for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos)
            if (!menu.IsItemEnabled(menu.GetItemId(pos))) ids.push_back(menu.GetItemId(pos));
        return ids;
    };
    window->GetHierarchy()->SelectNode(NodeOf(a), true);
    Focus(a);
    EXPECT_EQ(disabled(view), (std::vector<uint16_t>{796, 745, 797}));
    // Cut, Paste and Delete would change A and are disabled, while 658 stays enabled. Selecting
    // one of A's slots below makes no difference.
    EXPECT_EQ(disabled(edit), (std::vector<uint16_t>{657, 659, 652}));
    EXPECT_EQ(disabled(views), (std::vector<uint16_t>{8962}));
    SelectSlots(a, {slots[0]});
    EXPECT_EQ(disabled(edit), (std::vector<uint16_t>{657, 659, 652}));
    // B below A loses its superclass when A goes: B's rights count for Delete.
    window->ClearSlotSelection();
    window->GetHierarchy()->SelectAll(false);
    window->GetHierarchy()->SelectNode(NodeOf(c), true);
    Focus(c);
    // C is not protected and has no subclasses, so Cut and Delete are enabled again; only Paste is
    // left out, for want of anything on the clipboard.
    EXPECT_EQ(disabled(edit), (std::vector<uint16_t>{659}));
    App().ChangeAppMenu(nullptr);
}

// A refused slot deletion ends Delete: the selected nodes stay too.
TEST_F(CommandTest, DeleteStopsAfterASlotRefusal) {
    Protect(a);   // a slot's rights are its class's
    window->GetHierarchy()->SelectNode(NodeOf(c), true);
    Focus(a);
    SelectSlots(a, {slots[0], slots[1]});
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(window->ExecuteCommand(652));
    EXPECT_EQ(SlotsOf(a), slots);
    // C itself could be deleted, so its survival shows that the command ended at the refusal. The
    // single help id shows that the second slot brought no further box.
    EXPECT_EQ(base->FindClass("C"), c);
    EXPECT_EQ(AskedHelpIds(), std::vector<uint32_t>{3115});
}

// With the links added here A has two subclasses and B two superclasses. Item 770 is offered only
// for the former and 771 only for the latter, so each node gets exactly one of them.
TEST_F(CommandTest, SortItemsNeedTwoLinks) {
    ModelClass* d = AddClass("D");
    Inherit(a, d);
    Inherit(c, b);
    window->Refresh(UpdateRebuild);
    Settle();
    std::vector<PopupItem> ofA, ofB;
    AnswerPopup(ofA);
    window->ShowNodePopup(Point(0, 0), NodeOf(a));
    AnswerPopup(ofB);
    window->ShowNodePopup(Point(0, 0), window->GetHierarchy()->FindNode(b));
    auto has = [](const std::vector<PopupItem>& items, uint16_t id) {
        return std::any_of(items.begin(), items.end(), [id](const PopupItem& i) { return i.id == id; });
    };
    EXPECT_TRUE(has(ofA, 770));
    EXPECT_FALSE(has(ofA, 771));
    EXPECT_TRUE(has(ofB, 771));
    EXPECT_FALSE(has(ofB, 770));
}

// The popup's answer alone must carry out command 755: the test never calls ExecuteCommand, yet
// A's slots are switched off afterwards.
TEST_F(CommandTest, PopupChoiceRunsTheCommand) {
    std::vector<PopupItem> items;
    AnswerPopup(items, 755);
    Focus(a);
    window->ShowNodePopup(Point(0, 0), NodeOf(a));
    EXPECT_FALSE(a->IsShowSlots());
}

// ---- Rows run by the object base's node commands (a table) ------------------------------------------------

struct NodeCommandRow {
    const char* name;
    uint16_t id;
    void (*installMaker)();                       // the dialog the command needs
    bool (*done)(ObjectBase* base, ModelClass* a, ModelClass* c);   // its effect on A
};

// Accepts null for either class, since a row asks by name for a class that does not exist until
// its command has succeeded.
bool HasLink(ModelClass* super, ModelClass* sub) { return super && sub && super->FindSubclassLink(sub) != nullptr; }

class NodeCommandTest : public CommandTest, public testing::WithParamInterface<NodeCommandRow> {
protected:
    // The dialog makers are global, so one left installed would enable items in the tests that
    // follow.
    void TearDown() override {
        ResetModelDialogMakers();
        CommandTest::TearDown();
    }
    // Opens the popup without choosing anything. The search compares id and state together, so an
    // item that is offered but disabled counts as not found.
    bool OfferedEnabled(ModelClass* cls, uint16_t id) {
        std::vector<PopupItem> items;
        AnswerPopup(items);
        window->ShowNodePopup(Point(0, 0), NodeOf(cls));
        return std::find(items.begin(), items.end(), PopupItem{id, true}) != items.end();
    }
};

// Runs each row twice on the same model, first with no dialog installed and then with the row's
// own. The effect is checked after both runs, so a command that works without its dialog fails as
// surely as one that never works.
TEST_P(NodeCommandTest, RunsOnlyWithItsDialogAndItsRights) {
    const NodeCommandRow& row = GetParam();
    ResetModelDialogMakers();
    // Without its dialog the item is disabled and the command does nothing.
    EXPECT_FALSE(OfferedEnabled(a, row.id));
    Focus(a);
    // The result says that the window handled the command, not that anything came of it; the check
    // that follows shows that A is unchanged.
    EXPECT_TRUE(window->ExecuteCommand(row.id));
    EXPECT_FALSE(row.done(base, a, c));
    row.installMaker();
    EXPECT_TRUE(OfferedEnabled(a, row.id));
    Focus(a);
    EXPECT_TRUE(window->ExecuteCommand(row.id));
    EXPECT_TRUE(row.done(base, a, c));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NodeCommandTest,
    testing::Values(
        NodeCommandRow{"AddInstance", 676,
                       [] { GetModelDialogMakers().runAddInstance = [](Window*, StringI& n) { return (n = "x", true); }; },
                       [](ObjectBase*, ModelClass* a, ModelClass*) { return a->GetInstanceList().Count() == 1; }},
        NodeCommandRow{"AddNewSubclass", 664,
                       [] {
                           GetModelDialogMakers().runAddNewSubclass = [](Window*, int mode, StringI& n,
                                                                         AddInheritanceChoice&) {
                               n = "N";
                               return mode == 0;
                           };
                       },
                       [](ObjectBase* base, ModelClass* a, ModelClass*) { return HasLink(a, base->FindClass("N")); }},
        NodeCommandRow{"AddNewSuperclass", 702,
                       [] {
                           GetModelDialogMakers().runAddNewSubclass = [](Window*, int mode, StringI& n,
                                                                         AddInheritanceChoice&) {
                               n = "N";
                               return mode == 1;
                           };
                       },
                       [](ObjectBase* base, ModelClass* a, ModelClass*) { return HasLink(base->FindClass("N"), a); }},
        NodeCommandRow{"AddExistingSubclass", 665,
                       [] {
                           GetModelDialogMakers().runAddExistingSubclass = [](Window*, ObjectBase* in, int mode,
                                                                              AddInheritanceChoice&) {
                               // The choice of an existing class travels through the object base's
                               // list of chosen names and not through a parameter; "C" is the
                               // unlinked class of the setup.
                               in->AddChosenClassName("C");
                               return mode == 0;
                           };
                       },
                       [](ObjectBase*, ModelClass* a, ModelClass* c) { return HasLink(a, c); }},
        NodeCommandRow{"AddExistingSuperclass", 703,
                       [] {
                           GetModelDialogMakers().runAddExistingSubclass = [](Window*, ObjectBase* in, int mode,
                                                                              AddInheritanceChoice&) {
                               in->AddChosenClassName("C");
                               return mode == 1;
                           };
                       },
                       [](ObjectBase*, ModelClass* a, ModelClass* c) { return HasLink(c, a); }}),
    [](const testing::TestParamInfo<NodeCommandRow>& info) { return info.param.name; });

TEST_F(CommandTest, AddInstanceToAProtectedClassIsOfferedDisabledAndRefused) {
    GetModelDialogMakers().runAddInstance = [](Window*, StringI& n) { return (n = "x", true); };
    Protect(a);
    std::vector<PopupItem> items;
    AnswerPopup(items);
    window->ShowNodePopup(Point(0, 0), NodeOf(a));
    // The item must be present and disabled. Looking only for an enabled one would also pass if it
    // were missing altogether.
    EXPECT_NE(std::find(items.begin(), items.end(), PopupItem{676, false}), items.end());
    Focus(a);
    ScriptedResponder::PushButton(MessageResultOk);
    // Running the command by its id passes the disabled item by, so the command has to check the
    // rights itself; it shows its box and makes no instance.
    EXPECT_TRUE(window->ExecuteCommand(676));
    EXPECT_EQ(a->GetInstanceList().Count(), 0u);
    ResetModelDialogMakers();
}

TEST_F(CommandTest, AddedInstancesShowAtTheNextPaint) {
    // The comma separates two names, so a single answer makes the instances "first" and "second".
    GetModelDialogMakers().runAddInstance = [](Window*, StringI& n) { return (n = "first, second", true); };
    // Instances get nodes only while the window shows them; otherwise the search for their nodes
    // below would be pointless.
    ASSERT_TRUE(window->GetShowInstances());
    Settle();
    Focus(a);
    EXPECT_TRUE(window->ExecuteCommand(676));
    ASSERT_EQ(a->GetInstanceList().Count(), 2u);
    Settle();
    for (Instance* instance : a->GetInstanceList().Items<Instance>()) {
        NodeFigure* node = NodeOf(instance);
        ASSERT_NE(node, nullptr) << instance->GetName().GetStr();
        EXPECT_EQ(node->GetKind(), FigureInstance);
    }
    ResetModelDialogMakers();
}

// The class and slot items open dialogs and windows: without their makers
// they are offered disabled, with them enabled.
TEST_F(CommandTest, ClassAndSlotItemsNeedTheirDialogs) {
    // The order is that of the popup: the items found there are compared with this list as a
    // sequence, so a new id must go in at its place.
    const std::vector<uint16_t> ids{8947, 663, 718, 8909, 8910, 8911, 8914};
    auto states = [&] {
        std::vector<PopupItem> items;
        AnswerPopup(items);
        SelectSlots(a, {slots[0]});
        window->ShowNodePopup(Point(0, 0), NodeOf(a));
        std::vector<PopupItem> found;
        for (const PopupItem& item : items)
            if (std::find(ids.begin(), ids.end(), item.id) != ids.end()) found.push_back(item);
        return found;
    };
    std::vector<PopupItem> off, on;
    for (uint16_t id : ids) {
        off.push_back({id, false});
        on.push_back({id, true});
    }
    ResetModelDialogMakers();
    EXPECT_EQ(states(), off);
    ModelDialogMakers& makers = GetModelDialogMakers();
    // The makers can return null because no item is chosen; whether one is installed is all that
    // decides the state.
    makers.classWindow = [](ModelClass*) -> ObjectBaseWindow* { return nullptr; };
    makers.editClass = [](Window*, ModelClass*) -> ObjectBaseWindow* { return nullptr; };
    makers.editClassInfo = [](Window*, ModelClass*) -> ObjectBaseWindow* { return nullptr; };
    makers.editSlot = [](Window*, Slot*) -> ObjectBaseWindow* { return nullptr; };
    makers.slotProperties = [](Window*, Slot*, int, Datatype*) -> ObjectBaseWindow* { return nullptr; };
    makers.runEditSlots = [](Window*, ModelClass*, IndexedRefList&) { return 0; };
    EXPECT_EQ(states(), on);
    // The fixture does not reset the makers, so a test that installs some has to do it.
    ResetModelDialogMakers();
}

TEST_F(CommandTest, DeleteClassAndInstanceGoThroughTheObjectBase) {
    auto* instance = new Instance("theC");
    c->AddInstance(instance);
    window->Refresh(UpdateRebuild);
    Settle();
    // The popup is opened for both classes, with an instance or a superclass attached, to show
    // that neither keeps the delete item from being enabled.
    for (ModelClass* cls : {c, b}) {
        std::vector<PopupItem> items;
        AnswerPopup(items);
        window->ShowNodePopup(Point(0, 0), NodeOf(cls));
        EXPECT_NE(std::find(items.begin(), items.end(), PopupItem{666, true}), items.end());
    }
    window->SetFocusNode(NodeOf(instance));
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(window->ExecuteCommand(678));
    EXPECT_EQ(c->GetInstanceList().Count(), 0u);
    Settle();
    Focus(b);
    ScriptedResponder::PushButton(MessageResultYes);
    EXPECT_TRUE(window->ExecuteCommand(666));
    Settle();
    EXPECT_EQ(base->FindClass("B"), nullptr);
    // Deleting B must also remove the link A holds to it, or the next layout would follow a link
    // to a class that no longer exists.
    EXPECT_EQ(a->GetSubclassLinks().Count(), 0u);
    EXPECT_EQ(NodeOf(b), nullptr);
}

TEST_F(CommandTest, ADeleteQuestionGoesNoFurtherWithWhatWentWhileItWasUp) {
    // The question leaves other windows usable: there the element goes (as
    // the browser deletes it) before the answer Yes comes.
    auto* instance = new Instance("theC");
    c->AddInstance(instance);
    Slot* three = AddSlot(a, "three");
    window->Refresh(UpdateRebuild);
    Settle();
    struct Row {
        const char* name;
        uint16_t command;
        std::function<void()> prepare;
        std::function<void()> meanwhile;
    };
    // The rows run in this order on one model. A starts with three slots: the third row removes
    // "one", and in the fourth "two" goes while the question is up and "three" by the answer,
    // which leaves none. Of the classes only B goes, so A and C remain.
    const std::vector<Row> rows = {
        {"delete class", 666, [&] { Focus(b); }, [&] { delete b; }},
        {"delete instance", 678, [&] { window->SetFocusNode(NodeOf(instance)); }, [&] { delete instance; }},
        {"delete slot", 8912, [&] { Focus(a); }, [&] { delete slots[0]; }},
        {"delete selected slots", 8913,
         [&] {
             Focus(a);
             SelectSlots(a, {slots[1], three});
         },
         [&] { delete slots[1]; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.prepare();
        ScriptedAnswer answer;
        answer.code = MessageResultYes;
        // The action runs while the question is up, before Yes is returned, so the command goes on
        // with an element that has gone in the meantime.
        answer.action = [&row](void*) { row.meanwhile(); };
        ScriptedResponder::Push(answer);
        EXPECT_TRUE(window->ExecuteCommand(row.command));
        // An answer never used would mean that the element was never deleted behind the command's
        // back, and the row would prove nothing.
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "the question was asked";
        Settle();
    }
    EXPECT_EQ(base->FindClass("B"), nullptr);
    EXPECT_EQ(c->GetInstanceList().Count(), 0u);
    EXPECT_EQ(a->GetSlotList().Count(), 0u);
    EXPECT_EQ(base->GetClassList().Count(), 2u);
}

// ---- Clipboard and drops ----------------------------------------------------------------------------------

TEST_F(CommandTest, CopyPutsThisNodesSlotsAndAllNames) {
    SelectSlots(a, {slots[1]});
    SelectSlots(b, {other});
    ASSERT_TRUE(window->CopySlots(NodeOf(a)));
    // The text holds the names of the selected slots of all nodes, one to a line, while the slots
    // themselves come only from the node passed in.
    EXPECT_EQ(Clipboard::PasteString().Std(), "two\nother\n");
    // Pasted into C: only A's selected slot travelled.
    c->SetShowSlotsFlag(true);
    // Paste goes to the focus class; with none, it would paste classes instead of slots.
    window->SetFocusNode(NodeOf(c));
    EXPECT_TRUE(window->ExecuteCommand(659));
    ASSERT_EQ(c->GetSlotList().Count(), 1u);
    EXPECT_STREQ(SlotsOf(c)[0]->GetName().GetStr(), "two");
}

TEST_F(CommandTest, PasteIntoAProtectedClassIsRefused) {
    SelectSlots(a, {slots[0]});
    ASSERT_TRUE(window->CopySlots(NodeOf(a)));
    Protect(c);
    ScriptedResponder::PushButton(MessageResultOk);
    // Called directly, because the return value is wanted here: false tells the caller that
    // nothing was pasted.
    EXPECT_FALSE(window->PasteSlots(NodeOf(c)));
    EXPECT_EQ(c->GetSlotList().Count(), 0u);
}

// Classes without a focus class: Cut takes them out, Paste brings them back,
// a drop on the empty canvas pastes the drag's classes.
TEST_F(CommandTest, ClassesAreCutPastedAndDropped) {
    window->GetHierarchy()->SelectNode(NodeOf(c), true);
    DragServer::Clear();
    // The drag is filled now, while C still exists. The cuts and the paste in between go through
    // the clipboard, so this payload is still there for the drop at the end.
    ASSERT_TRUE(base->CopyClasses(window, true));
    // With a focus class, Cut and Paste would work on its slots. The focus is cleared before each
    // of them, since the steps in between may have set it again.
    window->SetFocusNode(nullptr);
    EXPECT_TRUE(window->ExecuteCommand(657));
    Settle();
    ASSERT_EQ(base->FindClass("C"), nullptr);
    window->SetFocusNode(nullptr);
    EXPECT_TRUE(window->ExecuteCommand(659));
    Settle();
    // The class is found by its name from here on; the pointer from the setup is not used after
    // the cut.
    ModelClass* pasted = base->FindClass("C");
    ASSERT_NE(pasted, nullptr);
    EXPECT_NE(NodeOf(pasted), nullptr);
    // Out again, then back from the drag.
    window->GetHierarchy()->SelectAll(false);
    window->GetHierarchy()->SelectNode(NodeOf(pasted), true);
    window->SetFocusNode(nullptr);
    EXPECT_TRUE(window->ExecuteCommand(657));
    Settle();
    ASSERT_EQ(base->FindClass("C"), nullptr);
    const Rectangle bounds = window->GetHierarchy()->GetBounds();
    // A point 30 to the right of the graph's bounds lies on no node, so the classes go into the
    // diagram itself.
    EXPECT_NE(SimulateDrop(window->GetCanvasWindow(), Pixel(Point(bounds.Right() + 30, 5)), DROP_COPY), DROP_NONE);
    Settle();
    ModelClass* dropped = base->FindClass("C");
    ASSERT_NE(dropped, nullptr);
    EXPECT_NE(NodeOf(dropped), nullptr);
}

TEST_F(CommandTest, CutOfAProtectedClassCopiesAndDeletesNothing) {
    Protect(c);
    Clipboard::Clear();
    window->GetHierarchy()->SelectNode(NodeOf(c), true);
    window->SetFocusNode(nullptr);
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_TRUE(window->ExecuteCommand(657));
    EXPECT_EQ(base->FindClass("C"), c);
    // The refusal has to come before the copying: the clipboard was emptied above and must not
    // hold the class afterwards.
    EXPECT_FALSE(Clipboard::HasFormat(GetClassFormat()));
    EXPECT_EQ(AskedHelpIds(), std::vector<uint32_t>{3115});
}

TEST_F(CommandTest, DamagedSlotPayloadMakesNothing) {
    // A payload from elsewhere whose count promises more than it holds.
    TransferArchive archive;
    archive.BeginWrite();
    // Announces 50000 entries, followed by a single number and nothing more. The reader has to
    // notice the end of the data rather than trust the count.
    archive.WriteLong(50000);
    archive.WriteLong(0);
    DragServer::Clear();
    DragServer::NewItem();
    ASSERT_TRUE(archive.CopyToDragServer(GetSlotFormat()));
    const Point at = Pixel(TitleOf(NodeOf(c)));
    // The result of the drop is left open; what matters is that C gets no slot from it.
    SimulateDrop(window->GetCanvasWindow(), at, DROP_COPY);
    EXPECT_EQ(c->GetSlotList().Count(), 0u);
}

// The same slot payload is dropped in three places: an instance and the empty canvas refuse it,
// and the title of a class takes it. C's count of one at the end shows that only the last drop
// made a slot.
TEST_F(CommandTest, DropsByPlace) {
    auto* instance = new Instance("theA");
    a->AddInstance(instance);
    window->Refresh(UpdateRebuild);
    Settle();
    SlotTransferArchives payload;
    ASSERT_TRUE(WriteSlotTransfer(a, {slots[0]}, payload.classes, payload.datatypes, payload.slots));
    // Fills the drag anew for each drop, so that none depends on what the one before left there.
    auto fill = [&] {
        DragServer::Clear();
        DragServer::NewItem();
        ASSERT_TRUE(payload.CopyToDragServer());
    };
    fill();
    EXPECT_EQ(SimulateDrop(window->GetCanvasWindow(), Pixel(TitleOf(NodeOf(instance))), DROP_COPY), DROP_NONE);
    fill();
    const Rectangle bounds = window->GetHierarchy()->GetBounds();
    EXPECT_EQ(SimulateDrop(window->GetCanvasWindow(), Pixel(Point(bounds.Right() + 30, 5)), DROP_COPY), DROP_NONE);
    fill();
    EXPECT_EQ(SimulateDrop(window->GetCanvasWindow(), Pixel(TitleOf(NodeOf(c))), DROP_COPY), DROP_COPY);
    EXPECT_EQ(c->GetSlotList().Count(), 1u);

    // A view name that does not exist changes nothing and is handled.
    TransferArchive view;
    view.BeginWrite();
    view.WriteString(String("Nowhere"));
    DragServer::Clear();
    DragServer::NewItem();
    ASSERT_TRUE(view.CopyToDragServer(GetViewFormat()));
    // The drop counts as accepted because its format is known, even though the name leads to no
    // view and the window stays without one.
    EXPECT_EQ(SimulateDrop(window->GetCanvasWindow(), Pixel(Point(5, 5)), DROP_COPY), DROP_COPY);
    EXPECT_EQ(window->GetView(), nullptr);
}

}  // namespace
}  // namespace testzub
