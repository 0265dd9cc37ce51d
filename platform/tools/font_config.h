// Fonts in settings files: every attribute as a number under its own key in the
// current group, the key names starting with a prefix:
//
//   <prefix>Name, Width, Height, Family, Pitch, Weight, CharSet, Underline, Strikeout,
//   Italic, Shadow, Outline, Color, FillColor, Transparent, Orientation
//
// Flags are 0 or 1. A colour is its colour name number, or "#RRGGBB" for an RGB colour.
// A font written and read back is the same font.
#pragma once

#include "platform/tools/config.h"
#include "platform/tools/font.h"
#include "platform/tools/string.h"

void WriteFontKeys(Config& config, const String& prefix, const Font& font);
// Keys that are missing or do not hold a number keep the attribute of `fallback`.
Font ReadFontKeys(const Config& config, const String& prefix, const Font& fallback = Font());

// A colour as written in settings ("12" or "#RRGGBB"), and back; false when the text
// is neither.
String ColorToSettingText(const Color& color);
bool ColorFromSettingText(const String& text, Color& color);
