// Which page a slot's properties open: by the slot's kind and the support
// flavour (POET before ObjectStore before SQL before plain), through
// Slot::ShowPropertiesDialog; one page per slot, kept with its flavour.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/model/slot_page_registry.h"
#include "dialogs/slot_pages/value_pages.h"
#include "model/datatype.h"
#include "tests/dialogs/slot_pages/value_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// A page another family builds, recorded by its resource number.
class RecordedPage : public ObjectBaseWindow {
public:
    explicit RecordedPage(int resource) : resource(resource) {}
    int GetWindowType() const override { return WindowDialog; }
    const int resource;
};

// The cast accepts classes derived from Page as well, and a null window gives false. As a plain
// function per page class, each instance fits the one pointer type used in the table below.
template <class Page> bool IsPageOf(ObjectBaseWindow* window) { return dynamic_cast<Page*>(window) != nullptr; }

// The resource of the page the slot keeps: 0 for none.
int ResourceOfPage(ObjectBaseWindow* window) {
    // Pairs each value page's resource number with a test for its class. The rows are tried from
    // the top and the first match decides the number.
    static const std::pair<int, bool (*)(ObjectBaseWindow*)> valuePages[] = {
        {266, IsPageOf<EditDataSlotDialog>},   {267, IsPageOf<EditReferenceDialog>},
        {268, IsPageOf<EditEnumSlotDialog>},   {272, IsPageOf<PoetDataSlotDialog>},
        {273, IsPageOf<PoetEnumSlotDialog>},   {274, IsPageOf<PoetReferenceDialog>},
        {8604, IsPageOf<OsDataSlotDialog>},    {8605, IsPageOf<OsEnumSlotDialog>},
        {8606, IsPageOf<OsReferenceDialog>},   {9018, IsPageOf<SqlDataSlotDialog>},
        {9019, IsPageOf<SqlReferenceDialog>},  {9020, IsPageOf<SqlEnumSlotDialog>},
    };
    // A slot without a page must come out as 0, since the expectation rows use 0 for kinds that
    // open nothing.
    if (!window) return 0;
    if (auto* recorded = dynamic_cast<RecordedPage*>(window)) return recorded->resource;
    for (const auto& [resource, is] : valuePages) {
        if (is(window)) return resource;
    }
    // A page of a class listed nowhere gives -1, which no row expects, so it fails the comparison
    // instead of passing for "no page".
    return -1;
}

class PageChoiceTest : public ValuePageTest {
protected:
    PageChoiceTest() {
        for (int resource : {256, 269, 270, 271, 8602, 8603, 8613, 8614, 8615, 8902, 8903}) {
            RegisterSlotPage(resource,
                             [resource](Slot*, Datatype*) -> ObjectBaseWindow* { return new RecordedPage(resource); });
        }
        // Makes "Count" a known type name that is not an enumeration, which the typedef row needs
        // to tell it apart from "Color" and from "Unknown".
        base->ImportTypedef("int", "Count");
    }
};

// Resources of the plain, POET, ObjectStore and SQL flavours.
using ByFlavour = std::array<int, 4>;
// The positions must match the order of the flavours array in the test: index 2 is ObjectStore
// there, so a built-in kind is expected to open DataPages[2], 8604.
constexpr ByFlavour DataPages{266, 272, 8604, 9018};
constexpr ByFlavour ReferencePages{267, 274, 8606, 9019};
constexpr ByFlavour EnumPages{268, 273, 8605, 9020};
// For slots whose page does not depend on the flavour: Same(271) gives {271, 271, 271, 271}.
constexpr ByFlavour Same(int resource) { return {resource, resource, resource, resource}; }

// One case of the choice table. The make function runs once per flavour and returns a new slot,
// which the loop deletes, and expected is indexed by the flavour's position.
struct ChoiceRow {
    std::string name;
    std::function<Slot*(PageChoiceTest&, ModelClass*)> make;
    ByFlavour expected;
};

