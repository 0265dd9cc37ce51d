#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "foundation/object.h"
#include "gui/gui_services.h"
#include "gui/tree_list.h"
#include "gui_test_app.h"
#include "platform/gui/scrollbar.h"
#include "platform/tools/metafile.h"

namespace {

// Fixed metrics: text 13 pixels high, so a line without bitmaps is 15 high;
// each character 8 wide.
constexpr long Lh = 15;

// A data object that counts its deletions.
struct Node : Object {
    explicit Node(std::string n, int* deaths = nullptr) : name(std::move(n)), deaths(deaths) {}
    ~Node() override {
        if (deaths) ++*deaths;
    }
    std::string name;
    int* deaths;
};

int CompareNames(const void* a, const void* b) {
    return static_cast<const Node*>(a)->name.compare(static_cast<const Node*>(b)->name);
}

class TreeListTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        SetMainStatusText("");
        tree_ = std::make_unique<TreeListControl>(&host_);
        // A list window of 300 x 157 pixels: 10 full lines and a part of one.
        Place(*tree_, Point(0, 0), Size(300 + GetScrollBarWidth(), 157 + GetScrollBarWidth()));
        tree_->ChangeSelectHdl(Link([this](void* p) -> long {
            EXPECT_EQ(p, tree_.get());
            events_.push_back("select " + Name(tree_->GetCurrentEntry()) + (tree_->IsUserEvent() ? "" : " (removal)"));
            return 0;
        }));
        tree_->ChangeDoubleClickHdl(Link([this](void*) -> long {
            TreeListEntry* e = tree_->GetCurrentEntry();
            events_.push_back("double " + Name(e) + (e && e->IsExpanded() ? " expanded" : " collapsed"));
            return 0;
        }));
        tree_->ChangeContextMenuHdl(Link([this](void*) -> long {
            events_.push_back("context " + Name(tree_->GetCurrentEntry()));
            return 0;
        }));
    }
    void TearDown() override {
        tree_.reset();
        nodes_.clear();
        Pump();
    }

    static std::string Name(const TreeListEntry* e) {
        return e ? static_cast<const Node*>(e->GetData())->name : std::string("none");
    }
    // Adds an entry under the named parent ("" for the root).
    TreeListEntry* Add(const std::string& parent, const std::string& name, uint16_t where = TreeListControl::AtEnd,
                       bool expanded = true) {
        nodes_.push_back(std::make_unique<Node>(name));
        TreeListEntry* p = parent.empty() ? nullptr : Find(parent);
        if (!tree_->InsertEntry(p, nodes_.back().get(), String(name.c_str()), nullptr, nullptr, where)) return nullptr;
        TreeListEntry* e = Find(name);
        e->SetExpanded(expanded);
        return e;
    }
    TreeListEntry* Find(const std::string& name) {
        for (uint32_t i = 0; i < tree_->GetEntryCount(); ++i)
            if (Name(tree_->GetEntry(i)) == name) return tree_->GetEntry(i);
        return nullptr;
    }
    // The names in display order.
    std::string Order() {
        std::string s;
        for (uint32_t i = 0; i < tree_->GetEntryCount(); ++i) s += (i ? " " : "") + Name(tree_->GetEntry(i));
        return s;
    }
    // root
    //   A (a1, a2)
    //   B (b1 collapsed: b11)
    //   C
    void Sample() {
        Add("", "root");
        Add("root", "A");
        Add("A", "a1");
        Add("A", "a2");
        Add("root", "B", TreeListControl::AtEnd, false);
        Add("B", "b1");
        Add("b1", "b11");
        Add("root", "C");
        tree_->GetListWindow().Update();
    }
    // A pixel point on a line of the page, x pixels in.
    static Point OnLine(int line, long x) { return Point(x, line * Lh + 7); }
    // The x of an entry's text, 8 pixels in.
    static long TextX(const TreeListEntry* e) { return long(e->GetLevel()) * TreeListControl::Indent + 8; }

    ScopedControlMetrics metrics_;
    HostWindow host_{Size(500, 400)};
    std::unique_ptr<TreeListControl> tree_;
    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<std::string> events_;
};

