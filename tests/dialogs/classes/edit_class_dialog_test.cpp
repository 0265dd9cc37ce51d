// "Edit class": what it shows, what OK writes, what it refuses, the rename
// with the replacement in the object base's texts, the persistence list of
// each support flavour, and the modules with the slots' definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gui/modeless_dialog.h"
#include "model/class_types.h"
#include "model/edit_dialogs.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/dialogs/classes/class_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using EditClassTest = ClassDialogTest;

// Placeholders of the expected module entries.
constexpr const char* HeaderEntry = "@header";
constexpr const char* SourceEntry = "@source";

TEST_F(EditClassTest, FillShowsTheClass) {
    struct Row {
        const char* name;
        std::function<ModelClass*()> make;
        std::string shownName, type, modifier;
        bool isTemplate;
        std::string parameters;
        bool declarationEnabled;
        std::string declaration, implementation;
        bool library;
    };
    // make is called only when its row is reached, so the classes of later rows do not yet exist
    // while an earlier dialog is checked. Each row lists every expected field, which also covers
    // values that have to stay empty.
    const std::vector<Row> rows = {
        {"plain class, parameters of no template hidden",
         [&] {
             // The parameters are stored although the class is no template; the dialog has to
             // leave its parameter field empty and not show "class T".
             cls->SetTemplateParameters("class T");
             return cls;
         },
         "Shape", "class", "", false, "", true, HeaderEntry, SourceEntry, false},
        {"library template struct without implementation module",
         [&] {
             ModelClass* stack = AddClass("Stack");
             stack->SetClassType(base->FindClassType("struct"));
             stack->SetModifier("EXPORT");
             stack->SetTemplate(true);
             stack->SetTemplateParameters("class T, int n");
             stack->SetLibraryClass(true);
             stack->SetSourceModule(nullptr);
             return stack;
         },
         "Stack", "struct", "EXPORT", true, "class T, int n", true, HeaderEntry, "", true},
        {"nested class", [&] { return AddNestedClass(cls, "Corner"); }, "Corner", "class", "", false, "", false, "",
         "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditClassDialog* dialog = OpenEditor(row.make());
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // Turns the placeholders into the modules' current display names. They are read at the
        // moment of the check because a display name changes with what the module holds, as when
        // it loses "(empty)".
        auto entry = [&](const std::string& e) {
            return e == HeaderEntry ? Shown(header) : e == SourceEntry ? Shown(source) : e;
        };
        EXPECT_EQ(d.Text("Edit", 508), row.shownName);
        EXPECT_EQ(d.Selected("ObjectListBox", 8939), row.type);
        EXPECT_EQ(d.Text("ObjectComboBox", 8935), row.modifier);
        EXPECT_EQ(d.IsChecked("CheckBox", 432), row.isTemplate);
        EXPECT_EQ(d.Text("Edit", 433), row.parameters);
        EXPECT_EQ(d.IsEnabled("ObjectListBox", 413), row.declarationEnabled);
        EXPECT_EQ(d.Selected("ObjectListBox", 413), entry(row.declaration));
        EXPECT_EQ(d.Selected("ObjectListBox", 7904), entry(row.implementation));
        EXPECT_EQ(d.IsChecked("CheckBox", 8001), row.library);
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        // Every module but the default one, in both lists.
        const std::vector<std::string> modules = d.Entries("ObjectListBox", 413);
        // Both lists offer the same modules in the same order, whatever a module is used for: the
        // header is offered as an implementation module as well.
        EXPECT_EQ(d.Entries("ObjectListBox", 7904), modules);
        EXPECT_NE(std::find(modules.begin(), modules.end(), Shown(header)), modules.end());
        EXPECT_NE(std::find(modules.begin(), modules.end(), Shown(source)), modules.end());
        for (const std::string& m : modules) EXPECT_EQ(m.find("(default module)"), std::string::npos) << m;
        // The class types of the object base.
        const std::vector<std::string> types = d.Entries("ObjectListBox", 8939);
        // Has to stop the test on a short list, since begin() + 3 below would run past its end.
        ASSERT_GE(types.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 3),
                  (std::vector<std::string>{"class", "struct", "union"}));
        EXPECT_TRUE(d.IsEnabled("PushButton", 8936));
        EXPECT_TRUE(d.IsEnabled("PushButton", 8834));
    }
}

