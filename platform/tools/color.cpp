/*
 * Resolves a colour to 0xRRGGBB when it is asked for: an RGB colour returns its stored value, a
 * low name number indexes the fixed VGA table, and a system number indexes one table shared by the
 * whole process. A named colour holds only its number, so a change to that table shows in existing
 * Color objects at their next read.
 */
#include "platform/tools/color.h"

#include <array>
#include <cstddef>

namespace {

constexpr std::array<uint32_t, 16> kVga = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

constexpr int kFirstSystem = 20;
constexpr int kLastSystem = 28;

// 20-28; 24 has no colour of its own.
constexpr std::array<uint32_t, kLastSystem - kFirstSystem + 1> kSystemDefaults = {
    0x000000,   // 20 window text
    0xFFFFFF,   // 21 window background
    0x000080,   // 22 highlight
    0xFFFFFF,   // 23 highlight text
    0x000000,   // 24
    0xC0C0C0,   // 25 3-D face
    0xFFFFFF,   // 26 3-D light
    0x808080,   // 27 3-D shadow
    0xC0C0C0,   // 28 scroll-bar corner
};

std::array<uint32_t, kLastSystem - kFirstSystem + 1>& SystemTable() {
    // Copied from the defaults on first use; the constant stays untouched for ResetSystemColors.
    static auto table = kSystemDefaults;
    return table;
}

}  // namespace

uint32_t Color::GetRGB() const {
    if (name_ < 0) return rgb_;
    if (name_ < int(kVga.size())) return kVga[std::size_t(name_)];
    if (name_ >= kFirstSystem && name_ <= kLastSystem) return SystemTable()[std::size_t(name_ - kFirstSystem)];
    return 0;
}

void Color::SetSystemColor(ColorName name, uint8_t red, uint8_t green, uint8_t blue) {
    if (name < kFirstSystem || name > kLastSystem || name == 24) return;
    // Number 25 with (255, 128, 0) stores 0xFF8000 at index 5.
    SystemTable()[std::size_t(name - kFirstSystem)] = uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

void Color::ResetSystemColors() { SystemTable() = kSystemDefaults; }
