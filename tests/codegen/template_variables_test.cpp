// Template variables in the texts written into generated files.
#include "codegen/template_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/file_primitives.h"
#include "model/relationship.h"
#include "model/view.h"
#include "services/text_loader.h"
#include "services/users.h"
#include "tests/codegen/codegen_fixture.h"

namespace {

using testcodegen::CodegenTest;

// 1.1.2001 10:20:30 and 3.4.2002 04:05:06 (UTC).
constexpr uint32_t Created = 978344430;
// Day and month differ here, unlike in Created, so the expected 04/03/2002 also shows that the
// month is written first.
constexpr uint32_t Changed = 1017806706;
constexpr uint32_t Now = 1100000000;   // 09.11.2004 11:33:20

// Gives each test a known user, group and time. The variable table and clock source are set
// globally, so the destructor must take them back: the table is a member and dies with the test.
class TemplateVariablesTest : public CodegenTest {
protected:
    TemplateVariablesTest() {
        SetTemplateVariables(&table);
        // A fixed clock makes the current date and time variables comparable with constant
        // strings.
        SetClockSource([] { return static_cast<time_t>(Now); });
        auto* group = new UserGroup("Design", 7);
        app.GetGroupList().Append(group);
        auto* user = new User("Anna Berg", "AB", false);
        // Must match the group's name above, through which the user's group level 7 is found.
        user->SetGroupName("Design");
        app.GetUserList().Append(user);
        // The login supplies the values of the current user and group variables.
        app.LogIn(*user);
        base.SetName("Shapes");
    }
    ~TemplateVariablesTest() override {
        SetTemplateVariables(nullptr);
        SetClockSource(nullptr);
    }
    // Expands with whatever element is set at the time, so a test must call SetTemplateModule
    // first to get values.
    static std::string Expanded(const char* text) {
        StringI t(text);
        ExpandTemplate(t);
        return t.GetStr();
    }
    static void Stamp(ElementStamp* element, const char* creator) {
        element->SetCreator(creator);
        element->SetLastChanger("nobody");
        element->SetCreationTime(Created);
        element->SetChangeTime(Changed);
    }

