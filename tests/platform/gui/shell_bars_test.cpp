/*
 * Checks tool boxes, status bars and splitters, and the space an MDI area gets between a window's
 * bars. The tests create a main window first and the bars inside it, then drive them through their
 * own calls or by sending Qt events straight to their widgets. What comes back is compared as
 * exact pixel rectangles, texts and the records that handlers leave. Tool box pictures come from a
 * resource library built in memory, which has to be installed before items ask for their bitmaps
 * and taken out again afterwards.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMdiArea>
#include <QMouseEvent>
#include <QRubberBand>
#include <QToolButton>
#include <QToolTip>

#include <cstring>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "platform/gui/splitter.h"
#include "platform/gui/statusbar.h"
#include "platform/gui/toolbox.h"
#include "platform/gui/window.h"
#include "platform/gui/window_impl.h"
#include "platform/tools/resmgr.h"

namespace {

// A resource directory in the test holding 16x16 PNG pictures 901 to 906.
class PictureLibrary {
public:
    // Builds the pictures, describes them in a directory and makes that directory's manager the
    // current one. Each picture is a plain square with its own hue: 901 gets 0, 902 gets 60 and so
    // on up to 300 for 906.
    PictureLibrary() {
        for (uint16_t id = 901; id <= 906; ++id) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv((id - 901) * 60, 200, 200));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            while (png.size() % 4) png.append('\0');
            // The offset is the length of data_ before this picture is appended, so the entry has
            // to be written before the insert. Padding to a multiple of four keeps each offset a
            // multiple of four, and the recorded size includes the padding.
            entries_.push_back({RSC_BITMAP, id, uint32_t(data_.size()), uint32_t(png.size())});
            data_.insert(data_.end(), png.begin(), png.end());
        }
        // The directory holds bare pointers into both vectors, so it is filled only after the
        // loop: growing a vector could move its contents and leave the pointers dangling.
        dir_ = {ZubResMagic, ZubResVersion, uint32_t(entries_.size()), uint32_t(data_.size()), entries_.data(),
                data_.data(), "PICTURES.DLL"};
        mgr_ = std::make_unique<ResMgr>(&dir_);
        // The previous manager is remembered before it is replaced, so that the destructor can put
        // it back.
        old_ = Resource::GetResManager();
        Resource::SetResManager(mgr_.get());
    }
    // The destructor body runs before the members are destroyed, so the old manager is current
    // again by the time mgr_ goes away.
    ~PictureLibrary() { Resource::SetResManager(old_); }

private:
    // The order of the members matters: they are destroyed from last to first, so the manager goes
    // before the directory it was given, and the directory before the vectors it points into.
    std::vector<ZubResEntry> entries_;
    std::vector<unsigned char> data_;
    ZubResDirectory dir_{};
    std::unique_ptr<ResMgr> mgr_;
    ResMgr* old_ = nullptr;
};

class ShellBarsTest : public testing::Test {
protected:
    void SetUp() override { App().Reset(); }
    void TearDown() override {
        // Balloon help is an application-wide switch that one of the tests turns off, so it is
        // turned on again here for whichever test follows.
        App().EnableBalloonHelp(true);
        App().Reset();
        Pump();
    }
};

// The arrangement the application does on every resize: breaks before every item that
// reaches past the width.
void BreakLines(ToolBox& box, long width) {
    // Removes the breaks of the previous arrangement, going from the end so that a removal does
    // not shift the positions still to be visited.
    for (uint16_t pos = box.GetItemCount(); pos-- > 0;)
        if (box.GetItemType(pos) == TOOLBOXITEM_BREAK) box.RemoveItem(pos);
    // With the breaks gone everything is on one line, and the count has to say so before breaks
    // are added again.
    box.ChangeLineCount(1);
    // The rectangle is asked for anew at each position, because a break inserted earlier has moved
    // the items after it to a new line.
    for (uint16_t pos = 0; pos < box.GetItemCount(); ++pos) {
        // Right() is the last pixel inside the item, so an item fits as long as it is less than
        // the width. At width 50 the button 902 ends at 45 and stays, while 903 would end at 67
        // and gets a break.
        if (box.GetItemType(pos) == TOOLBOXITEM_BREAK || box.GetItemRect(pos).Right() < width) continue;
        if (pos == 0 || box.GetItemType(pos - 1) == TOOLBOXITEM_BREAK) continue;   // alone on its line
        box.InsertBreak(pos);
        box.ChangeLineCount(box.GetLineCount() + 1);
        // The break now stands at pos and the item has moved to pos + 1. This step together with
        // the loop's own passes both, so the item just moved is not examined again.
        ++pos;
    }
}

TEST_F(ShellBarsTest, ToolBoxItemRectanglesAndLinesAtThreeWidths) {
    PictureLibrary pictures;
    WorkWindow main(nullptr);
    ToolBox box(&main);
    for (uint16_t id : {901, 902, 903}) box.InsertItem(id, ResId(id, RSC_BITMAP));
    box.InsertSeparator();
    box.InsertItem(904, ResId(904, RSC_BITMAP));
    box.InsertItem(905, ResId(905, RSC_BITMAP));
    box.InsertSpace();
    box.InsertItem(906, ResId(906, RSC_BITMAP));
    // Separators and spaces count as items and take positions, which is why 905 is found at 5.
    ASSERT_EQ(box.GetItemCount(), 8);
    EXPECT_EQ(box.GetItemType(3), TOOLBOXITEM_SEPARATOR);
    EXPECT_EQ(box.GetItemType(6), TOOLBOXITEM_SPACE);
    // Items that are not buttons report the number 0.
    EXPECT_EQ(box.GetItemId(3), 0);
    EXPECT_EQ(box.GetItemPos(905), 5);
    EXPECT_EQ(box.GetAlign(), TOOLBOX_ALIGN_TOP);

    // Buttons are 22 pixels square for 16x16 pictures, separators and spaces 8 wide,
    // inside a border of 2. Each row: item -> line, left edge.
    struct Place {
        uint16_t id;   // the button, or 0 for the separator or space at that point
        int line;
        long left;
    };
    struct Width {
        long width;
        uint16_t lines;
        Size size;
        std::vector<Place> places;
    };
    // The box's size follows its content and not the width offered. On one line, six buttons, two
    // gaps and the borders give 6 * 22 + 2 * 8 + 4 = 152. At 110 the first line ends with 904, so
    // the width is 76 + 22 + 2 = 100 and the height 2 * 22 + 4 = 48. At 50 the widest line has two
    // buttons, 2 + 44 + 2 = 48, and four lines give 4 * 22 + 4 = 92.
    const Width widths[] = {
        {400, 1, Size(152, 26),
         {{901, 0, 2}, {902, 0, 24}, {903, 0, 46}, {0, 0, 68}, {904, 0, 76}, {905, 0, 98}, {0, 0, 120}, {906, 0, 128}}},
        {110, 2, Size(100, 48),
         {{901, 0, 2}, {902, 0, 24}, {903, 0, 46}, {0, 0, 68}, {904, 0, 76}, {905, 1, 2}, {0, 1, 24}, {906, 1, 32}}},
        {50, 4, Size(48, 92),
         {{901, 0, 2}, {902, 0, 24}, {903, 1, 2}, {0, 1, 24}, {904, 2, 2}, {905, 2, 24}, {0, 3, 2}, {906, 3, 10}}},
    };
    // The same box goes through all widths, so each round also shows that the breaks of the round
    // before leave nothing behind.
    for (const Width& w : widths) {
        SCOPED_TRACE(w.width);
        BreakLines(box, w.width);
        EXPECT_EQ(box.GetLineCount(), w.lines);
        EXPECT_EQ(box.CalcWindowSizePixel(), w.size);
        // Breaks take positions in the box but have no row in the table, so the table needs an
        // index of its own.
        size_t next = 0;
        for (uint16_t pos = 0; pos < box.GetItemCount(); ++pos) {
            const Rectangle r = box.GetItemRect(pos);
            if (box.GetItemType(pos) == TOOLBOXITEM_BREAK) {
                EXPECT_TRUE(r.IsEmpty());
                continue;
            }
            // Stops before reading past the table if the box reports more items than expected.
            ASSERT_LT(next, w.places.size());
            const Place& p = w.places[next++];
            SCOPED_TRACE(pos);
            EXPECT_EQ(box.GetItemId(pos), p.id);
            EXPECT_EQ(r.Left(), p.left);
            EXPECT_EQ(r.Top(), 2 + 22 * p.line);
            EXPECT_EQ(r.GetHeight(), 22);
            // The second limit lets a 22 pixel button that is alone on its line reach past a width
            // too small for it.
            EXPECT_LE(r.Right(), std::max(w.width - 1, r.Left() + 21));
            if (p.id) {
                auto* button = GetFrameWidget(&box)->findChild<QToolButton*>(QString("ToolBoxItem_%1").arg(p.id));
                ASSERT_NE(button, nullptr);
                // The rectangle the box reports and the place of the real Qt button must agree.
                EXPECT_EQ(FromQRect(button->geometry()), r);
                EXPECT_EQ(button->iconSize(), QSize(16, 16));
            }
        }
        // Catches the opposite case, where the box has fewer items than the table.
        EXPECT_EQ(next, w.places.size());
    }
    // A position past the end gives an empty rectangle.
    EXPECT_TRUE(box.GetItemRect(200).IsEmpty());
}

TEST_F(ShellBarsTest, ToolBoxHandlersAndHelpTexts) {
    PictureLibrary pictures;
    WorkWindow main(nullptr);
    main.SetSizePixel(Size(300, 200));
    main.Show();
    ToolBox box(&main);
    box.InsertItem(901, ResId(901, RSC_BITMAP));
    box.InsertItem(902, ResId(999, RSC_BITMAP));   // no such picture: a blank button
    box.ChangeHelpText(901, "Open an objectbase");
    box.SetSizePixel(box.CalcWindowSizePixel());
    box.Show();
    EXPECT_EQ(box.GetHelpText(901), String("Open an objectbase"));
    EXPECT_EQ(box.GetHelpText(902), String());

    std::vector<std::string> log;
    // Makes a handler that logs its mark followed by the current item's number at the moment of
    // the call, so that one list shows both the order of the calls and the item each one saw.
    auto record = [&](const char* what) {
        return Link([&log, &box, what](void* arg) -> long {
            EXPECT_EQ(arg, &box);
            log.push_back(std::string(what) + std::to_string(box.GetCurItemId()));
            return 0;
        });
    };
    box.ChangeActivateHdl(record("+"));
    box.ChangeHighlightHdl(record("~"));
    box.ChangeSelectHdl(record("!"));
    box.ChangeDeactivateHdl(record("-"));

    QWidget* w = GetFrameWidget(&box);
    auto* b1 = w->findChild<QToolButton*>("ToolBoxItem_901");
    auto* b2 = w->findChild<QToolButton*>("ToolBoxItem_902");
    ASSERT_TRUE(b1 && b2);
    EXPECT_TRUE(b2->icon().isNull());
    // The events are sent directly and handled before sendEvent returns, so the test does not
    // depend on where the real pointer is.
    auto enter = [](QWidget* target) {
        QEnterEvent e(QPointF(1, 1), target->mapToGlobal(QPointF(1, 1)), target->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(target, &e);
    };
    auto leave = [](QWidget* target) {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(target, &e);
    };
    enter(w);
    enter(b1);
    b1->click();
    leave(b1);
    enter(b2);
    leave(b2);
    leave(w);
    // Entering and leaving the box itself happen with no current item, hence +0 and -0. Leaving a
    // button calls the highlight handler once more with 0, which tells the application to drop the
    // help text it was showing.
    EXPECT_EQ(log, (std::vector<std::string>{"+0", "~901", "!901", "~0", "~902", "~0", "-0"}));

    // Balloon help shows the button's help text only while it is switched on.
    EXPECT_EQ(b1->toolTip(), QString("Open an objectbase"));
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), b1->mapToGlobal(QPoint(2, 2)));
    // Hides any tip left over from before, so that the check for an invisible tip means something.
    QToolTip::hideText();
    App().EnableBalloonHelp(false);
    QApplication::sendEvent(b1, &tip);
    EXPECT_FALSE(QToolTip::isVisible());
    App().EnableBalloonHelp(true);
    QApplication::sendEvent(b1, &tip);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString("Open an objectbase"));
    QToolTip::hideText();

    // Takes a position and not an item number, so this removes button 901; Clear then takes the
    // rest.
    box.RemoveItem(0);
    box.Clear();
    EXPECT_EQ(box.GetItemCount(), 0);
    // The Qt buttons are counted only after pending events have run, which allows for buttons that
    // are deleted through the event loop.
    Pump();
    EXPECT_EQ(w->findChildren<QToolButton*>().size(), 0);
}

TEST_F(ShellBarsTest, ADisabledToolBoxButtonTakesNoClicks) {
    PictureLibrary pictures;
    WorkWindow main(nullptr);
    main.SetSizePixel(Size(300, 200));
    main.Show();
    ToolBox box(&main);
    box.InsertItem(901, ResId(901, RSC_BITMAP));
    box.InsertItem(902, String("Text"));
    box.SetSizePixel(box.CalcWindowSizePixel());
    box.Show();
    std::vector<uint16_t> selected;
    box.ChangeSelectHdl(Link([&](void*) -> long {
        selected.push_back(box.GetCurItemId());
        return 0;
    }));
    QWidget* w = GetFrameWidget(&box);
    auto* b1 = w->findChild<QToolButton*>("ToolBoxItem_901");
    auto* b2 = w->findChild<QToolButton*>("ToolBoxItem_902");
    ASSERT_TRUE(b1 && b2);
    EXPECT_TRUE(box.IsItemEnabled(901));
    EXPECT_FALSE(box.IsItemEnabled(777));   // no such button
    box.EnableItem(777, false);              // ignored

    box.EnableItem(901, false);
    box.EnableItem(902, false);
    EXPECT_FALSE(box.IsItemEnabled(901));
    EXPECT_FALSE(b1->isEnabled());
    // Qt's click() does nothing on a disabled button, so the select handler must not run for
    // either one.
    b1->click();
    b2->click();
    EXPECT_TRUE(selected.empty());
    // A button keeps its state when the layout moves it; enabled again it selects.
    box.InsertSeparator(0);
    EXPECT_FALSE(b1->isEnabled());
    // Without a second argument EnableItem switches the item on. 902 stays disabled, so of the two
    // clicks below only the first selects.
    box.EnableItem(901);
    b1->click();
    b2->click();
    EXPECT_EQ(selected, std::vector<uint16_t>{901});
}

TEST_F(ShellBarsTest, StatusBarItemLayoutAndTexts) {
    WorkWindow main(nullptr);
    StatusBar bar(&main);
    const long height = bar.GetSizePixel().Height();
    EXPECT_GE(height, QFontMetrics(QApplication::font()).height() + 4) << "one line of the application font";
    bar.SetSizePixel(Size(600, height));
    bar.InsertItem(1, 60, SIB_LEFT, STATUSBAR_OFFSET);
    bar.InsertItem(3, 50);
    // The last argument is the position: item 2 goes between 1 and 3, which were appended, and the
    // order becomes 1, 2, 3.
    bar.InsertItem(2, 80, SIB_CENTER, STATUSBAR_OFFSET, 1);
    EXPECT_EQ(bar.GetItemCount(), 3);
    EXPECT_EQ(bar.GetItemId(1), 2);
    EXPECT_EQ(bar.GetItemPos(3), 2);

    // Packed against the right edge (2 pixels of border), each after its offset of 5;
    // the message field takes the rest.
    const long bottom = height - 3;
    // Counted from the right, with both ends inside the rectangle: the last usable pixel is 600 -
    // 2 - 1 = 597. Item 3 is 50 wide and starts at 548, its offset takes 543 to 547, item 2 with
    // 80 spans 463 to 542, and item 1 with 60 spans 398 to 457. After one more offset the message
    // field ends at 392.
    EXPECT_EQ(bar.GetItemRect(1), Rectangle(398, 2, 457, bottom));
    EXPECT_EQ(bar.GetItemRect(2), Rectangle(463, 2, 542, bottom));
    EXPECT_EQ(bar.GetItemRect(3), Rectangle(548, 2, 597, bottom));
    EXPECT_EQ(bar.GetTextRect(), Rectangle(2, 2, 392, bottom));
    EXPECT_TRUE(bar.GetItemRect(4).IsEmpty());

    bar.HideItems();
    EXPECT_FALSE(bar.AreItemsVisible());
    EXPECT_TRUE(bar.GetItemRect(2).IsEmpty());
    // Hidden items give up their room, so the message field reaches the right border.
    EXPECT_EQ(bar.GetTextRect(), Rectangle(2, 2, 597, bottom));
    bar.ShowItems();
    EXPECT_EQ(bar.GetItemRect(2), Rectangle(463, 2, 542, bottom));

    bar.RemoveItem(2);
    // Item 1 moves up to where item 2 ended: 60 pixels ending at 542 start at 483, and the field
    // ends 6 pixels before that.
    EXPECT_EQ(bar.GetItemRect(1), Rectangle(483, 2, 542, bottom));
    EXPECT_EQ(bar.GetTextRect(), Rectangle(2, 2, 477, bottom));

    bar.SetText("Ready");
    bar.SetItemText(1, "VeryLong");
    // No item has the number 9, so the text is dropped and reading it back gives an empty string.
    bar.SetItemText(9, "nowhere");
    EXPECT_EQ(bar.GetText(), String("Ready"));
    EXPECT_EQ(bar.GetItemText(1), String("VeryLong"));
    EXPECT_EQ(bar.GetItemText(9), String());
}

// Records each click with the item's number, read inside the overrides because that is when
// GetCurItemId names the item under the pointer.
class ClickBar : public StatusBar {
public:
    using StatusBar::StatusBar;
    std::vector<std::string> clicks;
    void Click() override { clicks.push_back("click " + std::to_string(GetCurItemId())); }
    void DoubleClick() override { clicks.push_back("double " + std::to_string(GetCurItemId())); }
};

TEST_F(ShellBarsTest, StatusBarClicksNameTheItem) {
    WorkWindow main(nullptr);
    ClickBar bar(&main);
    bar.SetSizePixel(Size(400, 24));
    // The item lies at 298 to 397 in a bar 400 wide, so x = 350 below hits it, while x = 20 falls
    // in the message field and counts as item 0.
    bar.InsertItem(7, 100);
    QWidget* w = GetFrameWidget(&bar);
    auto press = [w](QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    press(QEvent::MouseButtonPress, QPoint(350, 10));
    press(QEvent::MouseButtonDblClick, QPoint(350, 10));
    press(QEvent::MouseButtonPress, QPoint(20, 10));
    EXPECT_EQ(bar.clicks, (std::vector<std::string>{"click 7", "double 7", "click 0"}));
    EXPECT_EQ(bar.GetCurItemId(), 0);
}

// Sends one mouse event straight to the widget, with the point in the widget's own coordinates. As
// in Qt's own events, a move names no button that caused it, and buttons holds those still down
// afterwards, so a release passes none.
void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(ShellBarsTest, SplitterDragShowsALineAndReportsTheDrop) {
    WorkWindow main(nullptr);
    main.SetSizePixel(Size(400, 300));
    main.Show();
    // Created with new because the handler deletes it during the second drag.
    auto* splitter = new Splitter(&main, WB_HORZ);
    EXPECT_TRUE(splitter->IsHorizontal());
    splitter->SetPosSizePixel(Point(99, 0), Size(4, 200));
    splitter->ChangeDragRectPixel(Rectangle(50, 0, 300, 199));
    // The split position is the middle of the bar: a bar 4 wide that starts at 99 has it at 101.
    splitter->ChangeSplitPos(101);
    splitter->Show();
    std::vector<long> drops;
    bool deleteOnDrop = false;
    splitter->ChangeSplitHdl(Link([&](void* arg) -> long {
        auto* s = static_cast<Splitter*>(arg);
        // The new position is already in place when the handler runs. It is read before the
        // possible delete, after which s must not be touched.
        drops.push_back(s->GetSplitPos());
        if (deleteOnDrop) delete s;
        return 0;
    }));

    QWidget* bar = GetFrameWidget(splitter);
    Mouse(bar, QEvent::MouseButtonPress, QPoint(1, 10), Qt::LeftButton);
    EXPECT_TRUE(splitter->IsDragging());
    // The points are relative to the bar, which stays put during the drag. Moving from 1 to 101 is
    // 100 pixels, so the middle would go from 101 to 201.
    Mouse(bar, QEvent::MouseMove, QPoint(101, 30), Qt::LeftButton);
    auto* line = GetQWidget(&main)->findChild<QRubberBand*>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->geometry().left(), 199) << "the bar's place with its middle at 201";
    EXPECT_EQ(splitter->GetSplitPos(), 101) << "the position changes only on the drop";
    Mouse(bar, QEvent::MouseButtonRelease, QPoint(101, 30), Qt::NoButton);
    EXPECT_FALSE(splitter->IsDragging());
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(drops, (std::vector<long>{201}));
    // The drop moves the bar itself as well, so that its middle lies at the reported 201.
    EXPECT_EQ(splitter->GetPosPixel().X(), 199);

    // Beyond the drag rectangle the bar stops at its edge; the handler may delete it.
    deleteOnDrop = true;
    bar = GetFrameWidget(splitter);
    Mouse(bar, QEvent::MouseButtonPress, QPoint(2, 10), Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, QPoint(-300, 10), Qt::LeftButton);
    // The pointer asks for 201 - 302 = -101, which is held at the rectangle's left edge, 50. The
    // line begins 2 pixels before that.
    EXPECT_EQ(line->geometry().left(), 48);
    Mouse(bar, QEvent::MouseButtonRelease, QPoint(-300, 10), Qt::NoButton);
    // By now the splitter is deleted, so only the recorded positions may be looked at.
    EXPECT_EQ(drops, (std::vector<long>{201, 50}));
    Pump();
}

TEST_F(ShellBarsTest, VerticalSplitterMovesUpAndDown) {
    WorkWindow main(nullptr);
    main.SetSizePixel(Size(400, 300));
    main.Show();
    // WB_VERT makes the splitter follow the pointer's y, and no drag rectangle is set, so the
    // parent's area is the limit.
    Splitter splitter(&main, WB_VERT);
    EXPECT_FALSE(splitter.IsHorizontal());
    splitter.SetPosSizePixel(Point(0, 148), Size(200, 4));
    splitter.Show();
    // The starting value lies outside the possible positions, so a handler that never ran would
    // show.
    long dropped = -1;
    splitter.ChangeSplitHdl(Link([&](void* arg) -> long {
        dropped = static_cast<Splitter*>(arg)->GetSplitPos();
        return 0;
    }));
    QWidget* bar = GetFrameWidget(&splitter);
    Mouse(bar, QEvent::MouseButtonPress, QPoint(50, 2), Qt::LeftButton);
    Mouse(bar, QEvent::MouseMove, QPoint(50, 1000), Qt::LeftButton);
    Mouse(bar, QEvent::MouseButtonRelease, QPoint(50, 1000), Qt::NoButton);
    EXPECT_EQ(dropped, GetQWidget(&main)->height() - 1) << "without a drag rectangle: the parent's output area";
}

// A main window that places its bars as the application's does.
class FrameWindow : public WorkWindow {
public:
    // The base window is built first, so the bars can take this as their parent.
    FrameWindow() : WorkWindow(nullptr), toolBox(this), statusBar(this), tabBar(this) {
        toolBox.InsertItem(1, String("New"));
        toolBox.InsertItem(2, String("Open"));
        toolBox.Show();
        statusBar.Show();
        tabBar.Show();
    }
    void Resize() override {
        const Size out = GetOutputSizePixel();
        // A hidden status bar counts as 0 high, which lets the tab bar move down to the window's
        // edge.
        const long sb = statusBar.IsVisible() ? statusBar.GetSizePixel().Height() : 0;
        // The bar keeps its own height even while hidden, so it is in the right place when shown
        // again.
        statusBar.SetPosSizePixel(Point(0, out.Height() - statusBar.GetSizePixel().Height()),
                                  Size(out.Width(), statusBar.GetSizePixel().Height()));
        toolBox.SetPosSizePixel(Point(0, 0), Size(out.Width(), toolBox.CalcWindowSizePixel().Height()));
        tabBar.SetPosSizePixel(Point(0, out.Height() - 16 - sb), Size(out.Width(), 16));
    }
    ToolBox toolBox;
    StatusBar statusBar;
    Control tabBar;
};

TEST_F(ShellBarsTest, MdiAreaLiesBetweenTheToolBoxAndTheTabAndStatusBars) {
    FrameWindow main;
    App().SetAppWindow(&main);
    main.SetSizePixel(Size(640, 480));
    main.Show();
    MDIWindow child(&main);
    child.Show();
    Pump();
    QMdiArea* area = GetAppMdiArea(false);
    ASSERT_NE(area, nullptr);
    auto expectBand = [&](const char* when) {
        SCOPED_TRACE(when);
        const Size out = main.GetOutputSizePixel();
        const long top = main.toolBox.IsVisible() ? main.toolBox.GetSizePixel().Height() : 0;
        const long sb = main.statusBar.IsVisible() ? main.statusBar.GetSizePixel().Height() : 0;
        // The tab bar stays visible throughout, so its 16 pixels are always taken off, while the
        // other two bars count only when visible.
        EXPECT_EQ(FromQRect(area->geometry()), Rectangle(Point(0, top), Size(out.Width(), out.Height() - top - 16 - sb)));
    };
    expectBand("at the start");
    main.SetSizePixel(Size(500, 400));
    Pump();
    expectBand("after a resize");
    main.statusBar.Hide();
    main.Resize();   // the application lays out again after switching a bar
    expectBand("without the status bar");
    // Unlike the status bar's case, no Resize follows: the area has to take over the tool box's
    // room on its own.
    main.toolBox.Hide();
    expectBand("without the tool box");
    main.toolBox.Show();
    main.statusBar.Show();
    // The tab bar still lies at the bottom edge from the layout without a status bar, so it has to
    // be placed again before the area is compared.
    main.Resize();
    expectBand("with both again");
}

}  // namespace
