/*
 * Draws one step of a reveal wipe by clipping the destination to the screen and deriving a band of
 * rows from the progress. It sprinkles source pixels across that band, then copies the band's top
 * eighth in full. Callers raise the progress on each call, so the band moves down the rectangle.
 */
#include "graphics/RevealWipe.h"

#include <algorithm>

#include "base/Platform.h"
#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"

namespace vantrel {

namespace {
constexpr int64_t WipeSteps = 64;
constexpr int64_t WipeLag = 15;  // steps the band's upper edge trails its lower edge
constexpr int32_t WipePumpRows = 32;
}  // namespace

bool revealWipe(const ImageInfo& image, int sourceX, int sourceY, const Rect& dest, int progress, int mode,
                FramePtr frame) {
    (void)mode;
    if (!frame) return false;
    const int64_t c = progress > WipeSteps - 1 ? WipeSteps : progress;

    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(dest, screen);
    const int64_t sx = sourceStart(sourceX, clip.cutLeft);
    const int64_t sy = sourceStart(sourceY, clip.cutTop);

    // Example with clip rows 0..239 (h = 239) and progress 32: a = 17, so the band runs from
    // (17*239)>>6 = 63 to (32*239)>>6 = 119.
    const int64_t a = std::max<int64_t>(0, c - WipeLag);
    const int64_t h = int64_t{clip.y1} - clip.y0;
    const int64_t bandStart = clip.y0 + ((a * h) >> 6);
    const int64_t bandEnd = clip.y0 + ((c * h) >> 6);

    // This check comes before the pixel check, so a display that is not 16 bits returns true even
    // for an image without pixels.
    if (!displayIs16Bit()) return true;
    if (!image.bits) return false;
    if (h < 0) return true;  // nothing of the rectangle is on the screen

    const ImageWalk src = imageWalk(image);
    const int32_t left = clip.x0, right = clip.x1;
    // The band never leaves the clipped rectangle.
    const int32_t first = static_cast<int32_t>(std::max<int64_t>(bandStart, clip.y0));
    const int32_t last = static_cast<int32_t>(std::min<int64_t>(bandEnd, clip.y1));

    for (int32_t y = first; y <= last; ++y) {
        const int64_t iy = sy + (y - clip.y0);
        uint16_t* row = screen.at(0, y);
        for (int32_t x = left; x <= right;) {
            const int64_t ix = sx + (x - left);
            if (src.contains(ix, iy)) row[x * screen.xStep] = *src.at(ix, iy);
            // Steps of 1 to 4 pixels leave gaps, so repeated calls fill the band in gradually.
            x += 1 + nextRandom() % 4;
        }
        // Pumping audio every 32 rows keeps sound running during long draws.
        if (y % WipePumpRows == 0) audioPump();
    }

    // The top eighth of the band, solid.
    const int64_t solidLast = std::min<int64_t>(bandStart + ((bandEnd - bandStart) >> 3), last);
    for (int32_t y = first; y <= solidLast; ++y) {
        const int64_t iy = sy + (y - clip.y0);
        const int32_t run = iy < src.rows ? readableRun(src, sx, right - left + 1) : 0;
        if (run <= 0) continue;
        uint16_t* d = screen.at(left, y);
        const uint16_t* s = src.at(sx, iy);
        for (int32_t i = 0; i < run; ++i, d += screen.xStep, s += src.pixelStep) *d = *s;
    }
    return true;
}

}  // namespace vantrel