TEST_F(EditClassTest, OkWritesTheChangedValue) {
    Module* figures = AddModule("figures", true);
    Module* figuresImpl = AddModule("figures_impl", false);
    struct Row {
        const char* name;
        std::function<void(ModelClass*)> setup;
        std::function<void(DialogDriver&)> change;
        std::vector<int> answers;
        std::function<void(ModelClass*)> check;
    };
    // answers holds one answer for each question that OK asks, and its size is also the expected
    // number of messages. Renaming and changing a module ask one question each and get No; the
    // other rows have an empty list, so an unexpected question fails them.
    const std::vector<Row> rows = {
        {"name", nullptr, [](DialogDriver& d) { d.Type("Edit", 508, "Figure"); }, {MessageResultNo},
         [](ModelClass* c) { EXPECT_STREQ(c->GetName().GetStr(), "Figure"); }},
        {"type", nullptr, [](DialogDriver& d) { d.Choose("ObjectListBox", 8939, "union"); }, {},
         [](ModelClass* c) { EXPECT_STREQ(c->GetClassType()->GetName().GetStr(), "union"); }},
        {"modifier", nullptr, [](DialogDriver& d) { d.Type("ObjectComboBox", 8935, "EXPORT"); }, {},
         [](ModelClass* c) { EXPECT_STREQ(c->GetModifier().GetStr(), "EXPORT"); }},
        {"template and parameters", nullptr,
         [](DialogDriver& d) {
             d.Check("CheckBox", 432);
             d.Type("Edit", 433, "class T");
         },
         {},
         [](ModelClass* c) {
             EXPECT_TRUE(c->IsTemplate());
             EXPECT_STREQ(c->GetTemplateParameters().GetStr(), "class T");
         }},
        {"no template clears the parameters",
         [](ModelClass* c) {
             c->SetTemplate(true);
             c->SetTemplateParameters("class T");
         },
         [](DialogDriver& d) { d.Check("CheckBox", 432, false); }, {},
         [](ModelClass* c) {
             EXPECT_FALSE(c->IsTemplate());
             EXPECT_STREQ(c->GetTemplateParameters().GetStr(), "");
         }},
        {"library class", nullptr, [](DialogDriver& d) { d.Check("CheckBox", 8001); }, {},
         [](ModelClass* c) { EXPECT_TRUE(c->IsLibraryClass()); }},
        {"persistence", [&](ModelClass*) { base->SetSqlSupport(true); },
         [](DialogDriver& d) { d.Choose("ObjectListBox", 8938, "create table"); }, {},
         [&](ModelClass* c) {
             // The stored number is the position in the list: "transient" is 0 and "create table"
             // is 1.
             EXPECT_EQ(c->GetPersistence(), 1);
             // Switched off again here because the object base is shared by the rows that follow.
             base->SetSqlSupport(false);
         }},
        {"declaration module", nullptr, [&](DialogDriver& d) { d.Choose("ObjectListBox", 413, Shown(figures)); },
         {MessageResultNo}, [&](ModelClass* c) { EXPECT_EQ(c->GetHeaderModule(false), figures); }},
        {"default implementation module", nullptr,
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 7904, Shown(figuresImpl)); }, {MessageResultNo},
         [&](ModelClass* c) { EXPECT_EQ(c->GetSourceModule(false), figuresImpl); }},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own class, Row1 to Row9, so no value written by one row can satisfy
        // the check of another.
        ModelClass* c = AddClass(("Row" + std::to_string(++n)).c_str());
        if (row.setup) row.setup(c);
        base->SetModified(false);
        ScriptedResponder::ClearLog();
        EditClassDialog* dialog = OpenEditor(c);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        row.change(d);
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        // The answers have to be queued before OK is pressed, since the questions are asked during
        // that press.
        for (int answer : row.answers) ScriptedResponder::PushButton(answer);
        const uint32_t count = c->GetChangeCount();
        d.Press("OKButton", 1);
        row.check(c);
        EXPECT_EQ(MessageCount(), row.answers.size());
        EXPECT_GT(c->GetChangeCount(), count) << "the class is stamped";
        EXPECT_TRUE(base->IsModified());
        Pump();
        EXPECT_EQ(c->GetEditDialog(), nullptr) << "OK closes the dialog";
    }
}

