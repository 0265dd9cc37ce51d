// "Edit class information" and "SQL class options": what they show, what OK
// writes, the rights, and how the three class dialogs look.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/classes/sql_class_options_dialog.h"
#include "gui/dialog_base.h"
#include "editor/editor_control.h"
#include "platform/tools/scripted_responder.h"
#include "services/message_box.h"
#include "tests/dialogs/classes/class_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

using ClassInfoTest = ClassDialogTest;

// Queues the answer of the next "SQL class options": the action runs on the
// dialog, then the code presses OK (1) or Cancel (0).
void AnswerSqlClassOptions(int code, std::function<void(DialogDriver&)> action) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    // The action is copied into the answer because it runs later, when the next modal dialog
    // opens, after this function has returned. The dialog arrives as an untyped pointer, so the
    // cast holds only if that pointer was made from a ModalDialog.
    answer.action = [action](void* dialog) {
        DialogDriver d(*static_cast<ModalDialog*>(dialog));
        action(d);
    };
    ScriptedResponder::Push(answer);
}

TEST_F(ClassInfoTest, InformationShowsTheTextsAndTheStamp) {
    ModelClass* corner = AddNestedClass(cls, "Corner");
    corner->SetComment("A corner of a shape.\r\nShared by two edges.");
    corner->SetImplementationComment("Kept sorted.");
    // A nested class is used so that the title has to show the qualified name: Corner inside Shape
    // gives "Shape::Corner", where a top-level class could not tell the two names apart.
    EditClassInfoDialog* dialog = OpenInfo(corner);
    ASSERT_NE(dialog, nullptr);
    DialogDriver d(*dialog);
    EXPECT_EQ(dialog->GetText().Std(), "Shape::Corner");
    EXPECT_EQ(d.Text("FixedText", 527), corner->GetCreatedLine().AsString().Std());
    EXPECT_EQ(d.Text("FixedText", 528), corner->GetChangedLine().AsString().Std());
    EXPECT_EQ(d.Text("EditorControl", 481), "A corner of a shape.\r\nShared by two edges.");
    EXPECT_EQ(d.Text("EditorControl", 421), "Kept sorted.");
    EXPECT_FALSE(d.IsReadOnly("EditorControl", 481));
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    for (uint16_t id : {481, 421}) {
        auto* editor = dynamic_cast<EditorControl*>(d.Find("EditorControl", id));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetVariableContext(), 5);
        // Compared with the application's setting rather than with a constant, so the check holds
        // whether word wrap is on or off.
        EXPECT_EQ(editor->GetWordWrap(), app.IsWordWrapEnabled());
    }
    // The full-screen editor.
    EXPECT_TRUE(d.IsEnabled("EditorButton", 383));
    EXPECT_TRUE(d.IsEnabled("EditorButton", 384));
}

TEST_F(ClassInfoTest, InformationOkWritesTheTextsAndStampsTheClass) {
    base->GetDefaultClassComment() = "Class of the model.";
    base->GetDefaultClassImplComment() = "Written by the generator.";
    struct Row {
        const char* name;
        std::function<void(DialogDriver&)> change;
        const char* comment;
        const char* implementation;
    };
    // Each row touches one of the two texts and expects both, so the text that was not touched is
    // checked to survive OK. The row "description", for example, still expects "old
    // implementation".
    const std::vector<Row> rows = {
        {"description", [](DialogDriver& d) { d.Type("EditorControl", 481, "A plane figure."); }, "A plane figure.",
         "old implementation"},
        {"implementation comment",
         [](DialogDriver& d) { d.Type("EditorControl", 421, "Drawn by the renderer.\r\nSee Render."); },
         "old description", "Drawn by the renderer.\r\nSee Render."},
        {"default description", [](DialogDriver& d) { d.Press("PushButton", 507); }, "Class of the model.",
         "old implementation"},
        {"default implementation comment", [](DialogDriver& d) { d.Press("PushButton", 901); }, "old description",
         "Written by the generator."},
        // OK without a real change still stamps the class.
        {"same text", [](DialogDriver& d) { d.Type("EditorControl", 421, "old implementation"); }, "old description",
         "old implementation"},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ModelClass* c = AddClass(("Row" + std::to_string(++n)).c_str());
        c->SetComment("old description");
        c->SetImplementationComment("old implementation");
        // Cleared after the class is set up, so that IsModified below reports what the dialog did
        // and not the set-up.
        base->SetModified(false);
        EditClassInfoDialog* dialog = OpenInfo(c);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        row.change(d);
        EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        // Taken after the edit and before OK, so the higher count further down comes from OK and
        // not from typing.
        const uint32_t count = c->GetChangeCount();
        d.Press("OKButton", 1);
        EXPECT_STREQ(c->GetComment().GetStr(), row.comment);
        EXPECT_STREQ(c->GetImplementationComment().GetStr(), row.implementation);
        EXPECT_GT(c->GetChangeCount(), count);
        EXPECT_TRUE(base->IsModified());
        Pump();
        EXPECT_EQ(c->GetInfoDialog(), nullptr) << "OK closes the dialog";
    }
}

