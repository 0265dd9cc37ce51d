// Drag and drop: drops from other programs fill the DragServer, QueryDrop decides,
// Drop reads, positions are the receiving window's, and the seams run drags and drops
// without a person.
#include <gtest/gtest.h>

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/dragdrop.h"
#include "platform/gui/dragdrop_impl.h"
#include "platform/tools/clipboard_data.h"
#include "platform/tools/keycode.h"
#include "platform/tools/scripted_responder.h"

namespace {

// A drop target that records what it was asked and what the DragServer held at the drop.
class Target : public Window {
public:
    using Window::Window;
    bool accept = true;
    uint16_t chooseAction = DROP_NONE;   // set in QueryDrop when not DROP_NONE
    std::vector<DropEvent> queries, drops;
    std::vector<String> filesAtDrop;
    String textAtDrop;
    uint32_t itemsAtDrop = 0;

    bool QueryDrop(DropEvent& e) override {
        queries.push_back(e);
        if (!e.IsLeaveWindow() && chooseAction != DROP_NONE) e.SetAction(chooseAction);
        return accept;
    }
    bool Drop(const DropEvent& e) override {
        drops.push_back(e);
        itemsAtDrop = DragServer::GetItemCount();
        for (uint32_t i = 0; i < itemsAtDrop; ++i)
            if (DragServer::HasFormat(i, FORMAT_FILE)) filesAtDrop.push_back(DragServer::PasteFile(i));
        textAtDrop = DragServer::PasteString(0);
        return true;
    }
};

class DragDropTest : public ::testing::Test {
protected:
    void SetUp() override {
        App().Reset();
        DragServer::Clear();
    }
    void TearDown() override { DragServer::Clear(); }

