#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "gui/gui_services.h"
#include "gui/outline_list.h"
#include "gui_test_app.h"
#include "platform/gui/scrollbar.h"
#include "platform/tools/metafile.h"

namespace {

// Fixed metrics: "A" is 13 pixels high, so a line without bitmap is 15 high.
constexpr long OutlineLine = 15;
int g_outlineData[200];

// The selected positions, blank-separated.
std::string Selection(const OutlineList& list) {
    std::string s;
    for (uint16_t n = 0; n < list.GetSelectCount(); ++n) s += (n ? " " : "") + std::to_string(list.GetSelectPos(n));
    return s;
}

class OutlineListTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        list_ = std::make_unique<OutlineList>(&host_);
        // A view of 200 x 150 pixels (ten lines) beside the scroll bars.
        Place(*list_, Point(10, 10), Size(200 + GetScrollBarWidth(), 150 + GetScrollBarWidth()));
        list_->ChangeSelectHdl(Link([this](void* p) -> long {
            EXPECT_EQ(p, list_.get());
            selects_.push_back(list_->GetEventPos());
            return 0;
        }));
    }
    void TearDown() override {
        list_.reset();
        Pump();
    }

    void Fill(const std::vector<const char*>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) list_->InsertItem(&g_outlineData[i], texts[i]);
        list_->Update();
    }
    static Point LinePoint(int line) { return Point(20, line * OutlineLine + 7); }

    ScopedControlMetrics metrics_;
    HostWindow host_;
    std::unique_ptr<OutlineList> list_;
    std::vector<uint16_t> selects_;   // the event position at each select notification
};

// Mouse steps: c click, C Ctrl+click, S Shift+click, X Ctrl+Shift+click, p press,
// r release, P and R with Ctrl, each followed by a line number (9: below the last
// line); "=<lines>" checks the selection at that point.
void RunClicks(OutlineList& list, const std::string& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const char op = steps[i];
        if (op == ' ') continue;
        if (op == '=') {
            size_t end = steps.find(' ', i);
            std::string want = steps.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            std::string spaced;
            for (char c : want) spaced += (spaced.empty() ? "" : " ") + std::string(1, c);
            EXPECT_EQ(Selection(list), spaced) << "at step " << i << " of \"" << steps << "\"";
            i = end == std::string::npos ? steps.size() : end;
            continue;
        }
        const int line = steps[++i] - '0';
        const Point at(20, line == 9 ? 200 : line * OutlineLine + 7);
        switch (op) {
        case 'c': Click(list, at); break;
        case 'C': Click(list, at, Qt::LeftButton, Qt::ControlModifier); break;
        case 'S': Click(list, at, Qt::LeftButton, Qt::ShiftModifier); break;
        case 'X': Click(list, at, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier); break;
        case 'p': Press(list, at); break;
        case 'r': Release(list, at); break;
        case 'P': Press(list, at, Qt::LeftButton, Qt::ControlModifier); break;
        case 'R': Release(list, at, Qt::LeftButton, Qt::ControlModifier); break;
        default: FAIL() << "unknown step " << op;
        }
    }
}

}  // namespace

