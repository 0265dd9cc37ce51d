#include "platform/tools/fraction.h"
#include "platform/tools/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(RectangleTest, InclusiveSizeAndEmpty) {
    const Rectangle r(0, 0, 9, 4);
    EXPECT_EQ(r.GetWidth(), 10);
    EXPECT_EQ(r.GetHeight(), 5);
    EXPECT_EQ(r.GetSize(), Size(10, 5));
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_EQ(Rectangle(Point(3, 4), Size(10, 5)), Rectangle(3, 4, 12, 8));
    EXPECT_EQ(Rectangle(5, 5, 5, 5).GetWidth(), 1);   // a single point is not empty

    const Rectangle empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_EQ(empty.GetHeight(), 0);
    EXPECT_TRUE(Rectangle(Point(3, 4), Size(0, 5)).IsEmpty());
    EXPECT_TRUE(Rectangle(Point(3, 4), Size(5, 0)).IsEmpty());
    EXPECT_EQ(Rectangle(Point(3, 4), Size(0, 5)), empty);
    EXPECT_FALSE(empty.IsInside(Point(0, 0)));
}

TEST(RectangleTest, MoveAndSetSize) {
    Rectangle r(Point(10, 20), Size(5, 6));
    r.Move(-15, 5);
    EXPECT_EQ(r, Rectangle(-5, 25, -1, 30));
    r.SetPos(Point(0, 0));
    EXPECT_EQ(r, Rectangle(0, 0, 4, 5));
    r.SetSize(Size(2, 3));
    EXPECT_EQ(r.BottomRight(), Point(1, 2));
    EXPECT_EQ(r.TopLeft(), Point(0, 0));
    Rectangle e;
    e.Move(5, 5);
    EXPECT_TRUE(e.IsEmpty());   // moving keeps an empty rectangle empty
}

TEST(RectangleTest, IsInsideIsInclusive) {
    const Rectangle r(10, 10, 20, 20);
    struct Case { long x, y; bool inside; };
    const Case cases[] = {
        {10, 10, true}, {20, 20, true}, {15, 20, true}, {9, 15, false},
        {21, 15, false}, {15, 9, false}, {15, 21, false}, {-15, -15, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.IsInside(Point(c.x, c.y)), c.inside) << c.x << ',' << c.y;
    }
    EXPECT_TRUE(Rectangle(20, 20, 10, 10).IsInside(Point(12, 18)));   // unjustified too
    EXPECT_TRUE(r.IsInside(Rectangle(10, 10, 20, 20)));
    EXPECT_FALSE(r.IsInside(Rectangle(10, 10, 21, 20)));
    EXPECT_FALSE(r.IsInside(Rectangle()));
}