TEST_F(EditClassTest, RefusedInputWritesNothingAndKeepsTheDialogOpen) {
    // The locked modules, Circle and Shape::Edge are the obstacles the rows run into; they have to
    // exist before a dialog fills its lists.
    Module* lockedHeader = AddModule("locked", true);
    Module* lockedSource = AddModule("locked_impl", false);
    Protect(lockedHeader);
    Protect(lockedSource);
    AddClass("Circle");
    AddNestedClass(cls, "Edge");
    struct Row {
        const char* name;
        std::function<ModelClass*()> make;
        std::function<void(DialogDriver&)> change;
        long text;
        uint32_t helpId;
        uint16_t focusList;   // 0: the focus is not moved
    };
    // Each row gives OK one reason to refuse and expects the message text, the help id and the
    // focus that belong to it. The last two rows show what counts as a duplicate name: Shape
    // collides with Circle at the top level, Shape::Corner with Shape::Edge inside their owner.
    const std::vector<Row> rows = {
        {"no declaration module",
         [&] {
             // The modifier typed in this row only enables OK; what is refused is the missing
             // declaration module, which is already empty when the dialog opens.
             ModelClass* c = AddClass("Loose");
             c->SetHeaderModule(nullptr);
             return c;
         },
         [](DialogDriver& d) { d.Type("ObjectComboBox", 8935, "EXPORT"); }, 1408, 3204, 413},
        {"declaration module without right", [&] { return AddClass("Square"); },
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 413, Shown(lockedHeader)); }, 1576, 3013, 413},
        {"implementation module without right", [&] { return AddClass("Square2"); },
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 7904, Shown(lockedSource)); }, 1576, 3014, 7904},
        {"template without parameters", [&] { return cls; }, [](DialogDriver& d) { d.Check("CheckBox", 432); }, 1184,
         3015, 0},
        {"empty name", [&] { return cls; }, [](DialogDriver& d) { d.Type("Edit", 508, ""); }, 1106, 3016, 0},
        {"name of another class", [&] { return cls; }, [](DialogDriver& d) { d.Type("Edit", 508, "Circle"); }, 942,
         3017, 0},
        // Shape::Corner renamed to Edge would become a second Shape::Edge.
        {"nested class named as its sibling", [&] { return AddNestedClass(cls, "Corner"); },
         [](DialogDriver& d) { d.Type("Edit", 508, "Edge"); }, 942, 3017, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModelClass* c = row.make();
        EditClassDialog* dialog = OpenEditor(c);
        ASSERT_NE(dialog, nullptr);
        // Without the focus in the dialog, the HasFocus check below could not tell whether the
        // refusal moved it to a list.
        dialog->GrabFocus();
        DialogDriver d(*dialog);
        row.change(d);
        // Taken after the edit and before OK, so a name written by the refused OK would show up as
        // a difference. The qualified name also covers the owner, as in Shape::Corner.
        const StringI name = c->GetQualifiedName();
        const uint32_t count = c->GetChangeCount();
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        d.Press("OKButton", 1);
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, row.text, row.helpId, MessageStyleOk);
        EXPECT_EQ(ScriptedResponder::Log()[0].answer, MessageResultOk);
        EXPECT_EQ(c->GetChangeCount(), count) << "nothing is written";
        EXPECT_STREQ(c->GetQualifiedName().GetStr(), name.GetStr());
        // The classes start without the template flag and without a modifier. If OK wrote some
        // fields before it found the reason to refuse, one of these two checks would fail.
        EXPECT_FALSE(c->IsTemplate());
        EXPECT_STREQ(c->GetModifier().GetStr(), "");
        EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open";
        EXPECT_TRUE(d.IsEnabled("OKButton", 1)) << "the user's input is kept";
        if (row.focusList) {
            EXPECT_TRUE(d.Find("ObjectListBox", row.focusList)->HasFocus());
        }
        // Three rows use Shape itself. Its dialog has to be closed in between, or OpenEditor would
        // return the open one with the refused input still in it.
        dialog->Close();
        Pump();
    }
}

