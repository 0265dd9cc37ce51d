// Text typed into the program's other windows while an inheritance window is
// the active document window: each key goes to the window it is typed into,
// none to the inheritance window's keys (its blank opens a class's popup).
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "diagrams/hierarchy_layout.h"
#include "diagrams/window/inheritance_window.h"
#include "editor/editor_button.h"
#include "editor/editor_button_window.h"
#include "editor/editor_control.h"
#include "editor/engine/editor_engine.h"
#include "model/model_class.h"
#include "platform/gui/event.h"
#include "platform/gui/qt_bridge.h"
#include "services/message_box.h"
#include "tests/dialogs/dialog_driver.h"
#include "tests/shell/program_fixture.h"

namespace {

class TypedKeysTest : public ProgramTest {
protected:
    // The window's frame holds the keyboard focus (the window system's answer).
    static QWidget* FocusIn(Window* window) {
        QWidget* frame = GetFrameWidget(window);
        for (int i = 0; i < 50; ++i) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && frame && focus->window() == frame->window()) return focus;
            QApplication::processEvents();
        }
        return nullptr;
    }
    size_t PopupsAsked() const {
        size_t n = 0;
        for (const AskedDialog& asked : ScriptedResponder::Log()) n += asked.kind == DialogKind::PopupMenu;
        return n;
    }
};

// Where the text is typed: the window made ready, the widget with the focus,
// and the text it holds afterwards.
struct KeyPlace {
    const char* name;
    std::function<Window*()> open;   // the window typed into, its text empty
    std::function<std::string()> text;
};

}  // namespace

TEST_F(TypedKeysTest, TextTypedIntoAnotherWindowNeverReachesTheInheritanceWindowsKeys) {
    const std::filesystem::path file = WriteRichObjectBase("rich.zub");
    Run({file.string()}, [&] {
        ASSERT_EQ(app->GetObjectBaseCount(), 1u);
        ObjectBase* base = app->GetObjectBase(0);
        if (!FindWindow<ZubWin>(base)) Choose(9070);
        ZubWin* zub = FindWindow<ZubWin>(base);
        ASSERT_NE(zub, nullptr);
        ModelClass* shape = base->FindClass("Shape");
        ASSERT_NE(shape, nullptr);
        const int32_t classes = base->GetClassList().Count();

        // Shape's box is the inheritance window's focus: its blank would open the box's popup.
        ActivateWindow(zub);
        NodeFigure* node = zub->GetHierarchy()->FindNode(shape);
        ASSERT_NE(node, nullptr);
        Click(*zub, Point(node->GetLeft() + 4, node->GetTop() + 6), MOUSE_LEFT);
        Pump();
        ASSERT_TRUE(Choose(718));   // Edit class info...
        Window* info = shape->GetInfoDialog() ? shape->GetInfoDialog()->GetWindow() : nullptr;
        ASSERT_NE(info, nullptr);
        dialogtest::DialogDriver driver(*info);
        auto* comment = dynamic_cast<EditorControl*>(driver.Find("EditorControl", 481));
        auto* editorButton = dynamic_cast<EditorButton*>(driver.Find("EditorButton", 383));
        ASSERT_TRUE(comment && editorButton);
        Window* classEditor = nullptr;

        const std::vector<KeyPlace> places{
            {"the comment's \"Editor...\" window",
             [&]() -> Window* {
                 comment->SetWholeText("");
                 auto* button = qobject_cast<QAbstractButton*>(GetFrameWidget(editorButton));
                 if (!button) return nullptr;
                 QTest::mouseClick(button, Qt::LeftButton);
                 Pump();
                 return editorButton->GetWindow();
             },
             [&] {
                 EditorButtonWindow* window = editorButton->GetWindow();
                 return window ? window->GetEngine()->GetDocument().GetText().Std() : std::string("(closed)");
             }},
            {"the class information's comment field",
             [&]() -> Window* {
                 if (editorButton->GetWindow()) QTest::mouseClick(GetFrameWidget(editorButton), Qt::LeftButton);
                 Pump();
                 comment->SetWholeText("");
                 comment->GrabFocus();
                 return info;
             },
             [&] { return comment->GetText().Std(); }},
            {"the class editor's name field",
             [&]() -> Window* {
                 if (!Choose(663)) return nullptr;   // Edit class...
                 classEditor = shape->GetEditDialog() ? shape->GetEditDialog()->GetWindow() : nullptr;
                 if (!classEditor) return nullptr;
                 Window* name = dialogtest::DialogDriver(*classEditor).Find("Edit", 508);
                 name->SetText("");
                 name->GrabFocus();
                 return classEditor;
             },
             [&] { return classEditor ? dialogtest::DialogDriver(*classEditor).Text("Edit", 508) : std::string(); }},
        };
        for (const KeyPlace& place : places) {
            SCOPED_TRACE(place.name);
            ASSERT_TRUE(zub->IsMDIActivate());
            Window* window = place.open();
            ASSERT_NE(window, nullptr);
            QWidget* focus = FocusIn(window);
            ASSERT_NE(focus, nullptr) << "the keys do not go to the window";
            ScriptedResponder::ClearLog();
            QTest::keyClicks(focus, "xy z");
            Pump();
            EXPECT_EQ(place.text(), "xy z");
            EXPECT_EQ(PopupsAsked(), 0u) << "a popup menu opened";
            EXPECT_EQ(base->GetClassList().Count(), classes) << "a class was deleted";
            EXPECT_EQ(base->FindClass("Shape"), shape);
        }

        // The texts are dropped; opening the class information marked the object base changed.
        dialogtest::DialogDriver(*classEditor).Press("CancelButton", 2);
        driver.Press("CancelButton", 2);
        Pump();
        ScriptedResponder::PushButton(MessageResultNo);
    });
}
