// The display's depth and the system palette. The depth is the real screen's (as the
// window layer reports it through the provider), unless a simulated depth is set
// (SetSimulatedDisplayDepth, else $ZUB_DISPLAY_BPP). An 8-bit display has a system
// palette of 256 entries: the 20 static colours at 0-9 and 246-255, a 6 x 6 x 6 colour
// cube at 10-225 and a grey ramp at 226-245.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win/wintypes.h"

struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};

inline constexpr uint8_t PC_EXPLICIT = 0x02;

void SetRealDisplayDepthProvider(std::function<int()> provider);
// 0 switches the simulation off.
void SetSimulatedDisplayDepth(int bitsPerPixel);
// Bits per pixel of the display: simulated, else real, else 24.
int GetDisplayBitsPerPixel();

// Copies entries of the system palette; returns how many (0 when the display has no
// system palette, i.e. is not 8 bits deep).
UINT GetSystemPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries);
