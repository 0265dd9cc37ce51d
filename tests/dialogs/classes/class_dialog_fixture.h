// The class dialogs on the model dialog fixture: the class dialogs' makers
// installed, a class "Shape" declared in "shapes" and implemented in
// "shapes_impl", and helpers that open the dialogs through the model.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dialogs/classes/class_dialogs.h"
#include "dialogs/classes/edit_class_dialog.h"
#include "dialogs/classes/edit_class_info_dialog.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {

class ClassDialogTest : public ModelDialogTest {
protected:
    ClassDialogTest() {
        InstallClassDialogs();
        cls = AddClass("Shape");
        base->SetModified(false);
    }
    ~ClassDialogTest() override { UninstallClassDialogs(); }

    EditClassDialog* OpenEditor(ModelClass* c) { return dynamic_cast<EditClassDialog*>(OpenClassEditor(c)); }
    EditClassInfoDialog* OpenInfo(ModelClass* c) {
        c->ShowInfoDialog(main.get());
        return dynamic_cast<EditClassInfoDialog*>(WindowOf(c->GetInfoDialog()));
    }
    // A module of the object base ("name (header)" and the like in the lists).
    Module* AddModule(const char* name, bool isHeader) {
        auto* module = new Module(base, StringI(name));
        module->SetHeader(isHeader);
        module->SetFileName((std::string(name) + (isHeader ? ".h" : ".cpp")).c_str());
        return module;
    }
    static std::string Shown(const Module* module) { return module->GetDisplayName().AsString().Std(); }
    // A class nested in the owner, as the slot of kind 25 that holds it.
    ModelClass* AddNestedClass(ModelClass* owner, const char* name) {
        Slot* slot = AddSlot(owner, name, SlotNestedClass);
        auto* nested = new ModelClass(base, slot);
        slot->SetNestedClass(nested);
        nested->SetName(name);
        base->GetClassList().Append(nested);
        return nested;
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

    ModelClass* cls = nullptr;
};

}  // namespace dialogtest