TEST_F(TreeListTest, EntriesGoWhereTheirParentAndPlaceSay) {
    Add("", "root");
    EXPECT_EQ(Add("", "root2"), nullptr) << "a second root is refused";
    Add("root", "A");
    Add("A", "a1");
    Add("A", "a2");
    Add("root", "C");
    EXPECT_EQ(Order(), "root A a1 a2 C");
    Add("root", "first", 0);
    Add("root", "last", TreeListControl::AtEnd);
    Add("root", "third", 4);   // after four following descendants of root: first A a1 a2
    EXPECT_EQ(Order(), "root first A a1 a2 third C last");
    // Sorted among the direct children: after Alpha's children, before Gamma.
    tree_->Clear(false);
    Add("", "r");
    Add("r", "Alpha");
    Add("Alpha", "x1");
    Add("Alpha", "x2");
    Add("r", "Gamma");
    nodes_.push_back(std::make_unique<Node>("Beta"));
    EXPECT_TRUE(tree_->InsertEntrySorted(Find("r"), nodes_.back().get(), String("Beta"), nullptr, nullptr, CompareNames));
    EXPECT_EQ(Order(), "r Alpha x1 x2 Beta Gamma");
    // The first entry became current and selected; inserts do not notify.
    EXPECT_EQ(Name(tree_->GetCurrent()), "r");
    EXPECT_TRUE(tree_->GetCurrent()->IsSelected());
    EXPECT_TRUE(events_.empty());
    // A parent that is not in the list fails the insert.
    TreeListEntry stranger(nullptr, nullptr, String("x"), nullptr, nullptr);
    EXPECT_FALSE(tree_->InsertEntry(&stranger, nullptr, String("y"), nullptr, nullptr, 0));
    EXPECT_FALSE(tree_->InsertEntrySorted(&stranger, nullptr, String("y"), nullptr, nullptr, CompareNames));
}

TEST_F(TreeListTest, RemovingTheCurrentEntrysAncestorMovesTheCurrentUp) {
    Sample();
    Click(tree_->GetListWindow(), OnLine(2, TextX(Find("a1"))));
    ASSERT_EQ(events_, (std::vector<std::string>{"select a1"}));
    events_.clear();
    // Removing a1's parent A: A becomes current while its children go, then root.
    tree_->RemoveEntry(Find("A")->GetData(), false);
    EXPECT_EQ(events_, (std::vector<std::string>{"select A (removal)", "select root (removal)"}));
    EXPECT_EQ(Name(tree_->GetCurrent()), "root");
    EXPECT_TRUE(tree_->GetCurrent()->IsSelected());
    EXPECT_EQ(Order(), "root B b1 b11 C");

    // A removal of another entry does not notify.
    events_.clear();
    tree_->RemoveEntryPos(tree_->GetEntryPos(Find("C")), false);
    EXPECT_TRUE(events_.empty());
    // The root removed: no current entry.
    tree_->RemoveEntryPos(0, false);
    EXPECT_EQ(tree_->GetEntryCount(), 0u);
    EXPECT_EQ(tree_->GetCurrent(), nullptr);
    EXPECT_EQ(events_, (std::vector<std::string>{"select none (removal)"}));
}

TEST_F(TreeListTest, RemovalDeletesTheDataOfTheSubtreeOnlyWhenAsked) {
    int deaths = 0;
    auto add = [&](TreeListEntry* parent, const char* name) {
        Node* n = new Node(name, &deaths);
        tree_->InsertEntry(parent, n, String(name), nullptr, nullptr, TreeListControl::AtEnd);
        return tree_->FindEntry(n);
    };
    TreeListEntry* root = add(nullptr, "root");
    TreeListEntry* a = add(root, "A");
    add(add(a, "a1"), "a11");
    Node* keep = static_cast<Node*>(add(root, "B")->GetData());
    tree_->RemoveEntry(a->GetData(), true);
    EXPECT_EQ(deaths, 3);
    tree_->RemoveChildren(root, false);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(tree_->GetEntryCount(), 1u);
    delete keep;
    tree_->Clear(true);
    EXPECT_EQ(deaths, 5);
}

