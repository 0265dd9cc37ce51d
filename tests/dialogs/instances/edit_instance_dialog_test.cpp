// "Edit instance": what it shows, the checks of OK, what OK writes and marks,
// the rename with its text replacement, the rights and the refill.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor/editor_control.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/instances/instance_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using EditInstanceTest = InstanceDialogTest;

// The instance comes from the fixture: "theShape", declared in header and defined in source. The
// test gives it a text in each field, then compares the controls with it.
TEST_F(EditInstanceTest, ShowsTheInstanceAndEveryModuleButTheDefault) {
    instance->SetTemplateParameters("double");
    instance->SetConstructorParameters("0, 0,\r\n640, 480");
    instance->SetComment("The shape drawn first.\nKept alive by the canvas.");
    Module* library = AddModule("geometry", true);
    library->SetLibrary(true);
    Module* later = AddModule("canvas", false);
    instance->SetDefinitionModule(later);
    // The default module is fetched, but does not appear among the expected modules below.
    base->GetDefaultModule();

    EditInstanceDialog* dialog = Open(instance);
    ASSERT_NE(dialog, nullptr);
    // Asking again while the dialog is open must not make a second one, so the pointer stays the
    // same.
    instance->ShowEditDialog(main.get());
    EXPECT_EQ(WindowOf(instance->GetEditDialog()), dialog) << "a second show raises the open dialog";

    DialogDriver d(*dialog);
    EXPECT_EQ(d.Text("Edit", 500), "theShape");
    EXPECT_EQ(d.Text("Edit", 433), "double");
    EXPECT_EQ(d.Text("Edit", 496), "0, 0,\r\n640, 480");
    // The comment was set with a bare "\n" and is shown with "\r\n". The constructor parameters
    // already had "\r\n" and come out unchanged.
    EXPECT_EQ(d.Text("EditorControl", 481), "The shape drawn first.\r\nKept alive by the canvas.");
    EXPECT_EQ(d.Text("FixedText", 527), instance->GetCreatedLine().AsString().Std());
    EXPECT_EQ(d.Text("FixedText", 528), instance->GetChangedLine().AsString().Std());

    // Both lists offer the same modules, headers and sources alike, sorted by their shown text;
    // only the selected entry differs.
    std::vector<std::string> modules{Shown(header), Shown(source), Shown(library), Shown(later)};
    std::sort(modules.begin(), modules.end());
    EXPECT_EQ(d.Entries("ObjectListBox", 7901), modules);
    EXPECT_EQ(d.Entries("ObjectListBox", 7910), modules);
    EXPECT_EQ(d.Selected("ObjectListBox", 7901), Shown(header));
    EXPECT_EQ(d.Selected("ObjectListBox", 7910), Shown(later));

    // The cast gives access to settings of the editor itself, which are compared directly rather
    // than through the driver.
    auto* editor = dynamic_cast<EditorControl*>(d.Find("EditorControl", 481));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetVariableContext(), 6);
    EXPECT_EQ(editor->GetWordWrap(), app.IsWordWrapEnabled());
    // Filling the controls must not count as a change by the user.
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    // Without the modules list installed "Modules" is off.
    EXPECT_FALSE(d.IsEnabled("PushButton", 7902));
}

TEST_F(EditInstanceTest, EveryControlsChangeEnablesOk) {
    Module* canvas = AddModule("canvas", false);
    // One change for each control. The two module rows pick a module other than the current one:
    // canvas in place of header for the declaration, header in place of source for the definition.
    const std::vector<std::function<void(DialogDriver&)>> changes = {
        [](DialogDriver& d) { d.Type("Edit", 500, "x"); },
        [](DialogDriver& d) { d.Type("Edit", 433, "x"); },
        [](DialogDriver& d) { d.Type("Edit", 496, "x"); },
        [](DialogDriver& d) { d.Type("EditorControl", 481, "x"); },
        [&](DialogDriver& d) { d.Choose("ObjectListBox", 7901, Shown(canvas)); },
        [&](DialogDriver& d) { d.Choose("ObjectListBox", 7910, Shown(header)); },
    };
    // Every change gets its own dialog, because OK enabled by one control would hide that the next
    // one does nothing.
    for (size_t n = 0; n < changes.size(); ++n) {
        SCOPED_TRACE(n);
        EditInstanceDialog* dialog = Open(instance);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        ASSERT_FALSE(d.IsEnabled("OKButton", 1));
        changes[n](d);
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        d.Press("CancelButton", 2);
        // Lets the close finish. Otherwise the next Open could meet the old dialog, which a second
        // show only raises.
        Pump();
    }
}

