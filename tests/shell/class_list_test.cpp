// The class list pane against a diagram window stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/transfer_archive.h"
#include "gui/control_metrics.h"
#include "model/model_class.h"
#include "model/object_base.h"
#include "model/view.h"
#include "platform/gui/application.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/menu.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/keycode.h"
#include "platform/tools/recording_device.h"
#include "platform/tools/scripted_responder.h"
#include "platform/tools/resmgr.h"
#include "services/file_services.h"
#include "services/text_loader.h"
#include "shell/menu_tables.h"
#include "shell/panes/class_list_win.h"

namespace {

// Plays the diagram window for the pane: it answers questions from plain members that a test can
// set directly, and records the calls the pane makes so that a test can compare them afterwards.
class FakeDiagram : public ClassListOwner {
public:
    FakeDiagram() : window(nullptr) { window.SetText("Diagram 1"); }
    Window* GetDiagramWindow() override { return &window; }
    View* GetView() const override { return view; }
    bool HasClassNode(ModelClass* cls) const override { return nodes.count(cls) != 0; }
    // A class without a node counts as not selected; find avoids creating an entry as operator[]
    // would.
    bool IsClassNodeSelected(ModelClass* cls) const override {
        auto it = nodes.find(cls);
        return it != nodes.end() && it->second;
    }
    // Creates the node if there is none, so HasClassNode is true for the class afterwards.
    void SetClassNodeSelected(ModelClass* cls, bool selected) override { nodes[cls] = selected; }
    // Reports success without checking for a node, so the pane never sees a failed scroll here.
    bool CenterOnClass(ModelClass* cls) override {
        centered = cls;
        return true;
    }
    // Leaves exclusive alone; the pane has to ask for that separately, which the view drop test
    // checks.
    void SetView(View* v) override { view = v; }
    void SetViewExclusive(bool on) override { exclusive = on; }
    void Refresh(int mode) override { refreshed.push_back(mode); }
    // Claims every command as handled, so a test has to look at commands to see what was passed
    // on.
    long ExecuteCommand(uint16_t id) override {
        commands.push_back(id);
        return 1;
    }

    WorkWindow window;
    View* view = nullptr;
    // A key means that the class has a node in the diagram, its value whether that node is
    // selected.
    std::map<ModelClass*, bool> nodes;
    ModelClass* centered = nullptr;
    bool exclusive = false;
    std::vector<int> refreshed;
    std::vector<uint16_t> commands;
};

// The toolkit exists before the fixture's windows.
struct ToolkitFirst {
    // Bases are constructed before members, so this runs ahead of the window inside diagram. SetUp
    // would be too late, as it runs when the fixture is already complete.
    ToolkitFirst() { Application::InitToolkit(); }
};

class ClassListTest : public ::testing::Test, private ToolkitFirst {
protected:
    void SetUp() override {
        Application::InitToolkit();
        RegisterShellMenus();
        // Hands out pointers to members of the fixture. TearDown takes them back, because the
        // global lookup would otherwise outlast the libraries.
        SetTextLibraries(&texts0, &texts1, &texts2);
        RegisterExchangeFormats();
        ScriptedResponder::Install();
        // Text is measured on this device, which makes the line height the same on every machine;
        // ClickLine depends on that.
        SetControlMeasureDevice(&metrics);
    }
    void TearDown() override {
        SetControlMeasureDevice(nullptr);
        ScriptedResponder::Uninstall();
        SetTextLibraries(nullptr, nullptr, nullptr);
    }
    // Adds the class to the object base and gives it an unselected node. An existing pane is not
    // told, so a test adds its classes before MakePane or calls Refill.
    ModelClass* AddClass(const char* name) {
        auto* cls = new ModelClass(&base);
        cls->SetName(name);
        base.GetClassList().Append(cls);
        diagram.nodes[cls] = false;
        return cls;
    }
    // Puts the view into the object base only; a test sets diagram.view itself if the pane is to
    // use it.
    View* AddView(const char* name) {
        auto* view = new View(&base);
        view->SetName(name);
        base.GetViewList().Append(view);
        return view;
    }
    // A pane with room for its lines.
    std::unique_ptr<ClassListWin> MakePane(FakeDiagram& owner) {
        // The pane works with pointers to owner and base, so it must be gone before either. The
        // tests hold it in a local declared after the owner.
        auto pane = std::make_unique<ClassListWin>(&owner, &base);
        pane->SetPosSizePixel(Point(0, 0), Size(300, 300));
        // Called by hand so that the list has its size before a test clicks into it.
        pane->Resize();
        return pane;
    }
    // A left click on a line as the mouse gives it (Ctrl: KEY_MOD1, Shift: KEY_SHIFT).
    static void ClickLine(DragOutlineList& list, uint16_t pos, uint16_t modifier = 0) {
        const Point at(20, long(pos) * LineHeight + LineHeight / 2);
        // Press and release come as a pair with the same modifiers, so that the list sees a
        // finished click and not the beginning of a drag.
        list.MouseButtonDown(MouseEvent(at, 1, MousePressMode(modifier), MOUSE_LEFT, modifier));
        list.MouseButtonUp(MouseEvent(at, 1, MousePressMode(modifier), MOUSE_LEFT, modifier));
    }
    std::vector<std::string> Names(ClassListWin& pane) {
        std::vector<std::string> names;
        for (uint16_t i = 0; i < pane.GetList().GetItemCount(); ++i) names.push_back(pane.GetList().GetItemText(i).Std());
        return names;
    }

