// Pictures as files: metafiles rendered to SVG and PNG (the clipboard offers both) and
// bitmaps as PNG.
#pragma once

#include <string>

#include "platform/tools/bitmap.h"
#include "platform/tools/geometry.h"
#include "platform/tools/metafile.h"
#include "platform/tools/string.h"

// The size of a metafile's rendering in pixels at 96 DPI: its preferred size in its
// preferred map mode, or, without one, what its drawing covers from (0, 0).
Size GetMetaFileSizePixel(const GDIMetaFile& metafile);
// The metafile played at 96 DPI on a white picture of that size; empty bytes for an
// empty size.
std::string RenderMetaFilePng(const GDIMetaFile& metafile);
std::string RenderMetaFileSvg(const GDIMetaFile& metafile);

// PNG bytes of a bitmap (empty for an empty bitmap), and a PNG file.
std::string EncodeBitmapPng(const Bitmap& bitmap);
bool SaveBitmapPng(const Bitmap& bitmap, const String& path);
