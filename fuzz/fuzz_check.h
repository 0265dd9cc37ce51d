// The check of the fuzz targets: a condition that does not hold is reported
// with its text and line, and the target aborts (a finding).
#pragma once

#include <cstdio>
#include <cstdlib>

#define Check(c)                                                           \
    do {                                                                   \
        if (!(c)) {                                                        \
            std::fprintf(stderr, "failed: %s (line %d)\n", #c, __LINE__); \
            std::abort();                                                  \
        }                                                                  \
    } while (0)