// Renaming Shape to Figure: the whole word is replaced in the object base's
// texts when the user agrees (or is not asked), never inside other words.
struct RenameCase {
    // Also becomes the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    bool warnings;
    int answer;   // -1: no question
    const char* expected;
};
// GoogleTest finds this function by its argument type and prints the case by name instead of
// dumping its bytes.
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.name; }

// TEST_P needs a fixture that has a parameter; the interface adds it to ClassDialogTest, which is
// an ordinary fixture.
class EditClassRenameTest : public ClassDialogTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(EditClassRenameTest, RenameReplacesTheWholeWordWhenAgreed) {
    const RenameCase& c = GetParam();
    // The name occurs three times here: as a word, in "Shapes" and in "MyShape". A replacement
    // that ignores word limits would give "Figures" and "MyFigure".
    const char* text = "A Shape is drawn; Shapes and MyShape stay.";
    ModelClass* circle = AddClass("Circle");
    circle->SetComment(text);
    base->SetComment(text);
    // With warnings off no question is asked and the replacement is made as if the user had said
    // Yes.
    base->SetWarningsEnabled(c.warnings);
    DialogDriver d(*OpenEditor(cls));
    d.Type("Edit", 508, "Figure");
    if (c.answer >= 0) ScriptedResponder::PushButton(c.answer);
    d.Press("OKButton", 1);
    if (c.answer >= 0) {
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 1420, 3018, MessageStyleYesNo);
    } else {
        EXPECT_EQ(MessageCount(), 0u);
    }
    EXPECT_STREQ(cls->GetName().GetStr(), "Figure");
    // The lookup by name has to follow the rename: the new name finds the class and the old one
    // finds nothing.
    EXPECT_EQ(base->FindClass("Figure"), cls);
    EXPECT_EQ(base->FindClass("Shape"), nullptr);
    EXPECT_STREQ(circle->GetComment().GetStr(), c.expected);
    EXPECT_STREQ(base->GetComment().GetStr(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditClassRenameTest,
    ::testing::Values(RenameCase{"WarningsOnYes", true, MessageResultYes, "A Figure is drawn; Shapes and MyShape stay."},
                      RenameCase{"WarningsOnNo", true, MessageResultNo, "A Shape is drawn; Shapes and MyShape stay."},
                      RenameCase{"WarningsOff", false, -1, "A Figure is drawn; Shapes and MyShape stay."}),
    [](const ::testing::TestParamInfo<RenameCase>& info) { return info.param.name; });

TEST_F(EditClassTest, NestedClassRenamesItsSlotAndNeedsNoDeclarationModule) {
    ModelClass* corner = AddNestedClass(cls, "Corner");
    Slot* holder = corner->GetEnclosingSlot();
    DialogDriver d(*OpenEditor(corner));
    // No entry is selected for a nested class, and OK accepts that here; for a top-level class
    // like Loose above the same empty choice is refused.
    EXPECT_EQ(d.Selected("ObjectListBox", 413), "");
    d.Type("Edit", 508, "Vertex");
    ScriptedResponder::PushButton(MessageResultNo);
    d.Press("OKButton", 1);
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 1420, 3018, MessageStyleYesNo);
    EXPECT_STREQ(holder->GetName().GetStr(), "Vertex");
    EXPECT_EQ(base->FindClass("Shape::Vertex"), corner);
    EXPECT_EQ(corner->GetHeaderModule(false), nullptr);
}