    // Fixed metrics: "A" is 13 high, a line 15.
    static constexpr long LineHeight = 15;
    RecordingDevice metrics{Size(640, 480), 96, 8, 13};
    ResMgr texts0{"zubres.dll"}, texts1{"zubres1.dll"}, texts2{"zubres2.dll"};
    ObjectBase base;
    FakeDiagram diagram;
};

// Keeps the order of the menu, zeros included, so a comparison covers grouping and order as well
// as content.
std::vector<uint16_t> Ids(const Menu& menu) {
    std::vector<uint16_t> ids;
    for (uint16_t pos = 0; pos < menu.GetItemCount(); ++pos) ids.push_back(menu.GetItemId(pos));
    return ids;
}

}  // namespace

TEST_F(ClassListTest, ListsTheClassesSortedWithoutRegardToCase) {
    AddClass("beta");
    AddClass("Alpha");
    AddClass("ALPHA2");
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    // Comparing plain bytes would put "ALPHA2" before "Alpha", because 'L' is less than 'l'.
    // Folded, "alpha" is a prefix of "alpha2" and comes first.
    EXPECT_EQ(Names(pane), (std::vector<std::string>{"Alpha", "ALPHA2", "beta"}));
}

// Names that differ only in case, that hold characters between the upper
// and the lower case letters, prefixes, and the same name more than once.
TEST_F(ClassListTest, TheOrderIsThatOfInsertingEachClassBeforeTheFirstGreaterName) {
    // '[' and '_' tell the direction of folding: they come before the letters when these are made
    // lower case, and after them when made upper case.
    const char* parts[] = {"a", "B", "b", "_", "[", "z", "Z", "1", "~"};
    std::vector<ModelClass*> classes;
    // A fixed start gives the same names in every run, so a failure can be repeated.
    uint32_t state = 11;
    for (int i = 0; i < 150; ++i) {
        std::string name;
        const int length = 1 + i % 3;
        for (int k = 0; k < length; ++k) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on
            // every platform.
            state = state * 1664525u + 1013904223u;
            // The lowest bits of such a generator repeat after few steps, so they are shifted out
            // before the remainder picks one of the nine parts.
            name += parts[(state >> 8) % 9];
        }
        classes.push_back(AddClass(name.c_str()));
    }
    // Folds A to Z by hand, which keeps the expected order independent of the locale and of the
    // code under test.
    auto folded = [](const ModelClass* cls) {
        std::string s = cls->GetQualifiedNameText();
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return s;
    };
    std::vector<ModelClass*> expected;
    for (ModelClass* cls : classes) {
        // Strictly less, so an equal name goes behind those already there: after "B", a "b" finds
        // nothing greater and is put at the end.
        auto at = std::find_if(expected.begin(), expected.end(),
                               [&](const ModelClass* item) { return folded(cls) < folded(item); });
        expected.insert(at, cls);
    }
    auto paneOwner = MakePane(diagram);
    DragOutlineList& list = paneOwner->GetList();
    // Must stop the test on a mismatch, since the loop below indexes expected by list position.
    ASSERT_EQ(list.GetItemCount(), expected.size());
    for (uint16_t pos = 0; pos < list.GetItemCount(); ++pos)
        EXPECT_EQ(list.GetItemData(pos), expected[pos]) << pos << " " << expected[pos]->GetQualifiedNameText();
}

// Names of one to five parts: many the same, many only in case, some the
// prefix of others.
std::vector<std::string> MixedNames(size_t count, uint32_t seed) {
    const char* parts[] = {"a", "B", "b", "_", "[", "z", "Z", "1", "~"};
    std::vector<std::string> names;
    // The state runs on across the names, so names of equal length differ from each other; another
    // seed gives another series.
    uint32_t state = seed;
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        // Lengths go 1, 2, 3, 4, 5 and start again.
        for (size_t k = 0; k < 1 + i % 5; ++k) {
            state = state * 1664525u + 1013904223u;
            name += parts[(state >> 8) % 9];
        }
        names.push_back(name);
    }
    return names;
}

