// An application with the text libraries and a "zub.ini" of its own, the
// scripted responder, and a recording printer: an A4-sized sheet at 72 DPI
// (pixels are points), characters 6 x 12 points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tools/config.h"
#include "platform/tools/recording_printer.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"
#include "tests/support/test_support.h"

namespace testprint {

class PrintTest : public ::testing::Test {
protected:
    PrintTest() { app.OpenTextLibraries(); }

    void SetMargins(const char* group, const char* left, const char* right, const char* top, const char* bottom) {
        Config& config = app.GetUserSettings();
        config.SetGroup(group);
        config.WriteKey("Left", left);
        config.WriteKey("Right", right);
        config.WriteKey("Top", top);
        config.WriteKey("Bottom", bottom);
    }
    // The helpIds of the message boxes asked so far.
    std::vector<uint32_t> BoxHelpIds() const {
        std::vector<uint32_t> ids;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) ids.push_back(asked.helpId);
        return ids;
    }

    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    ScopedResponder responder;
    RecordingPrinter printer;
};

}  // namespace testprint
