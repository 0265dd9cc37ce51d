// OK on the value slot pages of every flavour: what each input stores, which
// flags it raises, and so what is stamped, notified and marked changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/dialogs/slot_pages/value_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// The test calls these in a fixed order: support is set first, then make adds the slot, edit works
// on the opened page, and check reads the slot after OK. A row with no more to verify than its
// effects passes nullptr for check.
struct ApplyRow {
    std::string name;
    Support support;
    std::function<Slot*(ValuePageTest&)> make;
    std::function<void(DialogDriver&)> edit;
    Effects expected;
    std::function<void(Slot*)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure.
// Without it the parameter would appear as a dump of its bytes, because the struct has no stream
// operator.
void PrintTo(const ApplyRow& row, std::ostream* out) { *out << row.name; }

class ApplyTest : public ValuePageTest, public ::testing::WithParamInterface<ApplyRow> {};

// One body serves the whole table. The flavour must be set before the page is opened, since it
// decides which controls the page has.
TEST_P(ApplyTest, OkStoresWhatChangedAndRaisesItsFlags) {
    const ApplyRow& row = GetParam();
    SetSupport(row.support);
    Slot* slot = row.make(*this);
    Window* page = Open(slot);
    ASSERT_NE(page, nullptr);
    // The baseline is taken after the slot is made and its page opened, so that neither counts as
    // an effect. Taken earlier, the SetStatic or SetInitialValue of a row's make function could
    // show up as a result of OK.
    Watch(slot);
    DialogDriver driver(*page);
    row.edit(driver);
    // After this press the test uses the slot but no longer the page or the driver, because OK is
    // expected to have closed the page.
    driver.Press("OKButton", 1);
    Pump();
    // The comparison covers all seven flags, so a row also fails when OK raises a flag that it
    // does not list.
    EXPECT_EQ(Observed(), row.expected);
    if (row.check) row.check(slot);
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr) << "OK closes the page";
}

// The effects: a declaration change of a slot that is not static, and of a
// static one; a change stored without a flag; an unconditional notice.
constexpr Effects Declaration{.stamped = true, .notified = true, .header = true, .modified = true};
// Compared with Declaration this adds the definition flag: a static slot also has a definition in
// the source module. The same tick of box 598 therefore gives Declaration in DataConst and
// StaticDeclaration in DataConstStatic. Members left out of an initializer keep their default of
// false.
constexpr Effects StaticDeclaration{
    .stamped = true, .notified = true, .header = true, .definition = true, .modified = true};
// The change count stays where it was and no browser window hears of the slot, yet the object base
// must know that there is something to save.
constexpr Effects Quiet{.modified = true};
constexpr Effects Nothing{};
// Equal to Declaration in every member. Rows use this name where the edit was undone before OK and
// the effects come from the OK itself, as in EnumToggledBack.
constexpr Effects Notice{.stamped = true, .notified = true, .header = true, .modified = true};

