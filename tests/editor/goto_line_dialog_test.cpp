// The "Goto line" dialog: the checks of the entered number, Cancel, the close
// rule and its place on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/goto_line_dialog.h"
#include "platform/gui/system.h"
#include "platform/tools/resmgr.h"
#include "platform/tools/scripted_responder.h"
#include "services/text_loader.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/gui/gui_test_app.h"

namespace {

// Google Test runs SetUp before the first test and TearDown after the last one, so the libraries
// are registered for the whole run. SetTextLibraries is given raw pointers; ownership stays with
// the unique_ptr members.
class TextLibraries : public ::testing::Environment {
public:
    void SetUp() override {
        first_ = std::make_unique<ResMgr>("zubres.dll");
        second_ = std::make_unique<ResMgr>("zubres1.dll");
        third_ = std::make_unique<ResMgr>("zubres2.dll");
        SetTextLibraries(first_.get(), second_.get(), third_.get());
    }
    // Unregisters the pointers while the managers still exist; they are destroyed later, together
    // with the environment object.
    void TearDown() override { SetTextLibraries(nullptr, nullptr, nullptr); }

private:
    std::unique_ptr<ResMgr> first_, second_, third_;
};

// Initialising this variable registers the environment before main runs. Google Test takes
// ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const textEnvironment = ::testing::AddGlobalTestEnvironment(new TextLibraries);

using dialogtest::DialogDriver;

struct EntryCase {
    const char* entry;
    bool accepted;
    const char* message;   // the information box, when refused
    uint32_t helpId;
};

TEST(GotoLineDialog, ChecksTheEnteredNumber) {
    // With 120 lines, 1 and 120 are the accepted ends and 0 and 121 the nearest refusals.
    // 4294967416 would turn into 120 if it were cut to 32 bits, and the twenty nines do not fit
    // even 64 bits.
    const EntryCase cases[] = {
        {"120", true, "", 0},
        {"1", true, "", 0},
        {"121", false, "line number doesn't exist. Possible values 1 - 120", 3085},
        {"0", false, "line number doesn't exist. Possible values 1 - 120", 3085},
        {"99999999999999999999", false, "line number doesn't exist. Possible values 1 - 120", 3085},
        {"4294967416", false, "line number doesn't exist. Possible values 1 - 120", 3085},   // 2^32 + 120
        {"12a", false, "only digits allowed", 3084},
        {" 12", false, "only digits allowed", 3084},
        {"-5", false, "only digits allowed", 3084},
        {"", false, "Please type a line number", 3083},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.entry);
        ScopedResponder responder;
        GotoLineDialog dialog(nullptr, 120);
        DialogDriver d(dialog);
        d.Type("Edit", 2, c.entry);
        // The answer has to be queued first, because the information box opens and is answered
        // inside Press.
        if (!c.accepted) ScriptedResponder::PushButton(1);
        d.Press("OKButton", 3);
        if (c.accepted) {
            EXPECT_EQ(dialog.GetLine(), std::stoi(c.entry));
            EXPECT_TRUE(ScriptedResponder::Log().empty());
            continue;
        }
        ASSERT_EQ(ScriptedResponder::Log().size(), 1u);
        EXPECT_EQ(ScriptedResponder::Log()[0].text, String(c.message));
        EXPECT_EQ(ScriptedResponder::Log()[0].helpId, c.helpId);
        EXPECT_FALSE(dialog.MayClose());
        EXPECT_FALSE(dialog.Close()) << "a failed OK keeps the dialog open";
    }
}

TEST(GotoLineDialog, RunsModallyAndCancelEndsItAfterAFailure) {
    ScopedResponder responder;
    {
        GotoLineDialog dialog(nullptr, 120);
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.values["Edit_2"] = String("77");
        answer.code = 1;
        ScriptedResponder::Push(answer);
        EXPECT_EQ(RunModal(&dialog), 1);
        EXPECT_EQ(dialog.GetLine(), 77);
    }
    {
        GotoLineDialog dialog(nullptr, 120);
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = 0;
        answer.action = [](void* p) {
            // A void pointer may only be cast back to the type it was made from, so the cast goes
            // through ModalDialog before going down to GotoLineDialog.
            auto* dialog = static_cast<GotoLineDialog*>(static_cast<ModalDialog*>(p));
            DialogDriver d(*dialog);
            d.Type("Edit", 2, "500");
            ScriptedResponder::PushButton(1);
            d.Press("OKButton", 3);
            EXPECT_FALSE(dialog->MayClose());
        };
        ScriptedResponder::Push(answer);
        EXPECT_EQ(RunModal(&dialog), 0);
        // The refused 500 had turned MayClose false; ending with code 0 must lift that again.
        EXPECT_TRUE(dialog.MayClose());
    }
}

TEST(GotoLineDialog, CenteredOnTheScreen) {
    System::SetScreenSizeOverride(Size(1024, 768));
    // Half of the free space on each side: (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334. A
    // window larger than the screen would get a negative offset, which becomes 0.
    EXPECT_EQ(CenterOnScreen(Size(200, 100)), Point(412, 334));
    EXPECT_EQ(CenterOnScreen(Size(1200, 100)), Point(0, 334));
    EXPECT_EQ(CenterOnScreen(Size(200, 900)), Point(412, 0));
    GotoLineDialog dialog(nullptr, 10);
    const Size size = dialog.GetSizePixel();
    EXPECT_EQ(dialog.GetPosPixel(), CenterOnScreen(size));
    // The override is static state and would otherwise stay at 1024 x 768 for tests that run
    // later.
    System::SetScreenSizeOverride(Size());
}

}  // namespace
