// "Edit slot": what the lists propose, when a definition module is needed,
// how name and type edits retarget the other controls, the rights rule and
// the refill on activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/edit_dialogs.h"
#include "model/relationship.h"
#include "model/object_base_relations.h"
#include "services/message_box.h"
#include "tests/dialogs/slot_editor/slot_editor_fixture.h"

namespace dialogtest {
namespace {

// The order counts, because the name list is compared entry by entry without sorting. Two blanks
// follow "operator", and the entries must match to the character.
const std::vector<std::string> kOperatorNames = {
    "operator  +",  "operator  -",  "operator  *",  "operator  /",  "operator  !",   "operator  =",
    "operator  !=", "operator  ==", "operator  <",  "operator  >",  "operator  <=",  "operator  >=",
    "operator  &&", "operator  ||", "operator  <<", "operator  >>", "operator  []",  "operator  ()",
    "operator  %",  "operator  ^",  "operator  &",  "operator  |",  "operator  ~",   "operator  +=",
    "operator  -=", "operator  *=", "operator  /=", "operator  %=", "operator  ^=",  "operator  &=",
    "operator  |=", "operator  ~=", "operator  ++", "operator  --", "operator  ->",  "operator  new",
    "operator  delete"};
// Expected in this order, after the back-pointer name and before the OWL names when several
// supports are on.
const std::vector<std::string> kMfcMacros = {"DECLARE_MESSAGE_MAP", "DECLARE_DISPATCH_MAP", "DECLARE_DYNAMIC",
                                             "DECLARE_DYNCREATE",   "DECLARE_SERIAL",       "DECLARE_OLECREATE"};
const std::vector<std::string> kOwlMacros = {
    "DECLARE_RESPONSE_TABLE",       "DECLARE_STREAMER",        "DECLARE_STREAMER_FROM_BASE",
    "DECLARE_ABSTRACT_STREAMER",    "DECLARE_STREAMABLE",      "DECLARE_STREAMABLE_FROM_BASE",
    "DECLARE_ABSTRACT_STREAMABLE",  "DECLARE_STREAMABLE_CTOR", "DECLARE_STREAMABLE_OPS",
    "DECLARE_CASTABLE"};
// Runs parallel to kKindNumbers: the name at index i belongs to the number at index i. A name
// added here needs its number at the same place there.
const std::vector<std::string> kKindNames = {
    "integer",       "float",          "char",         "pointer to char", "reference",   "method",
    "long integer",  "member class",   "signed char",  "unsigned char",   "short",       "unsigned short",
    "unsigned int",  "unsigned long",  "double",       "long double",     "datatype",    "{{AFX_MSG",
    "}}AFX_MSG",     "comment",        "preproc",      "include",         "userentry",   "class"};
// Not a plain count, since 7 and 18 are left out: "member class" at index 7 has number 8, and
// "{{AFX_MSG" at index 17 has number 19. Using the index as the kind would go wrong from there on.
const std::vector<int> kKindNumbers = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 25};

// Adds at the end and keeps the order, which the comparison of the name list relies on.
void AppendNames(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// ---------------------------------------------------------------------------
// "Slotname"

struct NameListCase {
    const char* label;
    bool objectStore;
    bool mfc;
    bool owl;
};

void PrintTo(const NameListCase& row, std::ostream* os) { *os << row.label; }

class NameListTest : public SlotEditorTest, public ::testing::WithParamInterface<NameListCase> {};

// Builds the expected list in the order the dialog must use: the slot's name, constructor,
// destructor, then the names of the supports that are on, then the operators. With no support that
// makes 3 + 37 = 40 entries, with all three 3 + 1 + 6 + 10 + 37 = 57.
TEST_P(NameListTest, ProposesPresentNameConstructorDestructorSupportNamesAndOperators) {
    const NameListCase& row = GetParam();
    // Set in every row, so where ObjectStore support is off the name is missing because of the
    // switch and not because there is none.
    base->SetBackPointerName("owner_backptr");
    base->SetObjectStoreSupport(row.objectStore);
    base->SetMfcSupport(row.mfc);
    base->SetOwlSupport(row.owl);
    Slot* slot = AddSlot(cls, "area", SlotDouble);

    std::vector<std::string> expected = {"area", "Shape", "~Shape"};
    if (row.objectStore) expected.push_back("owner_backptr");
    if (row.mfc) AppendNames(expected, kMfcMacros);
    if (row.owl) AppendNames(expected, kOwlMacros);
    AppendNames(expected, kOperatorNames);

    DialogDriver driver(*Open(slot));
    EXPECT_EQ(driver.Entries("ObjectComboBox", 476), expected);
    EXPECT_EQ(driver.Text("ObjectComboBox", 476), "area");
}

INSTANTIATE_TEST_SUITE_P(Supports, NameListTest,
                         ::testing::Values(NameListCase{"Plain", false, false, false},
                                           NameListCase{"ObjectStore", true, false, false},
                                           NameListCase{"Mfc", false, true, false},
                                           NameListCase{"Owl", false, false, true},
                                           NameListCase{"All", true, true, true}),
                         [](const ::testing::TestParamInfo<NameListCase>& info) { return info.param.label; });

// ---------------------------------------------------------------------------
// "Type"

TEST_F(SlotEditorTest, TypeListCarriesKindsDatatypesLocalDatatypesAndSlotTypes) {
    // Each source of the type list contributes one entry here: a global datatype, a local one, a
    // slot type and, with ObjectStore support, the back-pointer type. The fixed kinds come on top.
    base->SetObjectStoreSupport(true);
    Datatype* money = AddGlobalDatatype("Money");
    Slot* color = AddSlot(cls, "Color", SlotDatatype);
    // The local datatype is named by hand, as the slot was made directly in the model and not
    // through the dialog that would have named it.
    color->GetLocalDatatype()->SetName("Shape::Color");
    AddSlotType("Handle", SlotLong);
    Slot* slot = AddSlot(cls, "area", SlotDouble);

    EditSlotDialog* dialog = Open(slot);
    DialogDriver driver(*dialog);
    // The list sorts its entries; each keeps its object.
    std::vector<std::string> expected = kKindNames;
    AppendNames(expected, {"Money", "Shape::Color", "Handle", "os_backptr"});
    // Both sides are sorted the same way, which keeps the test independent of how the list box
    // orders upper case and signs.
    std::vector<std::string> entries = driver.Entries("ObjectComboBox", 489);
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    // Fatal on purpose: the lookups below go by text and need every entry to be there.
    ASSERT_EQ(entries, expected);

    auto* types = dynamic_cast<ObjectComboBox*>(driver.Find("ObjectComboBox", 489));
    ASSERT_NE(types, nullptr);
    // Goes from text to position to object, so it also shows that sorting has not separated an
    // entry from its object.
    auto objectOf = [types](const std::string& text) { return types->GetObject(types->GetEntryPos(String(text))); };
    // For a kind the object is its number in the form of a pointer and must not be dereferenced.
    // For "integer" the number is 0, so its object is null.
    for (size_t i = 0; i < kKindNumbers.size(); ++i)
        EXPECT_EQ(objectOf(kKindNames[i]), reinterpret_cast<void*>(kKindNumbers[i])) << kKindNames[i];
    EXPECT_EQ(objectOf("Money"), money);
    EXPECT_EQ(objectOf("Shape::Color"), color->GetLocalDatatype());
    // A slot type carries the number 18 and not its record, so the record has to be found by the
    // entry's text.
    EXPECT_EQ(objectOf("Handle"), reinterpret_cast<void*>(18));
    // Null here as well, the same value "integer" has; the object alone cannot tell the two
    // entries apart.
    EXPECT_EQ(objectOf("os_backptr"), nullptr);

    // Without ObjectStore support the back-pointer type goes at the next activation.
    base->SetObjectStoreSupport(false);
    // The switch alone changes nothing in an open dialog; the list is rebuilt on activation, and
    // exactly one entry goes.
    dialog->Activate();
    entries = driver.Entries("ObjectComboBox", 489);
    EXPECT_EQ(entries.size(), expected.size() - 1);
    EXPECT_EQ(std::find(entries.begin(), entries.end(), "os_backptr"), entries.end());
}

struct TypeTextCase {
    const char* label;
    uint32_t kind;
    // Used for the user-defined kind alone; the other rows leave it empty.
    std::string userType;
    std::string expected;
};

TEST_F(SlotEditorTest, TypeTextShowsTheStoredKind) {
    SlotTypeRecord* handle = AddSlotType("Handle", SlotLong);
    // Longer than the 200 characters the type control shows, so 50 of the 250 must be dropped.
    const std::string longType(250, 'T');
    // A slot type is shown by the name of its record, while a slot with a local datatype shows the
    // general word "datatype" and not that datatype's name.
    const TypeTextCase rows[] = {
        {"userdefined", SlotUserDefined, "Node*", "Node*"},
        {"userdefined, cut to 200", SlotUserDefined, longType, std::string(200, 'T')},
        {"slot type", SlotOfSlotType, "", "Handle"},
        {"data kind", SlotUnsignedShort, "", "unsigned short"},
        {"reference", SlotReference, "", "reference"},
        {"local datatype", SlotDatatype, "", "datatype"},
    };
    int n = 0;
    for (const TypeTextCase& row : rows) {
        SCOPED_TRACE(row.label);
        Slot* slot = AddSlot(cls, ("slot" + std::to_string(n++)).c_str(), row.kind);
        // A kind that refers to something needs its text or record set before the dialog opens, as
        // the type text is built from it.
        if (row.kind == SlotUserDefined) slot->SetUserTypeText(row.userType.c_str());
        if (row.kind == SlotOfSlotType) slot->SetSlotType(handle);
        DialogDriver driver(*Open(slot));
        EXPECT_EQ(driver.Text("ObjectComboBox", 489), row.expected);
    }
}

// ---------------------------------------------------------------------------
// Definition module needed

enum class Partner { None, Single, Container };

// The rows are filled by position, and the fields with defaults can be left off at the end. A new
// field belongs last: put in the middle, it would shift the flags of the longer rows, and a bool
// taken for another bool gives no compile error.
struct NeedsCase {
    const char* label;
    const char* name;
    const char* type;
    bool isStatic;
    // Checked twice, against the dialog's own judgement and against the state of the module list,
    // which must follow it.
    bool expected;
    bool objectStore = false;
    bool owl = false;
    bool mfc = false;
    bool indexable = false;
    // The other side of a relationship: none, a single reference, or a slot that holds several.
    Partner partner = Partner::None;
    bool pureVirtual = false;
    bool userMacro = false;
};

void PrintTo(const NeedsCase& row, std::ostream* os) { *os << row.label; }

class NeedsDefinitionModuleTest : public SlotEditorTest, public ::testing::WithParamInterface<NeedsCase> {};

// The stored slot is called "item" and is an integer or a method, while the row's name and type
// are typed. The answer must follow the controls before anything is written.
TEST_P(NeedsDefinitionModuleTest, JudgesTheTypedSlot) {
    const NeedsCase& row = GetParam();
    base->SetObjectStoreSupport(row.objectStore);
    base->SetOwlSupport(row.owl);
    base->SetMfcSupport(row.mfc);
    AddGlobalDatatype("Money");
    AddSlotType("Handle", SlotLong);
    // It is the typed name that is made known as a macro, not the stored "item", since the typed
    // name is what gets judged.
    if (row.userMacro) CppScanner::AddMacro(String(row.name), 1);

    // A pure virtual row starts out as a method because its virtual flag and its body "= 0" are
    // stored properties that the dialog's typed name and type do not supply.
    Slot* slot = row.pureVirtual ? AddMethod(cls, "item", "void", "") : AddSlot(cls, "item", SlotInteger);
    if (row.pureVirtual) {
        slot->SetVirtual(true);
        slot->SetBody("= 0");
    }
    slot->SetIndexable(row.indexable);
    if (row.partner != Partner::None) {
        ModelClass* node = AddClass("Node");
        Slot* inverse = AddSlot(node, "owner", SlotReference);
        // Set from both sides, so each slot leads to the other; the cardinality below is then what
        // separates a single partner from a container.
        slot->SetInverseSlot(inverse);
        inverse->SetInverseSlot(slot);
        if (row.partner == Partner::Container) inverse->SetMaxCardinality("l");
    }

    EditSlotDialog* dialog = Open(slot);
    DialogDriver driver(*dialog);
    // The name goes first because a listed name sets the type by itself, to "method" or to empty.
    // Typed the other way round, the row's own type would be lost.
    driver.Type("ObjectComboBox", 476, row.name);
    driver.Type("ObjectComboBox", 489, row.type);
    // Comes after the type, which decides whether the box is available: for "class" and "comment"
    // it is off, and those rows expect no module although static is asked for.
    if (row.isStatic) driver.Check("CheckBox", 491);
    EXPECT_EQ(dialog->NeedsDefinitionModule(), row.expected);
    EXPECT_EQ(driver.IsEnabled("ObjectListBox", 7901), row.expected);
}

// For a reference the module hangs on three things: with ObjectStore a single inverse needs one, a
// container or no inverse does not, and static does in any case; without ObjectStore the single
// inverse needs none either. A user macro frees a method from the need, except for
// DECLARE_MESSAGE_MAP, which keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeedsDefinitionModuleTest,
    ::testing::Values(
        NeedsCase{"PlainData", "count", "integer", false, false},
        NeedsCase{"StaticData", "count", "integer", true, true},
        NeedsCase{"IndexableWithObjectStore", "count", "integer", false, true, true, false, false, true},
        NeedsCase{"IndexableFlagWithoutObjectStore", "count", "integer", false, false, false, false, false, true},
        NeedsCase{"UnknownType", "next", "Node*", false, false},
        NeedsCase{"UnknownTypeStatic", "next", "Node*", true, true},
        NeedsCase{"CastableWithOwlEmptyType", "DECLARE_CASTABLE", "", false, true, false, true},
        NeedsCase{"CastableWithoutOwl", "DECLARE_CASTABLE", "", false, false},
        NeedsCase{"Method", "Draw", "method", false, true},
        NeedsCase{"PureVirtualMethod", "Draw", "method", false, false, false, false, false, false, Partner::None,
                  true},
        NeedsCase{"UserMacroMethod", "DECLARE_DYNAMIC", "method", false, false, false, false, true, false,
                  Partner::None, false, true},
        NeedsCase{"MessageMapAlsoUserMacro", "DECLARE_MESSAGE_MAP", "method", false, true, false, false, true,
                  false, Partner::None, false, true},
        NeedsCase{"AutoClassWhateverTheType", "DECLARE_AUTOCLASS", "comment", false, true},
        NeedsCase{"SlotType", "handle", "Handle", false, true},
        NeedsCase{"ReferenceSingleInverseObjectStore", "next", "reference", false, true, true, false, false, false,
                  Partner::Single},
        NeedsCase{"ReferenceContainerInverseObjectStore", "next", "reference", false, false, true, false, false,
                  false, Partner::Container},
        NeedsCase{"ReferenceNoInverseObjectStore", "next", "reference", false, false, true},
        NeedsCase{"ReferenceStaticObjectStore", "next", "reference", true, true, true},
        NeedsCase{"ReferenceSingleInverseWithoutObjectStore", "next", "reference", false, false, false, false,
                  false, false, Partner::Single},
        NeedsCase{"MemberClassStatic", "part", "member class", true, true},
        NeedsCase{"NestedClassStatic", "Inner", "class", true, false},
        NeedsCase{"CommentStatic", "note", "comment", true, false},
        NeedsCase{"GlobalDatatype", "price", "Money", false, false},
        NeedsCase{"GlobalDatatypeStatic", "price", "Money", true, true},
        NeedsCase{"BackPointerStatic", "back", "os_backptr", true, true, true}),
    [](const ::testing::TestParamInfo<NeedsCase>& info) { return info.param.label; });

// Three slots show where the proposed module comes from: the class's source module, its
// declaration module for an inline method, or a module made on the spot.
TEST_F(SlotEditorTest, TheCandidateModuleIsSelectedWhenNoneIs) {
    // A static data slot goes to the class's source module.
    Slot* count = AddSlot(cls, "count", SlotInteger);
    EditSlotDialog* dialog = Open(count);
    DialogDriver driver(*dialog);
    EXPECT_FALSE(driver.IsEnabled("ObjectListBox", 7901));
    // Checking "static" turns the need on, which enables the list and selects a module without the
    // user choosing one.
    driver.Check("CheckBox", 491);
    EXPECT_EQ(driver.Selected("ObjectListBox", 7901), DisplayName(source));

    // An inline method goes to the class's declaration module.
    Slot* draw = AddSlot(cls, "Draw", SlotInteger);
    // Inline is set while the slot is still an integer; it starts to matter once the type becomes
    // "method", and then the header is proposed instead of the source module.
    draw->SetInline(true);
    DialogDriver drawDriver(*Open(draw));
    drawDriver.Type("ObjectComboBox", 489, "method");
    EXPECT_EQ(drawDriver.Selected("ObjectListBox", 7901), DisplayName(header));

    // A class without source module gets one, named after the class.
    ModelClass* tree = AddClass("Tree");
    // Takes away whatever source module the class was given, so the one found below must have been
    // made by the dialog.
    tree->SetSourceModule(nullptr);
    Slot* size = AddSlot(tree, "size", SlotInteger);
    DialogDriver sizeDriver(*Open(size));
    sizeDriver.Check("CheckBox", 491);
    // The module exists as soon as the box is checked, before any OK. Making it is thus a change
    // to the model that comes from an edit in the dialog, not from the write-back.
    Module* made = tree->GetSourceModule(false);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(std::string(made->GetName().GetStr()), "Tree source");
    EXPECT_EQ(sizeDriver.Selected("ObjectListBox", 7901), DisplayName(made));
}

// Opening the dialog already writes: a method without a definition module gets the class's source
// module, with no edit and no OK.
TEST_F(SlotEditorTest, OpeningPlacesAMethodInTheSourceModuleAndSelectsIt) {
    Slot* draw = AddMethod(cls, "Draw");
    // Without this check the test could pass on a method that had its module from the start.
    ASSERT_EQ(draw->GetDefinitionModule(false), nullptr);
    EditSlotDialog* dialog = Open(draw);
    DialogDriver driver(*dialog);
    EXPECT_EQ(draw->GetDefinitionModule(false), source);
    EXPECT_EQ(driver.Selected("ObjectListBox", 7901), DisplayName(source));
    // A second activation rebuilds the list and must find the same selection again.
    dialog->Activate();
    EXPECT_EQ(driver.Selected("ObjectListBox", 7901), DisplayName(source));
}

// ---------------------------------------------------------------------------
// Name and type edits

struct NameEditCase {
    const char* label;
    const char* typed;
    // What the type control must show after the name was typed; empty where the name itself says
    // what the slot is.
    const char* type;
    const char* access;
    // Whether an open properties page is thrown away. That goes with a listed name, which sets the
    // type anew; a page for the old kind would no longer fit.
    bool pageDeleted;
    bool owl = false;
};

void PrintTo(const NameEditCase& row, std::ostream* os) { *os << row.label; }

class NameEditTest : public SlotEditorTest, public ::testing::WithParamInterface<NameEditCase> {};

// Typing a name that is in the list counts as choosing it and resets type and access. A name that
// is not listed leaves both alone, and the page with them.
TEST_P(NameEditTest, AListedNameRetargetsTypeAndAccessAndDeletesThePage) {
    const NameEditCase& row = GetParam();
    base->SetOwlSupport(row.owl);
    RecordPage(266);
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    // The page is opened before the editor, so there is something to delete when the name changes.
    slot->ShowPropertiesDialog(main.get());
    ASSERT_NE(slot->GetPropertiesDialog(), nullptr);

    DialogDriver driver(*Open(slot));
    // Off until the first edit; the same control is checked at the end to show that the name alone
    // enables it.
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
    driver.Type("ObjectComboBox", 476, row.typed);
    EXPECT_EQ(driver.Text("ObjectComboBox", 489), row.type);
    EXPECT_EQ(driver.Selected("ObjectListBox", 493), row.access);
    EXPECT_EQ(slot->GetPropertiesDialog() == nullptr, row.pageDeleted);
    EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
}

// "~Shape" is listed and gives a public method; "~Shap" lacks one letter, is not listed and stays
// a protected integer. "count" is the slot's own name, but being listed it also turns the type
// into "method". DECLARE_CASTABLE empties the type and keeps the access.
INSTANTIATE_TEST_SUITE_P(
    Names, NameEditTest,
    ::testing::Values(NameEditCase{"Destructor", "~Shape", "method", "Public", true},
                      NameEditCase{"IncompleteDestructor", "~Shap", "integer", "Protected", false},
                      NameEditCase{"PresentName", "count", "method", "Public", true},
                      NameEditCase{"Operator", "operator  ==", "method", "Public", true},
                      NameEditCase{"OtherName", "total", "integer", "Protected", false},
                      NameEditCase{"CastableWithOwl", "DECLARE_CASTABLE", "", "Protected", true, true}),
    [](const ::testing::TestParamInfo<NameEditCase>& info) { return info.param.label; });

// Here the name is chosen from the list instead of typed. The type becomes empty, yet the module
// list must come on with the class's source module selected.
TEST_F(SlotEditorTest, CastableWithOwlOffersTheSourceModule) {
    base->SetOwlSupport(true);
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    DialogDriver driver(*Open(slot));
    EXPECT_FALSE(driver.IsEnabled("ObjectListBox", 7901));
    driver.Choose("ObjectComboBox", 476, "DECLARE_CASTABLE");
    EXPECT_TRUE(driver.IsEnabled("ObjectListBox", 7901));
    EXPECT_EQ(driver.Selected("ObjectListBox", 7901), DisplayName(source));
}

struct TypeEditCase {
    const char* label;
    const char* type;
    const char* access;
    // The three flags are the state after the last type was typed, so they also cover controls
    // that an earlier type had switched off.
    bool nameEnabled;
    bool staticEnabled;
    bool moreEnabled;
    // Gives the dialog another starting type when the row needs one. After "comment" has switched
    // off name, static and "More...", typing "float" must bring all three back.
    const char* before = nullptr;   // typed first
};

void PrintTo(const TypeEditCase& row, std::ostream* os) { *os << row.label; }

class TypeEditTest : public SlotEditorTest, public ::testing::WithParamInterface<TypeEditCase> {};

TEST_P(TypeEditTest, RetargetsAccessAndControlsAndDeletesThePage) {
    const TypeEditCase& row = GetParam();
    AddSlotType("Handle", SlotLong);
    RecordPage(266);
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    // Private is neither of the values the dialog sets by itself here, so a row that expects
    // "Private" shows that the access was left alone.
    slot->SetAccess(AccessPrivate);
    slot->ShowPropertiesDialog(main.get());
    ASSERT_NE(slot->GetPropertiesDialog(), nullptr);

    DialogDriver driver(*Open(slot));
    if (row.before) driver.Type("ObjectComboBox", 489, row.before);
    driver.Type("ObjectComboBox", 489, row.type);
    // Holds for every row, even where the new type has no page of its own.
    EXPECT_EQ(slot->GetPropertiesDialog(), nullptr);
    EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
    EXPECT_EQ(driver.Selected("ObjectListBox", 493), row.access);
    EXPECT_EQ(driver.IsEnabled("ObjectComboBox", 476), row.nameEnabled);
    EXPECT_EQ(driver.IsEnabled("CheckBox", 491), row.staticEnabled);
    EXPECT_EQ(driver.IsEnabled("PushButton", 492), row.moreEnabled);
}

// The types fall into three groups by access: method, slot type and nested class become public,
// "comment" and "include" keep the stored private, the others become protected. "include" has no
// name and no static to edit but still has a page, so "More..." stays on.
INSTANTIATE_TEST_SUITE_P(
    Types, TypeEditTest,
    ::testing::Values(TypeEditCase{"NoEntry", "Node*", "Protected", true, true, true, "{{AFX_MSG"},
                      TypeEditCase{"Method", "method", "Public", true, true, true},
                      TypeEditCase{"SlotType", "Handle", "Public", true, true, true},
                      TypeEditCase{"Comment", "comment", "Private", false, false, false},
                      TypeEditCase{"Include", "include", "Private", false, false, true},
                      TypeEditCase{"NestedClass", "class", "Public", true, false, true},
                      TypeEditCase{"AfxMarker", "}}AFX_MSG", "Protected", true, true, false},
                      TypeEditCase{"Data", "float", "Protected", true, true, true, "comment"}),
    [](const ::testing::TestParamInfo<TypeEditCase>& info) { return info.param.label; });

// An edit of the type or of the name makes an open relationship dialog of the slot outdated, and
// it must be deleted at once. The dialog is opened twice so that each of the two edits is tried
// separately.
TEST_F(SlotEditorTest, EditingNameOrTypeDeletesTheRelationshipDialog) {
    struct RelationshipDialog : ObjectBaseWindow {
        int GetWindowType() const override { return WindowDialog; }
    };
    // Clears the maker in a destructor because a failed ASSERT returns from the test early; the
    // maker would otherwise remain set for the tests that follow.
    struct ServiceReset {
        ~ServiceReset() { GetRelationsServices().editRelationship = nullptr; }
    } reset;
    GetRelationsServices().editRelationship = [](Window*, Relationship*, bool) -> ObjectBaseWindow* {
        return new RelationshipDialog;
    };
    ModelClass* node = AddClass("Node");
    Slot* next = AddSlot(cls, "next", SlotReference);
    next->SetValueClass(node);
    // Tied to the slot "next" through its last argument; that link is how an edit of the slot can
    // concern this relationship's dialog.
    auto* relationship = new Relationship(cls, node, 2, next);
    base->AddRelationship(relationship);

    DialogDriver driver(*Open(next));
    relationship->ShowEditDialog(main.get(), false);
    ASSERT_NE(relationship->GetEditDialog(), nullptr);
    // The text is the same as before, as the slot already is a reference. Typing alone counts as
    // the edit.
    driver.Type("ObjectComboBox", 489, "reference");
    EXPECT_EQ(relationship->GetEditDialog(), nullptr);

    relationship->ShowEditDialog(main.get(), false);
    ASSERT_NE(relationship->GetEditDialog(), nullptr);
    driver.Type("ObjectComboBox", 476, "~Shape");
    EXPECT_EQ(relationship->GetEditDialog(), nullptr);
}

// In a union the access is not the user's choice. The dialog corrects the stored value on opening,
// locks the list, and does not let a later type change bring back another access.
TEST_F(SlotEditorTest, ASlotOfAUnionIsMadePublicAndStaysPublic) {
    cls->SetClassType(base->FindClassType("union"));
    ASSERT_NE(cls->GetClassType(), nullptr);
    Slot* slot = AddSlot(cls, "asLong", SlotLong);
    // Confirms that the model itself let a protected slot into the union, so the change seen next
    // is the dialog's doing.
    ASSERT_EQ(slot->GetAccess(), AccessProtected);

    DialogDriver driver(*Open(slot));
    EXPECT_EQ(slot->GetAccess(), AccessPublic) << "at once, before any OK";
    EXPECT_TRUE(base->IsModified());
    EXPECT_FALSE(driver.IsEnabled("ObjectListBox", 493));
    EXPECT_EQ(driver.Selected("ObjectListBox", 493), "Public");

    // A type whose slots would be protected in a class keeps the union's rule.
    driver.Type("ObjectComboBox", 489, "Node*");
    EXPECT_EQ(driver.Selected("ObjectListBox", 493), "Public");
    driver.Press("OKButton", 1);
    EXPECT_EQ(slot->GetAccess(), AccessPublic);
}

// The button replaces the text in the editor, whatever it held, and counts as an edit: OK becomes
// available without any typing.
TEST_F(SlotEditorTest, DefaultPutsTheObjectBaseDefaultCommentAndEnablesOk) {
    base->SetDefaultSlotComment("Describe the slot.");
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    slot->SetComment("Number of corners");
    DialogDriver driver(*Open(slot));
    driver.Press("PushButton", 507);
    EXPECT_EQ(driver.Text("EditorControl", 481), "Describe the slot.");
    EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
}

// ---------------------------------------------------------------------------
// One dialog per slot, rights, refill

TEST_F(SlotEditorTest, ShowingTwiceGivesOneDialogTitledWithTheQualifiedName) {
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    Window* first = OpenSlotEditor(slot);
    ASSERT_NE(first, nullptr);
    // The second call must return the window that is already open, so one slot is never edited in
    // two dialogs with different drafts.
    EXPECT_EQ(OpenSlotEditor(slot), first);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(first->GetText().Std(), "Shape::count");
    DialogDriver driver(*first);
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
    // Without the datatype and module lists installed, their buttons are off.
    EXPECT_FALSE(driver.IsEnabled("PushButton", 531));
    EXPECT_FALSE(driver.IsEnabled("PushButton", 7902));

    driver.Press("CancelButton", 2);
    // The slot lets go of its dialog once the messages have run, after which a new call could open
    // another.
    Pump();
    EXPECT_EQ(slot->GetEditDialog(), nullptr);
}

// "Types..." and "Modules..." open the object base's lists, also for a slot
// the user may not change, and write nothing.
TEST_F(SlotEditorTest, TypesAndModulesOpenTheObjectBasesListsAlsoReadOnly) {
    std::vector<std::string> shown;
    // The makers are shared between tests and the lambdas refer to local variables, so both are
    // set back to null at the end. Nothing in between can leave the function early.
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.showDatatypesDialog = [&](ObjectBase& b, Window*) { shown.push_back(&b == base ? "types" : "other"); };
    makers.showModulesDialog = [&](ObjectBase& b, Window*) { shown.push_back(&b == base ? "modules" : "other"); };
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    Protect(cls);
    DialogDriver driver(*Open(slot));
    // An attempt to change the type of a protected slot; the kind is still integer afterwards,
    // also after both buttons were used.
    driver.Type("ObjectComboBox", 489, "long");
    driver.Press("PushButton", 531);
    driver.Press("PushButton", 7902);
    EXPECT_EQ(shown, (std::vector<std::string>{"types", "modules"}));
    EXPECT_EQ(slot->GetKind(), uint32_t(SlotInteger));
    makers.showDatatypesDialog = nullptr;
    makers.showModulesDialog = nullptr;
}

// The class is protected, not the slot, and the slot loses its right with it. Controls that would
// change the slot are off, while the comment stays readable and "More..." and Cancel still work.
TEST_F(SlotEditorTest, WithoutTheRightToModifyTheDialogIsReadOnly) {
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    slot->SetComment("Number of corners");
    Protect(cls);
    ASSERT_FALSE(slot->MayModify());

    DialogDriver driver(*Open(slot));
    for (auto [kind, id] : std::vector<std::pair<const char*, uint16_t>>{{"ObjectComboBox", 476},
                                                                          {"ObjectComboBox", 489},
                                                                          {"ObjectListBox", 493},
                                                                          {"CheckBox", 491},
                                                                          {"ObjectListBox", 7901},
                                                                          {"PushButton", 507}})
        EXPECT_FALSE(driver.IsEnabled(kind, id)) << kind << " " << id;
    // The comment is read-only instead of disabled, unlike the controls in the loop above.
    EXPECT_TRUE(driver.IsReadOnly("EditorControl", 481));
    EXPECT_TRUE(driver.IsEnabled("PushButton", 492)) << "More... still works";
    EXPECT_TRUE(driver.IsEnabled("CancelButton", 2));
    // Typing into the read-only comment must have no effect on OK, which stays off as nothing may
    // be written.
    driver.Type("EditorControl", 481, "changed");
    EXPECT_FALSE(driver.IsEnabled("OKButton", 1));
}

TEST_F(SlotEditorTest, MoreOnAReadOnlySlotWritesNothing) {
    RecordPage(266);
    // A non-static slot with a definition (kept from an import): the dialog's
    // write-back would take it away.
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    // A leftover that "More..." on a changeable slot would remove, since it writes before it opens
    // the page. If it is still there afterwards, the write was skipped.
    slot->SetDefinitionModule(source);
    Protect(cls);

    DialogDriver driver(*Open(slot));
    driver.Press("PushButton", 492);
    EXPECT_EQ(slot->GetDefinitionModule(false), source);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].resource, 266);
}