// The classes sorted at once: by name with the letters folded, equal names as given.
std::vector<ModelClass*> SortedAtOnce(std::vector<ModelClass*> classes) {
    auto folded = [](const ModelClass* cls) {
        std::string s = cls->GetQualifiedNameText();
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        return s;
    };
    // Stable, because equal names must stay in the order in which they came, the rule the previous
    // test states as insertion. A plain sort could swap them. The vector is a copy, so the caller
    // keeps its order of creation.
    std::stable_sort(classes.begin(), classes.end(),
                     [&](const ModelClass* a, const ModelClass* b) { return folded(a) < folded(b); });
    return classes;
}

// Gives the classes behind the lines and not their texts, since swapped classes of the same name
// would look alike as text.
std::vector<ModelClass*> Listed(DragOutlineList& list) {
    std::vector<ModelClass*> listed;
    for (uint16_t pos = 0; pos < list.GetItemCount(); ++pos) listed.push_back(static_cast<ModelClass*>(list.GetItemData(pos)));
    return listed;
}

// Follows the order of the list, so callers build their expected selection by walking the sorted
// classes.
std::vector<ModelClass*> SelectedIn(DragOutlineList& list) {
    std::vector<ModelClass*> selected;
    for (uint16_t n = 0; n < list.GetSelectCount(); ++n) selected.push_back(static_cast<ModelClass*>(list.GetSelectData(n)));
    return selected;
}

// The diagram refills its list after each class it is told about, and once
// after a step that brings many.
TEST_F(ClassListTest, ClassesAddedOneByOneOrManyAtOnceStandAsSortedAtOnce) {
    const std::vector<std::string> names = MixedNames(400, 7);
    auto paneOwner = MakePane(diagram);
    DragOutlineList& list = paneOwner->GetList();
    std::vector<ModelClass*> classes;
    for (size_t i = 0; i < 100; ++i) {
        classes.push_back(AddClass(names[i].c_str()));
        // Every seventh class is selected in the diagram before the refill, which has to carry the
        // selection to wherever the class is sorted in.
        if (i % 7 == 0) diagram.nodes[classes.back()] = true;
        // Adding to the object base does not reach the pane by itself.
        paneOwner->Refill();
        // Checked after each single step, so a failure names the class that broke the order.
        ASSERT_EQ(Listed(list), SortedAtOnce(classes)) << "after " << names[i];
    }
    for (size_t i = 100; i < names.size(); ++i) {
        classes.push_back(AddClass(names[i].c_str()));
        if (i % 7 == 0) diagram.nodes[classes.back()] = true;
    }
    // One refill for the remaining 300 classes, onto a list that already holds 100. The result
    // must not depend on how the classes arrived.
    paneOwner->Refill();
    const std::vector<ModelClass*> sorted = SortedAtOnce(classes);
    EXPECT_EQ(Listed(list), sorted);
    std::vector<ModelClass*> selected;
    for (ModelClass* cls : sorted)
        if (diagram.nodes[cls]) selected.push_back(cls);
    EXPECT_EQ(SelectedIn(list), selected);
}

// The list holds 65535 entries: of more classes, those first in the object
// base's order are listed, sorted as ever, with their selection.
TEST_F(ClassListTest, MoreClassesThanTheListHoldsListTheFirstOnesSorted) {
    // NoPos is the position that means none, so usable positions run from 0 to 65534, which makes
    // 65535 entries.
    const size_t held = OutlineList::NoPos;
    std::vector<std::string> names = MixedNames(held, 3);
    // The classes beyond would come first.
    for (int i = 0; i < 300; ++i) names.push_back("!" + std::to_string(i));
    std::vector<ModelClass*> classes;
    for (size_t i = 0; i < names.size(); ++i) {
        classes.push_back(AddClass(names[i].c_str()));
        // Also selects the first class beyond the limit, whose selection must not turn up in the
        // list.
        if (i % 1000 == 0 || i == held) diagram.nodes[classes.back()] = true;
    }
    auto paneOwner = MakePane(diagram);
    DragOutlineList& list = paneOwner->GetList();
    // Cuts in order of creation first and sorts then, the order of steps expected of the pane.
    const std::vector<ModelClass*> sorted = SortedAtOnce({classes.begin(), classes.begin() + held});
    EXPECT_EQ(Listed(list), sorted);
    std::vector<ModelClass*> selected;
    for (ModelClass* cls : sorted)
        if (diagram.nodes[cls]) selected.push_back(cls);
    EXPECT_EQ(SelectedIn(list), selected);
    // Indexes 0, 1000 and so on up to 65000 are 66 classes; the one selected at 65535 is not
    // listed.
    EXPECT_EQ(selected.size(), 66u);
}

