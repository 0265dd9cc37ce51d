// Window > Tile, Cascade, Horizontal and Vertical on the diagram windows: once
// the events the command caused are handled (no click), the screen shows each
// window's contents over its whole new size, scroll bars at its new edges.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "diagrams/window/relationship_window.h"
#include "platform/gui/qt_bridge.h"
#include "tests/diagrams/window/inheritance_window_fixture.h"

namespace testzub {
namespace {

class ArrangedDiagramWindowsTest : public InheritanceWindowTest {
protected:
    void SetUp() override {
        InheritanceWindowTest::SetUp();
        Inherit(AddClass("Shape"), AddClass("Circle"));
        Open();   // 800 x 600
        relationships = new KELWin(main.get(), base);
        relationships->SetSizePixel(Size(300, 200));
        relationships->Show();
        Pump();
    }
    void TearDown() override {
        delete relationships;
        relationships = nullptr;
        InheritanceWindowTest::TearDown();
    }

    // What the screen shows of the application window now: the pixels last
    // handed to it, not a fresh rendering.
    QImage Screen(const char* shotName) const {
        QWidget* top = GetFrameWidget(main.get())->window();
        const QImage shown =
            QGuiApplication::primaryScreen()->grabWindow(top->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const char* dir = std::getenv("ZUB_DIALOG_SHOTS");
        const std::filesystem::path path =
            (dir ? std::filesystem::path(dir) : std::filesystem::path(::testing::TempDir())) /
            (std::string("arranged_diagram_windows_") + shotName + ".png");
        shown.save(QString::fromStdString(path.string()), "PNG");
        return shown;
    }

    // The window's output area where no window above it covers it, in the
    // application window's pixels.
    static QRegion Uncovered(Window* window) {
        QWidget* client = GetQWidget(window);
        QWidget* top = client->window();
        QRegion shown(QRect(client->mapTo(top, QPoint(0, 0)), client->size()));
        auto* sub = qobject_cast<QMdiSubWindow*>(GetFrameWidget(window));
        const QList<QMdiSubWindow*> stack = sub->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype i = stack.indexOf(sub) + 1; i < stack.size(); ++i)
            if (stack[i]->isVisible()) shown -= QRect(stack[i]->mapTo(top, QPoint(0, 0)), stack[i]->size());
        return shown;
    }

    // Pixels of the window's uncovered output area where the screen differs
    // from what the window paints there now.
    static long StalePixels(Window* window, const QImage& screen) {
        QWidget* client = GetQWidget(window);
        const QImage fresh = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = client->mapTo(client->window(), QPoint(0, 0));
        long stale = 0;
        for (const QRect& r : Uncovered(window))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (!screen.valid(x, y) || screen.pixel(x, y) != fresh.pixel(x - at.x(), y - at.y())) ++stale;
        return stale;
    }

    KELWin* relationships = nullptr;
};

TEST_F(ArrangedDiagramWindowsTest, TheScreenShowsEveryWindowWholeRightAfterTheCommand) {
    struct Step {
        const char* name;
        void (MDIApplication::*arrange)();
    };
    // Tile twice: from the windows' own sizes and from a cascade.
    for (const Step& step : {Step{"tile", &MDIApplication::Tile}, Step{"cascade", &MDIApplication::Cascade},
                             Step{"tile_after_cascade", &MDIApplication::Tile},
                             Step{"horizontal", &MDIApplication::Horizontal},
                             Step{"vertical", &MDIApplication::Vertical}}) {
        SCOPED_TRACE(step.name);
        (App().*step.arrange)();
        Pump();
        const QImage screen = Screen(step.name);
        for (Window* w : {static_cast<Window*>(window), static_cast<Window*>(relationships)}) {
            SCOPED_TRACE(w == window ? "inheritance window" : "relationship window");
            const Size out = w->GetOutputSizePixel();
            // More than a title bar: a diagram and its scroll bars fit.
            if (out.Width() <= 100 || out.Height() <= 100) {
                ADD_FAILURE() << "shrunk to " << out.Width() << " x " << out.Height();
                continue;
            }
            ASSERT_FALSE(Uncovered(w).isEmpty());
            EXPECT_EQ(StalePixels(w, screen), 0) << "of " << out.Width() << " x " << out.Height();
        }
    }
}

}  // namespace
}  // namespace testzub
