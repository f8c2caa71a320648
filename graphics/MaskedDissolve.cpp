/*
 * Moves a 16-bit screen area toward an image, with each pixel's speed taken from the red field of
 * a mask read at the same source point. The destination is clipped to the screen, and the source
 * start is shifted by whatever the clip cut off. Each row's run is limited to the columns that
 * both image and mask hold. Rows past either picture are skipped but still counted for the audio
 * pump.
 */
#include "graphics/MaskedDissolve.h"

#include <algorithm>

#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"

namespace vantrel {

namespace {

constexpr int32_t DissolvePumpRows = 32;

// One channel moved by w/256 of the way from d to s (arithmetic shift of the signed
// product), masked to its field.
inline int64_t approach(int64_t d, int64_t s, int64_t w, int64_t fieldMask) {
    // Example: d=20, s=10, w=128 gives 20 + (-1280 >> 8) = 15.
    return (d + (((s - d) * w) >> 8)) & fieldMask;
}

}  // namespace

bool maskedDissolve(const ImageInfo& image, const ImageInfo& mask, int sourceX, int sourceY, const Rect& dest,
                    int strength, FramePtr frame) {
    if (!frame) return false;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(dest, screen);
    if (!displayIs16Bit()) return true;
    if (!image.bits || !mask.bits) return false;

    const ImageWalk src = imageWalk(image);
    const ImageWalk msk = imageWalk(mask);
    const int64_t sx = sourceStart(sourceX, clip.cutLeft);
    const int64_t sy = sourceStart(sourceY, clip.cutTop);
    // The run depends only on sx, so it is the same for every row.
    const int32_t run = std::min(readableRun(src, sx, clip.x1 - clip.x0 + 1), readableRun(msk, sx, clip.x1 - clip.x0 + 1));
    const int64_t rows = std::min(src.rows, msk.rows);

    for (int32_t y = clip.y0; y <= clip.y1; ++y) {
        const int64_t iy = sy + (y - clip.y0);
        if (run > 0 && iy < rows) {
            uint16_t* d = screen.at(clip.x0, y);
            const uint16_t* s = src.at(sx, iy);
            const uint16_t* m = msk.at(sx, iy);
            for (int32_t i = 0; i < run; ++i, d += screen.xStep, s += src.pixelStep, m += msk.pixelStep) {
                // Example: mask red 31 with strength 32 gives w = 31; strength 256 gives 248.
                const int64_t w = (int64_t{*m >> 11} * strength) >> 5;
                const Color565 dv = *d, sv = *s;
                const int64_t r = approach(dv >> 11, sv >> 11, w, 31);
                const int64_t g = approach((dv >> 5) & 63, (sv >> 5) & 63, w, 63);
                const int64_t b = approach(dv & 31, sv & 31, w, 31);
                *d = static_cast<Color565>((r << 11) | (g << 5) | b);
            }
        }
        if (y % DissolvePumpRows == 0) audioPump();
    }
    return true;
}

}  // namespace vantrel