// Each field marks the modules of the generated parts it appears in; OK
// stamps the instance, closes the dialog and leaves the object base modified
// when something was stored.
TEST_F(EditInstanceTest, OkWritesTheFieldsAndMarksTheirModules) {
    // Keeps the rename row from asking its question; the message count at the end confirms that
    // nothing was asked.
    base->SetWarningsEnabled(false);
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> change;
        std::function<bool(Instance*)> stored;
        bool declarationMarked;
        bool definitionMarked;
        bool modified;
    };
    // The comment marks only the declaration module and the constructor parameters only the
    // definition module. Template parameters and name appear in both parts and mark both. The last
    // row marks neither and stores nothing.
    const std::vector<Row> rows = {
        {"comment", [](DialogDriver& d) { d.Type("EditorControl", 481, "The shape\r\ndrawn first."); },
         [](Instance* i) { return i->GetComment() == "The shape\r\ndrawn first."; }, true, false, true},
        {"constructor parameters", [](DialogDriver& d) { d.Type("Edit", 496, "10, 20"); },
         [](Instance* i) { return i->GetConstructorParameters() == "10, 20"; }, false, true, true},
        {"template parameters", [](DialogDriver& d) { d.Type("Edit", 433, "float"); },
         [](Instance* i) { return i->GetTemplateParameters() == "float"; }, true, true, true},
        {"name", [](DialogDriver& d) { d.Type("Edit", 500, "mainShape"); },
         [](Instance* i) { return i->GetName() == "mainShape"; }, true, true, true},
        // The same texts again (the comment with other line ends): nothing to store.
        {"nothing changed",
         [](DialogDriver& d) {
             // The stored comment has "\n" and the typed one "\r\n". OK must treat them as equal
             // and leave the stored text with its "\n".
             d.Type("Edit", 500, "row");
             d.Type("EditorControl", 481, "Old\r\ncomment");
         },
         [](Instance* i) { return i->GetName() == "row" && i->GetComment() == "Old\ncomment"; }, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new instance for each row, so that every row starts from the same name and comment.
        Instance* edited = AddInstance(cls, "row");
        edited->SetComment("Old\ncomment");
        // Cleared after the instance is made and filled, so that what is seen at the end comes
        // from OK alone.
        base->SetModified(false);
        EditInstanceDialog* dialog = Open(edited);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        row.change(d);
        // The counts are taken after the typing and just before OK, so the comparisons below catch
        // only what OK itself marks.
        const uint32_t declarationCount = header->GetChangeCount();
        const uint32_t definitionCount = source->GetChangeCount();
        const uint32_t instanceCount = edited->GetChangeCount();
        d.Press("OKButton", 1);
        EXPECT_TRUE(row.stored(edited));
        EXPECT_EQ(header->GetChangeCount() > declarationCount, row.declarationMarked);
        EXPECT_EQ(source->GetChangeCount() > definitionCount, row.definitionMarked);
        // Also holds for the row that changes nothing: the stamp moves while the object base stays
        // unmodified.
        EXPECT_GT(edited->GetChangeCount(), instanceCount) << "OK always stamps the instance";
        EXPECT_EQ(base->IsModified(), row.modified);
        Pump();
        EXPECT_EQ(edited->GetEditDialog(), nullptr) << "OK closes the dialog";
        // Only after the dialog is gone, since it works on this instance. It also frees the name
        // "row" for the next round.
        delete edited;
    }
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(EditInstanceTest, OkMovesTheInstanceToTheChosenModules) {
    Module* drawing = AddModule("drawing", true);
    Module* canvas = AddModule("canvas", false);
    // Adding the modules may count as a change, so the flag is cleared before the dialog does its
    // work.
    base->SetModified(false);
    EditInstanceDialog* dialog = Open(instance);
    DialogDriver d(*dialog);
    // Both modules change in one OK, from header and source to drawing and canvas, so the two
    // lists must not be mixed up.
    d.Choose("ObjectListBox", 7901, Shown(drawing));
    d.Choose("ObjectListBox", 7910, Shown(canvas));
    d.Press("OKButton", 1);
    EXPECT_EQ(instance->GetDeclarationModule(), drawing);
    EXPECT_EQ(instance->GetDefinitionModule(), canvas);
    EXPECT_TRUE(base->IsModified());
}

// A failed check shows its message, writes nothing and keeps the dialog open
// with the user's input.
TEST_F(EditInstanceTest, FailedChecksWriteNothing) {
    ModelClass* canvas = AddClass("Canvas");
    // Takes the name that the third row tries to use; its class is Canvas, not the one of the
    // edited instance.
    AddInstance(canvas, "theCanvas");
    Module* locked = AddModule("locked", true);
    Protect(locked);
    base->SetModified(false);
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> change;
        long text;
        uint32_t helpId;
    };
    const std::vector<Row> rows = {
        {"declaration module without the right",
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 7901, Shown(locked)); }, 1576, 3053},
        {"definition module without the right",
         [&](DialogDriver& d) { d.Choose("ObjectListBox", 7910, Shown(locked)); }, 1576, 3054},
        {"name of an instance of another class", [](DialogDriver& d) { d.Type("Edit", 500, "theCanvas"); }, 967, 3055},
    };
    size_t asked = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditInstanceDialog* dialog = Open(instance);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        // Two valid changes go along with the faulty one. Were the checks mixed with the writing,
        // one of these could already be stored when the check fails.
        d.Type("Edit", 496, "10, 20");
        d.Type("EditorControl", 481, "Changed.");
        row.change(d);
        const uint32_t count = instance->GetChangeCount();
        ScriptedResponder::PushButton(MessageResultOk);
        d.Press("OKButton", 1);
        // One message per row: the first failing check ends OK.
        ExpectMessage(asked++, row.text, row.helpId, MessageStyleOk);
        EXPECT_EQ(instance->GetName(), "theShape");
        EXPECT_EQ(instance->GetConstructorParameters(), "");
        EXPECT_EQ(instance->GetComment(), "");
        EXPECT_EQ(instance->GetDeclarationModule(), header);
        EXPECT_EQ(instance->GetDefinitionModule(), source);
        // No stamp either, unlike an OK that passes its checks and stores nothing.
        EXPECT_EQ(instance->GetChangeCount(), count);
        EXPECT_FALSE(base->IsModified());
        Pump();
        ASSERT_EQ(WindowOf(instance->GetEditDialog()), dialog) << "the dialog stays open";
        EXPECT_EQ(d.Text("Edit", 496), "10, 20");
        // The open dialog still holds the input of this row; without the cancel the next Open
        // would get that one back.
        d.Press("CancelButton", 2);
        Pump();
    }
}