TEST_F(EditClassTest, KeepingTheNameAsksNothing) {
    DialogDriver d(*OpenEditor(cls));
    // The name is retyped unchanged and the modifier is the real change. No answer is queued, and
    // the count of 0 below shows that retyping the same name does not lead to the question.
    d.Type("Edit", 508, "Shape");
    d.Type("ObjectComboBox", 8935, "FAR");
    d.Press("OKButton", 1);
    EXPECT_EQ(MessageCount(), 0u);
    EXPECT_STREQ(cls->GetModifier().GetStr(), "FAR");
}

TEST_F(EditClassTest, PersistenceListFollowsTheSupportFlavour) {
    struct Row {
        const char* name;
        // The member function that switches the flavour on; null stands for no support at all.
        void (ObjectBaseRoot::*support)(bool);
        std::vector<std::string> entries;
        uint16_t stored;
        std::string selected;
        bool sqlEnabled;
        uint16_t afterOk;
    };
    // stored is the number set before the dialog opens and afterOk the one left by OK. With POET,
    // 2 selects "_persistent", the third entry. With ObjectStore the list ends at position 1, so 2
    // selects nothing and still comes out as 2.
    const std::vector<Row> rows = {
        {"none: hidden and forced to 0", nullptr, {}, 1, "", false, 0},
        {"ObjectStore", &ObjectBaseRoot::SetObjectStoreSupport, {"transient", "persistent"}, 1, "persistent", false, 1},
        {"SQL", &ObjectBaseRoot::SetSqlSupport, {"transient", "create table"}, 1, "create table", true, 1},
        {"POET", &ObjectBaseRoot::SetPoetSupport, {"transient", "persistent", "_persistent"}, 2, "_persistent", false,
         2},
        // A value the list lacks (left from POET) is kept, not replaced by "no entry".
        {"ObjectStore with a POET value", &ObjectBaseRoot::SetObjectStoreSupport, {"transient", "persistent"}, 2, "",
         false, 2},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        base->SetSqlSupport(false);
        base->SetPoetSupport(false);
        base->SetObjectStoreSupport(false);
        if (row.support) (base->*row.support)(true);
        ModelClass* c = AddClass(("Row" + std::to_string(++n)).c_str());
        c->SetPersistence(row.stored);
        EditClassDialog* dialog = OpenEditor(c);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(d.IsVisible("ObjectListBox", 8938), !row.entries.empty());
        EXPECT_EQ(d.Entries("ObjectListBox", 8938), row.entries);
        EXPECT_EQ(d.Selected("ObjectListBox", 8938), row.selected);
        EXPECT_EQ(d.IsEnabled("PushButton", 9006), row.sqlEnabled);
        // An edit unrelated to persistence enables OK, so what OK stores for persistence comes
        // from the list as it was filled, not from a choice by the user.
        d.Type("ObjectComboBox", 8935, "EXPORT");
        EXPECT_EQ(d.IsEnabled("PushButton", 9006), row.sqlEnabled);
        d.Press("OKButton", 1);
        EXPECT_EQ(c->GetPersistence(), row.afterOk);
        Pump();
    }
}

