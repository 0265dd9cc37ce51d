// The module dialogs on the model dialog fixture: their factory and pages
// installed, the exchange formats registered, an empty drag server, and
// helpers that make modules and elements, open the dialogs through the model,
// answer the modal dialogs and read the message boxes asked.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/modules/edit_module_dialog.h"
#include "dialogs/modules/edit_modules_dialog.h"
#include "dialogs/modules/module_dialogs.h"
#include "dialogs/modules/module_element_dialogs.h"
#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "gui/modeless_dialog.h"
#include "model/module_element.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "services/text_loader.h"
#include "tests/dialogs/model/model_dialog_fixture.h"

namespace dialogtest {

class ModuleDialogTest : public ModelDialogTest {
protected:
    ModuleDialogTest() {
        InstallModuleDialogs();
        RegisterExchangeFormats();
        DragServer::Clear();
    }
    ~ModuleDialogTest() override {
        DragServer::Clear();
        UninstallModuleDialogs();
    }

    // A module with a file name of its own ("<name>.h" or "<name>.cpp").
    Module* AddModule(const char* name, bool isHeader = false, ObjectBase* in = nullptr) {
        auto* module = new Module(in ? in : base, StringI(name));
        module->SetHeader(isHeader);
        module->SetFileName((std::string(name) + (isHeader ? ".h" : ".cpp")).c_str());
        (in ? in : base)->SetModified(false);
        return module;
    }
    ObjectBase* AddObjectBase() {
        auto* other = new ObjectBase();
        app.AppendObjectBase(other);
        other->SetDirectory(dir.Str().c_str());
        other->SetModified(false);
        return other;
    }
    CommentElement* AddComment(Module* module, const char* text) {
        auto* element = new CommentElement(module);
        element->SetText(text);
        return element;
    }
    PreprocessorElement* AddStatement(Module* module, const char* text) {
        auto* element = new PreprocessorElement(module);
        element->SetText(text);
        return element;
    }
    UserEntryElement* AddUserEntry(Module* module, const char* text) {
        auto* element = new UserEntryElement(module);
        element->SetText(text);
        return element;
    }

    EditModuleDialog* OpenModule(Module* module) {
        module->ShowEditDialog(main.get());
        return dynamic_cast<EditModuleDialog*>(WindowOf(module->GetEditDialog()));
    }
    EditModulesDialog* OpenList(ObjectBase* of = nullptr) {
        ObjectBase* target = of ? of : base;
        ShowModulesList(*target, main.get());
        return dynamic_cast<EditModulesDialog*>(WindowOf(target->GetModulesDialog()));
    }
    template <class Dialog> Dialog* OpenElement(ModuleElement* element) {
        element->ShowEditDialog(main.get());
        return dynamic_cast<Dialog*>(WindowOf(element->GetEditDialog()));
    }

    // The list texts of a module's elements, in module order.
    static std::vector<std::string> Texts(Module* module) {
        std::vector<std::string> texts;
        for (ModuleElement* element : module->GetElements().Items<ModuleElement>())
            texts.push_back(element->GetListText().GetStr());
        return texts;
    }
    static std::string Shown(const Module* module) { return module->GetDisplayName().AsString().Std(); }
    // The module editor's element list.
    static std::vector<std::string> ListTexts(EditModuleDialog& dialog) {
        return DialogDriver(dialog).Entries("DragOutlineList", 524);
    }
    // Selects exactly these elements, as clicks with Ctrl do.
    static void Select(EditModuleDialog& dialog, std::initializer_list<ModuleElement*> elements) {
        DragOutlineList& list = dialog.GetList();
        list.SetNoSelection();
        for (ModuleElement* element : elements) list.SelectItem(element);
        dialog.OnSelect(nullptr);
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
    static void AnswerBox(int code) {
        ScriptedAnswer answer;
        answer.code = code;
        ScriptedResponder::Push(answer);
    }

    // The message boxes asked so far (modal dialogs left out).
    static std::vector<AskedDialog> Boxes() {
        std::vector<AskedDialog> boxes;
        for (const AskedDialog& asked : ScriptedResponder::Log())
            if (asked.kind == DialogKind::MessageBox) boxes.push_back(asked);
        return boxes;
    }
    // The n-th box has the text of the number, the help id and the style bits.
    static void ExpectBox(size_t index, long textNumber, uint32_t helpId, int style = 0) {
        const std::vector<AskedDialog> boxes = Boxes();
        ASSERT_LT(index, boxes.size()) << "box " << index << " was not asked";
        EXPECT_EQ(boxes[index].text.Std(), LoadResString(textNumber).Std()) << "box " << index;
        EXPECT_EQ(boxes[index].helpId, helpId) << "box " << index;
        EXPECT_EQ(boxes[index].style & style, style) << "box " << index;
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
};

}  // namespace dialogtest
