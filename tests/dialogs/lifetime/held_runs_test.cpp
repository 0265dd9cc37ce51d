// While a step runs that lets the user act elsewhere (a question over a
// modeless dialog, a modal dialog, the page set-up, the progress of a long
// run), the user clicks "Delete" in the open modules list on the module that
// holds what the step works on, or the list's close button. The list is held:
// the click goes nowhere, the step ends on live elements (under the address
// sanitizer a freed read would show), and the list is usable again afterwards.
// A list that the running modal dialog brings forward itself is usable beside
// it, and the dialog copes with what the list deleted. A run left by an
// exception gives back what it held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include "dialogs/classes/edit_class_dialog.h"
#include "dialogs/instances/container_class_dialogs.h"
#include "dialogs/views/edit_views_dialog.h"
#include "dialogs/views/select_view_dialog.h"
#include "gui/dialog_base.h"
#include "model/container_class.h"
#include "model/view.h"
#include "services/busy_indicator.h"
#include "dialogs/slot_editor/edit_slot_dialog.h"
#include "dialogs/slot_editor/slot_editor.h"
#include "dialogs/slot_pages/value_pages.h"
#include "hyperdoc/hypertext_builder.h"
#include "platform/gui/printer.h"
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
        EXPECT_NE(entries, nullptr);
        if (!entries) return false;
        entries->SetNoSelection();
        entries->SelectEntry(module->GetDisplayName().AsString());
        list->OnSelect(nullptr);
        return ClickDeleteButton(*list);
    }
    // The same in the open views list.
    bool ClickDeleteInViewsList(View* view) {
        auto* list = dynamic_cast<EditViewsDialog*>(WindowOf(base->GetViewsDialog()));
        EXPECT_NE(list, nullptr);
        if (!list) return false;
        auto* entries = dynamic_cast<OutlineList*>(DialogDriver(*list).Find("DragOutlineList", 601));
        EXPECT_NE(entries, nullptr);
        if (!entries) return false;
        entries->SetNoSelection();
        entries->SelectItem(view);
        list->OnSelect(nullptr);
        return ClickDeleteButton(*list);
    }
    bool ClickDeleteButton(Window& list) {
        Window* button = DialogDriver(list).Find("PushButton", 514);
        if (!button) return false;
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

    // A question over the main window; `during` runs while it is up.
    void DuringAQuestion(const std::function<void()>& during) {
        AnswerBox(MessageResultOk, during);
        InfoMessageBox box(main.get(), "The classes are checked.");
        ShowMessageBox(&box);
    }
    // The HTML documentation; `during` comes at the run's first pass over the
    // pending events, while it collects the classes.
    void DuringALongRun(const std::function<void()>& during) {
        struct AllClasses : HypertextJob {
            bool IsClassIncluded(const ModelClass&) override { return true; }
            Window* GetMessageParent() override { return nullptr; }
        } job;
        int came = 0;
        App().onUserEvent = [&](uint32_t event, void*) {
            if (event != UserEventClick) return;
            ++came;
            during();
        };
        App().PostUserEvent(UserEventClick);
        EXPECT_TRUE(WriteHtmlDocumentation(*base, job, String((dir / "index.htm").string()), false));
        App().onUserEvent = nullptr;
        EXPECT_EQ(came, 1) << "it came during the run";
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

TEST_F(HeldRunsTest, ThePageSetUpHoldsTheModulesList) {
    ModelClass* shape = AddClassIn("Shape", "shape");
    ASSERT_NE(OpenModulesList(), nullptr);
    bool asked = true;
    ScriptedAnswer cancel;
    cancel.kind = DialogKind::Printer;
    cancel.code = 0;
    cancel.action = [&](void*) { asked = ClickDeleteInList(shape->GetHeaderModule(false)); };
    ScriptedResponder::Push(cancel);
    Printer printer;
    EXPECT_FALSE(printer.Setup(main.get()));
    EXPECT_FALSE(asked) << "the list took the click while the page set-up was up";
    ASSERT_EQ(base->FindClass("Shape"), shape);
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

TEST_F(HeldRunsTest, AHeldDialogStaysOpenWhenItsCloseButtonIsPressed) {
    // The window manager's close button of the held modules list, during a
    // question and during a long run; afterwards it closes the list.
    struct Row {
        const char* name;
        std::function<void(const std::function<void()>&)> during;
    };
    AddClassIn("Shape", "shape");
    const Row rows[] = {
        {"a question", [this](const std::function<void()>& during) { DuringAQuestion(during); }},
        {"a long run", [this](const std::function<void()>& during) { DuringALongRun(during); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EditModulesDialog* list = OpenModulesList();
        ASSERT_NE(list, nullptr);
        QWidget* frame = GetFrameWidget(list);
        bool closed = true;
        row.during([&] {
            QCloseEvent close;
            QApplication::sendEvent(frame, &close);
            closed = !list->IsVisible();
        });
        EXPECT_FALSE(closed) << "the held list closed";
        Pump();
        ASSERT_EQ(WindowOf(base->GetModulesDialog()), list);
        EXPECT_TRUE(list->IsVisible());
        EXPECT_TRUE(ListIsUsable());
        QCloseEvent close;
        QApplication::sendEvent(frame, &close);
        EXPECT_FALSE(list->IsVisible()) << "the list closes after the run";
        Pump();
        EXPECT_EQ(base->GetModulesDialog(), nullptr);
    }
}

TEST_F(HeldRunsTest, AListThatTheModalDialogBringsForwardIsUsable) {
    // The list is open before the modal dialog runs; the dialog's button brings
    // it forward, the user deletes in it what the dialog has chosen and then
    // presses OK: the dialog does not take the element that went.
    struct Row {
        const char* name;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"Edit container class > Modules...",
         [this] {
             ModelClass* shape = AddClassIn("Shape", "shape");
             Module* module = shape->GetHeaderModule(false);
             auto* container = new ContainerClass(base, "List", "Shape", false, true, module);
             base->GetContainerClassList().Append(container);
             ASSERT_NE(OpenModulesList(), nullptr);
             ContainerClassDialog dialog(main.get(), container, base);
             bool asked = false;
             AnswerModal(1, [&] {
                 DialogDriver(dialog).Press("PushButton", 7902);
                 asked = ClickDeleteInList(module);
                 AnswerBox(MessageResultOk);   // OK: no module chosen
             });
             RunModal(&dialog);
             EXPECT_TRUE(asked) << "the list took no click";
             EXPECT_EQ(base->FindModule("shape"), nullptr);
             EXPECT_EQ(container->GetIncludeModule(), nullptr) << "the container took the deleted module";
             ExpectMessage(MessageCount() - 1, 1408, 3205, 0);
         }},
        {"Select view > Edit...",
         [this] {
             auto* view = new View(base);
             view->SetName("Shapes");
             base->GetViewList().Append(view);
             ShowViewsDialog(*base, main.get());
             ASSERT_NE(base->GetViewsDialog(), nullptr);
             SelectViewDialog dialog(nullptr, base, main.get());
             dialog.GetList().SelectEntryPos(static_cast<uint16_t>(dialog.GetList().GetObjectPos(view)));
             dialog.OnSelect(nullptr);
             ASSERT_EQ(dialog.GetView(), view);
             bool asked = false;
             AnswerModal(1, [&] {
                 DialogDriver(dialog).Press("PushButton", 525);
                 asked = ClickDeleteInViewsList(view);
             });
             RunModal(&dialog);
             EXPECT_TRUE(asked) << "the list took no click";
             EXPECT_EQ(base->GetViewList().Count(), 0u);
             EXPECT_EQ(dialog.GetView(), nullptr) << "the dialog chose the deleted view";
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.run();
        EXPECT_FALSE(IsRunHeld());
        EXPECT_EQ(ScriptedResponder::Pending(), 0u) << "an answer was left";
        ScriptedResponder::Install();
    }
}

TEST_F(HeldRunsTest, AClickOnAHeldDialogLeavesTheQuestionInFront) {
    // A real question: the window manager raises and activates the held list
    // the user clicks; the question comes back in front with the focus, so
    // that Return answers it.
    ASSERT_NE(OpenModulesList(), nullptr);
    QWidget* list = GetFrameWidget(WindowOf(base->GetModulesDialog()));
    ScriptedResponder::Uninstall();
    bool inFront = false;
    QObject waiting;   // ends a question that Return left up
    WhenModal([&](ModalDialog* question) {
        QTimer::singleShot(2000, &waiting, [question] { question->EndDialog(0); });
        list->raise();
        list->activateWindow();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        inFront = QApplication::activeWindow() == GetFrameWidget(question);
        TypeKey(Qt::Key_Return, "\r");
    });
    QueryMessageBox box(main.get(), MessageStyleYesNo | MessageStyleDefYes, "Delete the classes?");
    const int answer = ShowMessageBox(&box);
    ScriptedResponder::Install();
    EXPECT_TRUE(inFront) << "the held list lies above the question";
    EXPECT_EQ(answer, MessageResultYes) << "Return did not answer the question";
    EXPECT_TRUE(ListIsUsable());
}

TEST_F(HeldRunsTest, ARunLeftByAnExceptionGivesBackWhatItHeld) {
    struct Failure {};
    ASSERT_NE(OpenModulesList(), nullptr);
    Window* list = WindowOf(base->GetModulesDialog());
    auto expectGivenBack = [&] {
        EXPECT_FALSE(IsRunHeld());
        EXPECT_TRUE(ListIsUsable());
        EXPECT_TRUE(main->IsEnabled());
        EXPECT_EQ(GetModalDialogTracker().GetNesting(), 0u);
        EXPECT_TRUE(GetModalDialogTracker().GetRuns().empty());
        EXPECT_EQ(GetInnermostModalDialog(), nullptr);
        EXPECT_FALSE(GetBusyIndicator().IsBusy());
    };
    {
        SCOPED_TRACE("a modal dialog over the list");
        ModalDialog dialog(list);
        AnswerModal(1, [] { throw Failure(); });
        EXPECT_THROW(RunModal(&dialog), Failure);
        expectGivenBack();
    }
    {
        SCOPED_TRACE("a busy phase");
        EXPECT_THROW(
            {
                BusyPhase phase(nullptr, "Collecting");
                EXPECT_FALSE(main->IsEnabled());
                throw Failure();
            },
            Failure);
        expectGivenBack();
    }
}

}  // namespace
}  // namespace dialogtest
