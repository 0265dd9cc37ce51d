// Reopening an object base whose desktop holds both diagram windows, in the
// running program: the windows come back as they were stored, also when the
// main window reaches its final size only after the object base was opened
// (a window manager maximises the main window a moment after it is shown).
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>

#include <filesystem>
#include <sstream>
#include <string>

#include "diagrams/window/inheritance_window.h"
#include "diagrams/window/relationship_window.h"
#include "model/object_base.h"
#include "objectbase/object_base_document.h"
#include "platform/gui/qt_bridge.h"
#include "platform/tools/resmgr.h"
#include "services/text_loader.h"
#include "tests/shell/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Placement {
    long left, top, width, height;
};

std::string Text(const Point& pos, const Size& size) {
    std::ostringstream out;
    out << pos.X() << "," << pos.Y() << " " << size.Width() << "x" << size.Height();
    return out.str();
}
std::string Text(const Placement& p) { return Text(Point(p.left, p.top), Size(p.width, p.height)); }

class DesktopReopenTest : public ShellTest {
protected:
    // An empty object base with a desktop of an inheritance and a relationship
    // window, the first or the second one stored with the focus.
    fs::path WriteBaseWithDesktop(const Placement& inheritance, const Placement& relationship, int focus) {
        const fs::path file = dir / "model.zub";
        {
            ResMgr t0("zubres.dll"), t1("zubres1.dll"), t2("zubres2.dll");
            SetTextLibraries(&t0, &t1, &t2);
            ObjectBase base;
            EXPECT_TRUE(ObjectBaseDocument::Save(base, nullptr, String(file.string())));
            base.CloseObjectBaseFile();
            SetTextLibraries(nullptr, nullptr, nullptr);
        }
        std::ostringstream desktop;
        desktop << "[ZUB.Windows]\r\nCount=2\r\n";
        const Placement* places[2] = {&inheritance, &relationship};
        for (int n = 0; n < 2; ++n) {
            const Placement& p = *places[n];
            desktop << "[ZUB.Windows." << n << "]\r\nType=" << n << "\r\nLeft=" << p.left << "\r\nTop=" << p.top
                    << "\r\nWidth=" << p.width << "\r\nHeight=" << p.height << "\r\nMaximized=0\r\nMinimized=0\r\n"
                    << "HasFocus=" << (focus == n ? 1 : 0) << "\r\nZoom=100\r\n";
        }
        testsupport::WriteFileBytes(dir / "model.zdt", desktop.str());
        return file;
    }
    // Starts the program with a main window of the size (not maximised) and opens
    // the object base of the file.
    ObjectBase* StartAndOpen(const fs::path& file, long width, long height) {
        std::ostringstream ini;
        ini << "[Desktop]\r\nMWLeft=0\r\nMWTop=0\r\nMWWidth=" << width << "\r\nMWHeight=" << height
            << "\r\nMWMaximized=0\r\n[Options]\r\nShowTips=0\r\n";
        Make(ini.str());
        app->SetConnectSubsystems(true);
        Start();
        const bool opened = app->OpenObjectBase(String(file.string())) && app->GetObjectBaseCount() == 1;
        return opened ? app->GetObjectBase(0) : nullptr;
    }
    // The windows of the area, each with whether one stacked above covers it whole.
    static std::string Covered(Window* window) {
        auto* sub = qobject_cast<QMdiSubWindow*>(GetFrameWidget(window));
        if (!sub || !sub->mdiArea()) return "no document window";
        const QList<QMdiSubWindow*> stack = sub->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = stack.indexOf(sub) + 1; i < stack.size(); ++i)
            if (stack[i]->isVisible() && stack[i]->geometry().contains(sub->geometry()))
                return "under " + stack[i]->windowTitle().toStdString();
        return "";
    }
    // The visible part of the window's MDI area, in the area's pixels.
    static QRect VisibleArea(Window* window) {
        auto* sub = qobject_cast<QMdiSubWindow*>(GetFrameWidget(window));
        return sub && sub->mdiArea() ? sub->mdiArea()->viewport()->rect() : QRect();
    }
    template <class W>
    static W* Find(ObjectBase* base) {
        for (ObjectBaseWindow* w : base->GetGraphWindows().Items<ObjectBaseWindow>())
            if (auto* found = dynamic_cast<W*>(w)) return found;
        return nullptr;
    }
};

}  // namespace

