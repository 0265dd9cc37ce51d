// "Edit comment" over a slot's implementation comment, run from the pages'
// "Comment..." button: edited in place, "Default", read-only without the
// right, and a changed comment marks what it changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/method_pages/slot_comment_dialog.h"
#include "platform/tools/config.h"
#include "services/text_loader.h"
#include "tests/dialogs/method_pages/method_page_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {
namespace {

// Answers the next "Edit comment" with the end code after running `steps` on it.
void AnswerCommentDialog(int code, std::function<void(EditSlotCommentDialog&)> steps) {
    ScriptedAnswer answer;
    answer.kind = DialogKind::Modal;
    answer.code = code;
    // The steps are captured by value because they run later, after this function has returned.
    answer.action = [steps](void* dialog) {
        // The void pointer came from a ModalDialog pointer, so it has to go back to that type
        // first and then down to the comment dialog. A direct cast would skip any pointer
        // adjustment between the two classes.
        steps(*static_cast<EditSlotCommentDialog*>(static_cast<ModalDialog*>(dialog)));
    };
    ScriptedResponder::Push(answer);
}

class SlotCommentTest : public MethodPageTest {
protected:
    // A default that differs from the "Old" the tests store, so an editor showing it can only have
    // got it from the object base.
    SlotCommentTest() { base->SetDefaultSlotImplComment("@@SlotName: what it does"); }
};

class SlotCommentFromPageTest : public SlotCommentTest, public ::testing::WithParamInterface<PageKind> {};

// The fault mended: the comment is generated above the definition, so a
// changed comment marks the definition module, stamps the slot and sets the
// modified flag; the page's own edits stay.
TEST_P(SlotCommentFromPageTest, AChangedCommentIsStoredAndMarked) {
    Slot* slot = AddSlotFor(GetParam());
    slot->SetImplementationComment("Old");
    // Clears what the setup above may have set, so that a later modified flag comes from the
    // comment.
    base->SetModified(false);
    Window* page = OpenSlotPage(slot);
    ASSERT_TRUE(IsPageOf(GetParam(), page));
    DialogDriver driver(*page);
    // Typed into the page's body editor but not confirmed with OK; the end of the test looks for
    // this text again.
    driver.Type("EditorControl", 497, "unapplied();");
    // Taken after the page is open and typed into, so a difference found later is due to the
    // comment dialog alone.
    const Counts before = CountsOf(slot);
    AnswerCommentDialog(1, [](EditSlotCommentDialog& dialog) {
        DialogDriver comment(dialog);
        EXPECT_EQ(comment.Text("EditorControl", 421), "Old");
        comment.Type("EditorControl", 421, "Computes the area.");
    });
    driver.Press("PushButton", 420);
    // The comment dialog itself is the one entry in the log. The assertion also guards the index 0
    // used next.
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(ScriptedResponder::Log()[0].title.Std(),
              LoadResText(1201).AsString().Std() + " " + slot->GetQualifiedName().AsString().Std());

    EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "Computes the area.");
    // The two checks belong together: the declaration side must keep its counts while the
    // definition side moves. A comment change that touched the header would fail the first one.
    EXPECT_FALSE(DeclarationChanged(before));
    EXPECT_EQ(slot->GetDefinitionModule(false), source);
    EXPECT_TRUE(DefinitionChanged(slot, before));

    // Activation is the moment a page compares change counts and may refill. The stored comment
    // has moved the slot's count, so a page that did not take this into account would lose the
    // typed body here.
    static_cast<ModelessDialogBase*>(page)->Activate();
    EXPECT_EQ(driver.Text("EditorControl", 497), "unapplied();") << "the comment does not refill the page";
    EXPECT_TRUE(driver.IsEnabled("OKButton", 1));
    // The page's OK was not pressed, so its typed body must not have reached the slot along with
    // the comment.
    EXPECT_EQ(slot->GetBody().AsString().Std(), "");
}

