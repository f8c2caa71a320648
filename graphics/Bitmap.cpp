/*
 * Builds zero-filled 16-bit pictures with rows padded to an even pixel count. It describes them to
 * the primitives as one plane of 16 bits and fills them with one colour.
 */
#include "graphics/Bitmap.h"

#include <algorithm>
#include <new>

namespace vantrel {

std::unique_ptr<Bitmap> Bitmap::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<Bitmap> bitmap(new (std::nothrow) Bitmap());
    if (!bitmap) return nullptr;
    bitmap->width_ = width;
    bitmap->height_ = height;
    // Rounds the width up to even: a width of 5 gives 6 pixels per row, so rowBytes is 12.
    bitmap->rowPixels_ = (width + 1) & ~1;
    try {
        bitmap->pixels_.assign(static_cast<size_t>(bitmap->rowPixels_) * static_cast<size_t>(height), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return bitmap;
}

ImageInfo Bitmap::describe() {
    ImageInfo info;
    info.width = width_;
    info.height = height_;
    info.rowBytes = rowPixels_ * 2;
    info.planes = 1;
    info.bitsPerPixel = 16;
    info.bits = pixels_.empty() ? nullptr : pixels_.data();
    return info;
}

void Bitmap::fill(Color565 c) { std::fill(pixels_.begin(), pixels_.end(), c); }

}  // namespace vantrel