TEST_F(DesktopReopenTest, BothWindowsComeBackWhereTheyWereWhenTheMainWindowGrowsAfterTheOpen) {
    // The main window is shown smaller than the screen and reaches the screen's
    // size only after the object base was opened, as a window manager's maximise.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const long w = screen.width(), h = screen.height();
    // Side by side with an overlap, as a user leaves them in a maximised main window.
    const Placement inheritance{0, 60, w * 3 / 4, h * 5 / 8};
    const Placement relationship{w * 5 / 8, 60, w / 3, h / 3};
    // Stored on a larger screen: brought back inside the area, at its right edge.
    const Placement beyond{w + 200, 60, w / 3, h / 3};
    struct Case {
        const char* name;
        int focus;   // the window stored with the focus
        Placement stored;
        bool atRightEdge;   // comes back at the area's right edge, else where it was
    };
    for (const Case& c : {Case{"relationship window with the focus", 1, relationship, false},
                          Case{"inheritance window with the focus", 0, relationship, false},
                          Case{"relationship window beyond this screen", 1, beyond, true}}) {
        SCOPED_TRACE(c.name);
        ObjectBase* base = StartAndOpen(WriteBaseWithDesktop(inheritance, c.stored, c.focus), w * 5 / 8, h / 2);
        ASSERT_NE(base, nullptr);
        app->GetMainWin()->Maximize();
        for (int i = 0; i < 5; ++i) app->Reschedule();

        auto* zub = Find<ZubWin>(base);
        auto* kel = Find<KELWin>(base);
        ASSERT_TRUE(zub && kel);
        EXPECT_TRUE(zub->IsVisible());
        EXPECT_TRUE(kel->IsVisible());
        EXPECT_EQ(Text(zub->GetPosPixel(), zub->GetSizePixel()), Text(inheritance));
        Placement expected = c.stored;
        if (c.atRightEdge) expected.left = VisibleArea(kel).width() - expected.width;
        EXPECT_EQ(Text(kel->GetPosPixel(), kel->GetSizePixel()), Text(expected));
        EXPECT_EQ(Covered(zub), "");
        EXPECT_EQ(Covered(kel), "");
        EXPECT_TRUE((c.focus == 1 ? static_cast<GraphWindow*>(kel) : zub)->IsMDIActivate());
        EXPECT_TRUE(app->CloseAll());
        app->ShutDown();
        app.reset();
        started = false;
    }
}

TEST_F(DesktopReopenTest, WindowsOfALargerMainWindowComeBackInsideTheAreaWhichScrollsToThoseTheUserLeavesBeyondIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const long w = screen.width(), h = screen.height();
    // Stored in a maximised main window: the inheritance window larger than the
    // main window is now, the relationship window with the focus right of it.
    const Placement inheritance{0, 0, w * 3 / 4, h * 5 / 8};
    const Placement relationship{w * 2 / 3, 40, w / 3, h / 3};
    ObjectBase* base = StartAndOpen(WriteBaseWithDesktop(inheritance, relationship, 1), w / 2, h / 2);
    ASSERT_NE(base, nullptr);
    for (int i = 0; i < 5; ++i) app->Reschedule();
    auto* zub = Find<ZubWin>(base);
    auto* kel = Find<KELWin>(base);
    ASSERT_TRUE(zub && kel);
    QWidget* frames[2] = {GetFrameWidget(zub), GetFrameWidget(kel)};
    auto* area = qobject_cast<QMdiSubWindow*>(frames[0])->mdiArea();
    ASSERT_NE(area, nullptr);
    for (QWidget* frame : frames) {
        SCOPED_TRACE(frame->windowTitle().toStdString());
        EXPECT_TRUE(area->viewport()->rect().contains(frame->geometry()))
            << Text(FromQPoint(frame->pos()), FromQSize(frame->size())) << " in the area's visible "
            << area->viewport()->width() << "x" << area->viewport()->height();
    }
    EXPECT_TRUE(kel->IsMDIActivate());

    // Once the user works in the program, the windows keep their places when the
    // main window becomes smaller: the area scrolls to them.
    const QRect places[2] = {frames[0]->geometry(), frames[1]->geometry()};
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(GetFrameWidget(app->GetMainWin()), &shift);
    app->GetMainWin()->SetSizePixel(Size(w / 3, h / 3));
    for (int i = 0; i < 5; ++i) app->Reschedule();
    for (int n = 0; n < 2; ++n) EXPECT_EQ(frames[n]->geometry(), places[n]) << frames[n]->windowTitle().toStdString();
    ASSERT_TRUE(area->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(area->verticalScrollBar()->isVisible());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    for (int i = 0; i < 5; ++i) app->Reschedule();
    const QRect bottomRight = frames[0]->geometry().united(frames[1]->geometry());
    EXPECT_LE(bottomRight.right(), area->viewport()->rect().right()) << "scrolled to the right end";
    EXPECT_LE(bottomRight.bottom(), area->viewport()->rect().bottom()) << "scrolled to the bottom";
}
