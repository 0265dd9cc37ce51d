// The symbol query of the element dialogs' editors: every editor of a dialog
// either hands the word at its cursor to the object base of the element or
// has no query, as the table says; the table also names every editor the
// dialog has, so an editor added later must be placed in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/classes/class_dialogs.h"
#include "dialogs/datatypes/datatype_dialogs.h"
#include "dialogs/instances/instance_dialogs.h"
#include "dialogs/method_pages/method_pages.h"
#include "dialogs/modules/module_dialogs.h"
#include "dialogs/relationships/relationship_dialogs.h"
#include "dialogs/slot_editor/slot_editor.h"
#include "dialogs/slot_pages/value_pages.h"
#include "dialogs/views/view_dialogs.h"
#include "editor/editor_control.h"
#include "model/datatype.h"
#include "model/edit_dialogs.h"
#include "model/instance.h"
#include "model/module_element.h"
#include "model/relationship.h"
#include "model/view.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {
namespace {

// Runs one parameterised test over a table of dialogs and checks which of their editors pass a
// word on to the object base. A row opens its dialog through the fixture's public helpers and
// lists the editor ids with and without a query. The test swaps in a recording query function,
// opens the dialog, compares the ids with the controls found, and then calls the handlers. What
// the recorder collects shows both the word and the object base that received it.
class SymbolQueryTest;

// Describes one dialog for the table. The function opens it and returns its window, or null if it
// did not open; the two id lists together have to name the dialog's editors exactly, in any order.
struct SymbolQueryRow {
    std::string name;
    std::function<Window*(SymbolQueryTest&)> open;
    std::vector<uint16_t> queried;     // editors bound to the object base
    std::vector<uint16_t> unqueried;   // editors without a symbol query
};

// GoogleTest finds this overload by the type's namespace and prints the row's name in its
// messages, instead of the raw bytes of the struct.
void PrintTo(const SymbolQueryRow& row, std::ostream* out) { *out << row.name; }

// Widens the fixture for the table: the row functions are lambdas outside the class, so the
// protected helpers they need are offered here as public ones.
class SymbolQueryTest : public ModelDialogTest, public ::testing::WithParamInterface<SymbolQueryRow> {
public:
    using ModelDialogTest::WindowOf;
    ObjectBase* Base() const { return base; }
    Window* Main() const { return main.get(); }
    Module* Header() const { return header; }
    ModelClass* NewClass(const char* name) { return AddClass(name); }
    // Adds a new class named Shape on each call to hold the slot.
    Slot* NewSlot(const char* name, uint32_t kind) { return AddSlot(AddClass("Shape"), name, kind); }
    Window* Page(Slot* slot) { return OpenSlotPage(slot); }
    // The method's name takes part in the choice of the page: the rows pass Shape, the name of the
    // class itself, for the constructor, ~Shape for the destructor, and the two macro names for
    // the message map and the response table.
    Window* MethodPage(const char* name, bool owl = false, bool mfc = false) {
        InstallMethodPages();
        // Both flags are written on each call, before the page opens, so a row without arguments
        // gets a page with neither library on.
        base->SetOwlSupport(owl);
        base->SetMfcSupport(mfc);
        return OpenSlotPage(AddMethod(AddClass("Shape"), name, "", ""));
    }
    enum class Support { Plain, Poet, ObjectStore, Sql };
    // Opens the page of a value slot. The support flags are derived from one value, so at most one
    // is on, and they are set before the page is made, as is the slot's type.
    Window* ValuePage(Support support, uint32_t kind) {
        InstallValuePages();
        base->SetPoetSupport(support == Support::Poet);
        base->SetObjectStoreSupport(support == Support::ObjectStore);
        base->SetSqlSupport(support == Support::Sql);
        ModelClass* point = AddClass("Point");
        Slot* slot = NewSlot("member", kind);
        if (kind == SlotReference) slot->SetValueClass(point);
        // A user-defined slot becomes an enumeration by naming an imported one; the import
        // therefore comes before the type text.
        if (kind == SlotUserDefined) {
            base->ImportEnumeration("Color", "Red, Green, Blue");
            slot->SetUserTypeText("Color");
        }
        return OpenSlotPage(slot);
    }
    // Works for any element that has ShowEditDialog and GetEditDialog; the makers are installed
    // first, because the element's show call relies on them.
    template <class Element>
    Window* OpenElementDialog(Element* element) {
        InstallModuleDialogs();
        element->ShowEditDialog(main.get());
        return WindowOf(element->GetEditDialog());
    }
    // Preprocessor and user entry lines of a class are slots, so their dialogs open as slot pages,
    // yet they need the module dialogs installed.
    Window* OpenEntrySlot(uint32_t kind) {
        InstallModuleDialogs();
        return OpenSlotPage(NewSlot("entry", kind));
    }
};

using Support = SymbolQueryTest::Support;

// The rows live in a static local that is built on the first call. The suite below is registered
// during static initialisation, and a namespace-level table could depend on the order in which
// such objects are built.
const std::vector<SymbolQueryRow>& SymbolQueryRows() {
    static const std::vector<SymbolQueryRow> rows{
        {"ClassInformation",
         [](SymbolQueryTest& t) {
             InstallClassDialogs();
             ModelClass* cls = t.NewClass("Shape");
             cls->ShowInfoDialog(t.Main());
             return SymbolQueryTest::WindowOf(cls->GetInfoDialog());
         },
         {421, 481},
         {}},
        {"DataPage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Plain, SlotInteger); }, {480}, {}},
        {"ReferencePage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Plain, SlotReference); }, {480}, {}},
        {"PoetDataPage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Poet, SlotInteger); }, {480}, {}},
        {"PoetReferencePage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Poet, SlotReference); }, {480}, {}},
        {"ObjectStoreDataPage", [](SymbolQueryTest& t) { return t.ValuePage(Support::ObjectStore, SlotInteger); },
         {480}, {}},
        {"ObjectStoreReferencePage",
         [](SymbolQueryTest& t) { return t.ValuePage(Support::ObjectStore, SlotReference); }, {480}, {}},
        // The SQL editors have no query; the initial value keeps its own.
        {"SqlDataPage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Sql, SlotInteger); }, {480}, {9015}},
        {"SqlReferencePage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Sql, SlotReference); }, {480},
         {9015, 9017}},
        {"SqlEnumerationPage", [](SymbolQueryTest& t) { return t.ValuePage(Support::Sql, SlotUserDefined); }, {},
         {9015}},
        {"ConstructorPage", [](SymbolQueryTest& t) { return t.MethodPage("Shape"); }, {497, 536}, {}},
        {"DestructorPage", [](SymbolQueryTest& t) { return t.MethodPage("~Shape"); }, {497}, {}},
        {"MethodPage", [](SymbolQueryTest& t) { return t.MethodPage("area"); }, {497}, {}},
        {"OwlMethodPage", [](SymbolQueryTest& t) { return t.MethodPage("area", true, false); }, {497}, {}},
        {"MfcMethodPage", [](SymbolQueryTest& t) { return t.MethodPage("area", false, true); }, {497}, {}},
        {"MessageMapPage", [](SymbolQueryTest& t) { return t.MethodPage("DECLARE_MESSAGE_MAP"); }, {497}, {}},
        {"ResponseTablePage", [](SymbolQueryTest& t) { return t.MethodPage("DECLARE_RESPONSE_TABLE"); }, {497}, {}},
        {"EditSlot",
         [](SymbolQueryTest& t) {
             InstallSlotEditor();
             Slot* slot = t.NewSlot("corners", SlotInteger);
             // Opened without a parent window, unlike the element dialogs further down.
             slot->ShowEditDialog(nullptr);
             return SymbolQueryTest::WindowOf(slot->GetEditDialog());
         },
         {481},
         {}},
        {"EditRelationship",
         [](SymbolQueryTest& t) {
             InstallRelationshipDialogs();
             auto* relationship =
                 new Relationship(t.NewClass("Shape"), t.NewClass("Canvas"), RelationshipReference, nullptr);
             t.Base()->AddRelationship(relationship);
             relationship->ShowEditDialog(t.Main(), false);
             return SymbolQueryTest::WindowOf(relationship->GetEditDialog());
         },
         {481},
         {}},
        // Only the comment of a datatype is queried, not its definition.
        {"EditDatatype",
         [](SymbolQueryTest& t) {
             InstallDatatypeDialogs();
             auto* datatype = new Datatype(t.Base());
             datatype->SetName("Length");
             datatype->SetDefinition("double");
             t.Base()->GetDatatypeList().Append(datatype);
             // The object base is told of the datatype once it has its name and definition and
             // stands in the list, before the editor opens.
             t.Base()->NotifyDatatypeChanged(datatype, false);
             datatype->OpenEditDialog(t.Main(), t.Base());
             return SymbolQueryTest::WindowOf(datatype->GetEditDialog());
         },
         {481},
         {510}},
        {"EditLocalDatatype",
         [](SymbolQueryTest& t) {
             InstallDatatypeDialogs();
             // A datatype local to a class is a slot of the kind SlotDatatype, so its editor comes
             // up through the slot page, with the same two editors as the row above.
             return t.Page(t.NewSlot("Kind", SlotDatatype));
         },
         {481},
         {510}},
        {"EditInstance",
         [](SymbolQueryTest& t) {
             InstallInstanceDialogs();
             auto* instance = new Instance("theShape");
             t.NewClass("Shape")->AddInstance(instance);
             instance->ShowEditDialog(t.Main());
             return SymbolQueryTest::WindowOf(instance->GetEditDialog());
         },
         {481},
         {}},
        {"EditModuleComment",
         [](SymbolQueryTest& t) {
             InstallModuleDialogs();
             // The comment has a dialog of its own, separate from the module's editor, and is
             // fetched with its own getter.
             t.Header()->ShowCommentDialog(t.Main());
             return SymbolQueryTest::WindowOf(t.Header()->GetCommentDialog());
         },
         {481},
         {}},
        {"EditCommentElement", [](SymbolQueryTest& t) { return t.OpenElementDialog(new CommentElement(t.Header())); },
         {481}, {}},
        {"EditPreprocessor", [](SymbolQueryTest& t) { return t.OpenElementDialog(new PreprocessorElement(t.Header())); },
         {8011}, {}},
        {"EditUserEntry", [](SymbolQueryTest& t) { return t.OpenElementDialog(new UserEntryElement(t.Header())); },
         {8011}, {}},
        {"EditPreprocessorSlot", [](SymbolQueryTest& t) { return t.OpenEntrySlot(SlotPreprocessor); }, {8011}, {}},
        {"EditUserEntrySlot", [](SymbolQueryTest& t) { return t.OpenEntrySlot(SlotUserEntry); }, {8011}, {}},
        {"EditView",
         [](SymbolQueryTest& t) {
             InstallViewDialogs();
             auto* view = new View(t.Base());
             view->SetName("Drawing");
             t.Base()->GetViewList().Append(view);
             view->ShowEditDialog(t.Main());
             return SymbolQueryTest::WindowOf(view->GetEditDialog());
         },
         {481},
         {}},
    };
    return rows;
}

// The ids of the editor controls a dialog has.
std::vector<uint16_t> EditorIdsOf(const DialogDriver& driver) {
    // The trailing space is part of the match: it keeps out control types whose name merely begins
    // the same way, and leaves only the digits behind it. "EditorControl 481" loses its first 14
    // characters and becomes 481.
    const std::string prefix = "EditorControl ";
    std::vector<uint16_t> ids;
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    for (const std::string& control : driver.Controls())
        if (control.rfind(prefix, 0) == 0) ids.push_back(static_cast<uint16_t>(std::stoi(control.substr(prefix.size()))));
    // Sorted, because the controls come in the dialog's order while the rows list their ids in
    // theirs.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_P(SymbolQueryTest, EditorsHandTheWordToTheObjectBase) {
    std::vector<std::pair<ObjectBase*, std::string>> asked;
    // Replaces the query function before the dialog opens. The recorder keeps the address of the
    // object base, not just the word, so a word sent to a different object base shows up as well.
    GetModelDialogMakers().querySymbol = [&asked](ObjectBase& queried, const String& word) {
        asked.emplace_back(&queried, word.Std());
    };
    const SymbolQueryRow& row = GetParam();
    Window* dialog = row.open(*this);
    ASSERT_NE(dialog, nullptr);
    DialogDriver driver(*dialog);

    // Both lists are joined and sorted like the ids that were found. SqlReferencePage gives 480,
    // 9015 and 9017; a dialog with a fourth editor, or without one of these, fails the comparison.
    std::vector<uint16_t> named = row.queried;
    named.insert(named.end(), row.unqueried.begin(), row.unqueried.end());
    std::sort(named.begin(), named.end());
    EXPECT_EQ(EditorIdsOf(driver), named) << "the row names every editor of the dialog";

    for (uint16_t id : row.queried) {
        auto* editor = dynamic_cast<EditorControl*>(driver.Find("EditorControl", id));
        ASSERT_NE(editor, nullptr) << id;
        // Stops the test when there is no handler, as the call below would have nothing to run.
        ASSERT_TRUE(editor->GetSymbolQueryHdl().IsSet()) << "editor " << id;
        // Emptied before each editor, so the comparison sees the words of this call alone.
        asked.clear();
        // The id is part of the word, for example Probe480, so a result can be traced to the
        // editor it came from. The handler gets a pointer to this local, which lives past the
        // call.
        String word(("Probe" + std::to_string(id)).c_str());
        editor->GetSymbolQueryHdl().Call(&word);
        // Exactly one entry is expected: a handler that asks twice fails just like one that does
        // not ask.
        const std::vector<std::pair<ObjectBase*, std::string>> expected{{base, "Probe" + std::to_string(id)}};
        EXPECT_EQ(asked, expected) << "editor " << id;
    }
    for (uint16_t id : row.unqueried) {
        auto* editor = dynamic_cast<EditorControl*>(driver.Find("EditorControl", id));
        ASSERT_NE(editor, nullptr) << id;
        EXPECT_FALSE(editor->GetSymbolQueryHdl().IsSet()) << "editor " << id;
    }
}

// The row's name becomes part of the test's name. GoogleTest requires these to be unique and made
// of letters, digits and underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(ElementDialogs, SymbolQueryTest, ::testing::ValuesIn(SymbolQueryRows()),
                         [](const ::testing::TestParamInfo<SymbolQueryRow>& info) { return info.param.name; });

}  // namespace
}  // namespace dialogtest