// The old name is replaced in the object base's texts where it stands as a
// whole word in the same case; with Warnings on only after a Yes.
TEST_F(EditInstanceTest, RenameReplacesTheOldNameInTheTexts) {
    struct Row {
        const char* name;
        bool warnings;
        int answer;     // to the query, when Warnings are on
        bool replaced;
    };
    const std::vector<Row> rows = {
        {"warnings on, yes", true, MessageResultYes, true},
        {"warnings on, no", true, MessageResultNo, false},
        {"warnings off", false, 0, true},
    };
    // Four near matches in one text: only the first "theShape" is a whole word in the same case.
    // "theShapes" goes on with a letter, "theShape_2" with an underscore, which counts as part of
    // the word, and "TheShape" differs in case.
    const char* before = "Draws theShape; theShapes, theShape_2 and TheShape stay.";
    const char* after = "Draws mainShape; theShapes, theShape_2 and TheShape stay.";
    ModelClass* canvas = AddClass("Canvas");
    // Each row makes its own "theShape", so the one of the fixture goes first. The pointer must
    // not be used after this line.
    delete instance;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew in each row, because a row that replaces the name leaves the other text behind.
        canvas->SetComment(before);
        Instance* renamed = AddInstance(cls, "theShape");
        base->SetWarningsEnabled(row.warnings);
        base->SetModified(false);
        const size_t asked = MessageCount();
        if (row.warnings) ScriptedResponder::PushButton(row.answer);
        EditInstanceDialog* dialog = Open(renamed);
        DialogDriver d(*dialog);
        d.Type("Edit", 500, "mainShape");
        d.Press("OKButton", 1);
        EXPECT_EQ(renamed->GetName(), "mainShape") << "a No keeps the rename";
        EXPECT_STREQ(canvas->GetComment().GetStr(), row.replaced ? after : before);
        // True for the No as well, since the rename itself is stored in every row.
        EXPECT_TRUE(base->IsModified());
        if (row.warnings) ExpectMessage(asked, 1420, 3056, MessageStyleYesNo);
        EXPECT_EQ(MessageCount(), asked + (row.warnings ? 1u : 0u));
        Pump();
        // Frees the name "mainShape", which the next row gives to its own instance.
        delete renamed;
    }
}

