/*
 * Checks an orderer that rearranges the rows of a list by its selection, through direct calls and
 * through drag and drop. The orderer keeps a pending order of its own, the list shows it, and the
 * model takes it over only in Apply. Start builds all of these from a string of letters and
 * selects some of them; the tests then act and compare the orders as strings.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "control_test_support.h"
#include "foundation/transfer_archive.h"
#include "gui/drag_outline_list.h"
#include "gui/item_orderer.h"
#include "gui_test_app.h"
#include "platform/gui/dragdrop.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"

namespace {

// Height of a list line under the fixed metrics, so n * 15 + 7 is the middle of line n.
constexpr long OrdererLine = 15;

struct Item : Object {
    explicit Item(char c) : name(1, c) {}
    std::string name;
};

class ItemOrdererTest : public testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        RegisterExchangeFormatNames(String(), String(), String());
        list_ = std::make_unique<DragOutlineList>(&host_);
        Place(*list_, Point(0, 0), Size(200, 200));
    }
    void TearDown() override {
        // The orderer goes first because it works on the list and the model, and the model drops
        // its pointers while the items still exist.
        orderer_.reset();
        list_.reset();
        model_.Clear();
        Pump();
    }
    // The model list holds the letters; those in `selected` are selected in the list.
    void Start(const std::string& letters, const std::string& selected) {
        // Orderer and model let go of the old items before clearing `items_`, their owner,
        // destroys them. The change count is not reset here.
        orderer_.reset();
        model_.Clear();
        items_.clear();
        for (char c : letters) {
            items_.push_back(std::make_unique<Item>(c));
            model_.Append(items_.back().get());
        }
        descriptor_.items = &model_;
        descriptor_.name = [](Object* o) { return StringI(static_cast<Item*>(o)->name.c_str()); };
        descriptor_.compare = [](Object* a, Object* b, void*) {
            return std::strcmp(static_cast<Item*>(a)->name.c_str(), static_cast<Item*>(b)->name.c_str());
        };
        descriptor_.changed = [this] { ++changes_; };
        orderer_ = std::make_unique<ItemOrderer>(descriptor_, *list_);
        orderer_->Refill();
        // A letter's place in the string is its row after the refill, so each letter must occur
        // once.
        for (char c : selected) list_->SelectItemPos(uint16_t(letters.find(c)));
        list_->Update();
    }
    std::string Order() const {
        std::string s;
        for (Object* o : orderer_->GetOrder()) s += static_cast<Item*>(o)->name;
        return s;
    }
    std::string ListOrder() const {
        std::string s;
        for (uint16_t i = 0; i < list_->GetItemCount(); ++i) s += static_cast<Item*>(list_->GetItemData(i))->name;
        return s;
    }
    std::string Selected() const {
        std::string s;
        for (uint16_t n = 0; n < list_->GetSelectCount(); ++n)
            s += static_cast<Item*>(list_->GetSelectData(n))->name;
        return s;
    }
    std::string Model() const {
        std::string s;
        for (Object* o : model_.Items<Object>()) s += static_cast<Item*>(o)->name;
        return s;
    }

    ScopedControlMetrics metrics_;
    HostWindow host_;
    std::unique_ptr<DragOutlineList> list_;
    IndexedRefList model_;
    std::vector<std::unique_ptr<Item>> items_;
    ItemOrderDescriptor descriptor_;
    std::unique_ptr<ItemOrderer> orderer_;
    int changes_ = 0;
};

TEST_F(ItemOrdererTest, ButtonsRearrangeTheSelectedItems) {
    struct Case {
        const char* items;
        const char* selected;
        void (ItemOrderer::*op)();
        const char* order;
    } cases[] = {
        {"ABCD", "BC", &ItemOrderer::MoveUp, "BCAD"},
        {"BCAD", "BC", &ItemOrderer::MoveUp, "BCAD"},   // touching the top: nothing moves
        {"ABCD", "AC", &ItemOrderer::MoveUp, "ABCD"},
        {"ABCD", "AC", &ItemOrderer::MoveDown, "BADC"},
        {"ABCD", "CD", &ItemOrderer::MoveDown, "ABCD"},
        {"ABCD", "BD", &ItemOrderer::MoveTop, "BADC"},   // the gap between them remains
        {"ABCDE", "AC", &ItemOrderer::MoveBottom, "BDAEC"},
        {"ABCD", "", &ItemOrderer::MoveTop, "ABCD"},
        {"ABCD", "AD", &ItemOrderer::GroupSelected, "ADBC"},
        {"ABCDEF", "BDF", &ItemOrderer::GroupSelected, "ABDFCE"},
        {"DCBAE", "DBE", &ItemOrderer::SortSelected, "BCDAE"},
        {"DCBA", "", &ItemOrderer::SortSelected, "DCBA"},
    };
    // MoveTop and MoveBottom shift the whole selection by one distance: in ABCD with B and D, B
    // has one row to go, so both move up one and A and C fill rows 1 and 3, giving BADC.
    // GroupSelected gathers the selection at its first row. SortSelected sorts within the rows the
    // selection occupies: in DCBAE rows 0, 2 and 4 receive B, D and E.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.items) + " with " + c.selected);
        Start(c.items, c.selected);
        (orderer_.get()->*c.op)();
        EXPECT_EQ(Order(), c.order);
        orderer_->Refill();
        EXPECT_EQ(ListOrder(), c.order);
        std::string sel = c.selected;
        std::string shown = Selected();
        std::sort(sel.begin(), sel.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, sel) << "the same items stay selected";
        EXPECT_EQ(Model(), c.items) << "the model changes only in Apply";
    }
}

TEST_F(ItemOrdererTest, ApplyRewritesTheModelAndReportsAChangedOrder) {
    Start("ABC", "C");
    EXPECT_FALSE(orderer_->Apply());
    EXPECT_EQ(Model(), "ABC");
    EXPECT_EQ(changes_, 0) << "an unchanged order leaves the model unchanged";
    orderer_->MoveTop();
    EXPECT_TRUE(orderer_->Apply());
    EXPECT_EQ(Model(), "CAB");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(items_.size(), 3u);
}

TEST_F(ItemOrdererTest, DroppingMovesTheSelectionToTheDropPlace) {
    struct Case {
        long y;   // drop point in the list
        const char* order;
    } cases[] = {{4 * OrdererLine + 7, "ACBDE"}, {5 * OrdererLine + 40, "ACEBD"}, {7, "BDACE"}};
    // The block lands before the row under the pointer: y = 67 is row 4, E, giving ACBDE. y = 115
    // lies below the five rows, which end at 75, so the block goes last; y = 7 is row 0, so it
    // goes first.
    for (const Case& c : cases) {
        Start("ABCDE", "BD");
        DragServer::Clear();
        TransferArchive archive;
        archive.BeginWrite();
        // The payload holds just a zero, yet B and D are expected to move: the drop takes the
        // block from the list's selection.
        archive.WriteLong(0);
        archive.CopyToDragServer(GetSortListFormat());
        EXPECT_EQ(SimulateDrop(list_.get(), Point(20, c.y), DROP_MOVE), DROP_MOVE);
        EXPECT_EQ(ListOrder(), c.order);
        EXPECT_EQ(Selected(), "BD") << "the moved block is selected";
    }
    // Without the format the drop is refused.
    Start("ABC", "A");
    DragServer::Clear();
    DragServer::CopyString(String("text"));
    EXPECT_EQ(SimulateDrop(list_.get(), Point(20, 2 * OrdererLine + 7), DROP_MOVE), DROP_NONE);
    EXPECT_EQ(ListOrder(), "ABC");
}

TEST_F(ItemOrdererTest, DraggingInTheListReordersThroughTheDragServer) {
    ScopedResponder responder;
    Start("ABCDE", "");
    Click(*list_, Point(20, 1 * OrdererLine + 7));
    Click(*list_, Point(20, 3 * OrdererLine + 7), Qt::LeftButton, Qt::ControlModifier);
    // The drag drops on E.
    PushDragDrop(list_.get(), Point(20, 4 * OrdererLine + 7), DROP_MOVE);
    // The scripted drop has to be queued before this, as moving 10 pixels with D held starts the
    // drag. D is already selected, and B has to stay selected through the press.
    Press(*list_, Point(20, 3 * OrdererLine + 7));
    DragMove(*list_, Point(20, 3 * OrdererLine + 17));
    Release(*list_, Point(20, 4 * OrdererLine + 7));
    EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "a drag was started";
    EXPECT_EQ(ListOrder(), "ACBDE");
    EXPECT_EQ(Selected(), "BD");
    // The payload: the selected positions before the drop.
    TransferArchive payload;
    ASSERT_TRUE(payload.PasteFromDragServer(GetSortListFormat()));
    // The count comes first, then rows 1 and 3, where B and D stood in ABCDE.
    EXPECT_EQ(payload.GetLong(), 2);
    EXPECT_EQ(payload.GetLong(), 1);
    EXPECT_EQ(payload.GetLong(), 3);
    // Nothing selected: no drag.
    list_->SetNoSelection();
    Press(*list_, Point(20, 1 * OrdererLine + 7), Qt::RightButton);
    DragMove(*list_, Point(20, 3 * OrdererLine + 17));
    // The one entry is from the first drag.
    EXPECT_EQ(ScriptedResponder::Log().size(), 1u);
}

}  // namespace
