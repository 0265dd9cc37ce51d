// The class and slot dialogs offscreen: an application window, the text
// libraries, an object base with a header and a source module, the dialogs'
// makers installed, and scripted answers for every message box. Helpers make
// classes and slots, open the element-owned dialogs through the model, and
// check the message boxes by text number, help id and style.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/model_class.h"
#include "model/module.h"
#include "model/object_base.h"
#include "model/object_base_window.h"
#include "model/slot.h"
#include "platform/gui/window.h"
#include "platform/tools/scripted_responder.h"
#include "services/zub_app_services.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/support/test_support.h"

namespace dialogtest {

class ModelDialogTest : public ::testing::Test {
protected:
    ModelDialogTest();
    ~ModelDialogTest() override;

    // A class declared in the header module "shapes" (shapes.h), defined in
    // the source module "shapes_impl" (shapes.cpp).
    ModelClass* AddClass(const char* name);
    // A slot of the kind at the end of the class.
    Slot* AddSlot(ModelClass* cls, const char* name, uint32_t kind);
    // A method slot with return type and parameters.
    Slot* AddMethod(ModelClass* cls, const char* name, const char* returnType = "void",
                    const char* parameters = "");
    // The current user may not change what the group "Other" owns.
    static void Protect(ElementStamp* element) { element->SetOwnerGroupName("Other"); }

    // The open dialogs the model keeps, as windows (null when none).
    static Window* WindowOf(ObjectBaseWindow* dialog) { return dialog ? dialog->GetWindow() : nullptr; }
    Window* OpenClassEditor(ModelClass* cls);
    Window* OpenSlotEditor(Slot* slot);
    Window* OpenSlotPage(Slot* slot);

    // Message boxes: the n-th asked so far has the text of the number (its
    // words up to the first "%"), the help id and the style bits given.
    static void ExpectMessage(size_t index, long textNumber, uint32_t helpId, int style);
    static size_t MessageCount();

    testsupport::TempDir dir;
    ZubAppServices app{String((dir / "zub.ini").string()), String((dir / "zubsys.ini").string()),
                       String((dir / "users.zub").string())};
    std::unique_ptr<Window> main;
    ObjectBase* base = nullptr;
    Module* header = nullptr;
    Module* source = nullptr;
};

// "OK with a change leaves the object base modified": one row per dialog.
// The row opens its dialog on a fixture whose object base is not modified,
// changes one value and presses OK.
struct ModifiedCase {
    std::string name;
    std::function<void(ModelDialogTest& test)> run;
};
const std::vector<ModifiedCase>& ModifiedCases();
// Adds rows at static initialisation: static ModifiedRows rows{{...}, ...};
struct ModifiedRows {
    ModifiedRows(std::initializer_list<ModifiedCase> rows);
};

}  // namespace dialogtest
