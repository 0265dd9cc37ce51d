// The dialogs of module elements and of the include, preprocessor and
// userdefined slots: what each shows, when OK starts enabled, the rights rule,
// what OK writes and marks, the include check, the meta command's choices and
// the refill rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_button.h"
#include "editor/editor_control.h"
#include "tests/dialogs/modules/module_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using Control = std::pair<const char*, uint16_t>;

// Runs the element dialogs and the slot pages through the same checks by means of tables. Rows()
// describes eight dialogs by how they open, what they show and what a missing right does to their
// controls; two tests walk it, one with the right to change and one without. The other tests make
// their own elements and cover what OK writes, refused includes, the meta command's radio buttons,
// refilling on activation and the editor buttons. Tests clear the object base's modified flag just
// before the step they judge, so that a set flag can only come from that step.
class ModuleElementDialogTest : public ModuleDialogTest {
protected:
    // The new class also puts a class declaration into header, which is why an element list of
    // header starts with "Shape (class declaration)" in these tests. The flag is cleared because
    // making the class is not the change a test looks at.
    ModuleElementDialogTest() {
        cls = AddClass("Shape");
        base->SetModified(false);
    }

    // A slot of the kind in "Shape" with its text or module set.
    Slot* AddEntrySlot(uint32_t kind, const char* text) {
        // For SlotInclude the text is ignored and no module is set: the caller sets one, or leaves
        // the slot without a module to test the refusal.
        Slot* slot = AddSlot(cls, "entry", kind);
        if (kind == SlotPreprocessor) slot->SetPreprocessorStatement(text);
        if (kind == SlotUserEntry) slot->SetUserEntryText(text);
        base->SetModified(false);
        return slot;
    }
    Window* OpenSlot(Slot* slot) { return OpenSlotPage(slot); }

    // One dialog of the family: how it is made and opened, the control that
    // shows the value and what it shows, OK at the start, and the rights rule.
    struct Row {
        const char* name;
        // Makes the element or slot at the call, not when the table is built, so a row that has
        // not run yet adds nothing to the modules. With protect set, the right to change is taken
        // away before the dialog opens.
        std::function<Window*(bool protect)> open;
        Control shows;
        std::string value;
        // Holds only with the right to change; without it OK is expected to be disabled whatever
        // this says.
        bool okAtStart;
        // Both lists are used in both directions: with the right, these controls must be enabled
        // and those of the next list must not be read-only.
        std::vector<Control> disabledWithoutRight;
        std::vector<Control> readOnlyWithoutRight;
    };
    // Adds the module "geometry" at each call, so a test calls this once and loops over the
    // result.
    std::vector<Row> Rows() {
        Module* geometry = AddModule("geometry", true);
        AddComment(geometry, "Points and lengths.");   // not an empty module
        // For an element the right hangs on the module that holds it, so that module is protected,
        // and this happens before the dialog is opened.
        auto element = [this](ModuleElement* made, bool protect) -> Window* {
            if (protect) Protect(made->GetModule());
            made->ShowEditDialog(main.get());
            return WindowOf(made->GetEditDialog());
        };
        // For a slot the right hangs on its class, not on the module in which the class is
        // declared.
        auto slot = [this](Slot* made, bool protect) -> Window* {
            if (protect) Protect(cls);
            return OpenSlot(made);
        };
        // The lambdas capture by value because geometry, element and slot are locals of this
        // function and are gone when a row runs. The comment row also covers line ends: its text
        // is stored with "\n" and must appear in the editor with "\r\n". The meta command row has
        // no value, as a checked radio button is all there is to compare.
        return {
            {"comment",
             [=, this](bool p) { return element(AddComment(header, "Shapes of the canvas.\nDrawn in order."), p); },
             {"EditorControl", 481}, "Shapes of the canvas.\r\nDrawn in order.", false, {{"CheckBox", 8100}},
             {{"EditorControl", 481}}},
            {"include",
             [=, this](bool p) { return element(new IncludeModuleElement(source, geometry, true), p); },
             {"ObjectListBox", 7901}, Shown(geometry), true, {{"ObjectListBox", 7901}, {"CheckBox", 8001}}, {}},
            {"preprocessor", [=, this](bool p) { return element(AddStatement(header, "define MAX_SHAPES 64"), p); },
             {"EditorControl", 8011}, "define MAX_SHAPES 64", true, {}, {{"EditorControl", 8011}}},
            {"user entry", [=, this](bool p) { return element(AddUserEntry(header, "typedef int Count;"), p); },
             {"EditorControl", 8011}, "typedef int Count;", true, {{"EditorControl", 8011}}, {}},
            {"meta command",
             [=, this](bool p) { return element(new MetaCommandElement(header, MetaForwards), p); },
             {"RadioButton", 8818}, "", false,
             {{"RadioButton", 8021}, {"RadioButton", 8022}, {"RadioButton", 8023}, {"RadioButton", 8818}}, {}},
            {"include slot",
             [=, this](bool p) {
                 // The module is set before the page opens, so the list starts with geometry
                 // selected and OK enabled.
                 Slot* made = AddEntrySlot(SlotInclude, "");
                 made->SetIncludeModule(geometry);
                 return slot(made, p);
             },
             {"ObjectListBox", 7901}, Shown(geometry), true, {{"ObjectListBox", 7901}, {"CheckBox", 8001}}, {}},
            {"preprocessor slot", [=, this](bool p) { return slot(AddEntrySlot(SlotPreprocessor, "ifdef DEBUG"), p); },
             {"EditorControl", 8011}, "ifdef DEBUG", true, {}, {{"EditorControl", 8011}}},
            {"user entry slot",
             [=, this](bool p) { return slot(AddEntrySlot(SlotUserEntry, "DECLARE_SERIAL(Shape)"), p); },
             {"EditorControl", 8011}, "DECLARE_SERIAL(Shape)", true, {{"EditorControl", 8011}}, {}},
        };
    }

