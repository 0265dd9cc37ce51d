// A started application object over settings in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/timer.h"
#include "platform/tools/config.h"
#include "platform/tools/scripted_responder.h"
#include "services/shell_services.h"
#include "shell/zub_app.h"
#include "tests/support/test_support.h"

// Gives each test a ZubApp whose settings files lie in its own temporary directory, with scripted
// dialog answers and recorded timer delays. Make only constructs the application; Start constructs
// it if needed and runs StartUp, so a test can adjust it between the two. TearDown undoes the
// global hooks and services.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::InitToolkit();
        ResetShellServices();
        ScriptedResponder::Install();
        // The hook captures this, so TearDown has to clear it before the fixture goes away.
        Timer::SetDelayHook([this](uint32_t ms) { delays.push_back(ms); });
    }
    void TearDown() override {
        // A test that only called Make, or shut down itself, skips this.
        if (app && started) app->ShutDown();
        app.reset();
        Timer::SetDelayHook(nullptr);
        Timer::SetClock(nullptr);
        ScriptedResponder::Uninstall();
        ResetShellServices();
    }
    // Makes the application; `ini` is written into zub.ini first.
    ZubApp& Make(const std::string& ini = "") {
        if (!ini.empty()) testsupport::WriteFileBytes(dir / "zub.ini", ini);
        app = std::make_unique<ZubApp>(String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                                       String((dir / "users.zub").string()));
        return *app;
    }
    ZubApp& Start(const std::string& ini = "") {
        // After an earlier Make, the ini text passed here is ignored.
        if (!app) Make(ini);
        static char prog[] = "modeler";
        static char* argv[] = {prog, nullptr};
        app->StartUp(1, argv);
        started = true;
        return *app;
    }
    std::string ReadIni() {
        // Flushes first, so that changes still in memory are in the bytes read.
        app->GetUserSettings().Flush();
        return testsupport::ReadFileBytes(dir / "zub.ini");
    }

    testsupport::TempDir dir;
    std::unique_ptr<ZubApp> app;
    bool started = false;
    std::vector<uint32_t> delays;
};