TEST(RectangleTest, IsOverSharesAtLeastOnePoint) {
    const Rectangle r(0, 0, 10, 10);
    struct Case { Rectangle other; bool over; };
    const Case cases[] = {
        {Rectangle(10, 10, 20, 20), true},     // touching corners share a point
        {Rectangle(11, 0, 20, 10), false},     // adjacent, no common point
        {Rectangle(0, 11, 10, 20), false},
        {Rectangle(-5, -5, 0, 0), true},
        {Rectangle(2, 2, 3, 3), true},         // inside
        {Rectangle(-5, -5, 20, 20), true},     // around
        {Rectangle(-5, 4, 20, 6), true},       // a band across
        {Rectangle(20, 20, 5, 5), true},       // unjustified
        {Rectangle(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.IsOver(c.other), c.over) << c.other.Left() << ',' << c.other.Top();
        EXPECT_EQ(c.other.IsOver(r), c.over);
    }
}

TEST(RectangleTest, UnionAndIntersection) {
    const Rectangle a(0, 0, 10, 10);
    EXPECT_EQ(a.GetUnion(Rectangle(5, -5, 20, 3)), Rectangle(0, -5, 20, 10));
    EXPECT_EQ(a.GetUnion(Rectangle()), a);
    EXPECT_EQ(Rectangle().GetUnion(a), a);
    EXPECT_EQ(Rectangle().GetUnion(Rectangle(9, 9, 1, 1)), Rectangle(1, 1, 9, 9));
    EXPECT_TRUE(Rectangle().GetUnion(Rectangle()).IsEmpty());

    EXPECT_EQ(a.GetIntersection(Rectangle(5, -5, 20, 3)), Rectangle(5, 0, 10, 3));
    EXPECT_EQ(a.GetIntersection(Rectangle(10, 10, 30, 30)), Rectangle(10, 10, 10, 10));
    EXPECT_TRUE(a.GetIntersection(Rectangle(11, 0, 30, 30)).IsEmpty());
    EXPECT_TRUE(a.GetIntersection(Rectangle()).IsEmpty());

    Rectangle page(0, 0, 599, 799);
    page.Intersection(Rectangle(20, 20, 579, 900));   // page and printable area
    EXPECT_EQ(page, Rectangle(20, 20, 579, 799));
}

TEST(RectangleTest, Justify) {
    Rectangle r(10, 20, 0, 5);
    EXPECT_EQ(r.GetWidth(), -11);
    r.Justify();
    EXPECT_EQ(r, Rectangle(0, 5, 10, 20));
    EXPECT_EQ(r.GetWidth(), 11);
    Rectangle e;
    e.Justify();
    EXPECT_TRUE(e.IsEmpty());
}

TEST(GeometryTest, ClampCoordNeverWraps) {
    EXPECT_EQ(ClampCoord(40000), 32767);
    EXPECT_EQ(ClampCoord(-40000L), -32767);
    EXPECT_EQ(ClampCoord(65536 + 5), 32767);   // a wrap would give 5
    EXPECT_EQ(ClampCoord(123u), 123);
    EXPECT_EQ(ClampCoord(std::numeric_limits<unsigned long>::max()), 32767);
    EXPECT_EQ(ClampCoord(1e12), 32767);
    EXPECT_EQ(ClampCoord(-2.5), -3);
    EXPECT_EQ(ClampCoord(2.4), 2);
    EXPECT_EQ(ClampCoord(std::nan("")), 0);
}

TEST(GeometryTest, Range) {
    Range r(10, 2);
    EXPECT_EQ(r.Len(), -8);
    r.Justify();
    EXPECT_EQ(r, Range(2, 10));
    EXPECT_TRUE(r.IsInside(2));
    EXPECT_TRUE(r.IsInside(10));
    EXPECT_FALSE(r.IsInside(11));
}

TEST(FractionTest, ReducedWithSignInNumerator) {
    struct Case { long n, d, rn, rd; };
    const Case cases[] = {
        {6, 8, 3, 4}, {-6, 8, -3, 4}, {6, -8, -3, 4}, {-6, -8, 3, 4},
        {0, 5, 0, 1}, {7, 1, 7, 1}, {5, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const Fraction f(c.n, c.d);
        EXPECT_EQ(f.GetNumerator(), c.rn) << c.n << '/' << c.d;
        EXPECT_EQ(f.GetDenominator(), c.rd) << c.n << '/' << c.d;
    }
    EXPECT_EQ(Fraction(), Fraction(1, 1));
}

TEST(FractionTest, ArithmeticAndCompare) {
    EXPECT_EQ(Fraction(2, 3) * Fraction(3, 2), Fraction(1));
    EXPECT_EQ(Fraction(1, 4) * Fraction(3, 2), Fraction(3, 8));
    EXPECT_EQ(Fraction(1, 4) / Fraction(1, 2), Fraction(1, 2));
    EXPECT_EQ(Fraction(1, 4) + Fraction(1, 6), Fraction(5, 12));
    EXPECT_EQ(Fraction(1, 4) - Fraction(1, 2), Fraction(-1, 4));
    EXPECT_LT(Fraction(1, 16), Fraction(1, 4));
    EXPECT_GT(Fraction(16), Fraction(15, 1));
    EXPECT_LT(Fraction(-1, 2), Fraction(1, 3));
    EXPECT_DOUBLE_EQ(static_cast<double>(Fraction(3, 8)), 0.375);
    EXPECT_EQ(static_cast<long>(Fraction(-7, 2)), -3);

    // Repeated zoom steps stay exact.
    Fraction zoom(1);
    for (int i = 0; i < 5; ++i) zoom *= Fraction(3, 2);
    for (int i = 0; i < 5; ++i) zoom *= Fraction(2, 3);
    EXPECT_EQ(zoom, Fraction(1));

    // Large parts do not overflow.
    const long big = 3037000499L;   // about sqrt(2^63)
    EXPECT_EQ(Fraction(big, 7) * Fraction(7, big), Fraction(1));
    EXPECT_LT(Fraction(big, big - 1), Fraction(big - 1, big - 2));
}

TEST(FractionTest, InvalidNeverFaults) {
    const Fraction bad(3, 0);
    EXPECT_FALSE(bad.IsValid());
    EXPECT_FALSE((bad * Fraction(2)).IsValid());
    EXPECT_FALSE((Fraction(2) / Fraction(0)).IsValid());
    EXPECT_EQ(static_cast<long>(bad), 0);
    EXPECT_EQ(static_cast<double>(bad), 0.0);
    EXPECT_LT(bad, Fraction(-1000));
    EXPECT_EQ(bad, Fraction(9, 0));
    const Fraction minimum(std::numeric_limits<long>::min(), -1);   // no overflow on negation
    EXPECT_TRUE(minimum.IsValid());
    EXPECT_GT(minimum, Fraction(0));
}

}  // namespace
