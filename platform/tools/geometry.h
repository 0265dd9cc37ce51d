// Points, sizes, rectangles and ranges. Values are signed `long`; the drawing layer
// narrows them with ClampCoord where the device works with 16-bit coordinates.
#pragma once

#include <algorithm>
#include <climits>
#include <concepts>
#include <iosfwd>
#include <utility>

inline constexpr long COORD_MAX = 32767;
inline constexpr long COORD_MIN = -32767;

// Clamps to the signed 16-bit coordinate range (never wraps).
template <std::integral T>
constexpr long ClampCoord(T v) {
    if (std::cmp_less(v, COORD_MIN)) return COORD_MIN;
    if (std::cmp_greater(v, COORD_MAX)) return COORD_MAX;
    return static_cast<long>(v);
}
constexpr long ClampCoord(double v) {
    if (v >= COORD_MAX) return COORD_MAX;
    if (v <= COORD_MIN) return COORD_MIN;
    if (!(v == v)) return 0;   // NaN
    return static_cast<long>(v < 0 ? v - 0.5 : v + 0.5);   // nearest, halves away from zero
}

class Point {
public:
    constexpr Point() = default;
    constexpr Point(long x, long y) : x_(x), y_(y) {}

    constexpr long X() const { return x_; }
    constexpr long Y() const { return y_; }
    long& X() { return x_; }
    long& Y() { return y_; }

    Point& operator+=(const Point& p) { x_ += p.x_; y_ += p.y_; return *this; }
    Point& operator-=(const Point& p) { x_ -= p.x_; y_ -= p.y_; return *this; }
    friend constexpr Point operator+(const Point& a, const Point& b) { return Point(a.x_ + b.x_, a.y_ + b.y_); }
    friend constexpr Point operator-(const Point& a, const Point& b) { return Point(a.x_ - b.x_, a.y_ - b.y_); }
    friend constexpr Point operator-(const Point& a) { return Point(-a.x_, -a.y_); }
    friend constexpr bool operator==(const Point&, const Point&) = default;

private:
    long x_ = 0;
    long y_ = 0;
};

class Size {
public:
    constexpr Size() = default;
    constexpr Size(long width, long height) : width_(width), height_(height) {}

    constexpr long Width() const { return width_; }
    constexpr long Height() const { return height_; }
    long& Width() { return width_; }
    long& Height() { return height_; }
    constexpr long GetWidth() const { return width_; }
    constexpr long GetHeight() const { return height_; }

    friend constexpr bool operator==(const Size&, const Size&) = default;

private:
    long width_ = 0;
    long height_ = 0;
};

// Right or bottom of an empty rectangle.
inline constexpr long RECT_EMPTY = LONG_MIN;

// Inclusive on all four sides: (0,0)-(9,9) is 10 x 10. A rectangle is empty when its
// right or bottom is RECT_EMPTY; an empty rectangle contains and overlaps nothing.
class Rectangle {
public:
    constexpr Rectangle() = default;   // empty
    constexpr Rectangle(long left, long top, long right, long bottom)
        : left_(left), top_(top), right_(right), bottom_(bottom) {}
    constexpr Rectangle(const Point& topLeft, const Point& bottomRight)
        : Rectangle(topLeft.X(), topLeft.Y(), bottomRight.X(), bottomRight.Y()) {}
    // A zero width or height gives an empty rectangle; a negative one extends to the left/up.
    Rectangle(const Point& pos, const Size& size);

    constexpr long Left() const { return left_; }
    constexpr long Top() const { return top_; }
    constexpr long Right() const { return right_; }
    constexpr long Bottom() const { return bottom_; }
    long& Left() { return left_; }
    long& Top() { return top_; }
    long& Right() { return right_; }
    long& Bottom() { return bottom_; }

    Point TopLeft() const { return Point(left_, top_); }
    Point TopRight() const { return Point(right_, top_); }
    Point BottomLeft() const { return Point(left_, bottom_); }
    Point BottomRight() const { return Point(right_, bottom_); }
    Point Center() const;

    bool IsEmpty() const { return right_ == RECT_EMPTY || bottom_ == RECT_EMPTY; }
    void SetEmpty() { right_ = bottom_ = RECT_EMPTY; }

    // Inclusive extent: right - left + 1 (right - left - 1 when right < left); 0 when empty.
    long GetWidth() const;
    long GetHeight() const;
    Size GetSize() const { return Size(GetWidth(), GetHeight()); }
    void SetSize(const Size& size);
    void SetPos(const Point& topLeft);   // moves, keeping the size
    Rectangle& Move(long dx, long dy);

    // Swaps the sides so that left <= right and top <= bottom.
    Rectangle& Justify();

    bool IsInside(const Point& p) const;
    bool IsInside(const Rectangle& r) const;   // r lies wholly inside (an empty r: false)
    bool IsOver(const Rectangle& r) const;     // they share at least one point

    // Smallest rectangle holding both (an empty side is ignored).
    Rectangle& Union(const Rectangle& r);
    Rectangle GetUnion(const Rectangle& r) const { Rectangle u(*this); return u.Union(r); }
    // Common part; empty when they do not overlap.
    Rectangle& Intersection(const Rectangle& r);
    Rectangle GetIntersection(const Rectangle& r) const { Rectangle i(*this); return i.Intersection(r); }

    // All empty rectangles are equal.
    friend bool operator==(const Rectangle& a, const Rectangle& b) {
        if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
        return a.left_ == b.left_ && a.top_ == b.top_ && a.right_ == b.right_ && a.bottom_ == b.bottom_;
    }

private:
    long left_ = 0;
    long top_ = 0;
    long right_ = RECT_EMPTY;
    long bottom_ = RECT_EMPTY;
};

// Closed range [min, max], for example of a scroll bar.
class Range {
public:
    constexpr Range() = default;
    constexpr Range(long min, long max) : min_(min), max_(max) {}

    constexpr long Min() const { return min_; }
    constexpr long Max() const { return max_; }
    long& Min() { return min_; }
    long& Max() { return max_; }
    constexpr long Len() const { return max_ - min_; }
    constexpr bool IsInside(long v) const { return v >= min_ && v <= max_; }
    Range& Justify() { if (min_ > max_) std::swap(min_, max_); return *this; }

    friend constexpr bool operator==(const Range&, const Range&) = default;

private:
    long min_ = 0;
    long max_ = 0;
};

// "(x, y)", "(w x h)", "(l, t)-(r, b)" or "(empty)", "[min, max]".
std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Size& s);
std::ostream& operator<<(std::ostream& os, const Rectangle& r);
std::ostream& operator<<(std::ostream& os, const Range& r);