// The factories below return lambdas that capture by value, because the table keeps them and runs
// them long after the factory's own parameters are gone.
auto Data(bool isStatic = false) {
    return [isStatic](ValuePageTest& t) { return t.AddDataSlot("width", isStatic); };
}
// The class is read from the fixture when the lambda runs, since the table is built before there
// is a fixture and its "Point". AddReference takes no static argument, so that is set afterwards.
auto Reference(uint32_t kind = SlotReference, bool isStatic = false) {
    return [kind, isStatic](ValuePageTest& t) {
        Slot* slot = t.AddReference("center", t.point, kind);
        slot->SetStatic(isStatic);
        return slot;
    };
}
// "Red" is one of the fixture's enumerators, so the page can select it. Rows that pass "Purple"
// start with a value the list cannot show.
auto Enumeration(const char* initial = "Red", bool isStatic = false) {
    return [initial, isStatic](ValuePageTest& t) {
        Slot* slot = t.AddEnumSlot("fill", isStatic);
        slot->SetInitialValue(initial);
        return slot;
    };
}
// The rows rely on a new slot having the option off, so that ticking the box is a real change.
auto Check(uint16_t id) {
    return [id](DialogDriver& d) { d.Check("CheckBox", id, true); };
}
// Two edits that end where they began. The page has received input, but its values equal those of
// the slot, so an OK that compares values finds no difference, while one that trusted a mere
// "edited" mark would raise flags.
auto Toggle(uint16_t id) {
    return [id](DialogDriver& d) {
        d.Check("CheckBox", id, true);
        d.Check("CheckBox", id, false);
    };
}
// The kind is a parameter because the text inputs belong to different control classes: 433 is an
// "Edit", 499 an "ObjectComboBox" and 480 an "EditorControl".
auto Type(const char* kind, uint16_t id, const char* text) {
    return [kind, id, text](DialogDriver& d) { d.Type(kind, id, text); };
}
auto Choose(uint16_t id, const char* entry) {
    return [id, entry](DialogDriver& d) { d.Choose("ObjectListBox", id, entry); };
}
// The getter runs after OK and reads the slot, not the page, so a match proves that the text was
// stored. A std::function accepts both the named getters below and the lambdas in the rows.
auto Text(const char* expected, std::function<StringI(Slot*)> get) {
    return [expected, get](Slot* slot) { EXPECT_EQ(std::string(get(slot).GetStr()), expected); };
}
// For options that the row has switched on; a compound condition works too, as in
// SqlPrimaryKeyAndNotNull.
auto Flag(std::function<bool(Slot*)> get) {
    return [get](Slot* slot) { EXPECT_TRUE(get(slot)); };
}
StringI InitialValue(Slot* s) { return s->GetInitialValue(); }
StringI SqlDefault(Slot* s) { return s->GetSqlDefault(); }

