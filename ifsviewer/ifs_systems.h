// The ten built-in iterated function systems: two to five affine maps of the plane
// each, in unit coordinates (x to the right, y upwards).
#pragma once

#include <vector>

#include "platform/tools/string.h"

// (x, y) -> (a x + b y + e, c x + d y + f)
struct AffineMap {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

struct AttractorTable {
    int index = 0;
    const char* name = "";
    std::vector<AffineMap> maps;
};

inline constexpr int ATTRACTOR_COUNT = 10;

// The table with index 0 to 9; any other index gives the first one.
const AttractorTable& GetAttractorTable(int index);

// A coefficient in its shortest decimal form ("0.824", "-0.212", "0", "1").
String FormatCoefficient(double value);