TEST_F(ClassListTest, AViewListsItsClassesUntilShowAll) {
    ModelClass* a = AddClass("A");
    AddClass("B");
    View* view = AddView("V");
    view->AddClass(a, true);
    // Has to be set before MakePane, so that the first filling already goes by the view.
    diagram.view = view;
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    EXPECT_EQ(Names(pane), (std::vector<std::string>{"A"}));
    // Switches this pane to all classes; the view itself keeps just A.
    EXPECT_EQ(pane.ExecuteCommand(8816), 1);
    EXPECT_EQ(Names(pane), (std::vector<std::string>{"A", "B"}));
    // MakePopup works from the number of selected lines, whether there is a view, and the show-all
    // state, so the menu can be tested without opening it.
    auto popup = ClassListWin::MakePopup(0, true, pane.IsShowAll());
    EXPECT_TRUE(popup->IsItemChecked(8816));
}

TEST_F(ClassListTest, PopupContents) {
    // The first group needs exactly one selected class, 8922 and 8923 need a view and a selection,
    // 8816 and 745 a view alone. 744 and 746 are there in every case.
    struct Case {
        uint16_t selected;
        bool view;
        std::vector<uint16_t> ids;
    };
    const Case cases[] = {
        {1, false, {8947, 663, 718, 0, 744, 746}},
        {2, false, {744, 746}},
        {0, true, {8816, 0, 744, 745, 746}},
        {1, true, {8947, 663, 718, 0, 8922, 8923, 0, 8816, 0, 744, 745, 746}},
        {3, true, {8922, 8923, 0, 8816, 0, 744, 745, 746}},
    };
    for (const Case& c : cases) {
        auto popup = ClassListWin::MakePopup(c.selected, c.view, false);
        EXPECT_EQ(Ids(*popup), c.ids) << c.selected << " " << c.view;
    }
}

TEST_F(ClassListTest, SelectingInTheListSelectsTheNodesAndScrollsToTheLastClicked) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    ModelClass* c = AddClass("C");
    diagram.nodes[b] = true;
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    EXPECT_TRUE(pane.GetList().IsItemPosSelected(1));   // from the diagram
    // A click without Ctrl replaces the selection, so besides selecting A it has to deselect the
    // node of B in the diagram.
    ClickLine(pane.GetList(), 0);
    EXPECT_TRUE(diagram.nodes[a]);
    EXPECT_FALSE(diagram.nodes[b]);
    ClickLine(pane.GetList(), 2, KEY_MOD1);
    // B is clicked last although C stands below it, so centered tells the last click from the last
    // selected line.
    ClickLine(pane.GetList(), 1, KEY_MOD1);
    EXPECT_TRUE(diagram.nodes[a] && diagram.nodes[b] && diagram.nodes[c]);
    EXPECT_EQ(diagram.centered, b);
    // The other direction: the diagram tells the pane, and the list has to follow.
    pane.SelectClass(a, false);
    EXPECT_FALSE(pane.GetList().IsItemPosSelected(0));
}

TEST_F(ClassListTest, AddAndDeleteFromTheView) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    View* view = AddView("V");
    view->AddClass(a, true);
    diagram.view = view;
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    pane.ExecuteCommand(8816);   // all classes
    ClickLine(pane.GetList(), 1);
    pane.ExecuteCommand(8922);
    EXPECT_TRUE(view->ContainsClass(b));
    // Moves the selection from B to A, so that the next command takes out A and leaves B.
    ClickLine(pane.GetList(), 0);
    pane.ExecuteCommand(8923);
    EXPECT_FALSE(view->ContainsClass(a));
    // Membership is kept on both sides; removing a class from the view must also drop the record
    // the class holds for it.
    EXPECT_EQ(a->FindViewRecord(view), nullptr);
    // Other commands go to the diagram window.
    pane.ExecuteCommand(744);
    // Exactly one entry: the pane dealt with 8816, 8922 and 8923 itself and passed on nothing but
    // 744.
    EXPECT_EQ(diagram.commands, (std::vector<uint16_t>{744}));
    EXPECT_TRUE(pane.Close());
    // Closing the pane is passed on to the diagram window as command 679.
    EXPECT_EQ(diagram.commands.back(), 679);
}