    // What the window system does for a drag that moves onto a widget and is dropped
    // there: enter, move, drop, each at the widget's own coordinates.
    static bool DragAndDrop(QWidget* widget, const QPoint& at, const QMimeData& mime,
                            Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                            Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(widget, &enter);
        QDragMoveEvent move(at, actions, &mime, Qt::LeftButton, mods);
        QApplication::sendEvent(widget, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(widget, &leave);
            return false;
        }
        QDropEvent drop(QPointF(at), actions, &mime, Qt::LeftButton, mods);
        drop.setDropAction(move.dropAction());
        QApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

    const uint32_t slotFmt = Exchange::RegisterFormatName("ZubSlots");
};

TEST_F(DragDropTest, FileListFromAFileManagerReachesDropAsFormat5OneItemPerFile) {
    const std::vector<String> paths = {"/tmp/models/first.zub", "/tmp/Some Dir/caf\xE9.h", "/tmp/c.cpp"};
    Target target(nullptr);
    target.SetSizePixel(Size(120, 80));
    target.EnableDrop();

    // Through the widget, as the window system delivers it.
    QMimeData mime;
    QList<QUrl> urls;
    for (const String& p : paths) urls << QUrl::fromLocalFile(ToQString(p));
    urls.insert(1, QUrl("https://example.org/not-a-file"));
    mime.setUrls(urls);
    ASSERT_TRUE(DragAndDrop(GetQWidget(&target), QPoint(10, 12), mime));
    ASSERT_EQ(target.drops.size(), 1u);
    EXPECT_EQ(target.itemsAtDrop, 3u) << "one item per local file";
    EXPECT_EQ(target.filesAtDrop, paths);
    EXPECT_EQ(DragServer::GetFormats(1), std::vector<uint32_t>{FORMAT_FILE});

    // Through the seam.
    DragServer::Clear();
    target.drops.clear();
    target.filesAtDrop.clear();
    FillDragServerFromFiles(paths);
    EXPECT_EQ(SimulateDrop(&target, Point(3, 4), DROP_COPY), DROP_COPY);
    ASSERT_EQ(target.drops.size(), 1u);
    EXPECT_EQ(target.filesAtDrop, paths);
    for (uint32_t i = 0; i < paths.size(); ++i) EXPECT_EQ(DragServer::PasteFile(i), paths[i]);
}

TEST_F(DragDropTest, TextAndRegisteredFormatsFromAnotherProgramGoIntoItemZero) {
    Target target(nullptr);
    target.EnableDrop();
    QMimeData mime;
    mime.setText(QString::fromUtf8("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC"));
    mime.setData("application/x-zub-ZUBSLOTS", QByteArray("\x04\x00\x00\x00\xFF", 5));   // another spelling
    mime.setData("application/x-zub-Unknown", "u");
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.zub"), QUrl::fromLocalFile("/tmp/b.zub")});
    ASSERT_TRUE(DragAndDrop(GetQWidget(&target), QPoint(1, 1), mime));
    EXPECT_EQ(target.textAtDrop, "Gr\xFC\xDF \x80");
    EXPECT_EQ(DragServer::GetItemCount(), 2u);
    EXPECT_EQ(DragServer::GetFormats(0), (std::vector<uint32_t>{FORMAT_FILE, FORMAT_STRING, slotFmt}));
    char buf[8] = {};
    ASSERT_EQ(DragServer::GetDataLen(0, slotFmt), 5u);
    EXPECT_TRUE(DragServer::PasteData(0, buf, 5, slotFmt));
    EXPECT_EQ(std::string(buf, 5), std::string("\x04\x00\x00\x00\xFF", 5));
    EXPECT_EQ(DragServer::GetFormats(1), std::vector<uint32_t>{FORMAT_FILE});
}

TEST_F(DragDropTest, ADragOfThisProgramReadsTheDragServerAsItIs) {
    Target target(nullptr);
    target.EnableDrop();
    for (const char* file : {"/tmp/one.zub", "/tmp/two.zub"}) {
        DragServer::NewItem();
        DragServer::CopyFile(file);
        DragServer::CopyData("\x01\x02", 2, slotFmt);   // a format of every item
    }
    std::unique_ptr<QMimeData> mime(BeginOwnDrag());
    EXPECT_TRUE(mime->hasFormat("application/x-zub-ZubSlots")) << "others see item 0";
    EXPECT_EQ(mime->urls().size(), 2) << "and all files";
    ASSERT_TRUE(DragAndDrop(GetQWidget(&target), QPoint(4, 4), *mime));
    EndOwnDrag();
    EXPECT_EQ(target.itemsAtDrop, 2u);
    EXPECT_TRUE(DragServer::HasFormat(1, slotFmt)) << "the second item keeps its own formats";

    // The same data after the drag counts as another program's.
    ASSERT_TRUE(DragAndDrop(GetQWidget(&target), QPoint(4, 4), *mime));
    EXPECT_FALSE(DragServer::HasFormat(1, slotFmt));
    EXPECT_EQ(DragServer::PasteFile(1), "/tmp/two.zub");
}

TEST_F(DragDropTest, QueryDropRefusingMeansNoDrop) {
    Target target(nullptr);
    target.EnableDrop();
    target.accept = false;
    DragServer::CopyData("abcd", 4, slotFmt);

    EXPECT_EQ(SimulateDrop(&target, Point(5, 5), DROP_MOVE), DROP_NONE);
    EXPECT_TRUE(target.drops.empty());
    ASSERT_EQ(target.queries.size(), 2u);
    EXPECT_FALSE(target.queries[0].IsLeaveWindow());
    EXPECT_TRUE(target.queries[1].IsLeaveWindow()) << "the window learns that the drag is gone";

    QMimeData mime;
    mime.setText("x");
    EXPECT_FALSE(DragAndDrop(GetQWidget(&target), QPoint(5, 5), mime));
    EXPECT_TRUE(target.drops.empty());
    EXPECT_TRUE(target.queries.back().IsLeaveWindow());

    // A window that takes no drops is not even asked.
    Target closed(nullptr);
    EXPECT_EQ(SimulateDrop(&closed, Point(5, 5), DROP_MOVE), DROP_NONE);
    EXPECT_FALSE(DragAndDrop(GetQWidget(&closed), QPoint(5, 5), mime));
    EXPECT_TRUE(closed.queries.empty());
    EXPECT_TRUE(closed.drops.empty());
}

TEST_F(DragDropTest, ActionFollowsTheModifierKeysAndWhatQueryDropChose) {
    const struct {
        uint16_t proposed;
        uint16_t modifier;
        uint16_t chosen;   // by QueryDrop, DROP_NONE for none
        uint16_t query;    // what QueryDrop sees
        bool isDefault;
        uint16_t dropped;  // what Drop sees and the drop gives
    } cases[] = {
        {DROP_MOVE, 0, DROP_NONE, DROP_MOVE, true, DROP_MOVE},
        {DROP_COPY, 0, DROP_NONE, DROP_COPY, true, DROP_COPY},
        {DROP_MOVE, KEY_MOD1, DROP_NONE, DROP_COPY, false, DROP_COPY},
        {DROP_COPY, KEY_SHIFT, DROP_NONE, DROP_MOVE, false, DROP_MOVE},
        {DROP_MOVE, KEY_MOD1 | KEY_SHIFT, DROP_NONE, DROP_LINK, false, DROP_LINK},
        {DROP_COPY, 0, DROP_MOVE, DROP_COPY, true, DROP_MOVE},
    };
    for (const auto& c : cases) {
        const std::string what = "proposed " + std::to_string(c.proposed) + " modifier " + std::to_string(c.modifier);
        // The seam and the widget path agree.
        for (int path = 0; path < 2; ++path) {
            Target target(nullptr);
            target.EnableDrop();
            target.chooseAction = c.chosen;
            if (path == 0) {
                EXPECT_EQ(SimulateDrop(&target, Point(2, 2), c.proposed, c.modifier), c.dropped) << what;
            } else {
                QMimeData mime;
                mime.setText("t");
                Qt::KeyboardModifiers mods;
                if (c.modifier & KEY_MOD1) mods |= Qt::ControlModifier;
                if (c.modifier & KEY_SHIFT) mods |= Qt::ShiftModifier;
                // Without a modifier and without a drag of this program, Qt proposes a
                // copy where the drag allows one, else a move.
                const Qt::DropActions actions = c.modifier || c.proposed == DROP_COPY
                                                    ? Qt::MoveAction | Qt::CopyAction | Qt::LinkAction
                                                    : Qt::MoveAction | Qt::LinkAction;
                QDragEnterEvent enter(QPoint(2, 2), actions, &mime, Qt::LeftButton, mods);
                QApplication::sendEvent(GetQWidget(&target), &enter);
                ASSERT_TRUE(enter.isAccepted()) << what;
                QDropEvent drop(QPointF(2, 2), actions, &mime, Qt::LeftButton, mods);
                drop.setDropAction(enter.dropAction());
                QApplication::sendEvent(GetQWidget(&target), &drop);
                ASSERT_TRUE(drop.isAccepted()) << what;
                EXPECT_EQ(drop.dropAction(), c.dropped == DROP_COPY   ? Qt::CopyAction
                                             : c.dropped == DROP_LINK ? Qt::LinkAction
                                                                      : Qt::MoveAction)
                    << what;
            }
            ASSERT_EQ(target.queries.size(), 1u) << what;
            ASSERT_EQ(target.drops.size(), 1u) << what;
            EXPECT_EQ(target.queries[0].GetAction(), c.query) << what << " path " << path;
            EXPECT_EQ(target.queries[0].IsDefaultAction(), c.isDefault) << what;
            EXPECT_EQ(target.drops[0].GetAction(), c.dropped) << what << " path " << path;
        }
    }
}

TEST_F(DragDropTest, PositionsAreTheReceivingWindowsOutputPixels) {
    WorkWindow frame(nullptr);
    frame.SetOutputSizePixel(Size(200, 150));
    Target child(&frame);
    child.SetPosSizePixel(Point(30, 20), Size(100, 80));
    child.EnableDrop();
    Window inner(&child);   // takes no drops itself
    inner.SetPosSizePixel(Point(10, 10), Size(20, 20));
    inner.Show();
    child.Show();
    frame.Show();
    Pump();

    // Dropped on the inner window at its (5, 5): Qt hands the drag to the nearest
    // window that takes drops, at that window's output pixels.
    QMimeData mime;
    mime.setText("t");
    ASSERT_TRUE(DragAndDrop(GetQWidget(&inner), QPoint(5, 5), mime));
    ASSERT_EQ(child.drops.size(), 1u);
    EXPECT_EQ(child.queries[0].GetPosPixel(), Point(15, 15));
    EXPECT_EQ(child.drops[0].GetPosPixel(), Point(15, 15));
    EXPECT_EQ(child.ScreenToOutputPixel(frame.OutputToScreenPixel(Point(45, 35))), Point(15, 15));

    EXPECT_EQ(SimulateDrop(&child, Point(99, 79), DROP_MOVE), DROP_MOVE);
    EXPECT_EQ(child.drops.back().GetPosPixel(), Point(99, 79));
}

// A window that starts a drag of its selected entries when the mouse moves with the
// button held, and deletes them when they were moved.
class Source : public Window {
public:
    using Window::Window;
    std::vector<String> entries = {"a", "b", "c"};
    uint16_t options = DRAG_ALL;
    uint16_t result = 0xFFFF;

