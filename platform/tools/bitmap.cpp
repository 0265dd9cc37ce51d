/*
 * Keeps a picture as two side lengths and a shared pixel vector, and turns image bytes into
 * pictures through a replaceable decoder. Unusable input leaves a picture empty, without pixels.
 * The resource constructor hands its bytes to Decode, so a decoder has to be set before such a
 * picture is built.
 */
#include "platform/tools/bitmap.h"

#include <utility>

#include "platform/tools/resmgr.h"

namespace {
Bitmap::Decoder& DecoderSlot() {
    static Bitmap::Decoder decoder;
    return decoder;
}
}  // namespace

Bitmap::Bitmap(const ResId& id) {
    ResMgr* mgr = Resource::GetResManager();
    if (!mgr) return;
    size_t size = 0;
    const void* data = mgr->GetResource(RSC_BITMAP, id.GetId(), size);
    if (!data || size == 0) return;
    *this = Decode(data, size);
}

Bitmap::Bitmap(const Size& sizePixel, uint32_t argb) {
    if (sizePixel.Width() <= 0 || sizePixel.Height() <= 0) return;
    width_ = sizePixel.Width();
    height_ = sizePixel.Height();
    // Each side is widened before multiplying, so the product is formed in size_t.
    pixels_ = std::make_shared<std::vector<uint32_t>>(size_t(width_) * size_t(height_), argb);
}

Bitmap::Bitmap(long width, long height, std::vector<uint32_t> argb) {
    if (width <= 0 || height <= 0 || argb.size() != size_t(width) * size_t(height)) return;
    width_ = width;
    height_ = height;
    pixels_ = std::make_shared<std::vector<uint32_t>>(std::move(argb));
}

uint32_t Bitmap::GetPixel(long x, long y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Rows follow each other without padding: in a picture 10 wide, (3, 2) is index 23.
    return (*pixels_)[size_t(y) * size_t(width_) + size_t(x)];
}

void Bitmap::SetPixel(long x, long y, uint32_t argb) {
    if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Shared pixels are copied before the write, so other bitmaps keep theirs.
    if (pixels_.use_count() > 1) pixels_ = std::make_shared<std::vector<uint32_t>>(*pixels_);
    (*pixels_)[size_t(y) * size_t(width_) + size_t(x)] = argb;
}

bool operator==(const Bitmap& a, const Bitmap& b) {
    if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
    // Copies that still share pixels compare equal without a pixel scan.
    return a.width_ == b.width_ && a.height_ == b.height_ && (a.pixels_ == b.pixels_ || *a.pixels_ == *b.pixels_);
}

void Bitmap::SetDecoder(Decoder decoder) { DecoderSlot() = std::move(decoder); }
bool Bitmap::HasDecoder() { return static_cast<bool>(DecoderSlot()); }

Bitmap Bitmap::Decode(const void* data, size_t size) {
    Bitmap out;
    if (!data || size == 0 || !DecoderSlot()) return out;
    // Whatever a failing decoder left in out is dropped.
    if (!DecoderSlot()(data, size, out)) return Bitmap();
    return out;
}
