// The creation dialogs on the model dialog fixture: their makers installed,
// the modal ones answered by a script that drives them, and an inheritance
// window on the object base for the tests that go through the diagram.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "diagrams/diagram_services.h"
#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "dialogs/creation/creation_dialogs.h"
#include "gui/dialog_base.h"
#include "model/inheritance_link.h"
#include "platform/tools/scripted_responder.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

class CreationDialogTest : public ModelDialogTest {
protected:
    CreationDialogTest() { InstallCreationDialogs(); }
    ~CreationDialogTest() override {
        delete window;
        window = nullptr;
        if (diagrams) UninstallDiagrams();
        UninstallCreationDialogs();
    }

    // Queues the answer of the next modal dialog: the action drives it, then
    // the code presses "Add"/OK (1) or Cancel (0) when that button is enabled.
    static void Answer(int code, std::function<void(DialogDriver&, ModalDialog&)> action = {}) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        answer.action = [action](void* dialog) {
            auto* modal = static_cast<ModalDialog*>(dialog);
            DialogDriver d(*modal);
            if (action) action(d, *modal);
        };
        ScriptedResponder::Push(answer);
    }
    // The modal dialogs asked so far, in order.
    static std::vector<AskedDialog> AskedModals() {
        std::vector<AskedDialog> asked;
        for (const AskedDialog& a : ScriptedResponder::Log())
            if (a.kind == DialogKind::Modal) asked.push_back(a);
        return asked;
    }

    // A subclass of the superclass with a link of the mode given.
    InheritanceLink* Inherit(ModelClass* super, ModelClass* sub, bool isVirtual = false, int32_t access = 1,
                             const char* arguments = "") {
        base->AddInheritance(super, sub, isVirtual, access, arguments, 0);
        return sub->FindSuperclassLink(super);
    }

    // An inheritance window on the object base, shown and painted.
    ZubWin& OpenInheritanceWindow() {
        if (!diagrams) InstallDiagrams();
        diagrams = true;
        window = new ZubWin(base, main.get());
        window->SetSizePixel(Size(800, 600));
        window->Show();
        Pump();
        Settle();
        return *window;
    }
    // Carries out the window's pending rebuild or repaint.
    void Settle() {
        window->GetCanvasWindow()->Invalidate();
        window->GetCanvasWindow()->Update();
        Pump();
        if (window->refreshPending) window->Paint(Rectangle(0, 0, 0, 0));
    }
    NodeFigure* NodeOf(Object* object) { return window->GetHierarchy()->FindNode(object); }
    // The inheritance line from the superclass's box to the subclass's.
    EdgeFigure* EdgeOf(ModelClass* super, ModelClass* sub) {
        for (EdgeFigure* edge : window->GetHierarchy()->GetEdges())
            if (edge->GetFrom()->GetObject() == super && edge->GetTo()->GetObject() == sub) return edge;
        return nullptr;
    }

    // Draws the dialog into <name>.png in $ZUB_DIALOG_SHOTS (else the test's directory).
    void Shot(Window& dialog, const std::string& name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path folder = shots ? std::filesystem::path(shots) : dir.Path();
        std::filesystem::create_directories(folder);
        const std::filesystem::path path = folder / (name + ".png");
        ASSERT_TRUE(dialog.SaveScreenshot(String(path.string())));
        EXPECT_GT(std::filesystem::file_size(path), 1000u);
    }

    ZubWin* window = nullptr;
    bool diagrams = false;
};

}  // namespace dialogtest
