// The pictures of the program's first text library, by number.
#pragma once

#include <cstdint>

class Bitmap;

// Loaded once and kept; none when the library or the picture is missing.
const Bitmap* LibraryPicture(uint16_t id);