TEST_F(ClassListTest, DraggingOutAsAMoveRemovesFromTheViewAsACopyKeeps) {
    ModelClass* a = AddClass("A");
    ModelClass* b = AddClass("B");
    View* view = AddView("V");
    view->AddClass(a, true);
    view->AddClass(b, true);
    diagram.view = view;
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    ClickLine(pane.GetList(), 0);
    ClickLine(pane.GetList(), 1, KEY_MOD1);
    // The outcome is queued before the drag starts, because no user is there to finish it.
    PushDragResult(DROP_COPY);
    pane.StartDragHdl(&pane.GetList());
    EXPECT_TRUE(view->ContainsClass(a) && view->ContainsClass(b));
    // The copy left view and selection as they were, so the same two classes can be dragged again,
    // this time as a move.
    PushDragResult(DROP_MOVE);
    pane.StartDragHdl(&pane.GetList());
    EXPECT_FALSE(view->ContainsClass(a));
    EXPECT_FALSE(view->ContainsClass(b));
}

TEST_F(ClassListTest, ADropOnAListOfTheSameViewChangesNothing) {
    ModelClass* a = AddClass("A");
    View* view = AddView("V");
    view->AddClass(a, true);
    diagram.view = view;
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    FakeDiagram other;
    // Both panes show the same view, each through its own diagram.
    other.view = view;
    auto secondOwner = MakePane(other);
    ClassListWin& second = *secondOwner;
    ClickLine(pane.GetList(), 0);
    // The user drops the class on the other list of the same view, as a move.
    PushDragDrop(&second.GetList(), Point(5, 5), DROP_MOVE);
    pane.StartDragHdl(&pane.GetList());
    // In the test before, a move took the classes out of the view. Here source and target are the
    // same view, and removing after the drop would lose the class.
    EXPECT_TRUE(view->ContainsClass(a));
    EXPECT_NE(a->FindViewRecord(view), nullptr);
}

TEST_F(ClassListTest, DropsOfClassesAndOfAView) {
    AddClass("A");
    ModelClass* b = AddClass("B");
    View* view = AddView("V");
    View* other = AddView("W");
    diagram.view = view;
    auto paneOwner = MakePane(diagram);
    ClassListWin& pane = *paneOwner;
    // Classes: the known and missing ones are added, unknown names skipped.
    DragServer::Clear();
    DragServer::NewItem();
    TransferArchive archive;
    archive.BeginWrite();
    // The count comes first, then that many names. It includes the unknown name and the repeated
    // one.
    archive.WriteULong(3);
    archive.WriteString("B");
    archive.WriteString("Nobody");
    archive.WriteString("B");
    // The format says how the data is to be read: GetViewInfoFormat for a list of classes,
    // GetViewFormat for a single view.
    ASSERT_TRUE(archive.CopyToDragServer(GetViewInfoFormat()));
    EXPECT_EQ(pane.QueryDropHdl(&pane.GetList()), 1);
    EXPECT_EQ(pane.DropHdl(&pane.GetList()), 1);
    EXPECT_TRUE(view->ContainsClass(b));
    // "B" was sent twice but is entered once, and "Nobody" adds nothing.
    EXPECT_EQ(view->GetClassList().Count(), 1);
    // A view: it becomes the diagram's view, exclusively.
    DragServer::Clear();
    DragServer::NewItem();
    // A second archive, because the first one is needed again below.
    TransferArchive viewArchive;
    viewArchive.BeginWrite();
    // A view travels as its name alone, and the pane finds the view of that name in the object
    // base.
    viewArchive.WriteString("W");
    ASSERT_TRUE(viewArchive.CopyToDragServer(GetViewFormat()));
    EXPECT_EQ(pane.DropHdl(&pane.GetList()), 1);
    EXPECT_EQ(diagram.view, other);
    EXPECT_TRUE(diagram.exclusive);
    // One refresh in the whole test so far, so dropping the classes did not ask the diagram for
    // any.
    EXPECT_EQ(diagram.refreshed, (std::vector<int>{0}));
    // Without a view classes are refused.
    diagram.view = nullptr;
    DragServer::Clear();
    DragServer::NewItem();
    // The same data was accepted above, so the missing view is what makes the difference.
    ASSERT_TRUE(archive.CopyToDragServer(GetViewInfoFormat()));
    EXPECT_EQ(pane.QueryDropHdl(&pane.GetList()), 0);
    // The drop itself refuses too and does not rely on the query having been asked first.
    EXPECT_EQ(pane.DropHdl(&pane.GetList()), 0);
}