    ModelClass* cls = nullptr;
};

// Opens the rows with the right to change. Only the comment and the meta command expect OK to be
// disabled at first; the other six expect it enabled before anything was touched.
TEST_F(ModuleElementDialogTest, EachDialogShowsItsValueWithOkAsItsRowSays) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        Window* dialog = row.open(false);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        const auto [kind, id] = row.shows;
        // The kind of control decides what is compared: the checked state of a radio button, the
        // selected entry of a list, or else the text of an editor.
        if (std::string(kind) == "RadioButton") EXPECT_TRUE(d.IsChecked(kind, id));
        else if (std::string(kind) == "ObjectListBox") EXPECT_EQ(d.Selected(kind, id), row.value);
        else EXPECT_EQ(d.Text(kind, id), row.value);
        EXPECT_EQ(d.IsEnabled("OKButton", 1), row.okAtStart);
        for (const Control& control : row.disabledWithoutRight) EXPECT_TRUE(d.IsEnabled(control.first, control.second));
        for (const Control& control : row.readOnlyWithoutRight)
            EXPECT_FALSE(d.IsReadOnly(control.first, control.second));
        // Cancel leaves the element as it was, and Pump handles what closing left pending before
        // the next row opens its dialog.
        d.Press("CancelButton", 2);
        Pump();
    }
}

TEST_F(ModuleElementDialogTest, WithoutTheRightToChangeEachDialogDisablesOrShowsReadOnly) {
    // Kept because a protected row changes the owner of header, source or the class, and later
    // rows use the same three. The loop gives this group back to all of them after each row;
    // otherwise a row would start with the protection of an earlier one.
    const StringI group = header->GetOwnerGroup();
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        Window* dialog = row.open(true);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        for (const Control& control : row.disabledWithoutRight)
            EXPECT_FALSE(d.IsEnabled(control.first, control.second)) << control.first << " " << control.second;
        // Read-only is not the same as disabled: the control must stay enabled while refusing
        // changes. The comment row has both kinds, its check box disabled and its editor
        // read-only.
        for (const Control& control : row.readOnlyWithoutRight) {
            EXPECT_TRUE(d.IsEnabled(control.first, control.second)) << "shown, not disabled";
            EXPECT_TRUE(d.IsReadOnly(control.first, control.second));
        }
        d.Press("CancelButton", 2);
        Pump();
        for (ElementStamp* owner : std::initializer_list<ElementStamp*>{header, source, cls})
            owner->SetOwnerGroupName(group.GetStr());
    }
}

