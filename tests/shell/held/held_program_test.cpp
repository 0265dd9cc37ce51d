// The program while a step runs that lets events through: a question over the
// slot editor, the HTML documentation run, the statistics run. The user
// presses the main window's close button or the key of File > Close
// meanwhile. The step ends on a live object base (under
// the address sanitizer a freed read would show); afterwards the main window
// closes as usual.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <functional>
#include <string>

#include "hyperdoc/hypertext_builder.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "platform/gui/qt_bridge.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"

using dialogtest::DialogDriver;

namespace {

// Counts the events of a type that reach a widget (the program's own
// handling is left alone).
class EventCounter : public QObject {
public:
    EventCounter(QObject* target, QEvent::Type type) : target_(target), type_(type) { target_->installEventFilter(this); }
    ~EventCounter() override {
        if (target_) target_->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }
    int count = 0;

private:
    QPointer<QObject> target_;
    QEvent::Type type_;
};

class HeldProgramTest : public ProgramTest {
protected:
    // The rich object base, opened from the command line; the steps get it.
    void RunOnRichBase(const std::function<void(ObjectBase&)>& steps) {
        const auto file = WriteRichObjectBase("rich.zub");
        Run({file.string()}, [&] {
            ASSERT_EQ(app->GetObjectBaseCount(), 1u);
            ObjectBase* base = app->GetObjectBase(0);
            ASSERT_FALSE(base->IsModified());
            steps(*base);
        });
    }
    QWidget* MainFrame() { return GetFrameWidget(&Main()); }
    // The window manager's close button of the main window (Alt+F4 alike).
    void PressCloseButton() {
        QCloseEvent close;
        QApplication::sendEvent(MainFrame(), &close);
    }
    // The object base is still open and the program goes on.
    void ExpectStillOpen(ObjectBase& base) {
        EXPECT_EQ(app->GetObjectBaseCount(), 1u);
        EXPECT_EQ(app->GetObjectBase(0), &base);
        EXPECT_FALSE(app->IsQuitRequested());
        EXPECT_TRUE(Main().IsVisible());
    }
};

TEST_F(HeldProgramTest, TheMainWindowStaysWhileAQuestionIsUp) {
    RunOnRichBase([&](ObjectBase& base) {
        // "owner" of Shape renamed to the name of its slot "count": the slot
        // editor says the name is taken, then opens the slot's page. The main
        // window's close button is pressed while the question is up.
        ModelClass* shape = base.FindClass("Shape");
        ASSERT_NE(shape, nullptr);
        Slot* owner = shape->FindDataSlot("owner");
        ASSERT_NE(owner, nullptr);
        owner->ShowEditDialog(&Main());
        ObjectBaseWindow* editor = owner->GetEditDialog();
        ASSERT_NE(editor, nullptr);
        DialogDriver(*editor->GetWindow()).Type("ObjectComboBox", 476, "count");
        bool asked = false;
        ScriptedAnswer ok;
        ok.code = 1;
        ok.action = [&](void*) {
            asked = true;
            PressCloseButton();
            ExpectStillOpen(base);
        };
        ScriptedResponder::Push(ok);
        DialogDriver(*editor->GetWindow()).Press("PushButton", 492);
        ASSERT_TRUE(asked) << "the name question came";
        ExpectStillOpen(base);
        EXPECT_NE(owner->GetPropertiesDialog(), nullptr) << "the page opened on the live slot";
        // The run is over: the close button ends the program.
        PressCloseButton();
        EXPECT_EQ(app->GetObjectBaseCount(), 0u);
        EXPECT_TRUE(app->IsQuitRequested());
    });
}

TEST_F(HeldProgramTest, TheMainWindowStaysDuringTheDocumentationRun) {
    struct AllClasses : HypertextJob {
        bool IsClassIncluded(const ModelClass&) override { return true; }
        Window* GetMessageParent() override { return nullptr; }
    } job;
    RunOnRichBase([&](ObjectBase& base) {
        // The close comes at the run's first pass over the pending events.
        EventCounter closes(MainFrame(), QEvent::Close);
        QCoreApplication::postEvent(MainFrame(), new QCloseEvent);
        ASSERT_TRUE(WriteHtmlDocumentation(base, job, String((dir / "index.htm").string()), false));
        ASSERT_EQ(closes.count, 1) << "the close came during the run";
        ExpectStillOpen(base);
    });
}

TEST_F(HeldProgramTest, TheKeysOfTheMainWindowWaitForTheStatisticsRun) {
    // File > Show statistical information > All classes; the key of
    // File > Close (Ctrl+C) comes while the run walks the classes.
    RunOnRichBase([&](ObjectBase& base) {
        QWidget* target = GetQWidget(&Main());
        EventCounter keys(target, QEvent::KeyPress);
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "\x03"));
        ScriptedAnswer table;   // the statistics shown afterwards
        table.kind = DialogKind::Modal;
        table.code = 1;
        ScriptedResponder::Push(table);
        ASSERT_TRUE(Choose(8961));
        ASSERT_EQ(keys.count, 1) << "the key came during the run";
        ExpectStillOpen(base);
        EXPECT_TRUE(Main().IsEnabled()) << "the run gave the main window back";
    });
}

}  // namespace
