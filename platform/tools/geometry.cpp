/*
 * Computes with inclusive sides that may run backwards, using RECT_EMPTY as the far side of an
 * empty rectangle. Extent and FarSide convert between a far side and a signed width or height.
 * Overlap tests sort the sides on copies, while Union and Intersection sort the rectangle itself,
 * after dealing with empty operands.
 */
#include "platform/tools/geometry.h"

#include <ostream>

namespace {

// The extra one points away from zero: 0 to 9 gives 10, 9 to 0 gives -10.
long Extent(long from, long to) {
    if (to == RECT_EMPTY) return 0;
    return to >= from ? to - from + 1 : to - from - 1;
}

// The far side for a start and an inclusive extent.
long FarSide(long from, long extent) {
    // No far side can express zero points, so the marker stands in. From 10, extent 5 ends at 14
    // and -5 at 6.
    if (extent == 0) return RECT_EMPTY;
    return extent > 0 ? from + extent - 1 : from + extent + 1;
}

}  // namespace

Rectangle::Rectangle(const Point& pos, const Size& size)
    : left_(pos.X()), top_(pos.Y()), right_(FarSide(pos.X(), size.Width())),
      bottom_(FarSide(pos.Y(), size.Height())) {}

Point Rectangle::Center() const {
    if (IsEmpty()) return TopLeft();
    return Point(left_ + (right_ - left_) / 2, top_ + (bottom_ - top_) / 2);
}

long Rectangle::GetWidth() const {
    return IsEmpty() ? 0 : Extent(left_, right_);
}

long Rectangle::GetHeight() const {
    return IsEmpty() ? 0 : Extent(top_, bottom_);
}

void Rectangle::SetSize(const Size& size) {
    right_ = FarSide(left_, size.Width());
    bottom_ = FarSide(top_, size.Height());
}

void Rectangle::SetPos(const Point& topLeft) {
    Move(topLeft.X() - left_, topLeft.Y() - top_);
}

Rectangle& Rectangle::Move(long dx, long dy) {
    left_ += dx;
    top_ += dy;
    // A shifted marker would read as an ordinary coordinate. Left and top still move, so a later
    // SetSize starts from the new place.
    if (right_ != RECT_EMPTY) right_ += dx;
    if (bottom_ != RECT_EMPTY) bottom_ += dy;
    return *this;
}

Rectangle& Rectangle::Justify() {
    // The marker is the smallest long, so a swap could carry it into left or top and make the
    // rectangle look non-empty.
    if (IsEmpty()) return *this;
    if (left_ > right_) std::swap(left_, right_);
    if (top_ > bottom_) std::swap(top_, bottom_);
    return *this;
}

bool Rectangle::IsInside(const Point& p) const {
    if (IsEmpty()) return false;
    Rectangle r(*this);
    r.Justify();
    return p.X() >= r.left_ && p.X() <= r.right_ && p.Y() >= r.top_ && p.Y() <= r.bottom_;
}

bool Rectangle::IsInside(const Rectangle& other) const {
    if (other.IsEmpty()) return false;
    return IsInside(other.TopLeft()) && IsInside(other.BottomRight());
}

bool Rectangle::IsOver(const Rectangle& other) const {
    if (IsEmpty() || other.IsEmpty()) return false;
    Rectangle a(*this), b(other);
    a.Justify();
    b.Justify();
    // Touching sides count: 0 to 9 overlaps 9 to 12, but not 10 to 12.
    return a.left_ <= b.right_ && b.left_ <= a.right_ && a.top_ <= b.bottom_ && b.top_ <= a.bottom_;
}

Rectangle& Rectangle::Union(const Rectangle& other) {
    if (other.IsEmpty()) return *this;
    if (IsEmpty()) {
        *this = other;
        return Justify();
    }
    Rectangle b(other);
    Justify();
    b.Justify();
    left_ = std::min(left_, b.left_);
    top_ = std::min(top_, b.top_);
    right_ = std::max(right_, b.right_);
    bottom_ = std::max(bottom_, b.bottom_);
    return *this;
}

Rectangle& Rectangle::Intersection(const Rectangle& other) {
    if (!IsOver(other)) {
        SetEmpty();
        return *this;
    }
    Rectangle b(other);
    Justify();
    b.Justify();
    // The overlap found above keeps each start at or before its end: 0 to 9 with 5 to 14 leaves 5
    // to 9.
    left_ = std::max(left_, b.left_);
    top_ = std::max(top_, b.top_);
    right_ = std::min(right_, b.right_);
    bottom_ = std::min(bottom_, b.bottom_);
    return *this;
}

std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << '(' << p.X() << ", " << p.Y() << ')';
}

std::ostream& operator<<(std::ostream& os, const Size& s) {
    return os << '(' << s.Width() << " x " << s.Height() << ')';
}

std::ostream& operator<<(std::ostream& os, const Rectangle& r) {
    // Without this test the marker would be printed as a huge negative number.
    if (r.IsEmpty()) return os << "(empty)";
    return os << r.TopLeft() << '-' << r.BottomRight();
}

std::ostream& operator<<(std::ostream& os, const Range& r) {
    return os << '[' << r.Min() << ", " << r.Max() << ']';
}
