/*
 * Checks that queued answers are handed out to dialogs in order and that a dialog without a
 * fitting answer is reported. The responder is reached through static calls, so its queue, log and
 * failure handler outlive a single test, and the fixture sets and resets them around each one. A
 * test installs the responder, pushes answers, then calls Take with a made-up dialog.
 */
#include "platform/tools/scripted_responder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the failures the responder reports instead of failing the test.
class ResponderFailures : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedResponder::SetFailureHandler([this](const std::string& m) { failures.push_back(m); });
    }
    void TearDown() override {
        // Uninstalling comes first, while the collecting handler is in place, so leftover answers
        // land in failures instead of failing the test. That handler captured this and must be
        // replaced before the fixture is destroyed.
        ScriptedResponder::Uninstall();
        ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
    }
    std::vector<std::string> failures;
};

AskedDialog Asked(DialogKind kind, const char* text) {
    AskedDialog a;
    a.kind = kind;
    a.title = "Title";
    a.text = text;
    a.helpId = 3187;
    return a;
}

}  // namespace

TEST_F(ResponderFailures, AnswersInOrderAndLogsWhatWasAsked) {
    ScriptedResponder::Install();
    ScriptedResponder::PushButton(2);
    ScriptedResponder::PushFile("a.zub");
    auto first = ScriptedResponder::Take(Asked(DialogKind::MessageBox, "Save?"));
    auto second = ScriptedResponder::Take(Asked(DialogKind::File, "Open"));
    // Take may return an empty result, so both are checked before they are dereferenced.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->code, 2);
    EXPECT_EQ(second->fileName, "a.zub");
    ASSERT_EQ(ScriptedResponder::Log().size(), 2u);
    EXPECT_EQ(ScriptedResponder::Log()[0].text, "Save?");
    EXPECT_EQ(ScriptedResponder::Log()[0].helpId, 3187u);
    EXPECT_EQ(ScriptedResponder::Log()[0].answer, 2);
    EXPECT_TRUE(failures.empty());
}

TEST_F(ResponderFailures, UnexpectedOrMismatchedDialogIsReportedAndCancelled) {
    ScriptedResponder::Install();
    EXPECT_FALSE(ScriptedResponder::Take(Asked(DialogKind::MessageBox, "Nobody expects me")));
    ScriptedResponder::PushButton(1, DialogKind::Modal);
    EXPECT_FALSE(ScriptedResponder::Take(Asked(DialogKind::MessageBox, "Wrong kind")));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("Nobody expects me"), std::string::npos);
    EXPECT_NE(failures[1].find("modal dialog"), std::string::npos);
    EXPECT_EQ(ScriptedResponder::Log().back().answer, 0);
    // The modal answer is still queued: uninstalling reports it unused.
    ScriptedResponder::Uninstall();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_NE(failures[2].find("unused"), std::string::npos);
}
