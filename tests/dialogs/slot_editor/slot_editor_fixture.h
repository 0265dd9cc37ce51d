// "Edit slot" on the model dialogs' fixture: the slot editor installed, a
// class "Shape", pages that record what the model asked for, and helpers for
// nested classes, datatypes and slot types.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cpptext/cpp_scanner.h"
#include "dialogs/model/slot_page_registry.h"
#include "dialogs/slot_editor/edit_slot_dialog.h"
#include "dialogs/slot_editor/slot_editor.h"
#include "model/class_types.h"
#include "model/datatype.h"
#include "model/object_base_window.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

// A slot page as the model keeps it; nothing on screen.
class RecordedSlotPage : public ObjectBaseWindow {
public:
    int GetWindowType() const override { return WindowDialog; }
};

// What the model asked of a page maker: the page's resource and the slot as
// it was at that moment.
struct OpenedSlotPage {
    int resource;
    Slot* slot;
    uint32_t kind;
    std::string name;
};

class SlotEditorTest : public ModelDialogTest {
protected:
    SlotEditorTest() {
        InstallSlotEditor();
        cls = AddClass("Shape");
    }
    ~SlotEditorTest() override {
        UninstallSlotEditor();
        CppScanner::DeleteMacros();
    }

    EditSlotDialog* Open(Slot* slot) {
        auto* dialog = dynamic_cast<EditSlotDialog*>(OpenSlotEditor(slot));
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }

    // The page of the resource records each opening.
    void RecordPage(int resource) {
        RegisterSlotPage(resource, [this, resource](Slot* slot, Datatype*) -> ObjectBaseWindow* {
            opened.push_back({resource, slot, slot->GetKind(), slot->GetName().GetStr()});
            return new RecordedSlotPage;
        });
    }

    // A slot of kind 25 with its nested class, added to the object base.
    Slot* AddNestedClass(ModelClass* owner, const char* name) {
        Slot* slot = AddSlot(owner, name, SlotNestedClass);
        auto* nested = new ModelClass(base, slot);
        nested->SetName(name);
        slot->SetNestedClass(nested);
        base->AddClass(nested, nullptr);
        return slot;
    }
    Datatype* AddGlobalDatatype(const char* name) {
        auto* datatype = new Datatype(base, nullptr);
        datatype->SetName(name);
        base->GetDatatypeList().Append(datatype);
        return datatype;
    }
    SlotTypeRecord* AddSlotType(const char* name, int32_t kind) {
        auto* type = new SlotTypeRecord(false, name, kind);
        base->GetSlotTypeList().Append(type);
        return type;
    }
    static std::string DisplayName(const Module* module) { return module->GetDisplayName().GetStr(); }

    // Draws the dialog into a PNG (into $ZUB_DIALOG_SHOTS when set, to look at).
    void Shot(Window& dialog, const char* name) {
        namespace fs = std::filesystem;
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(fs::file_size(path), 1000u);
    }

    ModelClass* cls = nullptr;
    std::vector<OpenedSlotPage> opened;
};

}  // namespace dialogtest
