// Values the drawing operations take: pens, brushes, clip regions, polygons, raster
// operations, font metrics and palettes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/tools/color.h"
#include "platform/tools/geometry.h"

enum PenStyle : uint16_t {
    PEN_NULL = 0,    // draws nothing
    PEN_SOLID = 1,
    PEN_DASH = 2,
    PEN_DOT = 3,
    PEN_FOCUS = 4,   // every other pixel, for focus frames
};

// Width in logical units; 0 and 1 both give one pixel.
class Pen {
public:
    Pen() = default;   // black, solid, one pixel
    Pen(const Color& color, uint16_t width = 0, PenStyle style = PEN_SOLID)
        : color_(color), width_(width), style_(style) {}
    Pen(PenStyle style) : style_(style) {}

    const Color& GetColor() const { return color_; }
    void ChangeColor(const Color& color) { color_ = color; }
    uint16_t GetWidth() const { return width_; }
    void ChangeWidth(uint16_t width) { width_ = width; }
    PenStyle GetStyle() const { return style_; }
    void ChangeStyle(PenStyle style) { style_ = style; }
    bool IsEmpty() const { return style_ == PEN_NULL; }

    friend bool operator==(const Pen&, const Pen&) = default;

private:
    Color color_ = Color(COL_BLACK);
    uint16_t width_ = 0;
    PenStyle style_ = PEN_SOLID;
};

enum BrushStyle : uint16_t { BRUSH_NULL = 0, BRUSH_SOLID = 1 };

class Brush {
public:
    Brush() = default;   // solid white
    Brush(const Color& color, BrushStyle style = BRUSH_SOLID) : color_(color), style_(style) {}
    Brush(BrushStyle style) : style_(style) {}

    const Color& GetColor() const { return color_; }
    void ChangeColor(const Color& color) { color_ = color; }
    BrushStyle GetStyle() const { return style_; }
    void ChangeStyle(BrushStyle style) { style_ = style; }
    bool IsEmpty() const { return style_ == BRUSH_NULL; }   // no fill

    friend bool operator==(const Brush&, const Brush&) = default;

private:
    Color color_ = Color(COL_WHITE);
    BrushStyle style_ = BRUSH_SOLID;
};

// A clip region: none (no clipping) or a rectangle. An empty rectangle clips
// everything away.
class Region {
public:
    Region() = default;
    explicit Region(const Rectangle& rect) : rect_(rect), null_(false) {}

    bool IsNull() const { return null_; }
    bool IsEmpty() const { return !null_ && rect_.IsEmpty(); }
    const Rectangle& GetBoundRect() const { return rect_; }

    friend bool operator==(const Region& a, const Region& b) { return a.null_ == b.null_ && a.rect_ == b.rect_; }

private:
    Rectangle rect_;
    bool null_ = true;
};

class Polygon {
public:
    Polygon() = default;
    explicit Polygon(uint16_t count) : points_(count) {}
    Polygon(std::initializer_list<Point> points) : points_(points) {}
    explicit Polygon(std::vector<Point> points) : points_(std::move(points)) {}

    uint16_t GetSize() const { return uint16_t(points_.size()); }
    void SetSize(uint16_t count) { points_.resize(count); }
    const Point& GetPoint(uint16_t index) const { return points_.at(index); }
    void SetPoint(const Point& point, uint16_t index) { points_.at(index) = point; }
    Point& operator[](uint16_t index) { return points_.at(index); }
    const Point& operator[](uint16_t index) const { return points_.at(index); }
    const std::vector<Point>& GetPoints() const { return points_; }
    Rectangle GetBoundRect() const;

    friend bool operator==(const Polygon&, const Polygon&) = default;

private:
    std::vector<Point> points_;
};

enum RasterOp : uint16_t {
    ROP_OVERPAINT = 0,
    ROP_XOR = 1,   // drawing the same twice restores every pixel
};

// Metrics of the device's current font, in logical units.
class FontMetric {
public:
    FontMetric() = default;
    FontMetric(long height, long ascent, long leading, long averageWidth, bool fixedPitch)
        : height_(height), ascent_(ascent), leading_(leading), avgWidth_(averageWidth), fixed_(fixedPitch) {}

    long GetHeight() const { return height_; }   // ascent plus descent
    long GetAscent() const { return ascent_; }
    long GetDescent() const { return height_ - ascent_; }
    long GetLeading() const { return leading_; }   // extra space between lines
    long GetLineHeight() const { return height_ + leading_; }
    long GetAverageWidth() const { return avgWidth_; }
    bool IsFixedPitch() const { return fixed_; }

    friend bool operator==(const FontMetric&, const FontMetric&) = default;

private:
    long height_ = 0;
    long ascent_ = 0;
    long leading_ = 0;
    long avgWidth_ = 0;
    bool fixed_ = false;
};

// A list of colours (kept with pictures; drawing does not use it).
class Palette {
public:
    Palette() = default;
    explicit Palette(std::vector<Color> colors) : colors_(std::move(colors)) {}
    uint16_t GetEntryCount() const { return uint16_t(colors_.size()); }
    const Color& GetColor(uint16_t index) const { return colors_.at(index); }
    const std::vector<Color>& GetColors() const { return colors_; }
    friend bool operator==(const Palette&, const Palette&) = default;

private:
    std::vector<Color> colors_;
};