TEST_F(PageChoiceTest, ThePageFollowsTheKindAndTheSupportFlavour) {
    // The three helpers return functions instead of slots, so that a slot is created only when its
    // row is reached, under the support switches of that moment. They capture by value because the
    // returned function outlives the helper's call.
    auto kind = [](uint32_t k) {
        return [k](PageChoiceTest& t, ModelClass* cls) { return t.AddSlot(cls, "member", k); };
    };
    auto method = [](const char* name) {
        return [name](PageChoiceTest& t, ModelClass* cls) { return t.AddMethod(cls, name); };
    };
    // The kind alone does not settle these rows: the same SlotUserDefined expects 268 with "Color"
    // but 266 with "Count" in the plain flavour.
    auto typed = [](uint32_t k, const char* type) {
        return [k, type](PageChoiceTest& t, ModelClass* cls) {
            Slot* slot = t.AddSlot(cls, "member", k);
            slot->SetUserTypeText(type);
            return slot;
        };
    };
    std::vector<ChoiceRow> rows;
    for (uint32_t k : {0u, 1u, 2u, 3u, 6u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u})
        rows.push_back({"built-in kind " + std::to_string(k), kind(k), DataPages});
    rows.push_back({"reference", kind(SlotReference), ReferencePages});
    rows.push_back({"member class", kind(SlotMemberClass), ReferencePages});
    rows.push_back({"userdefined enumeration", typed(SlotUserDefined, "Color"), EnumPages});
    rows.push_back({"userdefined typedef", typed(SlotUserDefined, "Count"), DataPages});
    rows.push_back({"userdefined unknown type", typed(SlotUserDefined, "Unknown"), DataPages});
    rows.push_back({"slot type naming an enumeration", typed(SlotOfSlotType, "Color"), EnumPages});
    rows.push_back({"slot type naming nothing", typed(SlotOfSlotType, "Unknown"), DataPages});
    rows.push_back({"method", method("draw"), Same(271)});
    // Counts as a constructor only because the class created below is also called "Owner";
    // renaming one without the other would turn this row and the next into ordinary methods.
    rows.push_back({"constructor", method("Owner"), Same(269)});
    rows.push_back({"destructor", method("~Owner"), Same(270)});
    rows.push_back({"DECLARE_MESSAGE_MAP", method("DECLARE_MESSAGE_MAP"), Same(8902)});
    rows.push_back({"DECLARE_DISPATCH_MAP", method("DECLARE_DISPATCH_MAP"), Same(8902)});
    rows.push_back({"DECLARE_RESPONSE_TABLE", method("DECLARE_RESPONSE_TABLE"), Same(8903)});
    // Ignores the class it is handed and adds the method to a class of the same name. It would
    // then be a constructor with page 269, so expecting 8902 shows that the macro name is
    // considered first.
    rows.push_back({"constructor named DECLARE_MESSAGE_MAP",
                    [](PageChoiceTest& t, ModelClass*) {
                        return t.AddMethod(t.AddClass("DECLARE_MESSAGE_MAP"), "DECLARE_MESSAGE_MAP");
                    },
                    Same(8902)});
    // Switches OWL on inside make, after the loop has cleared both switches, so "draw" expects
    // 8602 here and 271 in the plain method row.
    rows.push_back({"method with OWL support",
                    [](PageChoiceTest& t, ModelClass* cls) {
                        t.base->SetOwlSupport(true);
                        return t.AddMethod(cls, "draw");
                    },
                    Same(8602)});
    rows.push_back({"method with MFC support",
                    [](PageChoiceTest& t, ModelClass* cls) {
                        t.base->SetMfcSupport(true);
                        return t.AddMethod(cls, "draw");
                    },
                    Same(8603)});
    rows.push_back({"local datatype", kind(SlotDatatype), Same(256)});
    rows.push_back({"AFX_MSG begin", kind(SlotAfxMsgBegin), Same(0)});
    rows.push_back({"AFX_MSG end", kind(SlotAfxMsgEnd), Same(0)});
    rows.push_back({"comment", kind(SlotComment), Same(0)});
    rows.push_back({"preprocessor", kind(SlotPreprocessor), Same(8614)});
    rows.push_back({"include", kind(SlotInclude), Same(8613)});
    rows.push_back({"user entry", kind(SlotUserEntry), Same(8615)});
    // The slot has the nested class kind but no class was ever set on it, so there is nothing to
    // open and 0 is expected.
    rows.push_back({"nested class without class", kind(SlotNestedClass), Same(0)});

    ModelClass* owner = AddClass("Owner");
    const Support flavours[] = {Support::Plain, Support::Poet, Support::ObjectStore, Support::Sql};
    for (size_t f = 0; f < 4; ++f) {
        SetSupport(flavours[f]);
        for (const ChoiceRow& row : rows) {
            // The OWL and MFC rows leave their switch on, so both are cleared before each make;
            // otherwise the method rows of the next flavour would expect 271 and get another page.
            base->SetOwlSupport(false);
            base->SetMfcSupport(false);
            Slot* slot = row.make(*this, owner);
            slot->ShowPropertiesDialog(main.get());
            EXPECT_EQ(ResourceOfPage(slot->GetPropertiesDialog()), row.expected[f])
                << row.name << ", " << SupportName(flavours[f]);
            // An open page keeps its flavour, so a slot is never reused for another row or
            // flavour.
            delete slot;
        }
    }
    // Two switches on at once: POET first, then ObjectStore.
    base->SetPoetSupport(true);
    base->SetObjectStoreSupport(true);
    Slot* slot = AddSlot(owner, "both", SlotInteger);
    slot->ShowPropertiesDialog(main.get());
    EXPECT_EQ(ResourceOfPage(slot->GetPropertiesDialog()), 272);
    delete slot;
    // ObjectStore stays on, so only the POET switch changes between the two checks. A new slot is
    // used because the first one would have kept its POET page.
    base->SetPoetSupport(false);
    slot = AddSlot(owner, "objectStoreOnly", SlotInteger);
    slot->ShowPropertiesDialog(main.get());
    EXPECT_EQ(ResourceOfPage(slot->GetPropertiesDialog()), 8604);
    delete slot;
    Pump();
}

