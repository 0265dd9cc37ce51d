// An element's text longer than a String (the Found dialog's replacements can
// make one) comes into its dialog whole: OK after a change elsewhere in the
// dialog says the text is too long and stores nothing cut.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/instances/instance_dialogs.h"
#include "dialogs/slot_pages/value_pages.h"
#include "model/instance.h"
#include "model/module_element.h"
#include "services/text_loader.h"
#include "tests/dialogs/lifetime/lifetime_fixture.h"

namespace dialogtest {
namespace {

// Runs one scenario over four kinds of elements: give the element a text beyond String::MaxLen,
// open its dialog, change some other control, press OK. A table row supplies the steps that
// differ, opening the dialog and reading the text back, while the loop holds the checks they
// share. The fixture installs the instance dialogs and the value pages before an element is asked
// for its dialog.
class WholeTextsTest : public LifetimeTest {
protected:
    WholeTextsTest() {
        InstallInstanceDialogs();
        InstallValuePages();
    }
    ~WholeTextsTest() override { UninstallInstanceDialogs(); }
};

TEST_F(WholeTextsTest, ATextLongerThanAStringIsNeverStoredCut) {
    // The piece has 21 characters and the loop stops once the size passes MaxLen + 100, so the
    // text ends up 101 to 121 characters over MaxLen.
    std::string longText;
    while (longText.size() <= String::MaxLen + 100) longText += "words of a long text ";
    struct Row {
        const char* name;
        // Gives the element the text, opens its dialog and changes another
        // control; the dialog, and the element's text as it is now.
        std::function<Window*(const char* text)> open;
        std::function<std::string()> text;
    };
    ModelClass* shape = AddClass("Shape");
    auto* instance = new Instance("theShape");
    shape->AddInstance(instance);
    auto* comment = new CommentElement(header);
    Slot* count = AddSlot(shape, "count", SlotInteger);
    // The lambdas capture the locals by reference, so the rows may not outlive this test body.
    const std::vector<Row> rows = {
        {"class information",
         [&](const char* text) {
             shape->SetComment(text);
             shape->ShowInfoDialog(main.get());
             Window* dialog = WindowOf(shape->GetInfoDialog());
             if (dialog) DialogDriver(*dialog).Type("EditorControl", 421, "how it is built");
             return dialog;
         },
         [&] { return std::string(shape->GetComment().GetStr()); }},
        {"instance",
         [&](const char* text) {
             instance->SetComment(text);
             instance->ShowEditDialog(main.get());
             Window* dialog = WindowOf(instance->GetEditDialog());
             if (dialog) DialogDriver(*dialog).Type("Edit", 496, "1, 2");
             return dialog;
         },
         [&] { return std::string(instance->GetComment().GetStr()); }},
        {"module element",
         [&](const char* text) {
             comment->SetText(text);
             comment->ShowEditDialog(main.get());
             Window* dialog = WindowOf(comment->GetEditDialog());
             // Checking the opposite of the present state makes this a change whatever the element
             // starts with.
             if (dialog) DialogDriver(*dialog).Check("CheckBox", 8100, !comment->IsLineComment());
             return dialog;
         },
         [&] { return std::string(comment->GetText().GetStr()); }},
        {"slot value",
         [&](const char* text) {
             count->SetInitialValue(text);
             Window* dialog = OpenSlotPage(count);
             if (dialog) DialogDriver(*dialog).Check("CheckBox", 598, !count->IsConst());
             return dialog;
         },
         [&] { return std::string(count->GetInitialValue().GetStr()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, so that the last log entry read below can only come from this
        // row's OK.
        ScriptedResponder::ClearLog();
        Window* dialog = row.open(longText.c_str());
        ASSERT_NE(dialog, nullptr);
        // Queued before the press, because the message comes up while OK is being handled.
        ScriptedResponder::PushButton(MessageResultOk);
        DialogDriver(*dialog).Press("OKButton", 1);
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "OK said the text is too long";
        // Calling back() on an empty log is undefined; the Pending check has already reported a
        // missing message.
        if (!ScriptedResponder::Log().empty()) {
            EXPECT_EQ(ScriptedResponder::Log().back().text.Std(), LoadResString(12320).Std());
        }
        // Compares the full text, so losing even the last character fails.
        EXPECT_EQ(row.text(), longText) << "the text stays whole";
        EXPECT_TRUE(dialog->IsVisible()) << "the dialog stays open";
        DeleteModelessDialogs();
        Pump();
        ScriptedResponder::Install();   // an answer left when nothing was said
    }
}

}  // namespace
}  // namespace dialogtest