INSTANTIATE_TEST_SUITE_P(Pages, SlotCommentFromPageTest,
                         ::testing::Values(PageKind::Method, PageKind::Constructor, PageKind::Destructor,
                                           PageKind::OwlMethod, PageKind::MfcMethod, PageKind::MessageMap,
                                           PageKind::ResponseTable),
                         [](const ::testing::TestParamInfo<PageKind>& info) {
                             // The name becomes part of the test's name, so it must be unique for
                             // each kind and made of characters GoogleTest accepts there.
                             return std::string(PageKindName(info.param));
                         });

TEST_F(SlotCommentTest, DefaultPutsTheObjectBasesDefaultComment) {
    Slot* slot = AddSlotFor(PageKind::Method);
    slot->SetImplementationComment("Old");
    // "Default", then Cancel: nothing changes.
    AnswerCommentDialog(0, [](EditSlotCommentDialog& dialog) {
        DialogDriver(dialog).Press("PushButton", 507);
        EXPECT_EQ(DialogDriver(dialog).Text("EditorControl", 421), "@@SlotName: what it does");
    });
    // Returns false when nothing was stored. The default seen in the editor was the dialog's own
    // text, not yet the slot's.
    EXPECT_FALSE(EditImplementationComment(main.get(), slot));
    EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "Old");
    EXPECT_FALSE(base->IsModified());

    // "Default", then OK: the default is the comment.
    AnswerCommentDialog(1, [](EditSlotCommentDialog& dialog) { DialogDriver(dialog).Press("PushButton", 507); });
    EXPECT_TRUE(EditImplementationComment(main.get(), slot));
    EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "@@SlotName: what it does");
    EXPECT_TRUE(base->IsModified());
    // The template must come through untouched: the comment is stored with @@SlotName unexpanded,
    // and storing it does not alter the object base's default.
    EXPECT_EQ(base->GetDefaultSlotImplComment().AsString().Std(), "@@SlotName: what it does");
}

// A comment longer than a text of the model (read into the editor from a
// file here, as read block, a dropped file or the external editor's file put
// it there) is never stored cut: OK says so and the dialog stays open with
// the text whole; shortened, OK stores it.
TEST_F(SlotCommentTest, ATextTooLongForTheModelKeepsTheDialogOpen) {
    Slot* slot = AddSlotFor(PageKind::Method);
    slot->SetImplementationComment("Old");
    // The loop stops at the first size above the limit. Each line is 33 bytes with its line break,
    // so the text ends up 1 to 33 bytes too long.
    std::string big;
    while (big.size() <= String::MaxLen) big += "one line of a very long comment\r\n";
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "long.txt", big);
    // Capturing by reference works here because the steps run inside EditImplementationComment
    // below, while the text, the folder and the slot still exist.
    AnswerCommentDialog(1, [&](EditSlotCommentDialog& dialog) {
        ASSERT_TRUE(dialog.GetEditor().LoadFile(String((dir / "long.txt").string())));
        // Answers the message box that OK is about to raise, so it has to be queued before the
        // press.
        ScriptedResponder::PushButton(1);
        DialogDriver(dialog).Press("OKButton", 1);
        // The first entry is the comment dialog and the next the message box, so the last entry is
        // the refusal to check.
        ASSERT_GE(MessageCount(), 2u);
        EXPECT_EQ(ScriptedResponder::Log().back().text.Std(), LoadResString(12320).Std());
        // Read from the engine's document, as the text is longer than a String may be.
        EXPECT_EQ(dialog.GetEditor().GetEngine()->GetDocument().GetWholeText(), big);
        EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "Old");
        // With a text that fits, the scripted end code 1 can now close the dialog as OK and store
        // it.
        dialog.GetEditor().SetText(String("Short again."));
    });
    EXPECT_TRUE(EditImplementationComment(main.get(), slot));
    EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "Short again.");
}