// Makes all elements and slots first, then edits them one after the other through their dialogs.
// The table's lambdas may capture by reference here, since the loop runs while the locals still
// exist.
TEST_F(ModuleElementDialogTest, OkWritesTheChangeMarksTheModuleAndTheObjectBaseAndCloses) {
    Module* geometry = AddModule("geometry", true);
    Module* canvas = AddModule("canvas", true);
    CommentElement* comment = AddComment(header, "old");
    auto* include = new IncludeModuleElement(source, geometry, false);
    PreprocessorElement* statement = AddStatement(header, "define A 1");
    UserEntryElement* entry = AddUserEntry(header, "int a;");
    auto* meta = new MetaCommandElement(header, MetaModuleComment);
    Slot* includeSlot = AddEntrySlot(SlotInclude, "");
    Slot* statementSlot = AddEntrySlot(SlotPreprocessor, "ifdef A");
    Slot* entrySlot = AddEntrySlot(SlotUserEntry, "int b;");

    struct Edit {
        const char* name;
        std::function<Window*()> open;
        std::function<void(DialogDriver&)> change;
        std::function<bool()> written;
        // For the include this is source, which holds the element, and not one of the included
        // modules. For the three slots it is header, although they belong to the class: changing a
        // slot must mark the module that declares its class.
        Module* changedModule;   // marked changed by the write
    };
    // The comma expressions open the dialog first and then ask the element for it; the comma
    // operator guarantees that order.
    const std::vector<Edit> edits = {
        {"comment", [&] { return WindowOf((comment->ShowEditDialog(main.get()), comment->GetEditDialog())); },
         [](DialogDriver& d) {
             d.Type("EditorControl", 481, "new\r\ntext");
             d.Check("CheckBox", 8100, false);
         },
         [&] { return comment->GetText() == "new\r\ntext" && !comment->IsLineComment(); }, header},
        {"include", [&] { return WindowOf((include->ShowEditDialog(main.get()), include->GetEditDialog())); },
         [&](DialogDriver& d) {
             // Changes both values of the dialog in one go, the module and the library flag, so
             // one OK has to write both.
             d.Choose("ObjectListBox", 7901, Shown(canvas));
             d.Check("CheckBox", 8001, true);
         },
         [&] {
             // Besides the element itself, the back references must follow: the include has to be
             // among the includers of canvas and no longer among those of geometry.
             return include->GetIncludedModule() == canvas && include->IsLibraryInclude() &&
                    canvas->GetIncluders().Contains(include) && !geometry->GetIncluders().Contains(include);
         },
         source},
        {"preprocessor", [&] { return WindowOf((statement->ShowEditDialog(main.get()), statement->GetEditDialog())); },
         [](DialogDriver& d) { d.Type("EditorControl", 8011, "define A 2"); },
         [&] { return statement->GetText() == "define A 2"; }, header},
        {"user entry", [&] { return WindowOf((entry->ShowEditDialog(main.get()), entry->GetEditDialog())); },
         [](DialogDriver& d) { d.Type("EditorControl", 8011, "long a;"); },
         [&] { return entry->GetText() == "long a;"; }, header},
        {"meta command", [&] { return WindowOf((meta->ShowEditDialog(main.get()), meta->GetEditDialog())); },
         [](DialogDriver& d) { d.Check("RadioButton", 8022); }, [&] { return meta->GetCommand() == MetaIncludes; },
         header},
        {"include slot", [&] { return OpenSlot(includeSlot); },
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 7901, Shown(canvas)); },
         [&] { return includeSlot->GetIncludeModule() == canvas; }, header},
        {"preprocessor slot", [&] { return OpenSlot(statementSlot); },
         [](DialogDriver& d) { d.Type("EditorControl", 8011, "ifndef A"); },
         [&] { return statementSlot->GetPreprocessorStatement() == "ifndef A"; }, header},
        {"user entry slot", [&] { return OpenSlot(entrySlot); },
         [](DialogDriver& d) { d.Type("EditorControl", 8011, "long b;"); },
         [&] { return entrySlot->GetUserEntryText() == "long b;"; }, header},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // Cleared in each pass, or the flag set by the first edit would let the later ones pass
        // unchecked.
        base->SetModified(false);
        Window* dialog = edit.open();
        ASSERT_NE(dialog, nullptr);
        // Taken after the dialog has opened, so that a rise in the count comes from the edit and
        // not from opening.
        const uint32_t before = edit.changedModule->GetChangeCount();
        DialogDriver d(*dialog);
        edit.change(d);
        // For the comment and the meta command, whose OK starts disabled, this also shows that the
        // change enabled it.
        ASSERT_TRUE(d.IsEnabled("OKButton", 1));
        d.Press("OKButton", 1);
        EXPECT_TRUE(edit.written());
        EXPECT_TRUE(base->IsModified()) << "an edited element is saved";
        EXPECT_GT(edit.changedModule->GetChangeCount(), before) << "the module is generated again";
        // Checked before Pump: OK only hides the dialog at once, and the pointer must not be used
        // after the pending messages have been handled.
        EXPECT_FALSE(dialog->IsVisible());
        Pump();
    }
    EXPECT_EQ(comment->GetEditDialog(), nullptr) << "the element forgot its closed dialog";
    EXPECT_EQ(entrySlot->GetPropertiesDialog(), nullptr);
    // None of the eight edits asked a question, the includes among them, since they had a module
    // chosen.
    EXPECT_TRUE(Boxes().empty());
}

