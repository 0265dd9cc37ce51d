// A fresh stand-in root for each test.
#pragma once

#include <gtest/gtest.h>

#include "platform/win/progman.h"
#include "platform/win/win_root.h"
#include "tests/support/test_support.h"

// SetUp also makes Program Manager available and empties its execute log, because both are static
// and would carry over from the test before.
class WinRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetWinRoot(String(root.Str()));
        ProgmanConversation::SetAvailable(true);
        ProgmanConversation::ClearExecuteLog();
    }
    void TearDown() override {
        SetWinRoot(String());
        ResetWindowsVersion();
    }
    testsupport::TempDir root;
};