// The replacement reaches the instance's own texts too; what the user typed
// in the same dialog still wins over it.
TEST_F(EditInstanceTest, RenameReplacesInTheInstancesOwnTextsUnlessEdited) {
    struct Row {
        const char* name;
        const char* typedComment;   // none: the comment is left as shown
        const char* comment;
        const char* constructorParameters;
    };
    // The dialog was filled before the rename and still shows "theShape". A field the user left
    // alone must not be written back over the replaced text, while an edited one is stored as
    // typed. The constructor parameters are untouched in both rows and so take the replacement.
    const std::vector<Row> rows = {
        {"untouched fields", nullptr, "mainShape is drawn first.", "sizeof mainShape"},
        {"comment edited", "Drawn first.", "Drawn first.", "sizeof mainShape"},
    };
    base->SetWarningsEnabled(false);
    delete instance;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Instance* renamed = AddInstance(cls, "theShape");
        renamed->SetComment("theShape is drawn first.");
        renamed->SetConstructorParameters("sizeof theShape");
        EditInstanceDialog* dialog = Open(renamed);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        d.Type("Edit", 500, "mainShape");
        // With no typed comment the editor is not touched at all; typing the same text would not
        // test the same thing.
        if (row.typedComment) d.Type("EditorControl", 481, row.typedComment);
        d.Press("OKButton", 1);
        EXPECT_EQ(renamed->GetName(), "mainShape");
        EXPECT_STREQ(renamed->GetComment().GetStr(), row.comment);
        EXPECT_STREQ(renamed->GetConstructorParameters().GetStr(), row.constructorParameters);
        Pump();
        delete renamed;
    }
}

