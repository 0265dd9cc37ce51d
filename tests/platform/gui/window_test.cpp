/*
 * Checks how windows translate between Qt widgets and their own virtual operations: mouse, paint,
 * focus, activation, closing, geometry and drag and drop. Small subclasses record the calls that
 * reach them, while the tests act either through the window's methods or by sending Qt events to
 * the widget behind it. Several tests delete a window inside its own handler; its widget is then
 * destroyed later, when the event loop runs, so they call Pump before checking for that. The
 * application object is shared, so the fixture resets it around a test.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/window.h"
#include "platform/gui/window_impl.h"
#include "tests/support/test_support.h"

namespace {

class WindowTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    // Reset comes before Pump, so that deletions it leaves to the event loop are carried out
    // before the next test starts.
    void TearDown() override {
        App().Reset();
        Pump();
    }
};

// A drawing window that records what reaches its virtual operations.
class RecordingWindow : public Window {
public:
    using Window::Window;
    // Names the calls in the order they arrive. Mouse events are also copied to mouse, and paint
    // calls go to paints instead of here.
    std::vector<std::string> log;
    std::vector<MouseEvent> mouse;
    std::vector<Rectangle> paints;
    std::function<void()> onMouseDown;

    void MouseButtonDown(const MouseEvent& e) override {
        log.push_back("down");
        mouse.push_back(e);
        if (auto handler = onMouseDown) handler();   // a copy: the handler may delete this
    }
    void MouseButtonUp(const MouseEvent& e) override {
        log.push_back("up");
        mouse.push_back(e);
    }
    void MouseMove(const MouseEvent& e) override {
        log.push_back("move");
        mouse.push_back(e);
    }
    void Paint(const Rectangle& r) override { paints.push_back(r); }
    void Resize() override { log.push_back("resize"); }
    void GetFocus() override { log.push_back("getfocus"); }
    void LoseFocus() override { log.push_back("losefocus"); }
};

// Sends the event straight to the widget and returns once it is handled, so results can be checked
// without Pump. button is the one that changed and buttons are those held after the event, which
// is why a release passes NoButton for the latter. The global position is worked out from the
// local one to keep the two consistent.
void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
    QApplication::sendEvent(w, &e);
}

TEST_F(WindowTest, MouseEventsCarryPositionButtonsAndModes) {
    RecordingWindow w(nullptr);
    w.SetSizePixel(Size(200, 100));
    w.Show();
    QWidget* q = GetQWidget(&w);
    SendMouse(q, QEvent::MouseButtonPress, QPoint(10, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(q, QEvent::MouseButtonPress, QPoint(11, 21), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(q, QEvent::MouseButtonPress, QPoint(12, 22), Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    SendMouse(q, QEvent::MouseButtonDblClick, QPoint(12, 22), Qt::LeftButton, Qt::LeftButton);
    SendMouse(q, QEvent::MouseMove, QPoint(30, 40), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(q, QEvent::MouseMove, QPoint(31, 41), Qt::NoButton, Qt::NoButton);
    SendMouse(q, QEvent::MouseButtonRelease, QPoint(31, 41), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(w.mouse.size(), 7u);
    EXPECT_EQ(w.mouse[0].GetPosPixel(), Point(10, 20));
    // The mode is a set of bits. A plain press gives 3 = 2 + 1, Control gives 6 = 2 + 4 and Shift
    // gives 10 = 2 + 8, so a modifier replaces the 1 and keeps the 2.
    EXPECT_EQ(w.mouse[0].GetMode(), 3);
    EXPECT_EQ(w.mouse[0].GetButtons(), MOUSE_LEFT);
    EXPECT_EQ(w.mouse[0].GetClicks(), 1);
    EXPECT_EQ(w.mouse[1].GetMode(), 6);
    EXPECT_TRUE(w.mouse[1].IsMod1());
    EXPECT_EQ(w.mouse[2].GetMode(), 10);
    EXPECT_EQ(w.mouse[2].GetButtons(), MOUSE_RIGHT);
    // Qt reports a double click as an event type of its own; the window turns it into a click
    // count of 2.
    EXPECT_EQ(w.mouse[3].GetClicks(), 2);
    // A move with a button held is a drag, and Control makes it a copying one. The next move has
    // no button held and is a simple move.
    EXPECT_EQ(w.mouse[4].GetMode(), MOUSE_DRAGMOVE | MOUSE_DRAGCOPY);
    EXPECT_EQ(w.mouse[4].GetButtons(), MOUSE_LEFT);
    EXPECT_EQ(w.mouse[5].GetMode(), MOUSE_SIMPLEMOVE);
    EXPECT_EQ(w.log.back(), "up");
}

TEST_F(WindowTest, WindowMayDeleteItselfInsideItsOwnHandler) {
    auto* w = new RecordingWindow(nullptr);
    w->SetSizePixel(Size(50, 50));
    w->Show();
    // A QPointer turns null when its widget is destroyed, so the test can tell a hidden widget
    // from a destroyed one.
    QPointer<QWidget> q = GetQWidget(w);
    bool deleted = false;
    // Deleting w destroys its onMouseDown member as well. MouseButtonDown runs a copy of the
    // handler, so the lambda is still alive when it goes on to set deleted.
    w->onMouseDown = [&] {
        delete w;
        deleted = true;
    };
    SendMouse(q, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(deleted);
    ASSERT_FALSE(q.isNull()) << "the widget outlives the handler that deleted its window";
    EXPECT_FALSE(q->isVisible());
    // Further events for the widget no longer reach the deleted window.
    SendMouse(q, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    // The widget was still handling the press when its window went away, so its destruction waits
    // for the event loop.
    Pump();
    EXPECT_TRUE(q.isNull()) << "the widget is destroyed once the handler has returned";
}

// A child that deletes itself in Close, so the caller is left without the object when the call
// returns.
class SelfClosingMdi : public MDIWindow {
public:
    using MDIWindow::MDIWindow;
    // Points to a flag outside the object, because the object cannot be asked after its deletion.
    bool* destroyed = nullptr;
    ~SelfClosingMdi() override {
        if (destroyed) *destroyed = true;
    }
    bool Close() override {
        // The result is kept in a local: after delete this no member may be read, but the local is
        // still valid for the return.
        const bool r = SysWin::Close();
        delete this;
        return r;
    }
};

TEST_F(WindowTest, MdiChildClosingAndDeletingItselfThroughTheFrame) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    auto* child = new SelfClosingMdi(&main);
    bool destroyed = false;
    child->destroyed = &destroyed;
    child->Show();
    // Taken while the child is alive, because the frame cannot be looked up through it after the
    // close.
    QPointer<QWidget> frame = GetFrameWidget(child);
    ASSERT_TRUE(frame);
    frame->close();   // the frame's close button
    // The child is gone as soon as close() returns, while its frame lasts until the event loop has
    // run.
    EXPECT_TRUE(destroyed);
    Pump();
    EXPECT_TRUE(frame.isNull());
}

// Several children write to one list, which shows the order of calls between them. The list is
// held by reference and must outlive the children.
class ActivationLog : public MDIWindow {
public:
    ActivationLog(Window* parent, std::string name, std::vector<std::string>& log)
        : MDIWindow(parent), name_(std::move(name)), log_(log) {}
    void Activate() override { log_.push_back("+" + name_); }
    void Deactivate() override { log_.push_back("-" + name_); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

TEST_F(WindowTest, MdiActivationDeactivatesTheOldChildFirst) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    main.ToTop();
    std::vector<std::string> log;
    auto* a = new ActivationLog(&main, "a", log);
    auto* b = new ActivationLog(&main, "b", log);
    a->Show();
    b->Show();
    a->ToTop();
    // Showing both children and raising a has already logged entries; they are dropped so that
    // just the switch from a to b is compared.
    log.clear();
    b->ToTop();
    EXPECT_EQ(log, (std::vector<std::string>{"-a", "+b"}));
    EXPECT_TRUE(b->IsMDIActivate());
    EXPECT_EQ(App().GetActiveWindow(), b);
    // main is shown as well but is not counted.
    EXPECT_EQ(App().GetVisibleWindowCount(), 2);
    log.clear();
    b->ToTop();   // no real change
    EXPECT_TRUE(log.empty());
    log.clear();
    delete b;   // the destroyed child gets no Deactivate; the other takes over
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"+a"}));
    log.clear();
    delete a;
    Pump();
    // With no child left to take over, the active window becomes null instead of pointing at a
    // deleted one.
    EXPECT_EQ(App().GetActiveWindow(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(WindowTest, ClosingTheAppWindowAsksQueryExit) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.Show();
    bool allow = false;
    int asked = 0;
    // Captures by reference, so setting allow further down changes the answer of the handler
    // already installed.
    App().onQueryExit = [&] {
        ++asked;
        return allow;
    };
    // A refusal makes Close return false, leaves the window visible and requests no quit.
    EXPECT_FALSE(main.Close());
    EXPECT_TRUE(main.IsVisible());
    EXPECT_FALSE(App().IsQuitRequested());
    allow = true;
    EXPECT_TRUE(main.Close());
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(App().IsQuitRequested());
    App().Execute();   // consumes the quit request
}

TEST_F(WindowTest, GeometryOfTopLevelAndChildWindows) {
    WorkWindow main(nullptr);
    main.SetPosSizePixel(Point(30, 40), Size(400, 300));
    main.Show();
    EXPECT_EQ(main.GetSizePixel(), Size(400, 300));
    // The inner area depends on the frame and what it contains, so it is checked against the outer
    // size as a bound and not as an exact value.
    const Size out = main.GetOutputSizePixel();
    EXPECT_LE(out.Width(), 400);
    EXPECT_LE(out.Height(), 300);
    EXPECT_GT(out.Width(), 0);

    RecordingWindow child(&main);
    child.SetPosPixel(Point(15, 25));
    child.SetSizePixel(Size(120, 60));
    EXPECT_EQ(child.GetPosPixel(), Point(15, 25));
    EXPECT_EQ(child.GetSizePixel(), Size(120, 60));
    // A plain child window has no frame, so its inner size equals its outer size.
    EXPECT_EQ(child.GetOutputSizePixel(), Size(120, 60));
    child.Show();
    // The child's origin lies at (15, 25) in the parent's output area, so both conversions must
    // name the same point on the screen.
    EXPECT_EQ(child.OutputToScreenPixel(Point(0, 0)), main.OutputToScreenPixel(Point(15, 25)));
    EXPECT_EQ(child.ScreenToOutputPixel(child.OutputToScreenPixel(Point(3, 4))), Point(3, 4));

    Window dialogLike(nullptr);
    // Sets the inner area directly, so that size reads back exactly.
    dialogLike.ChangeOutputSizePixel(Size(90, 70));
    EXPECT_EQ(dialogLike.GetOutputSizePixel(), Size(90, 70));
}

// Qt's own isVisible and isEnabled for a child also depend on its parents. Here a shown child of a
// hidden parent counts as visible, and a child of a disabled parent stays enabled.
TEST_F(WindowTest, VisibleAndEnabledAreTheWindowsOwnFlags) {
    Window parent(nullptr);
    Window child(&parent);
    EXPECT_FALSE(child.IsVisible()) << "windows made in code start hidden";
    child.Show();
    EXPECT_TRUE(child.IsVisible());
    EXPECT_FALSE(parent.IsVisible());
    parent.Disable();
    EXPECT_FALSE(parent.IsEnabled());
    EXPECT_TRUE(child.IsEnabled()) << "a child of a disabled window keeps its own flag";
    parent.Enable();
    child.Hide();
    EXPECT_FALSE(child.IsVisible());
}

TEST_F(WindowTest, TextHelpTextAndHelpId) {
    WorkWindow w(nullptr);
    const String title = String::FromUtf8("Zurücksetzen");   // 8-bit text inside the program
    // The text takes 13 bytes in UTF-8 because the ü needs two, but 12 inside the program. The
    // window title check below shows that it is converted back to Unicode for Qt.
    ASSERT_EQ(title.Len(), 12);
    w.SetText(title);
    EXPECT_EQ(w.GetText(), title);
    EXPECT_EQ(GetFrameWidget(&w)->windowTitle(), QString::fromUtf8("Zurücksetzen"));
    w.ChangeHelpText("Move the splitter");
    EXPECT_EQ(w.GetHelpText(), String("Move the splitter"));
    w.ChangeHelpId(3214);
    EXPECT_EQ(w.GetHelpId(), 3214u);
}

TEST_F(WindowTest, InvalidateAndUpdatePaintTheDirtyArea) {
    RecordingWindow w(nullptr);
    w.SetSizePixel(Size(100, 80));
    w.Show();
    Pump();
    // Showing the window has painted it already; those calls are dropped so that the count below
    // covers one Invalidate and Update.
    w.paints.clear();
    w.Invalidate(Rectangle(10, 10, 19, 29));
    w.Update();
    ASSERT_EQ(w.paints.size(), 1u);
    // Containment is tested and not equality, as a repaint may cover more than was asked for.
    EXPECT_TRUE(w.paints[0].IsInside(Rectangle(10, 10, 19, 29)));
    w.paints.clear();
    w.Update();   // nothing pending
    EXPECT_TRUE(w.paints.empty());
}

TEST_F(WindowTest, RescheduleDoesNothingInsidePaint) {
    // Reads the delivery count right after Reschedule, still inside Paint, so an event let through
    // at that moment would show as a number above zero.
    struct PaintingWindow : RecordingWindow {
        using RecordingWindow::RecordingWindow;
        // -1 means that no paint has run, which cannot be mistaken for a paint that saw no
        // delivery.
        int deliveredDuringPaint = -1;
        int* delivered = nullptr;
        void Paint(const Rectangle& r) override {
            RecordingWindow::Paint(r);
            App().Reschedule();
            deliveredDuringPaint = *delivered;
        }
    };
    int delivered = 0;
    App().onUserEvent = [&](uint32_t, void*) { ++delivered; };
    PaintingWindow w(nullptr);
    // Must be set before the window is shown, because Paint reads through this pointer.
    w.delivered = &delivered;
    w.SetSizePixel(Size(50, 50));
    w.Show();
    Pump();
    delivered = 0;
    // The event is waiting when Update paints. It must not arrive during the paint, and the Pump
    // afterwards shows that it was held back and not lost.
    App().PostUserEvent(1);
    w.Invalidate();
    w.Update();
    EXPECT_EQ(w.deliveredDuringPaint, 0);
    Pump();
    EXPECT_EQ(delivered, 1);
}

TEST_F(WindowTest, UpdateModeOffSuppressesPainting) {
    RecordingWindow w(nullptr);
    w.SetSizePixel(Size(100, 80));
    w.Show();
    Pump();
    w.paints.clear();
    // The return value is the mode before the call: true here, and false when painting is switched
    // on again.
    EXPECT_TRUE(w.ChangeUpdateMode(false));
    EXPECT_FALSE(w.IsUpdateMode());
    // With the mode off, neither Update nor the event loop paints, but the request is remembered.
    w.Invalidate();
    w.Update();
    Pump();
    EXPECT_TRUE(w.paints.empty());
    EXPECT_FALSE(w.ChangeUpdateMode(true));
    Pump();
    EXPECT_FALSE(w.paints.empty()) << "what was invalidated meanwhile is painted";
}

TEST_F(WindowTest, ResizeReachesTheWindow) {
    RecordingWindow w(nullptr);
    w.Show();
    w.log.clear();
    w.SetSizePixel(Size(77, 66));
    Pump();
    // Searches the log instead of comparing all of it, since other calls such as a focus change
    // may be recorded too.
    EXPECT_NE(std::find(w.log.begin(), w.log.end(), "resize"), w.log.end());
}

TEST_F(WindowTest, PointerAndCaptureAndDrop) {
    RecordingWindow w(nullptr);
    // As with the update mode, the previous pointer is returned, here the default arrow.
    EXPECT_EQ(w.ChangePointer(Pointer(POINTER_CROSS)).GetStyle(), POINTER_ARROW);
    EXPECT_EQ(w.GetPointer().GetStyle(), POINTER_CROSS);
    EXPECT_EQ(GetQWidget(&w)->cursor().shape(), Qt::CrossCursor);
    w.CaptureMouse();
    EXPECT_TRUE(w.IsMouseCaptured());
    w.ReleaseMouse();
    EXPECT_FALSE(w.IsMouseCaptured());
    // Returns the old setting, which is false for a new window.
    EXPECT_FALSE(w.EnableDrop(true));
    EXPECT_TRUE(w.IsDropEnabled());
    EXPECT_TRUE(GetQWidget(&w)->acceptDrops());
}

// Records drag queries and drops; accept is the answer QueryDrop gives, so a test can switch
// between taking and refusing a drag.
class DropWindow : public Window {
public:
    using Window::Window;
    bool accept = true;
    std::vector<DropEvent> queries, drops;
    bool QueryDrop(DropEvent& e) override {
        // Copied before SetAction, so queries holds the action as it arrived and not the one
        // chosen here.
        queries.push_back(e);
        if (!e.IsLeaveWindow()) e.SetAction(DROP_COPY);
        return accept;
    }
    bool Drop(const DropEvent& e) override {
        drops.push_back(e);
        return true;
    }
};

TEST_F(WindowTest, DragAndDropEventsReachQueryDropAndDrop) {
    DropWindow w(nullptr);
    w.SetSizePixel(Size(100, 100));
    w.Show();
    QWidget* q = GetQWidget(&w);
    QMimeData data;
    data.setText("x");
    QDragEnterEvent ignored(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q, &ignored);
    EXPECT_TRUE(w.queries.empty()) << "a window that takes no drops is not asked";

    w.EnableDrop();
    QDragEnterEvent move(QPoint(7, 9), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q, &move);
    ASSERT_EQ(w.queries.size(), 1u);
    EXPECT_EQ(w.queries[0].GetPosPixel(), Point(7, 9));
    // Which action Qt proposes can differ, so the expected value is taken from the event itself.
    EXPECT_EQ(w.queries[0].GetAction(), move.proposedAction() == Qt::CopyAction ? DROP_COPY : DROP_MOVE);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction) << "the action QueryDrop chose";
    w.accept = false;
    QDragMoveEvent refused(QPoint(8, 9), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q, &refused);
    EXPECT_FALSE(refused.isAccepted());

    // The drop happens where the window accepts the drag.
    w.accept = true;
    // An accepted move comes before the drop, the order in which Qt delivers a real drag.
    QDragMoveEvent accepted(QPoint(20, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(q, &accepted);
    QDropEvent drop(QPointF(20, 30), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A drop event built by hand does not inherit the action chosen during the move, so it is set
    // here.
    drop.setDropAction(Qt::CopyAction);
    QApplication::sendEvent(q, &drop);
    ASSERT_EQ(w.drops.size(), 1u);
    EXPECT_EQ(w.drops[0].GetPosPixel(), Point(20, 30));
    EXPECT_EQ(w.drops[0].GetAction(), DROP_COPY);
}

TEST_F(WindowTest, SaveScreenshotWritesAPngOfTheWindow) {
    testsupport::TempDir dir;
    WorkWindow w(nullptr);
    w.SetSizePixel(Size(160, 90));
    const String path((dir / "shot.png").string());
    // The window has not been shown at this point; the picture still has to have its full size.
    ASSERT_TRUE(w.SaveScreenshot(path));
    QImage image(ToQString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(160, 90));
}

TEST_F(WindowTest, MdiArrangementHelpers) {
    WorkWindow main(nullptr);
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(600, 400));
    main.Show();
    MDIWindow a(&main), b(&main);
    a.Show();
    b.Show();
    App().Vertical();
    // The frames stand side by side over the full height. The sum of their widths is checked and
    // not the halves, so an odd width with one pixel left over passes too. Horizontal() stacks
    // them, so there the heights add up.
    EXPECT_EQ(GetFrameWidget(&a)->width() + GetFrameWidget(&b)->width(), GetAppMdiArea(false)->viewport()->width());
    EXPECT_EQ(GetFrameWidget(&a)->height(), GetAppMdiArea(false)->viewport()->height());
    App().Horizontal();
    EXPECT_EQ(GetFrameWidget(&a)->height() + GetFrameWidget(&b)->height(),
              GetAppMdiArea(false)->viewport()->height());
    b.Minimize();
    EXPECT_TRUE(b.IsMinimized());
    App().Arrange();
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the - 1 for a
    // frame that rests on the lower edge.
    EXPECT_EQ(GetFrameWidget(&b)->geometry().bottom(), GetAppMdiArea(false)->viewport()->height() - 1);
}

}  // namespace