TEST_F(TreeListTest, HandlersMayChangeTheListWhileARemovalWalksIt) {
    Sample();
    // The current entry is a grandchild; removing its subtree moves the current
    // entry up and the handler then removes the entry being walked and more.
    Click(tree_->GetListWindow(), OnLine(3, TextX(Find("a2"))));
    tree_->ChangeSelectHdl(Link([this](void*) -> long {
        if (TreeListEntry* a2 = Find("a2")) tree_->RemoveEntry(a2->GetData(), false);
        if (TreeListEntry* c = Find("C")) tree_->RemoveEntry(c->GetData(), false);
        return 0;
    }));
    tree_->RemoveChildren(Find("A"), false);
    EXPECT_EQ(Order(), "root A B b1 b11");
    EXPECT_EQ(Name(tree_->GetCurrentEntry()), "A");

    // The handler removes the entry whose removal it is told about, with its parent.
    tree_->ChangeSelectHdl(Link([this](void*) -> long {
        if (TreeListEntry* b = Find("B")) tree_->RemoveEntry(b->GetData(), false);
        return 0;
    }));
    Click(tree_->GetListWindow(), OnLine(1, TextX(Find("A"))));
    tree_->SetExpanded(Find("B"), true);
    tree_->GetListWindow().Update();
    Click(tree_->GetListWindow(), OnLine(4, TextX(Find("b11"))));   // removes B at once
    EXPECT_EQ(Order(), "root A");
    EXPECT_EQ(Name(tree_->GetCurrentEntry()), "root") << "no pointer to a removed entry";
    tree_->GetListWindow().Update();

    // A handler that deletes the control.
    tree_->ChangeSelectHdl(Link([this](void*) -> long {
        tree_.reset();
        return 0;
    }));
    Press(tree_->GetListWindow(), OnLine(1, TextX(Find("A"))));   // no release: the control is gone
    EXPECT_EQ(tree_, nullptr);
}

TEST_F(TreeListTest, SelectingAnEntryLeavesTheCurrentEntry) {
    Sample();
    tree_->SelectEntry(Find("b11")->GetData());
    EXPECT_TRUE(Find("b11")->IsSelected());
    EXPECT_FALSE(Find("root")->IsSelected());
    EXPECT_EQ(Name(tree_->GetCurrent()), "root");
    EXPECT_EQ(tree_->GetSelectPos(0), tree_->GetEntryPos(Find("b11")));
    EXPECT_EQ(tree_->GetSelectPos(1), 0xFFFFu);
    EXPECT_TRUE(events_.empty());
}

TEST_F(TreeListTest, TheVerticalBarCountsVisibleLines) {
    Add("", "root");
    for (int i = 1; i < 100; ++i) Add("root", "n" + std::to_string(i));
    tree_->GetListWindow().Update();
    EXPECT_EQ(tree_->GetFullLines(), 10u);
    EXPECT_EQ(tree_->GetLines(), 11u);
    const ScrollBar& v = tree_->GetVertScrollBar();
    EXPECT_EQ(v.GetRange(), Range(0, 100));
    EXPECT_EQ(v.GetVisibleSize(), 10);
    EXPECT_EQ(v.GetPageSize(), 10);
    EXPECT_EQ(tree_->GetHorzScrollBar().GetRange(), Range(0, 3000 - 300));
    // Collapsing the root leaves one line: no scrolling.
    tree_->SetExpanded(Find("root"), false);
    tree_->GetListWindow().Update();
    EXPECT_EQ(v.GetRange(), Range(0, 0));
}

