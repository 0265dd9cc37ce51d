/*
 * Supplies the numbered colours, pens, brushes and small bitmaps for painting diagrams. The
 * constructor builds a complete default set, deriving pens and brushes from the colour table, and
 * the getters turn 1-based numbers into array entries. GetDrawingTools picks the installed set if
 * there is one, else the default.
 */
#include "diagrams/drawing_tools.h"

#include "services/zub_app_services.h"

namespace {

// Not owned; null means that the built-in set is in use.
const DrawingTools* installedTools = nullptr;

// A small picture from rows of characters: '#' ink, '.' light, ' ' transparent.
Bitmap Picture(const char* const* rows, int height, uint32_t ink) {
    // The first row sets the width, so the other rows must be at least as long.
    int width = 0;
    while (rows[0][width]) ++width;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        // Pixels are appended row by row from the top, in the order the Bitmap constructor takes
        // them here.
        for (int x = 0; x < width; ++x) {
            char c = rows[y][x];
            pixels.push_back(c == '#' ? ink : c == '.' ? 0xFFFFFFFFu : 0x00000000u);
        }
    }
    return Bitmap(width, height, std::move(pixels));
}

}  // namespace

// Colours must be filled first, since pens and brushes copy from them.
DrawingTools::DrawingTools() {
    const ColorName names[13] = {COL_BLACK, COL_3DFACE,     COL_3DSHADOW, COL_3DFACE, COL_3DFACE,
                                 COL_WHITE, COL_3DFACE,     COL_3DSHADOW, COL_BLACK,  COL_RED,
                                 COL_LIGHTRED, COL_BLUE,    COL_LIGHTBLUE};
    for (int i = 0; i < 13; ++i) colors_[i] = Color(names[i]);
    // Colour "n" of the pen table is colours_[n - 1]; "named n" a library colour.
    struct PenDef { int color; bool named; PenStyle style; };
    // An entry with color 0 has to be named, as an unnamed one is looked up at color - 1. The
    // eighth entry, {3, false}, reads colors_[2], so GetPen(8) draws in COL_3DSHADOW.
    const PenDef pens[16] = {{0, true, PEN_SOLID},  {0, true, PEN_DASH},   {0, true, PEN_DOT},
                             {0, true, PEN_SOLID},  {2, true, PEN_SOLID},  {1, true, PEN_SOLID},
                             {1, false, PEN_SOLID}, {3, false, PEN_SOLID}, {5, false, PEN_SOLID},
                             {7, false, PEN_SOLID}, {6, false, PEN_SOLID}, {1, false, PEN_DASH},
                             {1, false, PEN_SOLID}, {3, false, PEN_SOLID}, {6, false, PEN_SOLID},
                             {10, false, PEN_SOLID}};
    for (int i = 0; i < 16; ++i) {
        Color c = pens[i].named ? Color(ColorName(pens[i].color)) : colors_[pens[i].color - 1];
        pens_[i] = Pen(c, 1, pens[i].style);
    }
    // These are 1-based colour numbers too: the fifth, 6, reads colors_[5], so GetBrush(5) is
    // COL_WHITE.
    const int brushColors[5] = {2, 3, 5, 7, 6};
    for (int i = 0; i < 5; ++i) brushes_[i] = Brush(colors_[brushColors[i] - 1], BRUSH_SOLID);

    static const char* const templateRows[] = {"#####", "  #  ", "  #  ", "  #  ", "  #  "};
    static const char* const persistentRows[] = {" ### ", "#...#", "#####", "#...#", " ### "};
    static const char* const libraryRows[] = {"#    ", "#    ", "#    ", "#    ", "#####"};
    static const char* const virtualRows[] = {"#   #", "#   #", " # # ", " # # ", "  #  "};
    template_ = Picture(templateRows, 5, 0xFF000080u);
    persistent_ = Picture(persistentRows, 5, 0xFF008000u);
    library_ = Picture(libraryRows, 5, 0xFF800000u);
    virtual_ = Picture(virtualRows, 5, 0xFF000000u);
}

const Color& DrawingTools::GetColor(int n) const { return colors_[n >= 1 && n <= 13 ? n - 1 : 0]; }
const Pen& DrawingTools::GetPen(int n) const { return pens_[n >= 1 && n <= 16 ? n - 1 : 0]; }
const Brush& DrawingTools::GetBrush(int n) const { return brushes_[n >= 1 && n <= 5 ? n - 1 : 0]; }

const Bitmap& DrawingTools::GetBitmap(int id) const {
    switch (id) {
    case 8906: return template_;
    case 8907: return persistent_;
    case 8908: return library_;
    case 8917: return virtual_;
    default: return empty_;
    }
}

const DrawingTools& GetDrawingTools() {
    // Built on the first call, even when other tools are installed, and kept until the program
    // ends.
    static const DrawingTools builtIn;
    return installedTools ? *installedTools : builtIn;
}

// References fetched earlier still point into the previous set; only later calls see the change.
void SetDrawingTools(const DrawingTools* tools) { installedTools = tools; }

Font AsDiagramFont(const Font& font) {
    Font result = font;
    // Without an application, or when it has no such colour, the copy keeps the caller's fill
    // colour.
    if (ZubAppServices* app = GetZubApp())
        if (const Color* c = app->GetColor5()) result.ChangeFillColor(*c);
    result.ChangeTransparent(true);
    return result;
}
