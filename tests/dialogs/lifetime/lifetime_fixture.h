// Every dialog family, the class windows and the browser on the fixture of the
// model dialogs, with helpers that do what a user does in another window while
// a question is up: delete a module through the modules list, a datatype
// through the datatypes list. The faults these tests catch (a freed element
// read or deleted again) show under the address sanitizer.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "browser/browser_install.h"
#include "classwin/class_win.h"
#include "classwin/classwin_install.h"
#include "classwin/list_window.h"
#include "dialogs/classes/class_dialogs.h"
#include "dialogs/datatypes/datatype_dialogs.h"
#include "dialogs/datatypes/edit_datatypes_dialog.h"
#include "dialogs/method_pages/method_pages.h"
#include "dialogs/modules/edit_modules_dialog.h"
#include "dialogs/modules/module_dialogs.h"
#include "dialogs/multiple/multiple_dialogs.h"
#include "dialogs/views/view_dialogs.h"
#include "gui/drag_outline_list.h"
#include "model/datatype.h"
#include "platform/gui/listbox.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/scripted_responder.h"
#include "services/file_services.h"
#include "services/message_box.h"
#include "tests/dialogs/model/model_dialog_fixture.h"
#include "tests/gui/gui_test_app.h"

namespace dialogtest {

class LifetimeTest : public ModelDialogTest {
protected:
    LifetimeTest() {
        RegisterExchangeFormats();
        InstallClassDialogs();
        InstallDatatypeDialogs();
        InstallModuleDialogs();
        InstallMultipleDialogs();
        InstallMethodPages();
        InstallViewDialogs();
        InstallClassWindows();
        InstallBrowser();
    }
    ~LifetimeTest() override {
        DeleteModelessDialogs();
        Pump();
        UninstallBrowser();
        UninstallClassWindows();
        UninstallViewDialogs();
        UninstallMultipleDialogs();
        UninstallModuleDialogs();
        UninstallDatatypeDialogs();
        UninstallClassDialogs();
        DragServer::Clear();
    }

    // The next message box gets the answer; the action runs while it is up.
    static void AnswerBox(int code, std::function<void()> action = nullptr) {
        ScriptedAnswer answer;
        answer.code = code;
        if (action) answer.action = [action](void*) { action(); };
        ScriptedResponder::Push(answer);
    }
    static void AnswerModal(int code, std::function<void()> action = nullptr) {
        ScriptedAnswer answer;
        answer.kind = DialogKind::Modal;
        answer.code = code;
        if (action) answer.action = [action](void*) { action(); };
        ScriptedResponder::Push(answer);
    }

    // The user deletes the module in the modules list (and says Yes).
    void DeleteModuleInList(Module* module) {
        ShowModulesList(*base, main.get());
        auto* list = dynamic_cast<EditModulesDialog*>(WindowOf(base->GetModulesDialog()));
        ASSERT_NE(list, nullptr);
        auto* entries = dynamic_cast<ListBox*>(DialogDriver(*list).Find("ObjectMultiListBox", 416));
        ASSERT_NE(entries, nullptr);
        entries->SetNoSelection();
        entries->SelectEntry(module->GetDisplayName().AsString());
        list->OnSelect(nullptr);
        AnswerBox(MessageResultYes);
        list->OnDelete(nullptr);
    }
    // The user deletes the datatype in the datatypes list (and says OK).
    void DeleteDatatypeInList(Datatype* datatype) {
        ShowDatatypeList(*base, main.get());
        auto* list = dynamic_cast<EditDatatypesDialog*>(WindowOf(base->GetDatatypesDialog()));
        ASSERT_NE(list, nullptr);
        list->GetList().SetNoSelection();
        list->GetList().SelectItemText(datatype->GetName().AsString());
        list->OnSelect(nullptr);
        AnswerBox(MessageResultOk);
        list->OnDelete(nullptr);
    }

    // Opens the class's window; the slots are selected in its slot list.
    void OpenClassWindow(ModelClass* cls, std::initializer_list<Slot*> selected, ClassWin*& window) {
        cls->ShowClassWindow(main.get());
        auto* face = dynamic_cast<ListWindowFace*>(cls->GetClassWindow());
        ASSERT_NE(face, nullptr);
        window = dynamic_cast<ClassWin*>(face->GetListWindow());
        ASSERT_NE(window, nullptr);
        window->GetSlotList().SetNoSelection();
        for (Slot* slot : selected) window->GetSlotList().SelectItem(slot);
    }

    // A class declared in a header module of its own.
    ModelClass* AddClassIn(const char* name, const std::string& moduleName) {
        ModelClass* cls = AddClass(name);
        cls->SetHeaderModule(AddModule(moduleName.c_str(), true));
        return cls;
    }
    Module* AddModule(const char* name, bool isHeader) {
        auto* module = new Module(base, StringI(name));
        module->SetHeader(isHeader);
        module->SetFileName((std::string(name) + (isHeader ? ".h" : ".cpp")).c_str());
        return module;
    }
    Datatype* AddGlobal(const char* name) {
        auto* datatype = new Datatype(base);
        datatype->SetName(name);
        base->GetDatatypeList().Append(datatype);
        base->NotifyDatatypeChanged(datatype, false);
        return datatype;
    }
};

}  // namespace dialogtest