TEST_F(EditClassTest, SqlButtonOnlyForSqlSupportAndCreateTable) {
    base->SetSqlSupport(true);
    DialogDriver d(*OpenEditor(cls));
    EXPECT_FALSE(d.IsEnabled("PushButton", 9006));
    d.Choose("ObjectListBox", 8938, "create table");
    EXPECT_TRUE(d.IsEnabled("PushButton", 9006));
    d.Choose("ObjectListBox", 8938, "transient");
    EXPECT_FALSE(d.IsEnabled("PushButton", 9006));

    // POET offers a position 1 as well, but no SQL options.
    base->SetPoetSupport(true);
    base->SetSqlSupport(false);
    // A new class gets its own dialog, which is filled under POET; the one of Shape was filled
    // while SQL support was on.
    ModelClass* poet = AddClass("Stored");
    DialogDriver p(*OpenEditor(poet));
    p.Choose("ObjectListBox", 8938, "persistent");
    EXPECT_FALSE(p.IsEnabled("PushButton", 9006));
}

TEST_F(EditClassTest, LibraryFlagMarksTheDefinitionModules) {
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> change;
        bool definitionsMarked;
    };
    // The first row is the counterpart: an ordinary change marks the declaration module but leaves
    // the modules of the definitions alone. Setting the library flag marks them too.
    const std::vector<Row> rows = {
        {"modifier only", [](DialogDriver& d) { d.Type("ObjectComboBox", 8935, "FAR"); }, false},
        {"library class", [](DialogDriver& d) { d.Check("CheckBox", 8001); }, true},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModelClass* c = AddClass(("Row" + std::to_string(++n)).c_str());
        Module* implementation = AddModule(("row_impl" + std::to_string(n)).c_str(), false);
        c->SetSourceModule(implementation);
        Slot* draw = AddMethod(c, "Draw");
        // Makes sure that Draw is defined in this row's module; otherwise the last check would
        // watch a module that holds no definition.
        ASSERT_EQ(draw->GetDefinitionModule(true), implementation);
        // The counts are read once the set-up is complete, so adding the method and setting the
        // module do not pass for the dialog's work.
        const uint32_t headerCount = header->GetChangeCount();
        const uint32_t implementationCount = implementation->GetChangeCount();
        DialogDriver d(*OpenEditor(c));
        row.change(d);
        d.Press("OKButton", 1);
        EXPECT_GT(header->GetChangeCount(), headerCount);
        EXPECT_EQ(implementation->GetChangeCount() > implementationCount, row.definitionsMarked);
        Pump();
    }
}

TEST_F(EditClassTest, NewModulesMoveTheDefinitionsWhenTheUserAgrees) {
    Module* figures = AddModule("figures", true);
    Module* figuresImpl = AddModule("figures_impl", false);
    struct Row {
        const char* name;
        uint16_t list;
        Module* chosen;
        int answer;
        Module* drawDefinition;   // a non-inline method
        Module* sizeDefinition;   // an inline method
        Module* declaration;
        Module* implementation;
    };
    // The choice of module is stored with either answer; the answer decides only about the
    // definitions. A new implementation module with Yes takes Draw from the source to figures_impl
    // and leaves the inline Size in the header. A new declaration module with Yes takes Size to
    // figures and leaves Draw in the source.
    const std::vector<Row> rows = {
        {"implementation, yes", 7904, figuresImpl, MessageResultYes, figuresImpl, header, header, figuresImpl},
        {"implementation, no", 7904, figuresImpl, MessageResultNo, source, header, header, figuresImpl},
        {"declaration, yes", 413, figures, MessageResultYes, source, figures, figures, source},
        {"declaration, no", 413, figures, MessageResultNo, source, header, figures, source},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModelClass* c = AddClass(("Row" + std::to_string(++n)).c_str());
        Slot* draw = AddMethod(c, "Draw");
        ASSERT_EQ(draw->GetDefinitionModule(true), source);
        Slot* size = AddMethod(c, "Size", "int");
        size->SetInline(true);
        size->SetDefinitionModule(header);
        DialogDriver d(*OpenEditor(c));
        d.Choose("ObjectListBox", row.list, Shown(row.chosen));
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(row.answer);
        d.Press("OKButton", 1);
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, 1419, 3019, MessageStyleYesNo);
        EXPECT_EQ(draw->GetDefinitionModule(false), row.drawDefinition);
        EXPECT_EQ(size->GetDefinitionModule(false), row.sizeDefinition);
        EXPECT_EQ(c->GetHeaderModule(false), row.declaration);
        EXPECT_EQ(c->GetSourceModule(false), row.implementation);
        Pump();
    }
}

