/*
 * Compares the tables that GetAttractorTable returns with rows written out as text, then with
 * geometry worked out from the raw numbers. Row turns a map into text through FormatCoefficient,
 * so the digit test covers both the stored values and their printed form. FixedPoint and AbsDet
 * bypass the formatter and check where a map leaves a point in place and how much it shrinks area.
 * The tests share constant data and pure helpers, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ifsviewer/ifs_systems.h"

namespace {

// The tables as the coefficient view shows them, one row "a b c d e f" per map.
struct Expected {
    const char* name;
    std::vector<std::string> rows;
};

// The position in this list is the attractor index: entry i is compared with GetAttractorTable(i),
// so a new table must be added at the same place here.
const Expected kExpected[ATTRACTOR_COUNT] = {
    {"Sierpinski Triangle", {"0.5 0 0 0.5 0 0", "0.5 0 0 0.5 0.5 0", "0.5 0 0 0.5 0.25 0.5"}},
    {"Barnsley Fern",
     {"0.849 0.037 -0.037 0.849 0.075 0.183", "0.197 -0.226 0.226 0.197 0.4 0.049",
      "-0.15 0.283 0.26 0.237 0.575 -0.084", "0 0 0 0.16 0.5 0"}},
    {"Fractal Tree",
     {"0.195 -0.488 0.344 0.443 0.443 0.245", "0.462 0.414 -0.252 0.361 0.251 0.569",
      "-0.058 -0.07 0.453 -0.111 0.598 0.097", "-0.035 0.07 -0.496 -0.022 0.488 0.507",
      "-0.637 0 0 0.501 0.856 0.251"}},
    {"Fractal Twig",
     {"0.387 0.43 0.43 -0.387 0.256 0.522", "0.441 -0.091 -0.009 -0.322 0.422 0.506",
      "-0.468 0.02 -0.113 0.015 0.4 0.4"}},
    {"Pentagon",
     {"0.382 0 0 0.382 0.307 0.619", "0.382 0 0 0.382 0.603 0.404", "0.382 0 0 0.382 0.014 0.404",
      "0.382 0 0 0.382 0.125 0.06", "0.382 0 0 0.382 0.492 0.06"}},
    {"Swirl", {"0.745 -0.459 0.406 0.887 0.36 -0.1", "-0.424 -0.065 -0.176 -0.218 0.6 0.4"}},
    {"Dragon", {"0.824 0.281 -0.212 0.864 -0.2 0.15", "0.088 0.521 -0.464 -0.378 0.8 0.95"}},
    {"Koch Curve",
     {"0.333 0 0 0.333 0 0", "0.167 0.288 -0.288 0.167 0.5 0.288", "0.167 -0.288 0.288 0.167 0.333 0",
      "0.333 0 0 0.333 0.667 0"}},
    {"Cantor Maze", {"0.333 0 0 0.333 0.333 0.666", "0 0.333 1 0 0.666 0", "0 -0.333 1 0 0.333 0"}},
    {"Crystal",
     {"0.255 0 0 0.255 0.3726 0.6714", "0.255 0 0 0.255 0.1146 0.2232", "0.255 0 0 0.255 0.6306 0.2232",
      "0.37 -0.642 0.642 0.37 0.6356 -0.0061"}},
};

std::string Row(const AffineMap& m) {
    std::string s;
    for (double v : {m.a, m.b, m.c, m.d, m.e, m.f}) {
        // The blank goes in front of a value unless the row is still empty, so no row starts or
        // ends with one.
        if (!s.empty())
            s += ' ';
        s += FormatCoefficient(v).Std();
    }
    return s;
}

std::pair<double, double> FixedPoint(const AffineMap& m) {
    double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    return {(m.e * (1 - m.d) + m.b * m.f) / det, (m.f * (1 - m.a) + m.c * m.e) / det};
}

double AbsDet(const AffineMap& m) { return std::fabs(m.a * m.d - m.b * m.c); }

}  // namespace

TEST(IfsSystems, EveryTableDigitByDigit) {
    for (int i = 0; i < ATTRACTOR_COUNT; ++i) {
        const AttractorTable& t = GetAttractorTable(i);
        SCOPED_TRACE(kExpected[i].name);
        EXPECT_EQ(t.index, i);
        EXPECT_STREQ(t.name, kExpected[i].name);
        // Must stop the test on a mismatch, because the loop below indexes the expected rows by
        // the size of the actual table.
        ASSERT_EQ(t.maps.size(), kExpected[i].rows.size());
        for (size_t m = 0; m < t.maps.size(); ++m)
            EXPECT_EQ(Row(t.maps[m]), kExpected[i].rows[m]) << "map " << m + 1;
    }
}

TEST(IfsSystems, ShortestDecimalForm) {
    EXPECT_EQ(FormatCoefficient(0.824), "0.824");
    EXPECT_EQ(FormatCoefficient(-0.212), "-0.212");
    EXPECT_EQ(FormatCoefficient(0), "0");
    // Negative zero equals 0 in a comparison but carries a sign bit, which must not show up as
    // "-0".
    EXPECT_EQ(FormatCoefficient(-0.0), "0");
    EXPECT_EQ(FormatCoefficient(1), "1");
    EXPECT_EQ(FormatCoefficient(-0.0061), "-0.0061");
}

TEST(IfsSystems, GeometricFactsOfTheTables) {
    // Sierpinski: the fixed points are the triangle's corners, every |det| is 0.25.
    const AttractorTable& s = GetAttractorTable(0);
    const std::pair<double, double> corners[] = {{0, 0}, {1, 0}, {0.5, 1}};
    for (size_t i = 0; i < 3; ++i) {
        auto [x, y] = FixedPoint(s.maps[i]);
        EXPECT_NEAR(x, corners[i].first, 1e-12);
        EXPECT_NEAR(y, corners[i].second, 1e-12);
        EXPECT_DOUBLE_EQ(AbsDet(s.maps[i]), 0.25);
    }
    // Fern: map 4 is singular; Cantor Maze: maps 2 and 3 have |det| 0.333.
    EXPECT_EQ(AbsDet(GetAttractorTable(1).maps[3]), 0.0);
    EXPECT_NEAR(AbsDet(GetAttractorTable(8).maps[1]), 0.333, 1e-12);
    EXPECT_NEAR(AbsDet(GetAttractorTable(8).maps[2]), 0.333, 1e-12);
    // Koch curve: from (0, 0) to (1, 0); map 2 takes (0, 0) to the peak (0.5, 0.288).
    const AttractorTable& k = GetAttractorTable(7);
    auto [x0, y0] = FixedPoint(k.maps[0]);
    auto [x1, y1] = FixedPoint(k.maps[3]);
    EXPECT_NEAR(x0, 0, 1e-12);
    EXPECT_NEAR(y0, 0, 1e-12);
    EXPECT_NEAR(x1, 1, 1e-3);
    EXPECT_NEAR(y1, 0, 1e-12);
    // The image of (0, 0) is (e, f), since the other four coefficients are multiplied by 0.
    EXPECT_DOUBLE_EQ(k.maps[1].e, 0.5);
    EXPECT_DOUBLE_EQ(k.maps[1].f, 0.288);
}

TEST(IfsSystems, OutOfRangeIndexGivesTheFirstTable) {
    EXPECT_EQ(GetAttractorTable(-1).index, 0);
    // Valid indexes are 0 to 9, so 10 is the first one past the end.
    EXPECT_EQ(GetAttractorTable(10).index, 0);
}