TEST_F(OutlineListTest, ClicksSelectByModeAsTheLayerDeliversThem) {
    struct Case {
        const char* name;
        const char* steps;
        const char* selection;
        size_t notifications;
    };
    const Case cases[] = {
        {"plain click", "c2", "2", 1},
        {"below the last line acts on the last", "c9", "5", 1},
        {"Ctrl adds", "c1 C3", "1 3", 2},
        {"Ctrl on a selected item removes it at the release", "c1 C3 P3 =13 R3", "1", 3},
        {"Shift selects from the anchor, the anchor stays", "c1 S3 =123 S0", "0 1", 3},
        {"Ctrl+Shift adds the range, keeping the rest", "c1 C4 X2", "1 2 3 4", 3},
        {"a press on a selected item keeps the selection", "c1 S3 p2 =123 r2", "2", 3},
        {"a release over another item does nothing", "c1 S3 p2 r4", "1 2 3", 2},
        {"a plain click on the only selected item", "c2 c2", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_->Clear();
        selects_.clear();
        Fill({"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"});
        RunClicks(*list_, c.steps);
        EXPECT_EQ(Selection(*list_), c.selection);
        EXPECT_EQ(selects_.size(), c.notifications);
    }
}

TEST_F(OutlineListTest, ContextAndDoubleClickHandlersGetTheirEvents) {
    int contexts = 0, doubles = 0;
    list_->ChangeContextMenuHdl(Link([&](void*) -> long { return ++contexts; }));
    list_->ChangeDoubleClickHdl(Link([&](void*) -> long { return ++doubles; }));

    // Empty list: a right press still asks for a context menu, about no item.
    Click(*list_, Point(30, 30), Qt::RightButton);
    EXPECT_EQ(contexts, 1);
    EXPECT_EQ(list_->GetEventPos(), OutlineList::NoPos);
    Click(*list_, Point(30, 30));
    EXPECT_TRUE(selects_.empty());

    Fill({"Alpha", "Beta", "Gamma"});
    Click(*list_, LinePoint(1));
    Click(*list_, LinePoint(2), Qt::RightButton);
    EXPECT_EQ(contexts, 2);
    EXPECT_EQ(list_->GetEventPos(), 2);
    EXPECT_EQ(Selection(*list_), "1") << "a right press selects nothing";
    const Point screen = list_->OutputToScreenPixel(LinePoint(2));
    EXPECT_EQ(list_->GetContextMenuPos(), screen);

    selects_.clear();
    DoubleClick(*list_, LinePoint(0));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(selects_.size(), 1u) << "the first click selects, the double click and its release do not";
    EXPECT_EQ(Selection(*list_), "0");
}

TEST_F(OutlineListTest, KeysMoveTheFocusSelectFromTheAnchorAndSearchTypedText) {
    SetMainStatusText("");
    Fill({"Alpha", "Beta", "CabinetItem", "Delta", "Crab", "Zeta", "alphabet"});
    list_->GrabFocus();
    ASSERT_TRUE(list_->HasFocus());
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        const char* selection;
        const char* status;   // the status bar's text afterwards
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const Step steps[] = {
        {Qt::Key_Down, none, "", "1", ""},            // from the first item, focused on gaining the focus
        {Qt::Key_Down, shift, "", "1 2", ""},         // Shift extends from the anchor
        {Qt::Key_Down, shift, "", "1 2 3", ""},
        {Qt::Key_Up, none, "", "2", ""},              // a plain arrow selects only the new focus
        {Qt::Key_End, none, "", "6", ""},
        {Qt::Key_Down, none, "", "6", ""},            // on the last item: it stays
        {Qt::Key_Home, none, "", "0", ""},
        {Qt::Key_Up, none, "", "0", ""},              // on the first item: it stays
        {Qt::Key_A, none, "a", "0", "a"},             // "Alpha" at the focus matches
        {Qt::Key_B, none, "b", "2", "ab"},            // "CabinetItem", in any case
        {Qt::Key_F3, none, "", "4", "ab"},            // the next one, "Crab"
        {Qt::Key_F3, none, "", "6", "ab"},            // "alphabet"
        {Qt::Key_F3, none, "", "2", "ab"},            // round to "CabinetItem"
        {Qt::Key_X, none, "x", "2", "abx"},           // no match: the focus stays
        {Qt::Key_Backspace, none, "", "2", "ab"},     // no new search
        {Qt::Key_Escape, none, "", "2", ""},
        {Qt::Key_Z, shift, "Z", "2 3 4 5", "Z"},      // a capital letter keeps the anchor
        {Qt::Key_Escape, none, "", "2 3 4 5", ""},
        {Qt::Key_F3, none, "", "6", ""},              // without a search text: the next item
        {Qt::Key_F3, none, "", "0", ""},              // and round to the first
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        selects_.clear();
        Key(*list_, s.key, s.mods, s.text);
        EXPECT_EQ(Selection(*list_), s.selection);
        EXPECT_EQ(GetLastStatusText(), s.status);
        const bool moves = s.key != Qt::Key_Backspace && s.key != Qt::Key_Escape;
        EXPECT_EQ(selects_.size(), moves ? 1u : 0u) << "every focus move notifies, also one that stays";
    }
}

namespace {

// An item that counts how often the list measures it.
class CountingItem : public OutlineItem {
public:
    CountingItem(int* measured, const Bitmap* bitmap) : OutlineItem(nullptr, "x", bitmap), measured_(measured) {}
    Size GetSize(OutlineList& list) override {
        ++*measured_;
        return OutlineItem::GetSize(list);
    }

private:
    int* measured_;
};

class CountingList : public OutlineList {
public:
    using OutlineList::OutlineList;
    void Add(int* measured, const Bitmap* bitmap = nullptr) {
        InsertItemObject(std::make_unique<CountingItem>(measured, bitmap), NoPos);
    }
    using OutlineList::GetItem;
};

}  // namespace

TEST_F(OutlineListTest, LinesAreMeasuredOnceAndLaidOutLazily) {
    CountingList list(&host_);
    Place(list, Point(220, 10), Size(150, 100));
    const Bitmap picture(Size(16, 16), 0xFF0000FF);
    int first = 0, second = 0, third = 0;
    list.Add(&first, &picture);
    list.Add(&second);
    EXPECT_EQ(first, 0) << "nothing is measured before the list is painted";
    list.Update();
    EXPECT_EQ(list.GetItem(0)->GetHeight(), 18) << "a 16-pixel bitmap and 2";
    EXPECT_EQ(list.GetItem(1)->GetHeight(), 15) << "\"A\" 13 high and 2";
    EXPECT_EQ(list.GetItem(1)->GetTop(), 18);
    const int firstBefore = first;
    list.Add(&third);
    list.Update();
    EXPECT_EQ(first, firstBefore) << "an append lays out from the new line only";
    EXPECT_EQ(list.GetItem(2)->GetTop(), 33);
}

TEST_F(OutlineListTest, ScrollRangesFollowTheLinesAndTheView) {
    const ScrollBar& h = list_->GetHorzScrollBar();
    const ScrollBar& v = list_->GetVertScrollBar();
    EXPECT_EQ(h.GetRange(), Range(0, OutlineList::LineWidth - 200)) << "whatever the texts are";
    EXPECT_EQ(v.GetRange(), Range(0, 0));
    std::vector<const char*> texts(12, "Line");
    Fill(texts);
    EXPECT_EQ(v.GetRange(), Range(0, 12 * OutlineLine - 150));
    EXPECT_EQ(v.GetLineSize(), OutlineLine);
    // The thumb moved by the user shows the line under it on top.
    const_cast<ScrollBar&>(v).DoScroll(SCROLL_DRAG, 2 * OutlineLine + 3);
    list_->Update();
    EXPECT_EQ(list_->GetItemPosAt(list_->PixelToLogic(Point(5, 0))), 2);
    Key(*list_, Qt::Key_Right);
    EXPECT_EQ(h.GetThumbPos(), 20) << "a tenth of the view's width";
}

TEST_F(OutlineListTest, HandlerSettersReturnTheHandlerTheyReplace) {
    using Setter = Link (OutlineList::*)(const Link&);
    const Setter setters[] = {&OutlineList::ChangeSelectHdl,  &OutlineList::ChangeDoubleClickHdl,
                              &OutlineList::ChangeContextMenuHdl, &OutlineList::ChangeReturnHdl,
                              &OutlineList::ChangeNewHdl,     &OutlineList::ChangeCopyHdl,
                              &OutlineList::ChangePasteHdl,   &OutlineList::ChangeCutHdl,
                              &OutlineList::ChangeDeleteHdl};
    for (Setter set : setters) {
        OutlineList list(&host_);
        const Link first([](void*) -> long { return 1; });
        const Link second([](void*) -> long { return 2; });
        EXPECT_FALSE((list.*set)(first).IsSet());
        EXPECT_EQ((list.*set)(second), first);
        EXPECT_EQ((list.*set)(Link()), second);
    }
}

TEST_F(OutlineListTest, EditingKeysCallTheirHandlers) {
    Fill({"Alpha", "Beta"});
    std::string calls;
    auto record = [&](char c) { return Link([&calls, c](void*) -> long { calls += c; return 0; }); };
    list_->ChangeNewHdl(record('n'));
    list_->ChangeCopyHdl(record('c'));
    list_->ChangePasteHdl(record('p'));
    list_->ChangeCutHdl(record('x'));
    list_->ChangeDeleteHdl(record('d'));
    list_->ChangeReturnHdl(record('r'));
    list_->ChangeContextMenuHdl(record('m'));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {Qt::Key_Insert, Qt::NoModifier}, {Qt::Key_Insert, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Delete, Qt::ShiftModifier},   {Qt::Key_N, Qt::ControlModifier},
        {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},       {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_Copy, Qt::NoModifier},   {Qt::Key_Return, Qt::NoModifier},       {Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto& k : keys) Key(*list_, k.key, k.mods);
    EXPECT_EQ(calls, "ncpdxncpxcrm");
    EXPECT_EQ(list_->GetEventPos(), 0) << "Space asks for the menu of the focus item";
}

namespace {

// The drawing calls of one full repaint of the window.
GDIMetaFile Repaint(Window& w) {
    GDIMetaFile mtf;
    mtf.Record(&w);
    w.Invalidate();
    w.Update();
    mtf.Stop();
    return mtf;
}

const MetaAction* FindText(const GDIMetaFile& mtf, const char* text) {
    for (const MetaAction& a : mtf.GetActions())
        if (a.kind == MetaActionKind::Text && a.text == text) return &a;
    return nullptr;
}

std::vector<Rectangle> RectsWith(const GDIMetaFile& mtf, PenStyle pen, int brushColor) {
    std::vector<Rectangle> rects;
    for (const MetaAction& a : mtf.GetActions())
        if (a.kind == MetaActionKind::Rect && a.pen.GetStyle() == pen &&
            (brushColor < 0 ? a.brush.IsEmpty() : !a.brush.IsEmpty() && a.brush.GetColor() == Color(ColorName(brushColor))))
            rects.push_back(a.rect);
    return rects;
}

}  // namespace

TEST_F(OutlineListTest, SelectionBarTextsAndFocusFrameAreDrawn) {
    const Bitmap picture(Size(16, 16), 0xFF00FF00);
    list_->InsertItem(&g_outlineData[0], "Alpha");
    list_->InsertBitmapItem(&g_outlineData[1], "Beta", &picture);
    list_->InsertItem(&g_outlineData[2], "Gamma");
    list_->GrabFocus();
    Key(*list_, Qt::Key_Down);   // Beta: focused and selected
    const GDIMetaFile mtf = Repaint(*list_);

    // Alpha: black text at x 3, centred in its 15-pixel line.
    const MetaAction* alpha = FindText(mtf, "Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->point, Point(3, 1));
    EXPECT_EQ(alpha->font.GetColor(), Color(COL_BLACK));
    // Beta: an 18-pixel line from y 15, its bitmap at (3, 16), white text after it
    // on a blue bar running from the text to the end of the line.
    const MetaAction* beta = FindText(mtf, "Beta");
    ASSERT_NE(beta, nullptr);
    EXPECT_EQ(beta->point, Point(3 + 16 + 3, 15 + 2));
    EXPECT_EQ(beta->font.GetColor(), Color(COL_WHITE));
    const Rectangle bar(21, 16, 30001, 30);
    EXPECT_EQ(RectsWith(mtf, PEN_SOLID, COL_BLUE), std::vector<Rectangle>{bar});
    bool bitmap = false;
    for (const MetaAction& a : mtf.GetActions()) bitmap |= a.kind == MetaActionKind::Bitmap && a.point == Point(3, 16);
    EXPECT_TRUE(bitmap);
    // The focus frame: dotted, around the bar, and only there.
    EXPECT_EQ(RectsWith(mtf, PEN_DOT, -1), std::vector<Rectangle>{bar});
    EXPECT_EQ(FindText(mtf, "Gamma")->point, Point(3, 33 + 1));

    // On the retained image: blue under the bar, white beside the text of Alpha.
    EXPECT_EQ(PixelAt(*list_, Point(120, 23)), 0x000080u);
    EXPECT_EQ(PixelAt(*list_, Point(120, 7)), 0xFFFFFFu);
    bool dotted = false;
    for (long x = 21; x < 40; ++x) dotted |= PixelAt(*list_, Point(x, 16)) == 0;
    EXPECT_TRUE(dotted) << "the frame shows on the bar's edge";
    host_.GrabFocus();
    ASSERT_FALSE(list_->HasFocus());
    list_->Update();
    for (long x = 21; x < 40; ++x) EXPECT_EQ(PixelAt(*list_, Point(x, 16)), 0x000080u) << "frame gone at x " << x;
}

TEST_F(OutlineListTest, AListTallerThanSixteenBitsScrollsToItsEnd) {
    std::vector<String> texts;
    for (int i = 0; i < 5000; ++i) list_->InsertItem(nullptr, String("Item ") + String(long(i)));
    list_->GrabFocus();
    Key(*list_, Qt::Key_End);
    list_->Update();
    const long total = 5000 * OutlineLine;   // 75000: would wrap in 16 bits
    EXPECT_EQ(list_->GetVertScrollBar().GetRange(), Range(0, total - 150));
    EXPECT_EQ(list_->GetVertScrollBar().GetThumbPos(), total - 150) << "the last line's bottom is the view's";
    EXPECT_EQ(Selection(*list_), "4999");
    EXPECT_EQ(list_->GetItemPosAt(list_->PixelToLogic(Point(5, 149))), 4999);
    EXPECT_EQ(PixelAt(*list_, Point(150, 142)), 0x000080u) << "the selected last line shows at the bottom";
    Key(*list_, Qt::Key_PageUp);
    EXPECT_EQ(Selection(*list_), "4989") << "a view's height up";
    Key(*list_, Qt::Key_Home);
    EXPECT_EQ(list_->GetVertScrollBar().GetThumbPos(), 0);
}

TEST_F(OutlineListTest, HandlersMayRemoveItemsAndTheListKeepsNoStaleItem) {
    Fill({"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"});
    // The select handler removes the item it was told about.
    list_->ChangeSelectHdl(Link([this](void*) -> long {
        list_->RemoveItemPos(list_->GetEventPos());
        return 0;
    }));
    Click(*list_, LinePoint(2));
    EXPECT_EQ(list_->GetItemCount(), 5);
    EXPECT_EQ(list_->GetItemPos(&g_outlineData[2]), OutlineList::NoPos);
    list_->GrabFocus();
    Key(*list_, Qt::Key_Down);
    Key(*list_, Qt::Key_End);
    list_->Update();
    EXPECT_EQ(list_->GetItemCount(), 3);

    // The double-click handler clears the list; the release that follows finds nothing.
    list_->ChangeSelectHdl(Link());
    int doubles = 0;
    list_->ChangeDoubleClickHdl(Link([&](void*) -> long {
        ++doubles;
        list_->Clear();
        return 0;
    }));
    DoubleClick(*list_, LinePoint(0));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(list_->GetItemCount(), 0);
    list_->Update();

    // A press waiting for its release loses its item: the release changes nothing.
    Fill({"Alpha", "Beta", "Gamma", "Delta"});
    int selects = 0;
    list_->ChangeSelectHdl(Link([&](void*) -> long { return ++selects; }));
    RunClicks(*list_, "c1 S3 p2");
    selects = 0;
    list_->RemoveItemPos(2);
    Release(*list_, LinePoint(2));
    EXPECT_EQ(selects, 0);
    EXPECT_EQ(Selection(*list_), "1 2") << "Beta and Delta stay selected";

    // The context handler deletes the list itself.
    list_->ChangeContextMenuHdl(Link([this](void*) -> long {
        list_.reset();
        return 0;
    }));
    Press(*list_, LinePoint(1), Qt::RightButton);   // no release: the list is gone
    EXPECT_EQ(list_, nullptr);
}

TEST_F(OutlineListTest, FocusAndAnchorStayOnTheirItemsWhenLinesComeAndGo) {
    Fill({"Alpha", "Beta", "Gamma", "Delta", "Epsilon"});
    list_->GrabFocus();
    Click(*list_, LinePoint(2));   // focus and anchor on Gamma
    list_->RemoveItemPos(0);
    list_->InsertItem(&g_outlineData[10], "New", 0);
    list_->InsertItem(&g_outlineData[11], "Newer", 0);
    Key(*list_, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(list_->GetSelectData(0), &g_outlineData[2]);
    EXPECT_EQ(list_->GetSelectData(1), &g_outlineData[3]) << "from Gamma to Delta";
    // The focus item itself removed: the item now at its place (Epsilon) takes the focus.
    list_->RemoveItemPos(list_->GetItemPos(&g_outlineData[3]));
    Key(*list_, Qt::Key_Down);
    EXPECT_EQ(Selection(*list_), "4");
    EXPECT_EQ(list_->GetSelectData(0), &g_outlineData[4]);
    Key(*list_, Qt::Key_Up);
    EXPECT_EQ(list_->GetSelectData(0), &g_outlineData[2]);
}

// Keys with many equal ones: one by one, each new item goes after the equal
// ones, so the list stands as one stable sort; the place is found by halving.
TEST_F(OutlineListTest, ItemsInsertedSortedStandAsOneStableSortAndTakeLogarithmicComparisons) {
    OutlineList& list = *list_;
    static int comparisons = 0;
    const auto compare = [](const void* a, const void* b) {
        ++comparisons;
        return *static_cast<const int*>(a) / 4 - *static_cast<const int*>(b) / 4;
    };
    std::vector<int> values(5000);
    uint32_t state = 5;
    for (int& v : values) {
        state = state * 1664525u + 1013904223u;
        v = int((state >> 8) % 2000);
    }
    int most = 0;
    for (int& v : values) {
        comparisons = 0;
        ASSERT_TRUE(list.InsertItemSorted(&v, String(long(v)), compare));
        most = std::max(most, comparisons);
    }
    std::vector<const int*> expected;
    for (const int& v : values) expected.push_back(&v);
    std::stable_sort(expected.begin(), expected.end(), [](const int* a, const int* b) { return *a / 4 < *b / 4; });
    ASSERT_EQ(list.GetItemCount(), values.size());
    for (uint16_t pos = 0; pos < list.GetItemCount(); ++pos)
        ASSERT_EQ(list.GetItemData(pos), expected[pos]) << pos;
    EXPECT_LE(most, 14) << "log2 of 5000 is under 13";
}
