// Bitmaps: a picture of width x height 32-bit ARGB pixels (0xAARRGGBB), row by row.
// Copies share their pixels until one of them is changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tools/geometry.h"

class ResId;

class Bitmap {
public:
    Bitmap() = default;   // empty
    // The bitmap resource (type RSC_BITMAP, whatever type the id names) of the current
    // resource manager: PNG bytes read by the installed decoder. Empty when the resource
    // is missing, no decoder is installed or the bytes cannot be decoded.
    explicit Bitmap(const ResId& id);
    // A bitmap of one colour.
    explicit Bitmap(const Size& sizePixel, uint32_t argb = 0xFFFFFFFF);
    // Takes width * height pixels; a size that does not match gives an empty bitmap.
    Bitmap(long width, long height, std::vector<uint32_t> argb);

    Size GetSizePixel() const { return Size(width_, height_); }
    long GetWidth() const { return width_; }
    long GetHeight() const { return height_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // 0 outside the bitmap; writes outside are ignored.
    uint32_t GetPixel(long x, long y) const;
    void SetPixel(long x, long y, uint32_t argb);
    // width * height pixels, or null when empty.
    const uint32_t* GetPixels() const { return pixels_ ? pixels_->data() : nullptr; }

    friend bool operator==(const Bitmap& a, const Bitmap& b);

    // Decodes image file bytes (PNG). The windowing layer installs one at start.
    using Decoder = std::function<bool(const void* data, size_t size, Bitmap& out)>;
    static void SetDecoder(Decoder decoder);
    static bool HasDecoder();
    // Image file bytes decoded with the installed decoder; empty when that fails.
    static Bitmap Decode(const void* data, size_t size);

private:
    long width_ = 0;
    long height_ = 0;
    std::shared_ptr<std::vector<uint32_t>> pixels_;
};
