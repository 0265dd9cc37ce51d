// The slot-list display options: the filter, own and inherited slots, the
// configuration keys and the dialog hook.
#include <gtest/gtest.h>

#include "model/model_class.h"
#include "model/slot.h"
#include "model/slot_list_options.h"
#include "platform/tools/config.h"
#include "tests/objectbase/object_base_test_support.h"

namespace {

using testob::AddClass;
using testob::AddSlot;

// Checks one options record at a time: which slots its filter lets through, how the request for
// inherited slots depends on the class-list flag, how the settings travel through a Config group,
// and how Edit reaches a dialog. The records are independent of each other, but the dialog is a
// callback installed outside them with SetSlotListOptionsEditor, so it outlives the record it was
// used on.
class SlotListOptionsTest : public testob::ObjectBaseTest {
protected:
    // Takes the callback out again after each test; the dialog test starts by expecting that none
    // is installed.
    ~SlotListOptionsTest() override { SetSlotListOptionsEditor(nullptr); }
};

TEST_F(SlotListOptionsTest, FilterBitsByKindAndAccess) {
    ObjectBase* base = NewObjectBase();
    ModelClass* cls = AddClass(base, "A");
    struct Case {
        uint32_t kind, access, filter;
        bool shown;
    };
    // A slot is shown when both its kind bit and its access bit are set. The protected long double
    // has its kind bit but lacks ShowProtected, so it is hidden; the public nested class has its
    // access bit but is no attribute, so it is hidden as well.
    const Case cases[] = {
        {SlotMethod, AccessPublic, ShowMethods | ShowPublic, true},
        {SlotMethod, AccessPublic, ShowMethods, false},          // the access bit is needed too
        {SlotMethod, AccessPublic, ShowAttributes | ShowPublic, false},
        {SlotInteger, AccessPrivate, ShowAttributes | ShowPrivate, true},
        {SlotReference, AccessProtected, ShowAttributes | ShowProtected, true},
        {SlotLongDouble, AccessProtected, ShowAttributes | ShowPublic, false},
        {SlotDatatype, AccessPublic, ShowTypes | ShowPublic, true},
        {SlotNestedClass, AccessPublic, ShowAttributes | ShowPublic, false},
        {SlotComment, AccessPublic, ShowComments | ShowPublic, true},
        {SlotComment, AccessPublic, ShowOther | ShowPublic, false},
        {SlotInclude, AccessPublic, ShowOther | ShowPublic, true},
        {SlotAfxMsgEnd, AccessPublic, ShowTypes | ShowPublic, false},
        {SlotInteger, 7, ShowAttributes, true},                   // other access values pass
    };
    for (const Case& c : cases) {
        Slot* slot = AddSlot(cls, "s", c.kind);
        slot->SetAccess(c.access);
        SlotListOptions options;
        options.SetDisplayFilter(c.filter);
        EXPECT_EQ(options.IsSlotShown(slot), c.shown) << "kind " << c.kind << " access " << c.access;
    }
    // Kind 18 is tested as its slot type's kind (Money is a double).
    Slot* money = AddSlot(cls, "price", SlotOfSlotType);
    money->SetSlotType(base->FindSlotType("Money"));
    SlotListOptions attributesOnly;
    attributesOnly.SetDisplayFilter(ShowAttributes | ShowProtected);
    EXPECT_TRUE(attributesOnly.IsSlotShown(money));
}

TEST_F(SlotListOptionsTest, DefaultShowsEveryOwnSlotAndInheritedOnlyInAClassList) {
    SlotListOptions options;
    EXPECT_EQ(options.GetDisplayFilter(), 0x7FDFu);
    EXPECT_EQ(options.GetDisplayMode(), 1);
    EXPECT_EQ(options.GetSortMode(), 0);
    EXPECT_TRUE(options.IsOwnSlotsOnly());

    options.SetDisplayFilter(options.GetDisplayFilter() | ShowInherited);
    EXPECT_TRUE(options.IsOwnSlotsOnly());   // not a class list
    // Outside a class list, asking for inherited slots has the opposite effect on the filter: the
    // ShowInherited bit set above is cleared.
    options.SetOwnSlotsOnly(false);
    EXPECT_EQ(options.GetDisplayFilter() & ShowInherited, 0u);

    SlotListOptions window(options);
    // The class-list flag has to be set before inherited slots are asked for, since the same
    // request was refused on the record this one is copied from.
    window.SetClassList(true);
    window.SetOwnSlotsOnly(false);
    EXPECT_FALSE(window.IsOwnSlotsOnly());
    window.SetOwnSlotsOnly(true);
    EXPECT_TRUE(window.IsOwnSlotsOnly());
}

TEST_F(SlotListOptionsTest, ConfigKeys) {
    Config config(String(Path("desk.ini").c_str()));
    config.SetGroup("U.Display");
    SlotListOptions written;
    written.SetDisplayFilter(0x1F);
    written.SetDisplayMode(2);
    written.SetSortMode(4);
    written.WriteConfig(config);
    EXPECT_EQ(config.GetKeyName(0), String("SlotDisplayMode"));
    EXPECT_EQ(config.GetKeyName(1), String("DisplayFilter"));
    EXPECT_EQ(config.GetKeyName(2), String("SortMode"));
    // Numbers are stored as decimal text, so 0x1F is written as 31.
    EXPECT_EQ(config.ReadKey("DisplayFilter"), String("31"));

    SlotListOptions read;
    read.ReadConfig(config);
    EXPECT_EQ(read.GetDisplayFilter(), 0x1Fu);
    EXPECT_EQ(read.GetDisplayMode(), 2);
    EXPECT_EQ(read.GetSortMode(), 4);

    // An absent key keeps the value; text that is no number gives 0.
    config.DeleteKey("DisplayFilter");
    config.WriteKey("SortMode", "by name");
    SlotListOptions kept;
    // 0x3 differs from the default 0x7FDF and from the 31 written earlier, so finding it
    // afterwards proves that the record's own value survived the read.
    kept.SetDisplayFilter(0x3);
    kept.ReadConfig(config);
    EXPECT_EQ(kept.GetDisplayFilter(), 0x3u);
    EXPECT_EQ(kept.GetSortMode(), 0);
}

TEST_F(SlotListOptionsTest, EditRunsTheInstalledDialog) {
    SlotListOptions options;
    EXPECT_FALSE(options.Edit(nullptr));
    // The callback changes the record through its reference, and its return value becomes the
    // result of Edit.
    SetSlotListOptionsEditor([](Window*, SlotListOptions& record) {
        record.SetDisplayFilter(0x7);
        record.SetSortMode(1);
        return true;
    });
    EXPECT_TRUE(options.Edit(nullptr));
    EXPECT_EQ(options.GetDisplayFilter(), 0x7u);
    EXPECT_EQ(options.GetSortMode(), 1);
}

}  // namespace
