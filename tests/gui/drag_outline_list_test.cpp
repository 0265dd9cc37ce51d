#include <gtest/gtest.h>

#include "control_test_support.h"
#include "gui/drag_outline_list.h"
#include "gui_test_app.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"

namespace {

constexpr long Line = 15;   // "A" 13 high with the fixed metrics, plus 2
// Only the addresses matter: they give each item its own data pointer.
int g_data[10];

class DragOutlineListTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        list_ = std::make_unique<DragOutlineList>(&host_);
        Place(*list_, Point(10, 10), Size(200 + GetScrollBarWidth(), 150 + GetScrollBarWidth()));
        for (int i = 0; i < 4; ++i) list_->InsertItem(&g_data[i], String("Item"));
        list_->Update();
    }
    // The list goes before its parent `host_`, and events still pending are processed while the
    // host exists.
    void TearDown() override {
        list_.reset();
        Pump();
    }
    static Point At(int line, long dx = 0, long dy = 0) { return Point(20 + dx, line * Line + 7 + dy); }
    void CountDrags() {
        list_->ChangeStartDragHdl(Link([this](void* p) -> long {
            EXPECT_EQ(p, list_.get());
            return ++drags_;
        }));
    }

    // Declared first, so that the metrics apply before any window is created and until the last
    // one is gone.
    ScopedControlMetrics metrics_;
    HostWindow host_;
    std::unique_ptr<DragOutlineList> list_;
    int drags_ = 0;
};

TEST_F(DragOutlineListTest, ADragStartsBeyondFivePixelsWithSomethingSelected) {
    CountDrags();
    // Nothing selected: a right press selects nothing, and moving never drags.
    Press(*list_, At(1), Qt::RightButton);
    Release(*list_, At(1), Qt::RightButton);
    Press(*list_, At(1));
    list_->SetNoSelection();
    DragMove(*list_, At(1, 20, 20));
    EXPECT_EQ(drags_, 0);
    Release(*list_, At(1, 20, 20));

    struct Case {
        long dx, dy;
        int drags;
    } cases[] = {{5, 1, 0} /* d = 26 */, {5, 3, 1} /* d = 34 */, {-6, 0, 1}, {0, 5, 0}};
    for (const Case& c : cases) {
        drags_ = 0;
        Press(*list_, At(1));
        DragMove(*list_, At(1, c.dx, c.dy));
        EXPECT_EQ(drags_, c.drags) << c.dx << "," << c.dy;
        Release(*list_, At(1, c.dx, c.dy));
    }
    // Every further qualifying move asks again; a move without the button does not.
    drags_ = 0;
    Press(*list_, At(1));
    DragMove(*list_, At(1, 10, 0));
    DragMove(*list_, At(1, 12, 0));
    EXPECT_EQ(drags_, 2);
    Release(*list_, At(1, 12, 0));
}

TEST_F(DragOutlineListTest, AMultiSelectionIsDraggedWhole) {
    CountDrags();
    Click(*list_, At(0));
    Click(*list_, At(2), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(list_->GetSelectCount(), 3);
    // A press on a selected item keeps the selection; the drag starts from it,
    // and its release does not reduce the selection any more.
    Press(*list_, At(1));
    DragMove(*list_, At(1, 0, 8));
    EXPECT_EQ(drags_, 1);
    Release(*list_, At(1));
    EXPECT_EQ(list_->GetSelectCount(), 3);
}

TEST_F(DragOutlineListTest, DropsGoToTheHandlersWithTheirPosition) {
    DragServer::Clear();
    DragServer::CopyString(String("x"));
    // Without handlers every drop is refused.
    EXPECT_EQ(SimulateDrop(list_.get(), At(1), DROP_MOVE), DROP_NONE);

    std::vector<uint16_t> queried, dropped;
    bool accept = false;
    list_->ChangeQueryDropHdl(Link([&](void* p) -> long {
        // Noted before the answer is given, so refused drops are in `queried` too, while `dropped`
        // holds accepted ones only.
        queried.push_back(static_cast<DragOutlineList*>(p)->GetDropPos());
        return accept;
    }));
    list_->ChangeDropHdl(Link([&](void* p) -> long {
        dropped.push_back(static_cast<DragOutlineList*>(p)->GetDropPos());
        return 1;
    }));
    EXPECT_EQ(SimulateDrop(list_.get(), At(2), DROP_MOVE), DROP_NONE);
    EXPECT_TRUE(dropped.empty()) << "refused by the query";
    accept = true;
    EXPECT_EQ(SimulateDrop(list_.get(), At(2), DROP_COPY), DROP_COPY);
    // The four items end at y 60 and this point lies at 90, so there is no item under it and the
    // position is NoPos. The drop is still accepted.
    EXPECT_EQ(SimulateDrop(list_.get(), Point(20, 4 * Line + 30), DROP_MOVE), DROP_MOVE);
    EXPECT_EQ(dropped, (std::vector<uint16_t>{2, OutlineList::NoPos})) << "below the last line";
    EXPECT_EQ(queried.front(), 2);
}

}  // namespace