// The right can be missing in two places, at the instance or at one of its modules, and either one
// locks the whole dialog.
TEST_F(EditInstanceTest, ReadOnlyWithoutTheRight) {
    for (bool moduleOwned : {false, true}) {
        SCOPED_TRACE(moduleOwned ? "its module of another group" : "instance of another group");
        Instance* locked = AddInstance(cls, "locked");
        Module* module = AddModule(moduleOwned ? "other_impl" : "own_impl", false);
        locked->SetDefinitionModule(module);
        // Module* and Instance* have no common type for the conditional operator; casting one
        // branch to their shared base ElementStamp* lets the other convert to it.
        Protect(moduleOwned ? static_cast<ElementStamp*>(module) : locked);
        EditInstanceDialog* dialog = Open(locked);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        for (uint16_t id : {500, 433, 496}) EXPECT_FALSE(d.IsEnabled("Edit", id)) << id;
        EXPECT_FALSE(d.IsEnabled("ObjectListBox", 7901));
        EXPECT_FALSE(d.IsEnabled("ObjectListBox", 7910));
        // The comment editor is read-only rather than disabled, so it is checked in its own way,
        // and the typing below must have no effect on OK.
        EXPECT_TRUE(d.IsReadOnly("EditorControl", 481));
        d.Type("EditorControl", 481, "Changed.");
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
        d.Press("CancelButton", 2);
        Pump();
        EXPECT_EQ(locked->GetComment(), "");
        delete locked;
    }
}

// Activation refills the dialog only after the instance changed elsewhere;
// the module lists follow the object base's modules and keep the choice.
TEST_F(EditInstanceTest, ActivationRefillsAfterAChangeElsewhereOnly) {
    // The first half activates the dialog after modules were added, the second after the instance
    // itself was changed.
    EditInstanceDialog* dialog = Open(instance);
    DialogDriver d(*dialog);
    // One module is added before the input and one after it, both while the dialog is open;
    // neither was there when its lists were first filled.
    Module* drawing = AddModule("drawing", true);
    d.Type("Edit", 500, "typed");
    d.Choose("ObjectListBox", 7910, Shown(header));
    Module* canvas = AddModule("canvas", false);
    dialog->Activate();
    EXPECT_EQ(d.Text("Edit", 500), "typed") << "no change elsewhere: the edit stays";
    EXPECT_EQ(d.Selected("ObjectListBox", 7910), Shown(header));
    const std::vector<std::string> entries = d.Entries("ObjectListBox", 7901);
    EXPECT_NE(std::find(entries.begin(), entries.end(), Shown(canvas)), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), Shown(drawing)), entries.end());

    // The change made elsewhere, followed by Touch to stamp the instance. The dialog has unsaved
    // input at this point.
    instance->SetConstructorParameters("1, 2");
    instance->Touch();
    dialog->Activate();
    // The refill discards the input: the typed name gives way to the stored one, and the choice of
    // header to the stored source.
    EXPECT_EQ(d.Text("Edit", 500), "theShape");
    EXPECT_EQ(d.Text("Edit", 496), "1, 2");
    EXPECT_EQ(d.Selected("ObjectListBox", 7910), Shown(source));
}

TEST_F(EditInstanceTest, CancelAndEscapeCloseWithoutWriting) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        EditInstanceDialog* dialog = Open(instance);
        DialogDriver d(*dialog);
        // Some input to lose, as closing an unchanged dialog would prove nothing about writing.
        d.Type("Edit", 500, "other");
        if (escape) Key(*dialog, Qt::Key_Escape);
        else d.Press("CancelButton", 2);
        // Lets the close finish before the instance is asked for its dialog.
        Pump();
        EXPECT_EQ(instance->GetEditDialog(), nullptr);
        EXPECT_EQ(instance->GetName(), "theShape");
        EXPECT_FALSE(base->IsModified());
    }
}

TEST_F(EditInstanceTest, Screenshot) {
    instance->SetTemplateParameters("double");
    instance->SetConstructorParameters("0, 0, 640, 480");
    instance->SetComment("The shape the canvas draws first.\r\nOwned by the application.");
    AddModule("canvas", false);
    AddModule("geometry", true)->SetLibrary(true);
    EditInstanceDialog* dialog = Open(instance);
    ASSERT_NE(dialog, nullptr);
    // Lets the dialog be drawn before the picture is taken.
    Pump();
    Shot(*dialog, "286_edit_instance");
}

}  // namespace
}  // namespace dialogtest
