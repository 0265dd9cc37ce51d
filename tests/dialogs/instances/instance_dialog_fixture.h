// The instance and container class dialogs on the model dialog fixture: the
// instance dialog's maker installed, a class "Shape" declared in "shapes" and
// implemented in "shapes_impl" with an instance "theShape" placed there, and
// helpers for the modal container class dialogs and their list.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/instances/container_class_dialogs.h"
#include "dialogs/instances/edit_instance_dialog.h"
#include "dialogs/instances/instance_dialogs.h"
#include "gui/dialog_base.h"
#include "gui/outline_list.h"
#include "model/container_class.h"
#include "model/instance.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/control_test_support.h"

namespace dialogtest {

class InstanceDialogTest : public ModelDialogTest {
protected:
    InstanceDialogTest() {
        InstallInstanceDialogs();
        cls = AddClass("Shape");
        instance = AddInstance(cls, "theShape");
        base->SetModified(false);
    }
    ~InstanceDialogTest() override { UninstallInstanceDialogs(); }

    Instance* AddInstance(ModelClass* owner, const char* name) {
        auto* made = new Instance(name);
        owner->AddInstance(made);
        made->SetDeclarationModule(header);
        made->SetDefinitionModule(source);
        return made;
    }
    EditInstanceDialog* Open(Instance* which) {
        which->ShowEditDialog(main.get());
        return dynamic_cast<EditInstanceDialog*>(WindowOf(which->GetEditDialog()));
    }
    Module* AddModule(const char* name, bool isHeader) {
        auto* module = new Module(base, StringI(name));
        module->SetHeader(isHeader);
        module->SetFileName((std::string(name) + (isHeader ? ".h" : ".cpp")).c_str());
        return module;
    }
    static std::string Shown(const Module* module) { return module->GetDisplayName().AsString().Std(); }

    // The object base's container classes replaced by these (cardinality
    // name, class name, template), in this order.
    struct ContainerRow {
        const char* cardinality;
        const char* className;
        bool isTemplate;
    };
    void SetContainerClasses(std::initializer_list<ContainerRow> rows) {
        base->GetContainerClassList().DeleteAll();
        for (const ContainerRow& row : rows)
            base->GetContainerClassList().Append(
                new ContainerClass(base, row.cardinality, row.className, row.isTemplate));
        base->SetModified(false);
    }
    // The cardinality names of the object base's list, in its order.
    std::vector<std::string> ContainerNames() const {
        std::vector<std::string> names;
        for (ContainerClass* c : base->GetContainerClassList().Items<ContainerClass>())
            names.push_back(c->GetCardinalityName().GetStr());
        return names;
    }

    // Queues the answer of the next modal dialog: the action runs on it, then
    // the code presses OK (1) or Cancel (0) unless the action ended it.
    static void AnswerModal(int code, std::function<void(ModalDialog&)> action = nullptr) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        if (action) answer.action = [action](void* dialog) { action(*static_cast<ModalDialog*>(dialog)); };
        ScriptedResponder::Push(answer);
    }

    // The container class list of "Edit container classes".
    static OutlineList& ListOf(Window& dialog) {
        return *dynamic_cast<OutlineList*>(DialogDriver(dialog).Find("DragOutlineList", 428));
    }
    static std::vector<std::string> Entries(const OutlineList& list) {
        std::vector<std::string> entries;
        for (uint16_t pos = 0; pos < list.GetItemCount(); ++pos) entries.push_back(list.GetItemText(pos).Std());
        return entries;
    }
    static std::vector<std::string> Selected(const OutlineList& list) {
        std::vector<std::string> selected;
        for (uint16_t n = 0; n < list.GetSelectCount(); ++n) selected.push_back(list.GetSelectText(n).Std());
        return selected;
    }
    // Selects entries as the user does with the keys: Home, then Down to the
    // first position, then Shift+Down for each further one.
    static void SelectByKeys(OutlineList& list, uint16_t first, uint16_t count) {
        list.GrabFocus();
        Key(list, Qt::Key_Home);
        for (uint16_t n = 0; n < first; ++n) Key(list, Qt::Key_Down);
        for (uint16_t n = 1; n < count; ++n) Key(list, Qt::Key_Down, Qt::ShiftModifier);
    }

    // Draws the dialog into <name>.png in $ZUB_DIALOG_SHOTS (else the test's
    // directory).
    void Shot(Window& dialog, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path folder = shots ? std::filesystem::path(shots) : dir.Path();
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (std::string(name) + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    ModelClass* cls = nullptr;
    Instance* instance = nullptr;
};

}  // namespace dialogtest