// OK starts enabled in this dialog even though nothing was typed, so pressing it must be harmless:
// the object base stays unmodified. The second half types a new text and cancels, which must leave
// both the text and the flag alone.
TEST_F(ModuleElementDialogTest, OkWithoutAChangeOrCancelWritesNothing) {
    PreprocessorElement* statement = AddStatement(header, "define A 1");
    base->SetModified(false);
    auto* dialog = OpenElement<EditPreprocessorDialog>(statement);
    ASSERT_NE(dialog, nullptr);
    DialogDriver(*dialog).Press("OKButton", 1);
    EXPECT_FALSE(base->IsModified());
    Pump();

    // Opened anew after Pump; the earlier pointer belongs to the closed dialog.
    dialog = OpenElement<EditPreprocessorDialog>(statement);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Type("EditorControl", 8011, "define A 2");
    d.Press("CancelButton", 2);
    EXPECT_EQ(statement->GetText(), "define A 1");
    EXPECT_FALSE(base->IsModified());
}

// The editor is open before the element's dialog and the test never refreshes it, so the new list
// text must reach it through OK itself. The other two entries must keep their text and place.
TEST_F(ModuleElementDialogTest, AnOpenModuleEditorShowsTheEditedElementsNewText) {
    CommentElement* comment = AddComment(header, "old");
    AddStatement(header, "define A 1");
    EditModuleDialog* editor = OpenModule(header);
    ASSERT_NE(editor, nullptr);
    auto* dialog = OpenElement<EditCommentElementDialog>(comment);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Type("EditorControl", 481, "new");
    d.Press("OKButton", 1);
    EXPECT_EQ(ListTexts(*editor), (std::vector<std::string>{"Shape (class declaration)", "// new", "#define A 1"}));
}

