// The shared colours, pens, brushes and class-mark bitmaps the diagram
// painters draw with. The application installs its own shared objects; until
// it does, a built-in set of the same values serves (colours by name number,
// pens of width 1, solid brushes, small drawn marks).
#pragma once

#include "platform/tools/bitmap.h"
#include "platform/tools/color.h"
#include "platform/tools/font.h"
#include "platform/tools/graphics.h"

class DrawingTools {
public:
    DrawingTools();
    virtual ~DrawingTools() = default;

    // 1..13, 1..16, 1..5; any other number gives the first.
    virtual const Color& GetColor(int n) const;
    virtual const Pen& GetPen(int n) const;
    virtual const Brush& GetBrush(int n) const;
    // Bitmaps 8906 (template), 8907 (persistent), 8908 (library) and 8917
    // (virtual inheritance); any other id gives an empty bitmap.
    virtual const Bitmap& GetBitmap(int id) const;

private:
    Color colors_[13];
    Pen pens_[16];
    Brush brushes_[5];
    Bitmap template_, persistent_, library_, virtual_, empty_;
};

// The installed tools, else the built-in set.
const DrawingTools& GetDrawingTools();
// The caller keeps the object alive while installed; null restores the built-in set.
void SetDrawingTools(const DrawingTools* tools);

// Shorthands of the application's accessors.
inline const Color& ToolColor(int n) { return GetDrawingTools().GetColor(n); }
inline const Pen& ToolPen(int n) { return GetDrawingTools().GetPen(n); }
inline const Brush& ToolBrush(int n) { return GetDrawingTools().GetBrush(n); }
inline const Bitmap& ToolBitmap(int id) { return GetDrawingTools().GetBitmap(id); }

// A font as the diagrams draw it: transparent, filled with the application's
// colour 5 (the fill colour stays as it was without an application).
Font AsDiagramFont(const Font& font);