// The table is built on the first call, when GoogleTest registers the tests and no fixture exists
// yet. That is why slots and edits are given as functions and not as objects. A new row needs a
// unique name of letters, digits or underscores, since it becomes part of the test's name.
const std::vector<ApplyRow>& ApplyRows() {
    static const std::vector<ApplyRow> rows = {
        // Plain data slot page.
        {"DataConst", Support::Plain, Data(), Check(598), Declaration, Flag([](Slot* s) { return s->IsConst(); })},
        {"DataConstStatic", Support::Plain, Data(true), Check(598), StaticDeclaration, nullptr},
        {"DataCppReference", Support::Plain, Data(), Check(7905), Declaration,
         Flag([](Slot* s) { return s->IsCppReference(); })},
        {"DataMaxCardinality", Support::Plain, Data(), Type("ObjectComboBox", 499, "m"), Declaration,
         Text("m", [](Slot* s) { return s->GetMaxCardinality(); })},
        // The minimum alone raises no flag but is a stored change all the same.
        {"DataMinCardinalityOnly", Support::Plain, Data(), Type("ObjectComboBox", 498, "0 or more"), Quiet,
         [](Slot* s) { EXPECT_EQ(s->GetMinCardinality(), 0u); }},
        {"DataMinCardinalityNumber", Support::Plain, Data(), Type("ObjectComboBox", 498, "12"), Quiet,
         [](Slot* s) { EXPECT_EQ(s->GetMinCardinality(), 12u); }},
        // A member's initial value is in the constructors' initializer lists.
        {"DataInitialValue", Support::Plain, Data(), Type("EditorControl", 480, "42"),
         Effects{.constructors = true, .modified = true}, Text("42", InitialValue)},
        {"DataInitialValueStatic", Support::Plain, Data(true), Type("EditorControl", 480, "42"),
         Effects{.stamped = true, .definition = true, .constructors = true, .modified = true},
         Text("42", InitialValue)},
        {"DataToggledBack", Support::Plain, Data(), Toggle(598), Nothing, nullptr},
        // Line ends alone are no change of an editor's text.
        {"DataMultiLineValueToggledBack", Support::Plain,
         [](ValuePageTest& t) {
             Slot* slot = t.AddDataSlot("width");
             // The value holds a bare line feed. The row expects the same bare line feed after OK,
             // so the editor's own form of line end must neither count as a difference nor reach
             // the slot.
             slot->SetInitialValue("first\nsecond");
             return slot;
         },
         Toggle(598), Nothing, Text("first\nsecond", InitialValue)},

        // Plain reference page.
        {"ReferenceValueClass", Support::Plain, Reference(), Choose(477, "Circle"), Declaration,
         [](Slot* s) { EXPECT_EQ(s->GetValueClass(), s->GetObjectBase()->FindClass("Circle")); }},
        {"ReferenceTemplateParameters", Support::Plain, Reference(), Type("Edit", 433, "int"), Declaration,
         Text("Point<int>", [](Slot* s) { return s->GetValueClassText(); })},
        // Template arguments do not make the value class differ from itself.
        {"ReferenceWithTemplateToggledBack", Support::Plain,
         [](ValuePageTest& t) {
             Slot* slot = t.AddReference("center", t.point);
             // The slot's value class text is now "Point<int>", while the class is called "Point"
             // and the arguments have a field of their own. Comparing the full text with the
             // list's entry would report a change here.
             slot->SetValueClassTemplateParameters("int");
             return slot;
         },
         Toggle(598), Nothing, Text("Point<int>", [](Slot* s) { return s->GetValueClassText(); })},
        {"ReferenceMinCardinalityOnly", Support::Plain, Reference(), Type("ObjectComboBox", 498, "0"), Quiet,
         nullptr},
        {"MemberClassConstStatic", Support::Plain, Reference(SlotMemberClass, true), Check(598), StaticDeclaration,
         nullptr},
        {"ReferenceInitialValue", Support::Plain, Reference(), Type("EditorControl", 480, "nullptr"),
         Effects{.constructors = true, .modified = true}, Text("nullptr", InitialValue)},

        // Plain enumeration page: every OK notifies.
        {"EnumToggledBack", Support::Plain, Enumeration(), Toggle(598), Notice, Text("Red", InitialValue)},
        {"EnumPicked", Support::Plain, Enumeration(), Choose(509, "Green"),
         Effects{.stamped = true, .notified = true, .header = true, .constructors = true, .modified = true},
         Text("Green", InitialValue)},
        // A value that is no enumerator stays unless one is picked.
        {"EnumKeepsOtherValue", Support::Plain, Enumeration("Purple"), Check(598), Declaration,
         Text("Purple", InitialValue)},

        // POET pages.
        {"PoetOnDemand", Support::Poet, Data(), Check(468), Declaration,
         Flag([](Slot* s) { return s->IsOnDemand(); })},
        {"PoetTransientStatic", Support::Poet, Data(true), Check(467), StaticDeclaration,
         Flag([](Slot* s) { return s->IsTransient(); })},
        {"PoetTransientAndOnDemand", Support::Poet, Data(),
         [](DialogDriver& d) {
             // The two options do not exclude each other, and the effects of storing both are the
             // same as for one, because the flags tell whether something happened and not how
             // often.
             d.Check("CheckBox", 467, true);
             d.Check("CheckBox", 468, true);
         },
         Declaration, Flag([](Slot* s) { return s->IsTransient() && s->IsOnDemand(); })},
        {"PoetReferenceDepend", Support::Poet, Reference(), Check(469), Declaration,
         Flag([](Slot* s) { return s->IsDepend(); })},
        {"PoetReferenceMinCardinalityOnly", Support::Poet, Reference(), Type("ObjectComboBox", 498, "0"), Quiet,
         nullptr},
        {"PoetEnumToggledBack", Support::Poet, Enumeration(), Toggle(598), Nothing, nullptr},
        {"PoetEnumKeepsOtherValue", Support::Poet, Enumeration("Purple"), Check(467), Declaration,
         Text("Purple", InitialValue)},

        // ObjectStore pages.
        {"OsIndexable", Support::ObjectStore, Data(), Check(8607), Declaration,
         Flag([](Slot* s) { return s->IsIndexable(); })},
        {"OsIndexableStatic", Support::ObjectStore, Data(true), Check(8607), StaticDeclaration, nullptr},
        {"OsReferenceValueClass", Support::ObjectStore, Reference(), Choose(477, "Circle"), Declaration, nullptr},
        {"OsEnumToggledBack", Support::ObjectStore, Enumeration(), Toggle(8607), Nothing, nullptr},
        {"OsEnumKeepsOtherValue", Support::ObjectStore, Enumeration("Purple"), Check(8607), Declaration,
         Text("Purple", InitialValue)},

        // SQL pages: the column options stamp the schema and leave the object
        // base modified, without a slot notice.
        {"SqlDefaultOnly", Support::Sql, Data(), Type("Edit", 9014, "0"), Effects{.modified = true, .schema = true},
         Text("0", SqlDefault)},
        {"SqlTypeTypedByHand", Support::Sql, Data(), Type("ObjectComboBox", 8939, "NUMBER(7,2)"),
         Effects{.modified = true, .schema = true}, Text("NUMBER(7,2)", [](Slot* s) { return s->GetSqlType(); })},
        {"SqlConstraints", Support::Sql, Data(), Type("EditorControl", 9015, "CHECK (width > 0)"),
         Effects{.modified = true, .schema = true},
         Text("CHECK (width > 0)", [](Slot* s) { return s->GetSqlConstraints(); })},
        {"SqlPrimaryKeyAndNotNull", Support::Sql, Data(),
         [](DialogDriver& d) {
             // Both are column options, so even together they leave the slot unstamped and the
             // header untouched, unlike the const box on the same page.
             d.Check("CheckBox", 9012, true);
             d.Check("CheckBox", 9013, true);
         },
         Effects{.modified = true, .schema = true},
         Flag([](Slot* s) { return s->IsSqlPrimaryKey() && s->IsSqlNotNull(); })},
        {"SqlTransientToggledBack", Support::Sql, Data(), Toggle(467), Nothing, nullptr},
        {"SqlMultiLineConstraintsToggledBack", Support::Sql,
         [](ValuePageTest& t) {
             // A reference is needed because box 9016 and the foreign key text exist on the
             // reference page alone.
             Slot* slot = t.AddReference("center", t.point);
             slot->SetSqlConstraints("CHECK (a)\nCHECK (b)");
             // The row's check reads just the constraints. A rewrite of this second text would
             // still be caught, because Nothing also demands an unmodified object base.
             slot->SetSqlForeignKeyConstraints("ON DELETE CASCADE\nON UPDATE CASCADE");
             return slot;
         },
         Toggle(9016), Nothing, Text("CHECK (a)\nCHECK (b)", [](Slot* s) { return s->GetSqlConstraints(); })},
        {"SqlConstStatic", Support::Sql, Data(true), Check(598), StaticDeclaration, nullptr},
        {"SqlEnumDefaultOnly", Support::Sql, Enumeration(), Type("Edit", 9014, "'Red'"),
         Effects{.stamped = true, .notified = true, .header = true, .modified = true, .schema = true},
         Text("'Red'", SqlDefault)},
        {"SqlEnumToggledBack", Support::Sql, Enumeration(), Toggle(467), Notice, nullptr},
        {"SqlEnumKeepsOtherValue", Support::Sql, Enumeration("Purple"), Check(598), Declaration,
         Text("Purple", InitialValue)},
        {"SqlReferenceForeignKeys", Support::Sql, Reference(),
         Type("EditorControl", 9017, "ON DELETE CASCADE"), Effects{.modified = true, .schema = true},
         Text("ON DELETE CASCADE", [](Slot* s) { return s->GetSqlForeignKeyConstraints(); })},
        {"SqlReferenceSeparateTable", Support::Sql, Reference(), Check(9016),
         Effects{.modified = true, .schema = true}, Flag([](Slot* s) { return s->IsSqlSeparateTable(); })},
    };
    return rows;
}

// The generator turns a row into a readable test name, such as
// ValuePages/ApplyTest.OkStoresWhatChangedAndRaisesItsFlags/DataConst, which can be used in a
// filter.
INSTANTIATE_TEST_SUITE_P(ValuePages, ApplyTest, ::testing::ValuesIn(ApplyRows()),
                         [](const ::testing::TestParamInfo<ApplyRow>& info) { return info.param.name; });

}  // namespace
}  // namespace dialogtest
