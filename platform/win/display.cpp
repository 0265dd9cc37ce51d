/*
 * Works out the display depth and, when it is 8 bits, hands out a fixed 256-colour palette. The
 * setters store their values in function-local statics, and GetDisplayBitsPerPixel consults them
 * afresh on each call, so a change takes effect immediately. The palette is built once, on first
 * use, and stays the same afterwards.
 */
#include "platform/win/display.h"

#include <array>
#include <cstdlib>

namespace {

std::function<int()>& Provider() {
    static std::function<int()> provider;
    return provider;
}

int& Simulated() {
    static int depth = -1;   // -1: not set in code, look at the environment
    return depth;
}

const std::array<PALETTEENTRY, 256>& SystemPalette() {
    static const std::array<PALETTEENTRY, 256> palette = [] {
        std::array<PALETTEENTRY, 256> p{};
        const uint8_t low[10][3] = {{0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},
                                    {0, 0, 128},   {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
                                    {192, 220, 192}, {166, 202, 240}};
        const uint8_t high[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                     {0, 255, 255},   {255, 255, 255}};
        for (int i = 0; i < 10; ++i) {
            p[i] = PALETTEENTRY{low[i][0], low[i][1], low[i][2], 0};
            p[246 + i] = PALETTEENTRY{high[i][0], high[i][1], high[i][2], 0};
        }
        // Blue varies fastest, so a cube colour sits at 10 + 36r + 6g + b: r=1, g=2, b=3 gives
        // entry 61 with the colour (51, 102, 153).
        int i = 10;
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p[i++] = PALETTEENTRY{uint8_t(r * 51), uint8_t(g * 51), uint8_t(b * 51), 0};
        for (int k = 0; k < 20; ++k) {
            // The ramp runs from 8 to 8 + 19 * 12 = 236, which fits a byte.
            uint8_t v = uint8_t(8 + k * 12);
            p[226 + k] = PALETTEENTRY{v, v, v, 0};
        }
        return p;
    }();
    return palette;
}

}  // namespace

void SetRealDisplayDepthProvider(std::function<int()> provider) { Provider() = std::move(provider); }

// A negative depth hands the choice back to the environment variable, while 0 also keeps that
// variable from being read.
void SetSimulatedDisplayDepth(int bitsPerPixel) { Simulated() = bitsPerPixel; }

int GetDisplayBitsPerPixel() {
    int simulated = Simulated();
    if (simulated < 0) {
        const char* env = std::getenv("ZUB_DISPLAY_BPP");
        // Text that is not a number gives 0 and so behaves like an unset variable.
        simulated = env ? std::atoi(env) : 0;
    }
    if (simulated > 0)
        return simulated;
    if (Provider())
        return Provider()();
    return 24;
}

UINT GetSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) {
    if (GetDisplayBitsPerPixel() != 8 || !entries || start >= 256)
        return 0;
    UINT n = 0;
    // The copy stops at the palette's end: start 250 with count 10 yields 6 entries.
    for (; n < count && start + n < 256; ++n)
        entries[n] = SystemPalette()[start + n];
    return n;
}