TEST_F(PageChoiceTest, AnEnumerationPageIsHandedTheEnumeration) {
    for (Support support : {Support::Plain, Support::Poet, Support::ObjectStore, Support::Sql}) {
        SetSupport(support);
        Slot* slot = AddEnumSlot("fill");
        Window* page = Open(slot);
        ASSERT_NE(page, nullptr);
        // The page can list these names only if the enumeration behind the slot's type reached it.
        // The comparison is exact, order included.
        EXPECT_EQ(DialogDriver(*page).Entries("ObjectListBox", 509),
                  (std::vector<std::string>{"Blue", "Green", "Red"}))
            << SupportName(support);
        delete slot;
    }
}

TEST_F(PageChoiceTest, ShowingTwiceRaisesTheOnePage) {
    Slot* slot = AddDataSlot("width");
    Window* first = Open(slot);
    ASSERT_NE(first, nullptr);
    // Counted after the first opening, so the number already includes this page and a second one
    // would raise it.
    const size_t open = GetModelessDialogs().size();
    EXPECT_EQ(Open(slot), first);
    EXPECT_EQ(GetModelessDialogs().size(), open);
    EXPECT_TRUE(first->IsVisible());
}

TEST_F(PageChoiceTest, AnOpenPageKeepsItsFlavourUntilClosed) {
    SetSupport(Support::Poet);
    Slot* slot = AddDataSlot("width");
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ResourceOfPage(slot->GetPropertiesDialog()), 272);

    // The flavour changes while the page is open: the second Open must return the same window,
    // still 272 and not the SQL page 9018.
    SetSupport(Support::Sql);
    EXPECT_EQ(Open(slot), page);
    EXPECT_EQ(ResourceOfPage(slot->GetPropertiesDialog()), 272);
    EXPECT_TRUE(DialogDriver(*page).Has("CheckBox", 468));

    DialogDriver(*page).Press("CancelButton", 2);
    // Lets pending events run after Cancel before the slot is asked whether it still has a page.
    // Only with that page gone can the next Open choose by the current flavour, SQL.
    Pump();
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
    Open(slot);
    EXPECT_EQ(ResourceOfPage(slot->GetPropertiesDialog()), 9018);
}

}  // namespace
}  // namespace dialogtest
