#include "graphics/ShrinkKeyed.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {

namespace {

// How much of source pixel s (of n along an axis) lies in target pixel t (of m),
// in whole units: on a line of n * m units the source pixel spans
// [s * m, (s + 1) * m) and the target pixel [t * n, (t + 1) * n).
int64_t overlap(int64_t s, int64_t t, int64_t n, int64_t m) {
    const int64_t low = std::max(s * m, t * n);
    const int64_t high = std::min((s + 1) * m, (t + 1) * n);
    return std::max<int64_t>(0, high - low);
}

}  // namespace

BitmapHandle shrinkKeyed(const ImageInfo& source, int width, int height) {
    const int64_t w = source.width, h = source.height;
    if (!source.bits || w < 1 || h < 1 || width < 1 || height < 1 || width > w || height > h) return nullptr;
    BitmapHandle out = Bitmap::create(width, height);
    if (!out) return nullptr;
    // Every target pixel covers the same area: w * h in these units.
    const int64_t area = w * h;
    for (int ty = 0; ty < height; ++ty) {
        // The source rows that reach into this target row.
        const int64_t y0 = ty * h / height, y1 = std::min<int64_t>(h, ((ty + 1) * h + height - 1) / height);
        for (int tx = 0; tx < width; ++tx) {
            const int64_t x0 = tx * w / width, x1 = std::min<int64_t>(w, ((tx + 1) * w + width - 1) / width);
            int64_t opaque = 0, red = 0, green = 0, blue = 0;
            for (int64_t sy = y0; sy < y1; ++sy) {
                const int64_t wy = overlap(sy, ty, h, height);
                if (wy == 0) continue;
                for (int64_t sx = x0; sx < x1; ++sx) {
                    const Color565 c = source.pixel(static_cast<int>(sx), static_cast<int>(sy));
                    if (c == TransparentKey) continue;
                    const int64_t weight = wy * overlap(sx, tx, w, width);
                    opaque += weight;
                    red += weight * redOf(c);
                    green += weight * greenOf(c);
                    blue += weight * blueOf(c);
                }
            }
            Color565 c = TransparentKey;
            if (opaque * 2 > area) {
                auto mean = [&](int64_t sum) { return static_cast<int>((sum + opaque / 2) / opaque); };
                c = rgb565(mean(red), mean(green), mean(blue));
                // An average never becomes see-through by accident.
                if (c == TransparentKey) c = static_cast<Color565>(TransparentKey ^ 0x0020);
            }
            out->setPixel(tx, ty, c);
        }
    }
    return out;
}

}  // namespace vantrel
