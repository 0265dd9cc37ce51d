// While a step runs that lets the user act elsewhere (a question over a
// modeless dialog, a modal dialog, the progress of a long run), the user
// clicks "Delete" in the open modules list on the module that holds what the
// step works on. The list is held: the click goes nowhere, the step ends on
// live elements (under the address sanitizer a freed read would show), and
// the list is usable again afterwards.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "dialogs/classes/edit_class_dialog.h"
#include "dialogs/slot_editor/edit_slot_dialog.h"
#include "dialogs/slot_editor/slot_editor.h"
#include "dialogs/slot_pages/value_pages.h"
#include "hyperdoc/hypertext_builder.h"
#include "platform/gui/qt_bridge.h"
#include "tests/dialogs/lifetime/lifetime_fixture.h"
#include "tests/gui/control_test_support.h"

namespace dialogtest {
namespace {

constexpr uint32_t UserEventClick = 0x4C49;   // the user's click, posted to come during a run

class HeldRunsTest : public LifetimeTest {
protected:
    HeldRunsTest() {
        InstallSlotEditor();
        InstallValuePages();
    }
    ~HeldRunsTest() override {
        App().onUserEvent = nullptr;
        DeleteModelessDialogs();
        Pump();
        UninstallSlotEditor();
    }

    EditModulesDialog* OpenModulesList() {
        ShowModulesList(*base, main.get());
        return dynamic_cast<EditModulesDialog*>(WindowOf(base->GetModulesDialog()));
    }

    // The user selects the module in the open list and clicks "Delete" with
    // the mouse; Yes if asked. Whether the question came.
    bool ClickDeleteInList(Module* module) {
        auto* list = dynamic_cast<EditModulesDialog*>(WindowOf(base->GetModulesDialog()));
        EXPECT_NE(list, nullptr);
        if (!list) return false;
        auto* entries = dynamic_cast<ListBox*>(DialogDriver(*list).Find("ObjectMultiListBox", 416));
        Window* button = DialogDriver(*list).Find("PushButton", 514);
        EXPECT_TRUE(entries && button);
        if (!entries || !button) return false;
        entries->SetNoSelection();
        entries->SelectEntry(module->GetDisplayName().AsString());
        list->OnSelect(nullptr);
        bool asked = false;
        ScriptedAnswer yes;
        yes.code = MessageResultYes;
        yes.action = [&asked](void*) { asked = true; };
        ScriptedResponder::Push(yes);
        const Size size = button->GetOutputSizePixel();
        Click(*button, Point(size.Width() / 2, size.Height() / 2));
        return asked;
    }

    // The list takes clicks again.
    bool ListIsUsable() {
        Window* list = WindowOf(base->GetModulesDialog());
        QWidget* widget = list ? GetQWidget(list) : nullptr;
        return widget && widget->isEnabled();
    }
};

TEST_F(HeldRunsTest, AQuestionOverAModelessDialogHoldsTheModulesList) {
    // "More..." on a reference slot renamed to a data slot's name: the slot
    // editor says the name is taken, then opens the slot's page.
    ModelClass* shape = AddClassIn("Shape", "shape");
    ModelClass* node = AddClass("Node");
    AddSlot(shape, "count", SlotInteger);
    Slot* next = AddSlot(shape, "next", SlotReference);
    next->SetValueClass(node);
    ASSERT_NE(OpenModulesList(), nullptr);
    Window* editor = OpenSlotEditor(next);
    ASSERT_NE(editor, nullptr);
    DialogDriver(*editor).Type("ObjectComboBox", 476, "count");
    bool asked = true;
    AnswerBox(MessageResultOk, [&] { asked = ClickDeleteInList(shape->GetHeaderModule(false)); });
    DialogDriver(*editor).Press("PushButton", 492);
    EXPECT_FALSE(asked) << "the list took the click while the question was up";
    ASSERT_NE(base->FindModule("shape"), nullptr);
    ASSERT_EQ(base->FindClass("Shape"), shape);
    EXPECT_NE(next->GetPropertiesDialog(), nullptr) << "the page opened on the live slot";
    EXPECT_TRUE(ListIsUsable());
}

TEST_F(HeldRunsTest, AModalDialogHoldsTheModulesList) {
    // "SQL..." of the class editor runs the SQL class options; OK writes the
    // class's table constraints.
    base->SetSqlSupport(true);
    ModelClass* shape = AddClassIn("Shape", "shape");
    shape->SetPersistence(1);
    ASSERT_NE(OpenModulesList(), nullptr);
    Window* editor = OpenClassEditor(shape);
    ASSERT_NE(editor, nullptr);
    bool asked = true;
    ScriptedAnswer ok;
    ok.kind = DialogKind::Modal;
    ok.code = 1;
    ok.action = [&](void* dialog) {
        DialogDriver(*static_cast<ModalDialog*>(dialog)).Type("EditorControl", 8011, "UNIQUE (id)");
        asked = ClickDeleteInList(shape->GetHeaderModule(false));
    };
    ScriptedResponder::Push(ok);
    DialogDriver(*editor).Press("PushButton", 9006);
    EXPECT_FALSE(asked) << "the list took the click while the dialog ran";
    ASSERT_EQ(base->FindClass("Shape"), shape);
    EXPECT_EQ(std::string(shape->GetSqlTableConstraints().GetStr()), "UNIQUE (id)");
    EXPECT_TRUE(ListIsUsable());
}

TEST_F(HeldRunsTest, TheProgressOfALongRunHoldsTheModulesList) {
    // The HTML documentation: the click comes at the run's first pass over
    // the pending events, while it collects the classes.
    struct AllClasses : HypertextJob {
        bool IsClassIncluded(const ModelClass&) override { return true; }
        Window* GetMessageParent() override { return nullptr; }
    } job;
    ModelClass* shape = AddClassIn("Shape", "shape");
    AddSlot(shape, "area", SlotLong);
    ASSERT_NE(OpenModulesList(), nullptr);
    bool asked = false;
    int clicks = 0;
    App().onUserEvent = [&](uint32_t event, void*) {
        if (event != UserEventClick) return;
        ++clicks;
        asked = ClickDeleteInList(shape->GetHeaderModule(false));
    };
    App().PostUserEvent(UserEventClick);
    ASSERT_TRUE(WriteHtmlDocumentation(*base, job, String((dir / "index.htm").string()), false));
    ASSERT_EQ(clicks, 1) << "the click came during the run";
    EXPECT_FALSE(asked) << "the list took the click during the run";
    ASSERT_EQ(base->FindClass("Shape"), shape);
    EXPECT_TRUE(ListIsUsable());
}

}  // namespace
}  // namespace dialogtest