    void MouseMove(const MouseEvent& e) override {
        if (!(e.GetMode() & 2)) return;
        DragServer::Clear();
        for (const String& s : entries) {
            DragServer::NewItem();
            DragServer::CopyString(s);
        }
        result = ExecuteDrag(Pointer(POINTER_MOVEFILES), Pointer(POINTER_COPYFILES), options);
        if (result == DROP_MOVE) entries.clear();
    }
};

TEST_F(DragDropTest, ExecuteDragGivesThePresetActionToTheSource) {
    ScopedResponder responder;
    const struct {
        uint16_t preset;
        size_t entriesLeft;
    } cases[] = {{DROP_MOVE, 0}, {DROP_COPY, 3}, {DROP_NONE, 3}};
    for (const auto& c : cases) {
        Source source(nullptr);
        source.SetSizePixel(Size(50, 50));
        PushDragResult(c.preset);
        source.MouseMove(MouseEvent(Point(10, 10), 0, MouseMoveMode(MOUSE_LEFT, 0), MOUSE_LEFT));
        EXPECT_EQ(source.result, c.preset);
        EXPECT_EQ(source.entries.size(), c.entriesLeft);
    }
    ASSERT_FALSE(ScriptedResponder::Log().empty());
    EXPECT_EQ(ScriptedResponder::Log().back().kind, DialogKind::Drag);
    EXPECT_EQ(ScriptedResponder::Log().back().style, DRAG_ALL);
}

TEST_F(DragDropTest, AScriptedDragDropsOnATargetWithTheSourcesData) {
    ScopedResponder responder;
    Source source(nullptr);
    Target target(nullptr);
    target.EnableDrop();

    PushDragDrop(&target, Point(8, 9), DROP_MOVE);
    source.MouseMove(MouseEvent(Point(10, 10), 0, MouseMoveMode(MOUSE_LEFT, 0), MOUSE_LEFT));
    EXPECT_EQ(source.result, DROP_MOVE);
    EXPECT_TRUE(source.entries.empty());
    ASSERT_EQ(target.drops.size(), 1u);
    EXPECT_EQ(target.drops[0].GetPosPixel(), Point(8, 9));
    EXPECT_EQ(target.itemsAtDrop, 3u) << "a drag inside the program reads the DragServer as the source filled it";
    EXPECT_EQ(target.textAtDrop, "a");

    // Ctrl copies; a target that refuses leaves the source's data alone.
    source.entries = {"x"};
    PushDragDrop(&target, Point(1, 1), DROP_MOVE, KEY_MOD1);
    source.MouseMove(MouseEvent(Point(10, 10), 0, MouseMoveMode(MOUSE_LEFT, KEY_MOD1), MOUSE_LEFT, KEY_MOD1));
    EXPECT_EQ(source.result, DROP_COPY);
    target.accept = false;
    PushDragDrop(&target, Point(1, 1), DROP_MOVE);
    source.MouseMove(MouseEvent(Point(10, 10), 0, MouseMoveMode(MOUSE_LEFT, 0), MOUSE_LEFT));
    EXPECT_EQ(source.result, DROP_NONE);
    EXPECT_EQ(source.entries.size(), 1u);
}

TEST_F(DragDropTest, AnUnexpectedOrDisallowedDragFailsTheTest) {
    std::vector<std::string> failures;
    ScriptedResponder::SetFailureHandler([&](const std::string& m) { failures.push_back(m); });
    {
        ScopedResponder responder;
        Source source(nullptr);
        source.MouseMove(MouseEvent(Point(10, 10), 0, MouseMoveMode(MOUSE_LEFT, 0), MOUSE_LEFT));
        EXPECT_EQ(source.result, DROP_NONE);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(failures[0].find("unexpected drag"), std::string::npos) << failures[0];

        source.options = DRAG_MOVEABLE;
        PushDragResult(DROP_COPY);
        source.MouseMove(MouseEvent(Point(10, 10), 0, MouseMoveMode(MOUSE_LEFT, 0), MOUSE_LEFT));
        ASSERT_EQ(failures.size(), 2u);
        EXPECT_NE(failures[1].find("do not allow"), std::string::npos) << failures[1];
    }
    ScriptedResponder::SetFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
}

TEST_F(DragDropTest, DragPointersShowOneOrSeveralItemsAndTheCopyMarkAlsoAsWindowPointers) {
    const PointerStyle styles[] = {POINTER_MOVEDATA, POINTER_COPYDATA, POINTER_MOVEFILES, POINTER_COPYFILES};
    std::vector<QImage> images;
    for (PointerStyle s : styles) {
        const QImage image = DragPointerPixmap(s).toImage();
        ASSERT_FALSE(image.isNull());
        // The arrow's tip is the hot spot, the centre; nothing lies above or left of it.
        const int cx = image.width() / 2, cy = image.height() / 2;
        EXPECT_NE(qAlpha(image.pixel(cx, cy)), 0) << s;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (x < cx || y < cy) {
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << s << " at " << x << "," << y;
                }
            }
        }
        // A window's pointer of the style shows the same picture with the same hot spot.
        Window w(nullptr);
        w.ChangePointer(Pointer(s));
        const QCursor cursor = GetQWidget(&w)->cursor();
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << s;
        EXPECT_EQ(cursor.pixmap().toImage(), image) << s;
        EXPECT_EQ(cursor.hotSpot(), QPoint(cx, cy)) << s;
        images.push_back(image);
    }
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j) EXPECT_NE(images[i], images[j]) << i << " and " << j;
    if (qEnvironmentVariableIsSet("ZUB_SCREENSHOT_DIR")) {
        for (size_t i = 0; i < images.size(); ++i)
            images[i].scaled(144, 144).save(qEnvironmentVariable("ZUB_SCREENSHOT_DIR") + "/drag-pointer-" +
                                            QString::number(styles[i]) + ".png");
    }
}

}  // namespace

namespace {

// A real drag, run by the X server's drag machinery (the offscreen platform has none):
// the helper program drags two items from one of its windows onto another, whose
// QueryDrop chooses a copy, and then drags them where no window takes them.
TEST(RealDrag, ExecuteDragCarriesTheDragServerOntoAnotherWindow) {
    XServer server;
    if (!server.Start())
        GTEST_SKIP() << "No X server: real drags are tested under Xvfb (Debian package xvfb), "
                        "which is not installed or did not start.";
    QProcess helper;
    helper.setProcessEnvironment(server.Environment());
    helper.start(ExchangeHelperPath(), {"drag"});
    ASSERT_TRUE(helper.waitForFinished(40000));
    EXPECT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    std::vector<std::string> lines;
    for (const QByteArray& line : helper.readAllStandardOutput().trimmed().split('\n'))
        lines.push_back(line.toStdString());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "result 2",                // the source sees the action the target chose
                         "nowhere 0",               // dropped where nothing takes it
                         "drop 40 50 2",            // at the target's output pixels
                         "items 2",                 // every item of the DragServer, read as it is
                         "file1 /tmp/second.zub",
                         "text0 first",
                     }));
}

}  // namespace
