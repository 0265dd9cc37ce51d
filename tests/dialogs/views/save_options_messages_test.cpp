// "Automatic save" and "Backup files": each refusal and warning by text
// number, help id and style, the corrected field, and the backup command
// storing the count only while backups are on.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/objectbase/object_base_dialogs.h"
#include "dialogs/objectbase/save_options_dialogs.h"
#include "model/object_base.h"
#include "services/message_box.h"
#include "tests/dialogs/views/view_dialog_fixture.h"

namespace dialogtest {
namespace {

using SaveOptionsMessagesTest = ViewDialogTest;

// Feeds field values to the automatic save and backup dialogs and compares the scripted message
// log with the expected text number, help id and style. The two tables drive loops, and each pass
// first puts the object base back to known values. Replies are queued before the call that asks
// for them, and the log is cleared just before the checked action, so message 0 is the one that
// action raised.
struct AutoSaveCheckRow {
    const char* name;
    const char* interval;
    const char* repeat;
    long text;
    uint32_t helpId;
    // A refused field gets the limit it missed: 4 becomes 5 and 61 becomes 60, while text that is
    // no number becomes the lower limit. Checking stops at the first bad field, so 2 with 99 ends
    // as 5 with 99.
    const char* interval2;   // the fields after the refusal
    const char* repeat2;
};

TEST_F(SaveOptionsMessagesTest, AutoSaveRefusesEachValueOutOfRangeWithItsHelpId) {
    const AutoSaveCheckRow rows[] = {
        {"interval below 5", "4", "3", 2045, 3050, "5", "3"},
        {"interval above 60", "61", "3", 2044, 3051, "60", "3"},
        {"interval no number", "x", "3", 2045, 3050, "5", "3"},
        {"repeat below 1", "10", "0", 2045, 3212, "10", "1"},
        {"repeat above 60", "10", "99", 2044, 3213, "10", "60"},
        {"both: the interval first", "2", "99", 2045, 3050, "5", "99"},
    };
    for (const AutoSaveCheckRow& row : rows) {
        SCOPED_TRACE(row.name);
        // 20 is within the range and equals none of the values typed or corrected below, so a
        // stored value would show in the last check.
        base->SetAutoSaveFrequency(20);
        AutoSaveDialog dialog(main.get(), base);
        dialog.GetIntervalField().SetText(String(row.interval));
        dialog.GetRepeatField().SetText(String(row.repeat));
        ScriptedResponder::ClearLog();
        ScriptedResponder::PushButton(MessageResultOk);
        EXPECT_FALSE(dialog.Validate());
        ASSERT_EQ(MessageCount(), 1u);
        ExpectMessage(0, row.text, row.helpId, 0);
        EXPECT_EQ(dialog.GetIntervalField().GetText().Std(), row.interval2);
        EXPECT_EQ(dialog.GetRepeatField().GetText().Std(), row.repeat2);
        EXPECT_EQ(base->GetAutoSaveFrequency(), 20) << "nothing stored";
    }
}

TEST_F(SaveOptionsMessagesTest, DeactivatingWarnsWithItsHelpIdWhileWarningsAreOn) {
    base->SetWarningsEnabled(true);
    AutoSaveDialog dialog(main.get(), base);
    DialogDriver d(dialog);
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    // Button 2 turns automatic saving off and button 1 turns it on. This click raises the warning
    // that the queued OK answers.
    d.Check("RadioButton", 2);
    ASSERT_EQ(MessageCount(), 1u);
    ExpectMessage(0, 2042, 3052, MessageStyleOk);
    EXPECT_FALSE(dialog.GetIntervalField().IsEnabled());
    EXPECT_FALSE(dialog.GetQueryBox().IsEnabled());
    d.Check("RadioButton", 1);
    EXPECT_TRUE(dialog.GetIntervalField().IsEnabled());
    // The log was not cleared between the two clicks, so it still holds just the first warning.
    EXPECT_EQ(MessageCount(), 1u) << "activating asks nothing";
}

struct BackupRow {
    const char* name;
    bool on;
    const char* count;
    int32_t stored;
};

TEST_F(SaveOptionsMessagesTest, TheBackupCommandStoresTheCountOnlyWhileOn) {
    const BackupRow rows[] = {
        {"on, 999", true, "999", 999},
        {"on, 1", true, "1", 1},
        {"off keeps the count", false, "5", 40},
    };
    for (const BackupRow& row : rows) {
        SCOPED_TRACE(row.name);
        base->SetBackupFiles(true);
        // 40 differs from every typed count, so the "off" row can tell a kept count from a stored
        // 5.
        base->SetBackupCount(40);
        // The answer has to be queued before the command, which runs the dialog and returns after
        // it has closed.
        Answer(1, [&row](DialogDriver& d, ModalDialog&) {
            d.Check("RadioButton", row.on ? 1 : 2);
            d.Type("Edit", 1, row.count);
        });
        EditBackupFiles(*base, main.get());
        EXPECT_EQ(base->AreBackupFilesOn(), row.on);
        EXPECT_EQ(base->GetBackupCount(), row.stored);
        // Neither the setters above nor the command mark the object base as modified.
        EXPECT_FALSE(base->IsModified());
    }
    // A count out of range: error 11007 with help id 3220, and the dialog stays.
    BackupFilesDialog dialog(main.get(), false, 7);
    // 1000 is one more than the 999 that the table above shows as accepted.
    DialogDriver(dialog).Type("Edit", 1, "1000");
    ScriptedResponder::ClearLog();
    ScriptedResponder::PushButton(MessageResultOk);
    EXPECT_EQ(dialog.OnOk(nullptr), 0);
    ExpectMessage(0, 11007, 3220, MessageStyleOk);
}

}  // namespace
}  // namespace dialogtest