    TemplateVariables table;
};

TEST_F(TemplateVariablesTest, NamesEndWhereTheLongestKnownNameEnds) {
    Module* module = NewModule("shapes", "src/shapes.hpp", true);
    Stamp(module, "Anna Berg");
    SetTemplateModule(module);
    // The longest known name wins: CreatedByGroupLevel gives 7 and not "Design" followed by
    // "Level", while the x after ModuleFullFileName stays as text. Unknown names, lone marks and
    // class variables without a class are left as they stand.
    struct Case {
        const char* text;
        std::string expanded;
    } cases[] = {
        {"@@ModuleFileName, @@CurrentDate", "shapes.hpp, 11/09/2004"},
        {"@@ModuleFullFileNamex", dir.Str() + "/src/shapes.hppx"},
        {"@@ModuleName@@", "shapes@@"},
        {"@@CurrentUserInitials/@@CurrentUser/@@CurrentGroupLevel/@@CurrentGroup", "AB/Anna Berg/7/Design"},
        {"@@CreatedByGroupLevel @@CreatedByGroup @@CreatedByUserInitials", "7 Design AB"},
        {"@@LastChangedByUser @@LastChangedByUserInitials @@LastChangedByGroupLevel", "nobody ?? ??"},
        {"@@CreationDate @@CreationTime @@LastChangeDate @@LastChangeTime @@CurrentTime",
         "01/01/2001 10:20:30 04/03/2002 04:05:06 11:33:20"},
        {"@@ZubBaseName in @@ZubBaseFileName", "Shapes in shapes.zub"},
        {"@@Foo @@@ @@ no marks", "@@Foo @@@ @@ no marks"},
        {"@@ClassName", "@@ClassName"},
    };
    for (const Case& c : cases) EXPECT_EQ(Expanded(c.text), c.expanded) << c.text;
    // Values are not scanned again.
    module->Rename("@@ModuleName");
    EXPECT_EQ(Expanded("@@ModuleName"), "@@ModuleName");
}

TEST_F(TemplateVariablesTest, ClassSlotAndInstanceContexts) {
    ModelClass* outer = NewClass("Outer");
    ModelClass* inner = NewNestedClass(outer, "Inner");
    Stamp(outer, "AB");
    Stamp(inner, "AB");
    // Outer, Inner and the slot now have three different creation times, so the expected date
    // shows whose stamp was used.
    inner->SetCreationTime(Changed);
    Slot* slot = NewSlot(inner, SlotInteger, "count");
    slot->SetCreationTime(Now);

    // A nested class has no header module of its own here, so the outer class's module is
    // expected.
    StringI text("@@ClassName @@ClassQualifiedName @@ClassHeaderModuleName @@SlotName @@SlotQualifiedName "
                 "@@CreationDate");
    ExpandTemplateForSlot(text, slot);
    // A slot's stamp names give its class's stamp.
    EXPECT_STREQ(text.GetStr(), "Inner Outer::Inner Outer header count Outer::Inner::count 04/03/2002");
    // The elements set for one expansion must not linger and give values to the next.
    EXPECT_EQ(GetTemplateContext().slot, nullptr);
    EXPECT_EQ(GetTemplateContext().cls, nullptr);

    // The implementation module is made when the text asks for it.
    EXPECT_EQ(outer->GetSourceModule(false), nullptr);
    StringI source("@@ClassDefSourceModuleName: @@ClassDefSourceFileName");
    ExpandTemplateForClass(source, outer);
    EXPECT_STREQ(source.GetStr(), "Outer source: outer.cpp");
    ASSERT_NE(outer->GetSourceModule(false), nullptr);

    auto* instance = new Instance("theShape");
    // The instance belongs to a class but has no header module, which gives an empty text rather
    // than an unreplaced name.
    outer->AddInstance(instance);
    StringI about("@@InstanceName of @@ClassName in [@@InstanceHeaderModuleName]");
    ExpandTemplateForInstance(about, instance);
    EXPECT_STREQ(about.GetStr(), "theShape of Outer in []");
}

TEST_F(TemplateVariablesTest, ExpansionsClearTheirElements) {
    Module* module = NewModule("shapes", "shapes.hpp", true);
    StringI text("@@ZubBaseName");
    ExpandTemplateForModule(text, module);
    EXPECT_STREQ(text.GetStr(), "Shapes");
    EXPECT_EQ(GetTemplateContext().module, nullptr);
    // Even the base's name is left unreplaced once no element is set, although its value does not
    // depend on the module.
    EXPECT_STREQ(Expanded("@@ZubBaseName").c_str(), "@@ZubBaseName");

    // Without the table nothing is replaced.
    SetTemplateVariables(nullptr);
    StringI kept("@@ModuleName");
    ExpandTemplateForModule(kept, module);
    EXPECT_STREQ(kept.GetStr(), "@@ModuleName");
}

TEST_F(TemplateVariablesTest, DatatypeViewAndRelationshipValues) {
    auto* datatype = new Datatype(&base);
    // The qualified name is split for the short form: DatatypeName gives Size,
    // DatatypeQualifiedName the whole.
    datatype->SetName("Geo::Size");
    base.GetDatatypeList().Append(datatype);
    StringI text("@@DatatypeName/@@DatatypeQualifiedName/@@DatatypeHeaderModuleName.");
    ExpandTemplateForDatatype(text, datatype);
    EXPECT_STREQ(text.GetStr(), "Size/Geo::Size/Global types.");

    ModelClass* a = NewClass("A");
    // Nested, so that the plain and the qualified class name differ.
    ModelClass* b = NewNestedClass(a, "B");
    Relationship relationship(a, b, 2, nullptr);
    StringI relation("@@RelationshipFromClassName-@@RelationshipToClassQualifiedName");
    ExpandTemplateForRelationship(relation, &relationship);
    EXPECT_STREQ(relation.GetStr(), "A-A::B");
}

TEST_F(TemplateVariablesTest, VariableMenu) {
    auto texts = [](int kind) {
        std::vector<std::string> names;
        for (const auto& item : CollectTemplateVariableMenuItems(kind)) names.push_back(item.text.Std());
        return names;
    };
    std::vector<std::string> slotMenu = texts(7);
    // The sum lists the sizes of the menu's groups in order. The slot names therefore start at
    // index 8 and the base names at 8 + 5 = 13.
    ASSERT_EQ(slotMenu.size(), 8u + 5u + 3u + 4u + 2u + 8u + 4u);
    EXPECT_EQ(slotMenu[0], "ClassName");
    EXPECT_EQ(slotMenu[8], "SlotName");
    EXPECT_EQ(slotMenu[13], "ZubBaseName");
    EXPECT_EQ(slotMenu.back(), "CurrentGroupLevel");
    EXPECT_EQ(texts(1), (std::vector<std::string>{"ZubBaseName", "ZubBaseFileName", "ZubBaseFullFileName",
                                                  "CurrentDate", "CurrentTime", "CurrentUser", "CurrentUserInitials",
                                                  "CurrentGroup", "CurrentGroupLevel"}));
    // An unknown kind gives an empty menu rather than a failure.
    EXPECT_TRUE(texts(0).empty());
    // The ids tie a chosen menu item to its variable: 3961 leads back to the text @@ZubBaseName
    // below, so ids and table order must be changed together.
    EXPECT_EQ(CollectTemplateVariableMenuItems(1).front().id, 3961);
    EXPECT_EQ(CollectTemplateVariableMenuItems(1).back().id, 4016);
    EXPECT_STREQ(TemplateVariableInsertText(3961).GetStr(), "@@ZubBaseName");
    EXPECT_EQ(TemplateVariableTextId(4016), 1762);
}

}  // namespace
