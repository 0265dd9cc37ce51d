// The palette viewer: the 256 entries of an 8-bit display's system palette as a grid
// of 16 x 16 cells over the client area, and the entry under the mouse in the title.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/window.h"
#include "platform/tools/string.h"
#include "platform/win/display.h"

// The bitmap the grid is drawn from: 16 x 16 pixels, 8 bits each, top-down; the
// pixel in column x and row y holds y * 16 + x. Its colour table is a grey ramp.
struct PaletteDib {
    int32_t width = 16;
    int32_t height = -16;
    uint16_t bitCount = 8;
    uint32_t imageSize = 256;
    std::vector<uint8_t> pixels;
    std::vector<uint32_t> colorTable;   // 0x00RRGGBB
};
PaletteDib BuildPaletteDib();

// The logical palette: 256 PC_EXPLICIT entries, entry i standing for system index i.
std::vector<PALETTEENTRY> BuildExplicitPalette();

// The cell index under a client position, or -1 when the client area has no width or
// height.
int PaletteIndexAt(long x, long y, long width, long height);

// Draws the grid (8-bit display) or the notice (any other depth) into a client area.
void PaintPaletteGrid(OutputDevice& device, const Size& client);

inline constexpr const char* PALETTE_NOTICE = "Not a 8-bit (256 color) display!";

class PaletteWindow : public WorkWindow {
public:
    PaletteWindow();

    void Paint(const Rectangle& rect) override;
    void Resize() override;
    void MouseMove(const MouseEvent& event) override;
    bool Close() override;

    // Sets the title for the entry under a client position.
    void ShowPaletteEntry(long x, long y);
};
