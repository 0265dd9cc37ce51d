// The dialogs over several elements on the model dialog fixture: their makers
// installed, helpers that answer a modal dialog as a user would, a second
// pair of modules, and pictures of the dialogs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/multiple/multiple_dialogs.h"
#include "gui/dialog_base.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {

class MultipleDialogTest : public ModelDialogTest {
protected:
    MultipleDialogTest() { InstallMultipleDialogs(); }
    ~MultipleDialogTest() override { UninstallMultipleDialogs(); }

    // A module of the object base beside "shapes" and "shapes_impl".
    Module* AddModule(const char* name, bool isHeader) {
        auto* module = new Module(base, StringI(name));
        module->SetHeader(isHeader);
        module->SetFileName((std::string(name) + (isHeader ? ".h" : ".cpp")).c_str());
        return module;
    }
    static std::string Shown(const Module* module) { return module->GetDisplayName().AsString().Std(); }

    // Queues the user of the next modal dialog: `user` acts on it and must
    // end it with a button; a dialog still open afterwards ends with -1.
    template <class Dialog> static void WhenAsked(std::function<void(DialogDriver&, Dialog&)> user) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = -1;
        answer.action = [user](void* dialog) {
            auto* modal = static_cast<ModalDialog*>(dialog);
            auto* typed = dynamic_cast<Dialog*>(modal);
            ASSERT_NE(typed, nullptr) << "another dialog was asked";
            DialogDriver d(*modal);
            user(d, *typed);
        };
        ScriptedResponder::Push(answer);
    }

    // Draws the dialog into <resource>_<name>.png in $ZUB_DIALOG_SHOTS (else
    // the test's directory).
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path folder = shots ? std::filesystem::path(shots) : dir.Path();
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }
};

}  // namespace dialogtest