TEST_F(TreeListTest, MouseSelectsOnBitmapOrTextAndDoubleClickToggles) {
    Sample();
    TreeListWindow& w = tree_->GetListWindow();
    const long aText = TextX(Find("A"));
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> events;
        const char* current;
    } cases[] = {
        {"indentation", [&] { Click(w, OnLine(1, 5)); }, {}, "root"},
        {"right of the text", [&] { Click(w, OnLine(1, 100)); }, {}, "root"},
        {"right press beside the text reports the entry", [&] { Click(w, OnLine(1, 100), Qt::RightButton); },
         {"context A"}, "root"},
        {"right press below the last line", [&] { Click(w, OnLine(9, 40), Qt::RightButton); }, {"context none"}, "root"},
        {"text", [&] { Click(w, OnLine(1, aText)); }, {"select A"}, "A"},
        {"the current again", [&] { Click(w, OnLine(1, aText)); }, {}, "A"},
        {"double click: handler first, then collapsed", [&] { DoubleClick(w, OnLine(1, aText)); },
         {"double A expanded"}, "A"},
        {"and expanded again", [&] { DoubleClick(w, OnLine(1, aText)); }, {"double A collapsed"}, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events_.clear();
        c.act();
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(Name(tree_->GetCurrent()), c.current);
        tree_->GetListWindow().Update();
    }
    EXPECT_TRUE(Find("A")->IsExpanded());
    EXPECT_EQ(tree_->GetContextMenuPos(), w.OutputToScreenPixel(OnLine(9, 40)));
}

TEST_F(TreeListTest, KeysMoveOverVisibleEntriesAndSearchThem) {
    Sample();
    TreeListWindow& w = tree_->GetListWindow();
    w.GrabFocus();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* current;
    } cases[] = {
        {Qt::Key_End, Qt::NoModifier, "", "C"},   // b1 and b11 are hidden in B
        {Qt::Key_Up, Qt::NoModifier, "", "B"},
        {Qt::Key_Home, Qt::NoModifier, "", "root"},
        {Qt::Key_Up, Qt::NoModifier, "", "root"},
        {Qt::Key_PageDown, Qt::NoModifier, "", "C"},
        {Qt::Key_B, Qt::NoModifier, "b", "B"},   // from C round to B
        {Qt::Key_F3, Qt::NoModifier, "", "B"},   // b1 and b11 are hidden: no other match
        {Qt::Key_Escape, Qt::NoModifier, "", "B"},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A"},
        {Qt::Key_2, Qt::NoModifier, "2", "a2"},
        {Qt::Key_Backspace, Qt::NoModifier, "", "a2"},
    };
    for (const Case& c : cases) {
        Key(w, c.key, c.mods, c.text);
        EXPECT_EQ(Name(tree_->GetCurrent()), c.current) << "after key " << std::hex << c.key;
    }
    EXPECT_EQ(std::string(GetLastStatusText().GetStr()), "A");
    // Return: handler, then toggle.
    events_.clear();
    Key(w, Qt::Key_Return);
    EXPECT_EQ(events_, (std::vector<std::string>{"double a2 expanded"}));
    EXPECT_FALSE(Find("a2")->IsExpanded());
    // Space asks for a context menu on the current entry.
    events_.clear();
    Key(w, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(events_, (std::vector<std::string>{"context a2"}));
    EXPECT_TRUE(tree_->IsUserEvent());
    // Editing keys are taken without effect.
    events_.clear();
    Key(w, Qt::Key_Delete);
    Key(w, Qt::Key_Insert);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(tree_->GetEntryCount(), 8u);
    // F3 without a search text goes to the next visible entry, round to the first.
    Key(w, Qt::Key_Escape);
    for (const char* next : {"B", "C", "root"}) {
        Key(w, Qt::Key_F3);
        EXPECT_EQ(Name(tree_->GetCurrent()), next);
    }
}