TEST_F(ClassInfoTest, ADescriptionThatDiffersOnlyInLineEndsIsKeptAsStored) {
    struct Row {
        const char* name;
        const char* stored;
        const char* typed;   // none: the description is left as shown
        bool changed;
    };
    // A trace of the third row: the stored LF and the typed CR LF differ as strings but give the
    // same two lines, so the stored LF text stays. In the last row "filled" becomes "hollow", a
    // real difference, and the typed text is stored with its CR LF.
    const Row rows[] = {
        {"stored with LF line ends, left alone", "A plane figure.\nDrawn filled.", nullptr, false},
        {"stored with CR line ends, left alone", "A plane figure.\rDrawn filled.", nullptr, false},
        {"retyped with other line ends", "A plane figure.\nDrawn filled.", "A plane figure.\r\nDrawn filled.", false},
        {"changed", "A plane figure.\nDrawn filled.", "A plane figure.\r\nDrawn hollow.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cls->SetComment(row.stored);
        EditClassInfoDialog* dialog = OpenInfo(cls);
        ASSERT_NE(dialog, nullptr);
        DialogDriver d(*dialog);
        if (row.typed) d.Type("EditorControl", 481, row.typed);
        // The implementation comment is edited in every row, so OK has something to write even
        // where the description is left alone.
        d.Type("EditorControl", 421, "Kept sorted.");
        d.Press("OKButton", 1);
        EXPECT_STREQ(cls->GetComment().GetStr(), row.changed ? row.typed : row.stored);
        EXPECT_STREQ(cls->GetImplementationComment().GetStr(), "Kept sorted.");
        // The rows share one class, so the closed dialog has to be gone before OpenInfo is called
        // for the next row.
        Pump();
    }
}

TEST_F(ClassInfoTest, InformationIsReadOnlyWithoutTheRight) {
    cls->SetComment("Kept.");
    Protect(cls);
    EditClassInfoDialog* dialog = OpenInfo(cls);
    DialogDriver d(*dialog);
    EXPECT_TRUE(d.IsReadOnly("EditorControl", 481));
    EXPECT_TRUE(d.IsReadOnly("EditorControl", 421));
    // "Default" would change nothing that OK could store.
    EXPECT_FALSE(d.IsEnabled("PushButton", 507));
    EXPECT_FALSE(d.IsEnabled("PushButton", 901));
    // Typing is tried in spite of the read-only state: neither the OK button nor the stored
    // comment may react to it.
    d.Type("EditorControl", 481, "Changed.");
    EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    EXPECT_STREQ(cls->GetComment().GetStr(), "Kept.");
}

TEST_F(ClassInfoTest, InformationIsNeverRefilledButTheEditorIs) {
    // Both dialogs are open on the same class with unsaved input, so one change made elsewhere
    // shows how differently they react on activation.
    EditClassDialog* editor = OpenEditor(cls);
    DialogDriver e(*editor);
    e.Type("Edit", 508, "Draft");
    EditClassInfoDialog* info = OpenInfo(cls);
    DialogDriver d(*info);
    d.Type("EditorControl", 481, "Unsaved text.");
    // A change elsewhere leaves the information dialog as it is.
    cls->SetComment("Changed elsewhere.");
    cls->Changed(false);
    info->Activate();
    EXPECT_EQ(d.Text("EditorControl", 481), "Unsaved text.");
    d.Press("OKButton", 1);
    EXPECT_STREQ(cls->GetComment().GetStr(), "Unsaved text.");
    // The editor of the class refills on its next activation.
    editor->Activate();
    // The name typed before, "Draft", was never applied, so the refill puts the stored name back.
    EXPECT_EQ(e.Text("Edit", 508), "Shape");
}

TEST_F(ClassInfoTest, InfoButtonOpensTheInformationOnce) {
    DialogDriver d(*OpenEditor(cls));
    d.Press("PushButton", 8834);
    ObjectBaseWindow* info = cls->GetInfoDialog();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->GetWindow()->IsVisible());
    d.Press("PushButton", 8834);
    EXPECT_EQ(cls->GetInfoDialog(), info);
    // The two are the editor and the information dialog; a second information dialog would make
    // three.
    EXPECT_EQ(GetModelessDialogs().size(), 2u);
}