TEST_F(EditClassTest, ReturnAppliesAndEscapeCancels) {
    EditClassDialog* dialog = OpenEditor(cls);
    DialogDriver d(*dialog);
    d.Type("ObjectComboBox", 8935, "FAR");
    // The key goes to the name field and not to the dialog, so the field has to let it through for
    // the dialog to close.
    TypeKeyTo(GetFrameWidget(d.Find("Edit", 508)), Qt::Key_Escape);
    Pump();
    EXPECT_EQ(cls->GetEditDialog(), nullptr);
    EXPECT_STREQ(cls->GetModifier().GetStr(), "");

    // The first dialog is closed, so this is a new one and needs a new driver; d still refers to
    // the old dialog and must not be used again.
    dialog = OpenEditor(cls);
    DialogDriver again(*dialog);
    again.Type("ObjectComboBox", 8935, "FAR");
    TypeKeyTo(GetFrameWidget(again.Find("Edit", 508)), Qt::Key_Return, "\r");
    Pump();
    EXPECT_STREQ(cls->GetModifier().GetStr(), "FAR");
    EXPECT_EQ(cls->GetEditDialog(), nullptr);
}

TEST_F(EditClassTest, ShowingTheEditorTwiceGivesOneDialog) {
    EditClassDialog* first = OpenEditor(cls);
    ASSERT_NE(first, nullptr);
    // The same address shows that the second call brought back the open dialog instead of making
    // another; the count below confirms it.
    EXPECT_EQ(OpenEditor(cls), first);
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(GetModelessDialogs().size(), 1u);
    ModelClass* circle = AddClass("Circle");
    EditClassDialog* second = OpenEditor(circle);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(GetModelessDialogs().size(), 2u);
    DialogDriver(*first).Press("CancelButton", 2);
    Pump();
    EXPECT_EQ(cls->GetEditDialog(), nullptr);
    EXPECT_EQ(circle->GetEditDialog(), second);
}

// A class window that records what is done to it.
class FakeClassWindow : public ObjectBaseWindow {
public:
    // The log belongs to the test and is held by reference, so it has to outlive every call to
    // this window.
    explicit FakeClassWindow(std::vector<std::string>& log) : log_(log) {}
    int GetWindowType() const override { return WindowClass; }
    void ToTop() override { log_.push_back("top"); }
    void GrabFocus() override { log_.push_back("focus"); }

private:
    std::vector<std::string>& log_;
};

TEST_F(EditClassTest, SlotsOpensTheClassWindowOnceAndThenRaisesIt) {
    std::vector<std::string> log;
    // The makers outlive this test, so they are set back to null at its end: the functions below
    // refer to the local log and would be left with a dead reference.
    ModelDialogMakers& makers = GetModelDialogMakers();
    makers.classWindow = [&](ModelClass* c) -> ObjectBaseWindow* {
        log.push_back("made " + c->GetName().AsString().Std());
        auto* window = new FakeClassWindow(log);
        // Registers the window with the class; the second press finds it there and raises it
        // instead of calling this maker again.
        c->SetClassWindow(window);
        return window;
    };
    makers.restoreWindow = [&](ObjectBaseWindow*) { log.push_back("restored"); };
    EditClassDialog* dialog = OpenEditor(cls);
    DialogDriver d(*dialog);
    // Stays pending while button 8936 is pressed twice: the log has to say "made Shape", not "made
    // Figure".
    d.Type("Edit", 508, "Figure");
    d.Press("PushButton", 8936);
    EXPECT_EQ(log, (std::vector<std::string>{"made Shape"}));
    d.Press("PushButton", 8936);
    // The log is compared as a sequence, so the second press has to raise the window, restore it
    // and give it the focus in just this order.
    EXPECT_EQ(log, (std::vector<std::string>{"made Shape", "top", "restored", "focus"}));
    EXPECT_STREQ(cls->GetName().GetStr(), "Shape") << "the pending edit is not written";
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));
    makers.classWindow = nullptr;
    makers.restoreWindow = nullptr;
}

