// render-window: draws a test scene into a window offscreen and writes the window's
// retained image (and the window as shown) to PNG files, to check the drawing by eye.
//
//   render-window out.png [shown.png]
//
// The scene: lines in the pen styles, rectangles with and without fill, an ellipse, a
// polygon, texts in several fonts (bold, italic, underlined, shadow, outline, rotated,
// on a fill colour), a bitmap at its size and scaled, then outside Paint: a rubber band
// drawn and erased with exclusive-or, a second one left standing, an inverted selection
// and a dotted focus frame.
#include <QApplication>

#include <cstdio>

#include "platform/gui/application.h"
#include "platform/gui/image_export.h"
#include "platform/gui/window.h"

namespace {

class SceneWindow : public Window {
public:
    SceneWindow() : Window(nullptr) {}

    void Paint(const Rectangle&) override {
        // Lines in every pen style and two widths.
        const PenStyle styles[] = {PEN_SOLID, PEN_DASH, PEN_DOT, PEN_FOCUS};
        for (int i = 0; i < 4; ++i) {
            ChangePen(Pen(Color(COL_BLUE), 0, styles[i]));
            DrawLine(Point(10, 10 + 8 * i), Point(150, 10 + 8 * i));
        }
        ChangePen(Pen(Color(COL_RED), 4));
        DrawLine(Point(10, 50), Point(150, 70));

        // Rectangles: filled and outlined, fill only, outline only.
        ChangePen(Pen(Color(COL_BLACK)));
        ChangeFillInBrush(Brush(Color(COL_YELLOW)));
        DrawRect(Rectangle(170, 10, 229, 49));
        ChangePen(Pen(PEN_NULL));
        ChangeFillInBrush(Brush(Color(COL_LIGHTGREEN)));
        DrawRect(Rectangle(240, 10, 299, 49));
        ChangePen(Pen(Color(COL_MAGENTA), 3));
        ChangeFillInBrush(Brush(BRUSH_NULL));
        DrawRect(Rectangle(310, 10, 369, 49));

        // Ellipse and polygon (a cardinality mark).
        ChangePen(Pen(Color(COL_GREEN)));
        ChangeFillInBrush(Brush(Color(COL_LIGHTCYAN)));
        DrawEllipse(Rectangle(380, 10, 459, 49));
        ChangeFillInBrush(Brush(Color(COL_LIGHTRED)));
        DrawPolygon(Polygon{Point(470, 49), Point(500, 10), Point(530, 49)});

        // Texts in several fonts.
        struct Sample {
            const char* name;
            long height;
            uint16_t weight;
            bool italic;
            uint16_t underline;
            bool shadow;
            bool outline;
        } samples[] = {
            {"MS Sans Serif", 13, WEIGHT_NORMAL, false, UNDERLINE_NONE, false, false},
            {"Arial", 16, WEIGHT_BOLD, false, UNDERLINE_NONE, false, false},
            {"Times New Roman", 18, WEIGHT_NORMAL, true, UNDERLINE_NONE, false, false},
            {"Courier New", 14, WEIGHT_NORMAL, false, UNDERLINE_SINGLE, false, false},
            {"Arial", 20, WEIGHT_BOLD, false, UNDERLINE_NONE, true, false},
            {"Times New Roman", 24, WEIGHT_BOLD, false, UNDERLINE_NONE, false, true},
        };
        long y = 90;
        for (const Sample& s : samples) {
            Font f(s.name, Size(0, s.height));
            f.ChangeWeight(s.weight);
            f.ChangeItalic(s.italic);
            f.ChangeUnderline(s.underline);
            f.ChangeShadow(s.shadow);
            f.ChangeOutline(s.outline);
            f.ChangeColor(Color(COL_BLACK));
            ChangeFont(f);
            const String text = String(s.name) + " - The quick brown fox";
            DrawText(Point(10, y), text);
            y += GetTextSize(text).Height() + 4;
        }
        Font onFill("Arial", Size(0, 14));
        onFill.ChangeColor(Color(COL_WHITE));
        onFill.ChangeFillColor(Color(COL_BLUE));
        onFill.ChangeTransparent(false);
        ChangeFont(onFill);
        DrawText(Point(10, y + 4), "White text on a blue fill");
        Font tab("MS Sans Serif", Size(0, 13));
        tab.ChangeLineOrientation(900);
        ChangeFont(tab);
        DrawText(Point(520, 250), "Vertical tab");
        ChangeFont(Font());
        DrawText(Point(380, 60), "Default font (the application font)");

        // A bitmap at its size and scaled.
        Bitmap bmp(Size(32, 32));
        for (long by = 0; by < 32; ++by)
            for (long bx = 0; bx < 32; ++bx)
                bmp.SetPixel(bx, by, 0xFF000000u | uint32_t(bx * 8) << 16 | uint32_t(by * 8) << 8 | ((bx / 8 + by / 8) % 2 ? 0xFF : 0));
        DrawBitmap(Point(380, 90), bmp);
        DrawBitmap(Point(420, 90), Size(64, 64), bmp);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-window out.png [shown.png]\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app;
    Application::InitToolkit();
    Font appFont("MS Sans Serif", Size(0, 8));
    appFont.ChangeFamily(FAMILY_SWISS);
    appFont.ChangeWeight(WEIGHT_NORMAL);
    app.ChangeAppFont(appFont);

    SceneWindow w;
    w.ChangeOutputSizePixel(Size(560, 340));
    w.Show();
    app.Reschedule();
    w.Invalidate();
    w.Update();

    // Outside Paint: a rubber band drawn and erased, one left standing, an inverted
    // selection and a focus frame.
    w.ChangeRasterOp(ROP_XOR);
    w.ChangePen(Pen(Color(COL_WHITE)));
    w.ChangeFillInBrush(Brush(BRUSH_NULL));
    w.DrawRect(Rectangle(20, 240, 200, 320));
    w.DrawRect(Rectangle(20, 240, 200, 320));
    w.DrawRect(Rectangle(220, 250, 340, 320));
    w.ChangeRasterOp(ROP_OVERPAINT);
    w.Invert(Rectangle(10, 90, 120, 104));
    w.ChangePen(Pen(Color(COL_BLACK), 0, PEN_FOCUS));
    w.DrawRect(Rectangle(8, 88, 300, 106));
    app.Reschedule();

    if (!SaveBitmapPng(w.GetBitmap(Point(), w.GetOutputSize()), String(argv[1]))) {
        std::fprintf(stderr, "render-window: cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 2 && !w.SaveScreenshot(String(argv[2]))) {
        std::fprintf(stderr, "render-window: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
