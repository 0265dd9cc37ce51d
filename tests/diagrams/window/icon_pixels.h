// The pixels of an icon resource and of the icon a window's frame shows, for
// comparing the two.
#pragma once

#include <cstdint>
#include <vector>

class Window;

namespace testicons {

// The ARGB pixels of an icon of the first text library (empty when missing);
// fully transparent pixels are 0 whatever colour they carry.
std::vector<uint32_t> LibraryIconPixels(uint32_t id);
// The same of the icon the window's frame shows at 32 x 32 (empty without one).
std::vector<uint32_t> ShownIconPixels(const Window* window);

}  // namespace testicons