// The element and the slot run through the same steps: open without a selectable module, press OK
// and be refused, choose geometry, press OK again. They share the box text 1408 and differ in the
// help id, 3079 for the element and 3080 for the slot.
TEST_F(ModuleElementDialogTest, AnIncludeWithoutModuleIsRefusedUntilOneIsChosen) {
    Module* geometry = AddModule("geometry", true);
    // Included: the default module (not listed), or none.
    auto* include = new IncludeModuleElement(source, base->GetDefaultModule(), false);
    Slot* includeSlot = AddEntrySlot(SlotInclude, "");
    struct Case {
        const char* name;
        std::function<Window*()> open;
        uint32_t helpId;
        std::function<bool()> written;
    };
    const std::vector<Case> cases = {
        {"element", [&] { return WindowOf((include->ShowEditDialog(main.get()), include->GetEditDialog())); }, 3079,
         [&] { return include->GetIncludedModule() == geometry; }},
        {"slot", [&] { return OpenSlot(includeSlot); }, 3080, [&] { return includeSlot->GetIncludeModule() == geometry; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log, so that box 0 and the count of one below belong to this case alone.
        ScriptedResponder::ClearLog();
        base->SetModified(false);
        Window* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        EXPECT_EQ(d.Selected("ObjectListBox", 7901), "");
        // Three are listed: header, source and geometry. The default module is missing, so the
        // element that includes it starts with nothing selected, just like the slot without a
        // module.
        EXPECT_EQ(d.Entries("ObjectListBox", 7901).size(), 3u) << "every module but the default module";
        // The answer has to be waiting before OK is pressed, because the box is asked during the
        // press.
        AnswerBox(MessageResultOk);
        d.Press("OKButton", 1);
        ExpectBox(0, 1408, c.helpId, MessageStyleOk);
        EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open";
        EXPECT_FALSE(base->IsModified());
        d.Choose("ObjectListBox", 7901, Shown(geometry));
        d.Press("OKButton", 1);
        EXPECT_TRUE(c.written());
        // Still one box: the second OK was accepted without a question.
        EXPECT_EQ(Boxes().size(), 1u);
        Pump();
    }
}

// The dialog must notice at OK that its chosen module no longer exists. It then asks the same box
// as for no module at all, keeps the old include and fills its list again, with the selection back
// on geometry.
TEST_F(ModuleElementDialogTest, AModuleThatWentWhileTheDialogWasOpenIsNotIncluded) {
    Module* geometry = AddModule("geometry", true);
    Module* canvas = AddModule("canvas", true);
    auto* include = new IncludeModuleElement(source, geometry, false);
    auto* dialog = OpenElement<EditIncludeDialog>(include);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    d.Choose("ObjectListBox", 7901, Shown(canvas));
    delete canvas;
    // Cleared after the deletion, since only what OK does is to be judged.
    base->SetModified(false);
    AnswerBox(MessageResultOk);
    d.Press("OKButton", 1);
    ExpectBox(0, 1408, 3079);
    EXPECT_EQ(include->GetIncludedModule(), geometry);
    EXPECT_EQ(d.Selected("ObjectListBox", 7901), Shown(geometry)) << "the list without the module that went";
    EXPECT_FALSE(base->IsModified());
}

// Covers the case of no choice first, with a command number that no button shows, then one pass
// per radio button with Poet support switched on.
TEST_F(ModuleElementDialogTest, TheMetaCommandOffersPoetOnlyWithPoetSupportAndWritesDatatypeIncludeForNoChoice) {
    auto* meta = new MetaCommandElement(header, 7);   // no radio button stands for it
    auto* dialog = OpenElement<EditMetaCommandDialog>(meta);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_FALSE(d.IsVisible("RadioButton", 8901));
    for (uint16_t id : {8021, 8022, 8023, 8818}) EXPECT_FALSE(d.IsChecked("RadioButton", id));
    EXPECT_FALSE(d.IsEnabled("OKButton", 1)) << "enabled by a click on a radio button only";
    EXPECT_EQ(dialog->ChosenCommand(), MetaDatatypeInclude);
    // Called directly because the OK button is disabled and could not be pressed. With no button
    // checked the handler writes the fallback that ChosenCommand has just returned.
    dialog->OnOk(nullptr);
    EXPECT_EQ(meta->GetCommand(), MetaDatatypeInclude);
    Pump();

    // Set before the dialogs below are opened; from then on button 8901 must be visible.
    base->SetPoetSupport(true);
    const std::vector<std::pair<uint16_t, int32_t>> choices = {
        {8021, MetaModuleComment}, {8022, MetaIncludes}, {8023, MetaDatatypeInclude},
        {8818, MetaForwards},      {8901, MetaPoetForwards}};
    // The order makes each pass a real change. The command starts as MetaDatatypeInclude from the
    // step above, then becomes MetaModuleComment, MetaIncludes, MetaDatatypeInclude, MetaForwards
    // and MetaPoetForwards, so no pass finds its value already there.
    for (const auto& [radio, command] : choices) {
        SCOPED_TRACE(radio);
        dialog = OpenElement<EditMetaCommandDialog>(meta);
        ASSERT_NE(dialog, nullptr);
        DialogDriver p(*dialog);
        EXPECT_TRUE(p.IsVisible("RadioButton", 8901));
        p.Check("RadioButton", radio);
        ASSERT_TRUE(p.IsEnabled("OKButton", 1));
        p.Press("OKButton", 1);
        EXPECT_EQ(meta->GetCommand(), command);
        Pump();
    }
}

// Both texts are changed behind the open dialogs and marked as changed, then both dialogs are
// activated. The slot page must take over "int c;", while the element dialog goes on showing "int
// b;" although its element now holds "int d;".
TEST_F(ModuleElementDialogTest, SlotDialogsRefillAfterASlotChangeElementDialogsKeepWhatTheyShowed) {
    Slot* slot = AddEntrySlot(SlotUserEntry, "int a;");
    Window* page = OpenSlot(slot);
    ASSERT_NE(page, nullptr);
    UserEntryElement* entry = AddUserEntry(header, "int b;");
    auto* dialog = OpenElement<EditUserEntryDialog>(entry);
    ASSERT_NE(dialog, nullptr);

    slot->SetUserEntryText("int c;");
    slot->Changed(false);
    entry->SetText("int d;");
    header->MarkChanged(true);
    // The cast to a reference throws if the page is no modeless dialog, so a wrong type cannot go
    // unnoticed.
    dynamic_cast<ModelessDialogBase&>(*page).Activate();
    dialog->Activate();
    EXPECT_EQ(DialogDriver(*page).Text("EditorControl", 8011), "int c;");
    EXPECT_EQ(DialogDriver(*dialog).Text("EditorControl", 8011), "int b;");
}

// An editor button must be tied to the editor of its own dialog, and its title depends on the
// family: the comment dialog hands over its window text, the slot page the qualified name of the
// slot. Word wrap has to follow the application's setting.
TEST_F(ModuleElementDialogTest, EditorButtonsAndEditorSettings) {
    CommentElement* comment = AddComment(header, "text");
    auto* commentDialog = OpenElement<EditCommentElementDialog>(comment);
    ASSERT_NE(commentDialog, nullptr);
    DialogDriver c(*commentDialog);
    auto* commentButton = dynamic_cast<EditorButton*>(c.Find("EditorButton", 532));
    auto* commentEditor = dynamic_cast<EditorControl*>(c.Find("EditorControl", 481));
    ASSERT_NE(commentButton, nullptr);
    ASSERT_NE(commentEditor, nullptr);
    EXPECT_EQ(commentButton->GetControl(), commentEditor);
    EXPECT_EQ(commentButton->GetTitle().Std(), commentDialog->GetText().Std());
    EXPECT_EQ(commentEditor->GetWordWrap(), app.IsWordWrapEnabled());

    Slot* slot = AddEntrySlot(SlotUserEntry, "int a;");
    Window* page = OpenSlot(slot);
    ASSERT_NE(page, nullptr);
    auto* slotButton = dynamic_cast<EditorButton*>(DialogDriver(*page).Find("EditorButton", 532));
    ASSERT_NE(slotButton, nullptr);
    EXPECT_EQ(slotButton->GetTitle().Std(), slot->GetQualifiedName().AsString().Std());
}

}  // namespace
}  // namespace dialogtest
