// The view and option dialogs on the model dialog fixture: their makers
// installed, the exchange formats registered, an empty drag server, and
// helpers that make views and open the dialogs through the model.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "dialogs/views/edit_view_dialog.h"
#include "dialogs/views/edit_views_dialog.h"
#include "dialogs/views/view_dialogs.h"
#include "gui/dialog_base.h"
#include "gui/drag_outline_list.h"
#include "model/view.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

class ViewDialogTest : public ModelDialogTest {
protected:
    ViewDialogTest() {
        InstallViewDialogs();
        RegisterExchangeFormats();
        DragServer::Clear();
    }
    ~ViewDialogTest() override {
        DragServer::Clear();
        UninstallViewDialogs();
    }

    // A view of the object base holding the classes; the object base stays unmodified.
    View* AddView(const char* name, std::initializer_list<ModelClass*> classes = {}) {
        auto* view = new View(base);
        view->SetName(name);
        base->GetViewList().Append(view);
        for (ModelClass* cls : classes) view->AddClass(cls, true);
        base->SetModified(false);
        return view;
    }
    // Classes of these names; the object base stays unmodified.
    std::vector<ModelClass*> AddClasses(std::initializer_list<const char*> names) {
        std::vector<ModelClass*> classes;
        for (const char* name : names) classes.push_back(AddClass(name));
        base->SetModified(false);
        return classes;
    }

    EditViewDialog* OpenViewEditor(View* view) {
        view->ShowEditDialog(main.get());
        return dynamic_cast<EditViewDialog*>(WindowOf(view->GetEditDialog()));
    }
    EditViewsDialog* OpenViewsList() {
        ShowViewsDialog(*base, main.get());
        return dynamic_cast<EditViewsDialog*>(WindowOf(base->GetViewsDialog()));
    }

    static std::vector<std::string> Texts(const OutlineList& list) {
        std::vector<std::string> texts;
        for (uint16_t pos = 0; pos < list.GetItemCount(); ++pos) texts.push_back(list.GetItemText(pos).Std());
        return texts;
    }
    static std::vector<std::string> Selected(const OutlineList& list) {
        std::vector<std::string> texts;
        for (uint16_t n = 0; n < list.GetSelectCount(); ++n) texts.push_back(list.GetSelectText(n).Std());
        return texts;
    }
    // Selects the lines of these names (and only them), as clicks with Ctrl do.
    static void Select(OutlineList& list, std::initializer_list<const char*> names) {
        list.SetNoSelection();
        for (const char* name : names) list.SelectItemText(String(name));
    }
    static std::vector<std::string> ClassesOf(View* view) {
        std::vector<std::string> names;
        for (ModelClass* cls : view->GetClassList().Items<ModelClass>()) names.push_back(cls->GetQualifiedNameText());
        return names;
    }
    std::vector<std::string> ViewNames() const {
        std::vector<std::string> names;
        for (View* view : base->GetViewList().Items<View>()) names.push_back(view->GetNameText().GetStr());
        return names;
    }

    // Queues the answer of the next modal dialog: the action drives it, then
    // the code ends it (1 presses OK, 0 Cancel).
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
    // The message boxes asked so far (modal dialogs left out).
    static std::vector<AskedDialog> Messages() {
        std::vector<AskedDialog> asked;
        for (const AskedDialog& a : ScriptedResponder::Log())
            if (a.kind == DialogKind::MessageBox) asked.push_back(a);
        return asked;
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
};

}  // namespace dialogtest