TEST_F(SlotCommentTest, OkWithTheTextUnchangedMarksNothing) {
    Slot* slot = AddSlotFor(PageKind::Method);
    // Stored with a bare line feed, while the editor shows a carriage return and line feed: 17
    // characters against 18. OK must not take that difference for an edit, or opening and
    // confirming would rewrite the comment.
    slot->SetImplementationComment("Line one\nLine two");
    const uint32_t stamp = slot->GetChangeCount();
    AnswerCommentDialog(1, [](EditSlotCommentDialog& dialog) {
        EXPECT_EQ(DialogDriver(dialog).Text("EditorControl", 421), "Line one\r\nLine two");
    });
    EXPECT_FALSE(EditImplementationComment(main.get(), slot));
    EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "Line one\nLine two");
    EXPECT_EQ(slot->GetChangeCount(), stamp);
    EXPECT_FALSE(base->IsModified());
}

TEST_F(SlotCommentTest, WithoutTheRightTheCommentIsReadOnly) {
    Slot* slot = AddSlotFor(PageKind::Method);
    slot->SetImplementationComment("Old");
    // Protecting the class is enough to lock the comment of its slot. It is done before the page
    // opens, so the page and the dialog both see the missing right.
    Protect(cls);
    DialogDriver page(*OpenSlotPage(slot));
    AnswerCommentDialog(1, [](EditSlotCommentDialog& dialog) {
        DialogDriver comment(dialog);
        EXPECT_TRUE(comment.IsReadOnly("EditorControl", 421));
        EXPECT_FALSE(comment.IsEnabled("PushButton", 507));
        EXPECT_TRUE(comment.IsEnabled("OKButton", 1));
        // Called directly because the button is disabled, and the text is then set from code past
        // the read-only editor. The dialog still ends with OK, so this proves that the right is
        // checked when storing too, and not just by locking controls.
        dialog.OnDefault(nullptr);
        dialog.GetEditor().SetText(String("Changed anyway"));
    });
    page.Press("PushButton", 420);
    EXPECT_EQ(slot->GetImplementationComment().AsString().Std(), "Old");
    EXPECT_FALSE(base->IsModified());
}

TEST_F(SlotCommentTest, TheEditorFollowsTheSettings) {
    StringI comment("Old");
    const StringI defaults("Default text");
    for (const char* wrap : {"0", "1"}) {
        // The group is chosen before the key is written, and the settings are read again before
        // the dialog is built, since each round checks a new dialog against the value just
        // written.
        app.GetUserSettings().SetGroup("Editor");
        app.GetUserSettings().WriteKey("EnableWordWrap", wrap);
        app.ReadStartSettings();
        EditSlotCommentDialog dialog(main.get(), comment, defaults, false);
        DialogDriver driver(dialog);
        EXPECT_EQ(dialog.GetEditor().GetWordWrap(), std::string(wrap) == "1");
        EXPECT_EQ(dialog.GetEditor().GetVariableContext(), 7) << "the template variables of a slot";
        EXPECT_TRUE(driver.IsEnabled("OKButton", 1)) << "OK is enabled from the start";
        EXPECT_TRUE(driver.IsEnabled("EditorButton", 532)) << "the full-screen editor";
        EXPECT_FALSE(dialog.GetEditor().IsReadOnly());
    }
}

TEST_F(SlotCommentTest, OkWritesTheTextInPlace) {
    // The dialog works on the caller's string itself, so this variable must outlive it.
    StringI comment("Old");
    const StringI defaults("Default text");
    EditSlotCommentDialog dialog(main.get(), comment, defaults, false);
    DialogDriver driver(dialog);
    driver.Type("EditorControl", 421, "New\r\ntext");
    EXPECT_EQ(comment.AsString().Std(), "Old") << "nothing before OK";
    // Calls the handler directly, as the dialog was never run modally.
    dialog.OnOk(nullptr);
    EXPECT_EQ(comment.AsString().Std(), "New\r\ntext");
}

}  // namespace
}  // namespace dialogtest
