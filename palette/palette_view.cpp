/*
 * Shows the system palette as a 16 by 16 grid and names the entry under the mouse in the window
 * title. Painting goes from cell number through the explicit logical palette to the system entry,
 * while mouse tracking runs the other way, from position to cell number. Both start from the
 * current client size, so the title matches the cell drawn there.
 */
#include "palette/palette_view.h"

#include "platform/gui/application.h"
#include "platform/tools/graphics.h"

PaletteDib BuildPaletteDib() {
    PaletteDib dib;
    dib.pixels.resize(256);
    dib.colorTable.resize(256);
    for (uint32_t i = 0; i < 256; ++i) {
        dib.pixels[i] = static_cast<uint8_t>(i);
        dib.colorTable[i] = i << 16 | i << 8 | i;
    }
    return dib;
}

std::vector<PALETTEENTRY> BuildExplicitPalette() {
    std::vector<PALETTEENTRY> entries(256);
    // PC_EXPLICIT makes the low word of an entry a system palette index, so the index sits in
    // peRed and peGreen stays 0.
    for (int i = 0; i < 256; ++i)
        entries[static_cast<size_t>(i)] = PALETTEENTRY{static_cast<uint8_t>(i), 0, 0, PC_EXPLICIT};
    return entries;
}

int PaletteIndexAt(long x, long y, long width, long height) {
    if (width <= 0 || height <= 0)
        return -1;
    // Only the low 16 bits count, read as signed: 65535 becomes -1.
    x = static_cast<int16_t>(x);
    y = static_cast<int16_t>(y);
    // Multiplying before dividing keeps the fractions: at (150, 45) in 300 x 320, column 8 and row
    // 2 give index 40.
    long index = x * 16 / width + (y * 16 / height) * 16;
    return index < 0 || index > 255 ? -1 : static_cast<int>(index);
}

void PaintPaletteGrid(OutputDevice& device, const Size& client) {
    const long w = client.Width(), h = client.Height();
    if (w <= 0 || h <= 0)
        return;
    // Pop restores the pen, brush and font changed from here on; the early return stands before
    // Push so the two stay paired.
    device.Push();
    device.ChangePen(Pen(PEN_NULL));
    if (GetDisplayBitsPerPixel() == 8) {
        // The bitmap's pixels name system palette entries through the realised
        // explicit palette; each is stretched to its share of the client area.
        const PaletteDib dib = BuildPaletteDib();
        const std::vector<PALETTEENTRY> logical = BuildExplicitPalette();
        PALETTEENTRY system[256];
        GetSystemPaletteEntries(0, 256, system);
        for (long row = 0; row < 16; ++row) {
            for (long col = 0; col < 16; ++col) {
                uint8_t value = dib.pixels[static_cast<size_t>(row * 16 + col)];
                const PALETTEENTRY& e = system[logical[value].peRed];
                device.ChangeFillInBrush(Brush(Color(e.peRed, e.peGreen, e.peBlue)));
                // Each cell ends one pixel before the next begins, which spreads the remainder
                // without gaps: at width 300 the first columns cover 0 to 17 and 18 to 36.
                device.DrawRect(Rectangle(col * w / 16, row * h / 16, (col + 1) * w / 16 - 1, (row + 1) * h / 16 - 1));
            }
        }
    } else {
        device.ChangeFillInBrush(Brush(Color(COL_BLACK)));
        device.DrawRect(Rectangle(0, 0, w - 1, h - 1));
        Font font = device.GetFont();
        font.ChangeColor(Color(COL_WHITE));
        font.ChangeTransparent(true);
        device.ChangeFont(font);
        device.DrawText(Point(10, h / 2 - 8), PALETTE_NOTICE);
    }
    device.Pop();
}

PaletteWindow::PaletteWindow() : WorkWindow(nullptr, WB_STDWORK) {
    SetText("Palette");
    ChangeBackgroundBrush(Brush(Color(COL_GRAY)));
    SetPosSizePixel(Point(0, 0), Size(300, 320));
}

void PaletteWindow::Paint(const Rectangle&) { PaintPaletteGrid(*this, GetOutputSizePixel()); }

void PaletteWindow::Resize() {
    // The cell under the mouse may have changed with the size, so the title drops its entry until
    // the next move.
    SetText("Palette");
    Invalidate();
}

void PaletteWindow::MouseMove(const MouseEvent& event) {
    ShowPaletteEntry(event.GetPosPixel().X(), event.GetPosPixel().Y());
}

void PaletteWindow::ShowPaletteEntry(long x, long y) {
    const Size client = GetOutputSizePixel();
    int index = PaletteIndexAt(x, y, client.Width(), client.Height());
    if (index < 0)
        return;
    PALETTEENTRY entry;
    if (GetSystemPaletteEntries(static_cast<UINT>(index), 1, &entry) != 1)
        return;   // no system palette: the title stays
    SetText("Palette " + String(index) + ": " + String(int(entry.peRed)) + "," + String(int(entry.peGreen)) + "," +
            String(int(entry.peBlue)));
}

bool PaletteWindow::Close() {
    // The window is a local variable of PaletteApp::Main, so it is hidden here and must not be
    // deleted.
    Hide();
    if (GetpApp())
        GetpApp()->Quit();
    return true;
}