TEST_F(TreeListTest, TheCurrentEntryIsScrolledIntoViewAcrossSixteenBitRanges) {
    // 33034 visible entries, beyond what 16-bit positions hold: the root, 33
    // groups and 1000 entries in each.
    nodes_.push_back(std::make_unique<Node>("root"));
    TreeListEntry* root = nullptr;
    tree_->InsertEntry(nullptr, nodes_.back().get(), String("root"), nullptr, nullptr, 0);
    root = tree_->GetEntry(0);
    root->SetExpanded(true);
    static Node child("n");
    for (int g = 0; g < 33; ++g) {
        tree_->InsertEntry(root, &child, String("g"), nullptr, nullptr, TreeListControl::AtEnd);
        TreeListEntry* group = tree_->GetEntry(tree_->GetEntryCount() - 1);
        group->SetExpanded(true);
        for (int i = 0; i < 1000; ++i) tree_->InsertEntry(group, &child, String("n"), nullptr, nullptr, 0);
    }
    ASSERT_EQ(tree_->GetEntryCount(), 33034u);
    tree_->GetListWindow().Update();
    TreeListWindow& w = tree_->GetListWindow();
    w.GrabFocus();
    Key(w, Qt::Key_End);
    EXPECT_EQ(tree_->GetCurrentPos(), 32767u);
    Key(w, Qt::Key_End);
    EXPECT_EQ(tree_->GetCurrentPos(), 33033u);
    EXPECT_FALSE(tree_->GetEntryRect(tree_->GetCurrent(), true).IsEmpty()) << "on the page";
    EXPECT_EQ(tree_->GetVertScrollBar().GetThumbPos(), 33034 - 10);
    EXPECT_EQ(tree_->GetTopIndex(), 33024u);
    Key(w, Qt::Key_Home);
    Key(w, Qt::Key_Home);
    EXPECT_EQ(tree_->GetCurrentPos(), 0u);
    EXPECT_EQ(tree_->GetTopIndex(), 0u);
}

// The drawing calls of one full repaint of the list window.
GDIMetaFile RepaintTree(Window& w) {
    GDIMetaFile mtf;
    mtf.Record(&w);
    w.Invalidate();
    w.Update();
    mtf.Stop();
    return mtf;
}

TEST_F(TreeListTest, ConnectingLinesSelectionAndFocusAreDrawn) {
    // root, A (a1 .. a12), B: the page ends inside A's children, so root's line
    // to B and A's line to its later children go on to the bottom.
    Add("", "root");
    Add("root", "A");
    for (int i = 1; i <= 12; ++i) Add("A", "a" + std::to_string(i));
    Add("root", "B");
    TreeListWindow& w = tree_->GetListWindow();
    w.GrabFocus();
    Key(w, Qt::Key_Down);   // A current
    const GDIMetaFile mtf = RepaintTree(w);
    std::vector<std::pair<Point, Point>> lines;
    bool focus = false, highlight = false;
    for (const MetaAction& a : mtf.GetActions()) {
        if (a.kind == MetaActionKind::Line) lines.push_back({a.point, a.point2});
        if (a.kind == MetaActionKind::Rect && a.pen.GetStyle() == PEN_DOT)
            focus = a.rect == Rectangle(Point(19, Lh - 1), Size(8 + 4 + 2, Lh + 2));
        if (a.kind == MetaActionKind::Rect && !a.brush.IsEmpty() && a.brush.GetColor() == Color(COL_HIGHLIGHT))
            highlight = a.rect == Rectangle(Point(20, Lh), Size(8 + 4, Lh));
    }
    EXPECT_TRUE(focus) << "dotted frame around A";
    EXPECT_TRUE(highlight) << "A's box in the highlight colour";
    auto has = [&](Point a, Point b) { return std::find(lines.begin(), lines.end(), std::make_pair(a, b)) != lines.end(); };
    // A below root: from the bottom of root's line to A's middle, then across.
    EXPECT_TRUE(has(Point(10, Lh / 2 + Lh - Lh * 0 - Lh / 2), Point(10, Lh + Lh / 2)));
    EXPECT_TRUE(has(Point(10, Lh + Lh / 2), Point(20, Lh + Lh / 2)));
    // a2 on line 3: its line starts at a1's top (one sibling between it and A).
    EXPECT_TRUE(has(Point(30, 3 * Lh + Lh / 2 - Lh - Lh / 2), Point(30, 3 * Lh + Lh / 2)));
    // Going on below the page: A's children at x 30 from below a9 (line 10),
    // root's children at x 10 from below root's line.
    const long bottom = w.GetOutputSizePixel().Height();
    EXPECT_TRUE(has(Point(30, 2 * Lh), Point(30, bottom)));
    EXPECT_TRUE(has(Point(10, Lh), Point(10, bottom)));
}