TEST_F(EditClassTest, ActivationOffersNewModulesAndKeepsTheChoices) {
    Module* figuresImpl = AddModule("figures_impl", false);
    EditClassDialog* dialog = OpenEditor(cls);
    DialogDriver d(*dialog);
    d.Type("ObjectComboBox", 8935, "EXPORT");
    d.Choose("ObjectListBox", 7904, Shown(figuresImpl));
    // Made elsewhere meanwhile: a new module, and a class declared in the
    // chosen one (its display name loses "(empty)").
    const std::string emptyName = Shown(figuresImpl);
    Module* later = AddModule("later", false);
    ModelClass* other = AddClass("Other");
    // Declaring a class in the chosen module changes its display name, so a dialog that restored
    // the selection by text would no longer find it.
    other->SetHeaderModule(figuresImpl);
    ASSERT_NE(Shown(figuresImpl), emptyName);
    dialog->Activate();
    const std::vector<std::string> modules = d.Entries("ObjectListBox", 7904);
    EXPECT_NE(std::find(modules.begin(), modules.end(), Shown(later)), modules.end());
    EXPECT_EQ(d.Selected("ObjectListBox", 7904), Shown(figuresImpl));
    EXPECT_EQ(d.Selected("ObjectListBox", 413), Shown(header));
    EXPECT_EQ(d.Text("ObjectComboBox", 8935), "EXPORT") << "no refill: the class did not change";
    EXPECT_TRUE(d.IsEnabled("OKButton", 1));

    // A change of the class elsewhere refills it; unapplied edits are lost.
    cls->SetModifier("FAR");
    // Unlike the new module before, this is a change of the class itself, and it is what makes the
    // next activation refill the fields.
    cls->Changed(false);
    dialog->Activate();
    EXPECT_EQ(d.Text("ObjectComboBox", 8935), "FAR");
    EXPECT_EQ(d.Selected("ObjectListBox", 7904), Shown(source));
}

TEST_F(EditClassTest, WithoutTheRightNothingCanBeChanged) {
    struct Row {
        const char* name;
        std::function<void()> protect;
    };
    // Either restriction alone is enough to lock the dialog: the class itself may be open to
    // changes while its declaration module is not.
    const std::vector<Row> rows = {
        {"class of another group", [&] { Protect(cls); }},
        {"declaration module of another group", [&] { Protect(header); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Puts class and header back into the group of the source module, which is not protected
        // here, so a row does not inherit the protection of the one before.
        cls->SetOwnerGroupName(source->GetOwnerGroup().GetStr());
        header->SetOwnerGroupName(source->GetOwnerGroup().GetStr());
        row.protect();
        EditClassDialog* dialog = OpenEditor(cls);
        DialogDriver d(*dialog);
        for (uint16_t list : {8939, 413, 7904}) EXPECT_FALSE(d.IsEnabled("ObjectListBox", list)) << list;
        EXPECT_FALSE(d.IsEnabled("Edit", 508));
        EXPECT_FALSE(d.IsEnabled("CheckBox", 8001));
        EXPECT_TRUE(d.IsEnabled("PushButton", 8834)) << "the information can still be read";
        d.Type("Edit", 508, "Figure");
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        EXPECT_STREQ(cls->GetName().GetStr(), "Shape");
        dialog->Close();
        Pump();
    }
}

}  // namespace
}  // namespace dialogtest