// Activation has two outcomes. As long as the slot is unchanged the lists are refreshed and the
// drafts stay; once the slot was changed elsewhere the dialog is filled again from it and the
// drafts are lost.
TEST_F(SlotEditorTest, ActivationRefreshesTheListsKeepsEditsAndRefillsAfterAChangeElsewhere) {
    Module* extra = new Module(base, StringI("extras"));
    extra->SetFileName("extras.cpp");
    Slot* slot = AddSlot(cls, "count", SlotInteger);
    slot->SetStatic(true);
    slot->SetDefinitionModule(source);
    EditSlotDialog* dialog = Open(slot);
    DialogDriver driver(*dialog);

    // Three drafts in three kinds of control, none of them written to the slot: a comment, a
    // chosen module and a type text.
    driver.Type("EditorControl", 481, "draft");
    driver.Choose("ObjectListBox", 7901, DisplayName(extra));
    // Deliberately the beginning of a name added next: the refreshed list contains "Money", but
    // the typed "Mon" must not be completed to it.
    driver.Type("ObjectComboBox", 489, "Mon");
    AddGlobalDatatype("Money");
    dialog->Activate();
    EXPECT_EQ(driver.Text("EditorControl", 481), "draft") << "nothing changed the slot";
    EXPECT_EQ(driver.Selected("ObjectListBox", 7901), DisplayName(extra));
    EXPECT_EQ(driver.Text("ObjectComboBox", 489), "Mon");
    const std::vector<std::string> types = driver.Entries("ObjectComboBox", 489);
    EXPECT_NE(std::find(types.begin(), types.end(), "Money"), types.end());

    // The name is changed behind the dialog's back and Touch marks the slot as changed, which is
    // what the next activation has to notice.
    slot->SetName("total");
    slot->Touch();
    dialog->Activate();
    EXPECT_EQ(driver.Text("ObjectComboBox", 476), "total");
    // Empty because the slot has no stored comment; "draft" was never written. The type likewise
    // returns to the stored "integer", and the title takes the new name.
    EXPECT_EQ(driver.Text("EditorControl", 481), "");
    EXPECT_EQ(driver.Text("ObjectComboBox", 489), "integer");
    EXPECT_EQ(dialog->GetText().Std(), "Shape::total");
}

// ---------------------------------------------------------------------------
// Pictures

TEST_F(SlotEditorTest, Screenshots) {
    // Needs no module of its own: opening the dialog places the method in the source module, which
    // is why a selection can be expected before the picture is taken.
    Slot* draw = AddMethod(cls, "Draw", "void", "OutputDevice& device");
    draw->SetAccess(AccessPublic);
    draw->SetComment("Draws the shape with its outline and fill\r\ninto the device.");
    Window* method = OpenSlotEditor(draw);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(DialogDriver(*method).Selected("ObjectListBox", 7901), DisplayName(source));
    Shot(*method, "265_edit_slot_method");

    Slot* count = AddSlot(cls, "instanceCount", SlotUnsignedInt);
    count->SetStatic(true);
    // The data slot is static and has its module set in the model, so its picture shows the module
    // list in use as well.
    count->SetDefinitionModule(source);
    count->SetComment("Number of shapes alive.");
    Window* data = OpenSlotEditor(count);
    ASSERT_NE(data, nullptr);
    Shot(*data, "265_edit_slot_data");
}

}  // namespace
}  // namespace dialogtest