// Random inserts (first, last, between any two children), removals and expansions: the order, the descendant
// counts, the lookup by data, the keys' walk over the visible entries and the
// drawing stay those a plain walk over the list gives.
TEST_F(TreeListTest, RandomChangesKeepWhatAWalkOverTheListGives) {
    struct Ref {
        std::string name, parent;
        bool expanded;
    };
    std::vector<Ref> ref;
    auto indexOf = [&](const std::string& name) {
        for (size_t i = 0; i < ref.size(); ++i)
            if (ref[i].name == name) return i;
        return ref.size();
    };
    auto isDescendant = [&](size_t i, const std::string& ancestor) {
        for (std::string p = ref[i].parent; !p.empty(); p = ref[indexOf(p)].parent)
            if (p == ancestor) return true;
        return false;
    };
    auto visible = [&](size_t i) {
        for (std::string p = ref[i].parent; !p.empty(); p = ref[indexOf(p)].parent)
            if (!ref[indexOf(p)].expanded) return false;
        return true;
    };
    std::mt19937 random(7);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    Add("", "root");
    ref.push_back({"root", "", true});
    int made = 0;
    TreeListWindow& w = tree_->GetListWindow();
    for (int step = 0; step < 400; ++step) {
        const size_t what = pick(10);
        if (what < 6 || ref.size() < 3) {
            // A new entry under any entry, first, last, or after some of its descendants.
            const std::string parent = ref[pick(ref.size())].name;
            const size_t p = indexOf(parent);
            // A place between two children: after the subtrees of the first k.
            std::vector<size_t> bounds{0};
            for (size_t j = p + 1, n = 0; j < ref.size() && isDescendant(j, parent); ++j) {
                ++n;
                if (j + 1 == ref.size() || !isDescendant(j + 1, parent) || ref[j + 1].parent == parent) bounds.push_back(n);
            }
            const uint16_t where = what == 0 ? 0 : what < 3 ? TreeListControl::AtEnd : uint16_t(bounds[pick(bounds.size())]);
            const bool expanded = pick(3) != 0;
            const std::string name = "n" + std::to_string(++made);
            ASSERT_NE(Add(parent, name, where, expanded), nullptr);
            size_t pos = p + 1;
            const size_t limit = where == TreeListControl::AtEnd ? ref.size() : where;
            for (size_t n = 0; n < limit && pos < ref.size() && isDescendant(pos, parent); ++n) ++pos;
            ref.insert(ref.begin() + long(pos), Ref{name, parent, expanded});
        } else if (what < 8) {
            // An entry other than the root goes with its descendants.
            const size_t i = 1 + pick(ref.size() - 1);
            const std::string gone = ref[i].name;
            tree_->RemoveEntry(Find(gone)->GetData(), false);
            std::set<std::string> going{gone};
            for (size_t j = i + 1; j < ref.size(); ++j)
                if (isDescendant(j, gone)) going.insert(ref[j].name);
            std::erase_if(ref, [&](const Ref& r) { return going.count(r.name) != 0; });
        } else {
            // Expanded or collapsed, through the control or by the flag only.
            Ref& r = ref[pick(ref.size())];
            r.expanded = !r.expanded;
            if (what == 8) tree_->SetExpanded(Find(r.name), r.expanded);
            else Find(r.name)->SetExpanded(r.expanded);
        }
        std::string order;
        for (const Ref& r : ref) order += (order.empty() ? "" : " ") + r.name;
        ASSERT_EQ(Order(), order) << "step " << step;
        for (size_t i = 0; i < ref.size(); ++i) {
            uint32_t descendants = 0;
            for (size_t j = i + 1; j < ref.size(); ++j) descendants += isDescendant(j, ref[i].name);
            TreeListEntry* e = tree_->GetEntry(uint32_t(i));
            ASSERT_EQ(e->GetDescendantCount(), descendants) << ref[i].name << ", step " << step;
            ASSERT_EQ(tree_->FindEntry(e->GetData()), e);
        }
        if (step % 40 != 39) continue;
        // The keys walk the visible entries, and the bar counts them.
        std::vector<uint32_t> shown;
        for (size_t i = 0; i < ref.size(); ++i)
            if (visible(i)) shown.push_back(uint32_t(i));
        w.Update();
        EXPECT_EQ(tree_->GetVertScrollBar().GetRange().Max(), long(shown.size() > 10 ? shown.size() : 0));
        w.GrabFocus();
        Key(w, Qt::Key_Home);
        std::vector<uint32_t> walked{tree_->GetCurrentPos()};
        for (size_t k = 1; k < shown.size(); ++k) {
            Key(w, Qt::Key_Down);
            walked.push_back(tree_->GetCurrentPos());
        }
        EXPECT_EQ(walked, shown) << "step " << step;
        Key(w, Qt::Key_Home);
        // Drawn as the same tree appended entry by entry.
        TreeListControl fresh(&host_);
        Place(fresh, Point(0, 0), Size(300 + GetScrollBarWidth(), 157 + GetScrollBarWidth()));
        std::map<std::string, TreeListEntry*> entries;
        for (size_t i = 0; i < ref.size(); ++i) {
            TreeListEntry* parent = ref[i].parent.empty() ? nullptr : entries.at(ref[i].parent);
            ASSERT_TRUE(fresh.InsertEntry(parent, tree_->GetEntry(uint32_t(i))->GetData(), String(ref[i].name.c_str()),
                                          nullptr, nullptr, TreeListControl::AtEnd));
            entries[ref[i].name] = fresh.GetEntry(uint32_t(i));
            entries[ref[i].name]->SetExpanded(ref[i].expanded);
        }
        auto drawn = [](Window& window) {
            std::set<std::string> calls;
            const GDIMetaFile mtf = RepaintTree(window);
            for (const MetaAction& a : mtf.GetActions()) {
                if (a.kind == MetaActionKind::Line)
                    calls.insert("line " + std::to_string(a.point.X()) + "," + std::to_string(a.point.Y()) + " " +
                                    std::to_string(a.point2.X()) + "," + std::to_string(a.point2.Y()));
                if (a.kind == MetaActionKind::Text)
                    calls.insert("text " + std::to_string(a.point.X()) + "," + std::to_string(a.point.Y()) + " " +
                                    a.text.GetStr());
            }
            return calls;
        };
        EXPECT_EQ(drawn(w), drawn(fresh.GetListWindow())) << "step " << step;
    }
}

TEST_F(TreeListTest, ChangesMadeWhileUpdatesAreOffArePaintedWhenTheyComeBack) {
    // A selected entry with a long text gives way to one with a short text
    // while the updates are off (as the browser replaces a renamed entry).
    Add("", "root");
    Add("root", "Longname");
    TreeListWindow& w = tree_->GetListWindow();
    tree_->SelectEntryPos(1);
    w.Update();
    Pump();
    // The right end of the highlighted text.
    const uint32_t background = PixelAt(w, Point(250, Lh + Lh / 2));
    long end = 250;
    while (end > 0 && PixelAt(w, Point(end, Lh + Lh / 2)) == background) --end;
    ASSERT_GT(end, TextX(Find("Longname")) + 40) << "the highlight reaches the last letter";
    const Point tail(end, Lh + Lh / 2);
    const bool updates = tree_->ChangeUpdateMode(false);
    tree_->RemoveEntryPos(1, false);
    Add("root", "S");
    tree_->SelectEntryPos(1);
    tree_->ChangeUpdateMode(updates);
    Pump();
    EXPECT_EQ(PixelAt(w, tail), background) << "nothing of the old text is left";
}

}  // namespace
