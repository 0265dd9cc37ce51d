// An icon: the icon resource (type RSC_ICON, PNG bytes like a bitmap) of the
// current resource manager; empty when it is missing or cannot be decoded.
#pragma once

#include "platform/tools/bitmap.h"

class ResId;

class Icon {
public:
    Icon() = default;
    explicit Icon(const ResId& id);

    const Bitmap& GetBitmap() const { return bitmap_; }
    Size GetSizePixel() const { return bitmap_.GetSizePixel(); }
    bool IsEmpty() const { return bitmap_.IsEmpty(); }

private:
    Bitmap bitmap_;
};
