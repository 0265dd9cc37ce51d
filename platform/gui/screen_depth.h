// The depth of the screen the program shows on.
#pragma once

// Bits per pixel of the primary screen (24 when there is none).
int GetScreenBitsPerPixel();
