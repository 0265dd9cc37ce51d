/*
 * Tests a window that shows the 256 system colours as a grid of 16 by 16 cells and names the one
 * under the mouse in its title. The index arithmetic and the palette data are checked alone,
 * painting through a device that records its calls, and the window itself through direct event
 * calls and screenshots. The display depth decides what is shown: 8 bits give the grid, the other
 * depths tried give a notice. That depth is shared by all tests, so the fixture sets it up and
 * resets it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "palette/palette_view.h"
#include "platform/gui/application.h"
#include "platform/tools/recording_device.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The toolkit is started once, on the first call, and the object is never deleted, so it outlasts
// every test.
Application& App() {
    static Application* app = [] {
        auto* a = new Application;
        Application::InitToolkit();
        return a;
    }();
    return *app;
}

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        // A fixed depth of 32 makes the results independent of the machine's display; a test that
        // wants another depth simulates it on top.
        SetRealDisplayDepthProvider([] { return 32; });
    }
    void TearDown() override {
        SetSimulatedDisplayDepth(0);
        SetRealDisplayDepthProvider(nullptr);
    }
    // Writes to the directory named by ZUB_DIALOG_SHOTS, where the pictures outlive the test, or
    // else to the temporary one. The size limit catches an image file with hardly any content.
    void Shot(Window& w, const char* name) {
        const char* shots = std::getenv("ZUB_DIALOG_SHOTS");
        const fs::path path = (shots ? fs::path(shots) : dir.Path()) / (std::string(name) + ".png");
        ASSERT_TRUE(w.SaveScreenshot(String(path.string())));
        EXPECT_GT(fs::file_size(path), 500u);
    }
    testsupport::TempDir dir;
};

}  // namespace

TEST(PaletteIndex, CellUnderThePosition) {
    struct Case {
        long x, y, w, h;
        int index;
    };
    // The index is row * 16 + column. For (142, 140) the column is 142 * 16 / 284 = 8 and the row
    // 140 * 16 / 281 = 7, giving 120. A zero width or height gives -1, and a slightly negative x
    // counts as column 0.
    const Case cases[] = {
        {0, 0, 284, 281, 0},       {283, 280, 284, 281, 255}, {18, 0, 284, 281, 1},
        {0, 18, 284, 281, 16},     {142, 140, 284, 281, 120}, {5, 5, 0, 281, -1},
        {5, 5, 284, 0, -1},        {-3, 5, 284, 281, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaletteIndexAt(c.x, c.y, c.w, c.h), c.index) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
}

TEST(PaletteDibTest, TopDownRampOfIndices) {
    PaletteDib dib = BuildPaletteDib();
    // A negative height marks a bitmap whose first row is the top one, so pixel 3 * 16 + 5 is row
    // 3, column 5.
    EXPECT_EQ(dib.height, -16);
    EXPECT_EQ(dib.imageSize, 256u);
    EXPECT_EQ(dib.pixels[3 * 16 + 5], 53);
    EXPECT_EQ(dib.colorTable[200], 0xC8C8C8u);
    auto logical = BuildExplicitPalette();
    EXPECT_EQ(logical[77].peRed, 77);
    // With PC_EXPLICIT the entry is no colour: its low word, which starts at peRed, is an index
    // into the hardware palette.
    EXPECT_EQ(logical[77].peFlags, PC_EXPLICIT);
}

TEST_F(PaletteTest, EightBitGridShowsEverySystemEntryInItsCell) {
    SetSimulatedDisplayDepth(8);
    RecordingDevice device(Size(160, 320));
    PaintPaletteGrid(device, Size(160, 320));
    ASSERT_EQ(device.GetPixelCalls().size(), 256u);
    PALETTEENTRY system[256];
    ASSERT_EQ(GetSystemPaletteEntries(0, 256, system), 256u);
    for (int i = 0; i < 256; ++i) {
        const PixelCall& c = device.GetPixelCalls()[size_t(i)];
        // Cells are 10 by 20 pixels and the rectangles include their last pixel: entry 17 covers
        // (10, 20) to (19, 39).
        EXPECT_EQ(c.rect, Rectangle((i % 16) * 10, (i / 16) * 20, (i % 16) * 10 + 9, (i / 16) * 20 + 19)) << i;
        EXPECT_EQ(c.state.brush.GetColor(), Color(system[i].peRed, system[i].peGreen, system[i].peBlue)) << i;
    }
}

TEST_F(PaletteTest, OtherDepthsShowTheNotice) {
    // Depth 0 turns the simulation off, so the 32 bits from SetUp apply.
    for (int depth : {0, 16, 4}) {
        SetSimulatedDisplayDepth(depth);
        RecordingDevice device(Size(300, 281));
        PaintPaletteGrid(device, Size(300, 281));
        const auto& calls = device.GetPixelCalls();
        ASSERT_EQ(calls.size(), 2u) << depth;
        EXPECT_EQ(calls[0].rect, Rectangle(0, 0, 299, 280));
        EXPECT_EQ(calls[0].state.brush.GetColor(), Color(COL_BLACK));
        EXPECT_EQ(calls[1].text, PALETTE_NOTICE);
        EXPECT_EQ(calls[1].points[0], Point(10, 281 / 2 - 8));
        EXPECT_EQ(calls[1].state.font.GetColor(), Color(COL_WHITE));
        EXPECT_TRUE(calls[1].state.font.IsTransparent());
    }
}

TEST_F(PaletteTest, TheTitleNamesTheEntryUnderTheMouse) {
    SetSimulatedDisplayDepth(8);
    PaletteWindow w;
    w.Show();
    EXPECT_EQ(w.GetText(), "Palette");
    EXPECT_EQ(w.GetPosPixel(), Point(0, 0));
    const Size client = w.GetOutputSizePixel();
    ASSERT_GT(client.Width(), 16);
    w.MouseMove(MouseEvent(Point(1, 1), 0, 0, 0));
    EXPECT_EQ(w.GetText(), "Palette 0: 0,0,0");
    w.MouseMove(MouseEvent(Point(client.Width() - 1, client.Height() - 1), 0, 0, 0));
    EXPECT_EQ(w.GetText(), "Palette 255: 255,255,255");
    // The division rounds down and may land on the last pixel of column 2; adding 1 puts the point
    // inside column 3.
    w.MouseMove(MouseEvent(Point(client.Width() * 3 / 16 + 1, 1), 0, 0, 0));
    EXPECT_EQ(w.GetText(), "Palette 3: 128,128,0");
    Shot(w, "palette_8bit");

    // A size change resets the title and stretches the grid.
    w.SetOutputSizePixel(Size(400, 200));
    App().Reschedule();
    w.Resize();
    EXPECT_EQ(w.GetText(), "Palette");
}

TEST_F(PaletteTest, WithoutASystemPaletteTheTitleStays) {
    PaletteWindow w;
    w.Show();
    // No depth is simulated here, so the same move that names entry 0 at 8 bits leaves the title
    // alone.
    w.MouseMove(MouseEvent(Point(1, 1), 0, 0, 0));
    EXPECT_EQ(w.GetText(), "Palette");
    w.Update();
    Shot(w, "palette_notice");
}