TEST_F(ClassInfoTest, SqlClassOptionsStoreTheTableConstraints) {
    struct Row {
        const char* name;
        int code;
        const char* stored;
        bool modified;
    };
    const char* typed = "UNIQUE (Name)\r\nCHECK (Size > 0)";
    const std::vector<Row> rows = {
        {"OK", 1, typed, true},
        {"Cancel", 0, "PRIMARY KEY (Id)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        cls->SetSqlTableConstraints("PRIMARY KEY (Id)");
        base->SetModified(false);
        std::string shown;
        // The action runs inside EditSqlOptions, while the dialog is open, so the text it shows is
        // copied to shown and compared afterwards. The captures by reference hold because that
        // call returns before the row ends.
        AnswerSqlClassOptions(row.code, [&](DialogDriver& d) {
            shown = d.Text("EditorControl", 8011);
            EXPECT_FALSE(d.IsEnabled("OKButton", 1));
            d.Type("EditorControl", 8011, typed);
            EXPECT_TRUE(d.IsEnabled("OKButton", 1));
        });
        const uint32_t count = cls->GetChangeCount();
        cls->EditSqlOptions(main.get());
        EXPECT_EQ(shown, "PRIMARY KEY (Id)");
        EXPECT_STREQ(cls->GetSqlTableConstraints().GetStr(), row.stored);
        EXPECT_EQ(base->IsModified(), row.modified);
        // One comparison covers both outcomes: the count has to rise after OK and stay equal after
        // Cancel.
        EXPECT_EQ(cls->GetChangeCount() > count, row.modified);
    }
}

TEST_F(ClassInfoTest, SqlClassOptionsAreReadOnlyWithoutTheRight) {
    cls->SetSqlTableConstraints("PRIMARY KEY (Id)");
    Protect(cls);
    // The script answers with OK even though the button is disabled, and the constraints still
    // have to stay as they were.
    AnswerSqlClassOptions(1, [](DialogDriver& d) {
        EXPECT_TRUE(d.IsReadOnly("EditorControl", 8011));
        d.Type("EditorControl", 8011, "CHECK (1 = 0)");
        EXPECT_FALSE(d.IsEnabled("OKButton", 1));
    });
    cls->EditSqlOptions(main.get());
    EXPECT_STREQ(cls->GetSqlTableConstraints().GetStr(), "PRIMARY KEY (Id)");
}

TEST_F(ClassInfoTest, SqlButtonOfTheEditorRunsTheSqlClassOptions) {
    base->SetSqlSupport(true);
    // Set before the editor opens: the SQL button needs both SQL support and persistence 1, the
    // position of "create table".
    cls->SetPersistence(1);
    DialogDriver d(*OpenEditor(cls));
    // Queued before the button is pressed, because the modal dialog opens and takes its answer
    // within that press.
    AnswerSqlClassOptions(1, [](DialogDriver& options) { options.Type("EditorControl", 8011, "UNIQUE (Name)"); });
    d.Press("PushButton", 9006);
    // An empty queue proves that the dialog really opened and took its answer.
    EXPECT_EQ(ScriptedResponder::Pending(), 0u);
    EXPECT_STREQ(cls->GetSqlTableConstraints().GetStr(), "UNIQUE (Name)");
}

TEST_F(ClassInfoTest, Screenshots) {
    base->SetSqlSupport(true);
    ModelClass* stack = AddClass("Stack");
    stack->SetTemplate(true);
    stack->SetTemplateParameters("class T, int n");
    stack->SetModifier("EXPORT");
    stack->SetPersistence(1);
    stack->SetComment("A stack of at most n elements.\r\nThe top element is the last one pushed.");
    stack->SetImplementationComment("Kept in a fixed array; Push refuses an element when the stack is full.");
    stack->SetSqlTableConstraints("UNIQUE (Name)\r\nCHECK (Size >= 0)");
    EditClassDialog* editor = OpenEditor(stack);
    ASSERT_NE(editor, nullptr);
    Shot(*editor, "259_edit_class");
    EditClassInfoDialog* info = OpenInfo(stack);
    ASSERT_NE(info, nullptr);
    Shot(*info, "261_edit_class_info");
    SqlClassOptionsDialog options(main.get(), stack);
    // Shown without a modal loop, so the test goes on to the screenshot and needs no scripted
    // answer.
    options.Show();
    Shot(options, "9007_sql_class_options");
}

}  // namespace
}  // namespace dialogtest
