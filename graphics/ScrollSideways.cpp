/*
 * Moves a clipped screen rectangle sideways by copying each row within the same 16-bit frame. Each
 * row is copied with memmove when its pixels are adjacent in memory, and otherwise with a loop
 * that walks in the direction that reads every source pixel before overwriting it. The audio pump
 * runs every few rows so that a tall scroll does not stall sound.
 */
#include "graphics/ScrollSideways.h"

#include <cstring>

#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"

namespace vantrel {

namespace {
// Rows whose y is a multiple of this value call audioPump, counted from screen row 0 rather than
// from the rectangle's top.
constexpr int32_t ScrollPumpRows = 8;
}

bool scrollSideways(const Rect& rect, int32_t n, FramePtr frame) {
    if (!frame) return false;
    if (!displayIs16Bit()) return true;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(rect, screen);
    const int64_t width = int64_t{clip.x1} - clip.x0 + 1;
    // Widened to 64 bits so that negating the most negative int32 cannot overflow.
    const int64_t shift = n < 0 ? -int64_t{n} : int64_t{n};
    if (n == 0 || width <= shift) return true;
    const int32_t moved = static_cast<int32_t>(width - shift);
    // With x0 = 10, x1 = 19 and n = 3, the width is 10 and 7 pixels move: source column 13 goes to
    // column 10.
    const int32_t from = n > 0 ? clip.x0 + n : clip.x0;
    const int32_t to = n > 0 ? clip.x0 : clip.x0 - n;
    for (int32_t y = clip.y0; y <= clip.y1; ++y) {
        uint16_t* d = screen.at(to, y);
        const uint16_t* s = screen.at(from, y);
        if (screen.xStep == 1) {
            std::memmove(d, s, static_cast<size_t>(moved) * sizeof(uint16_t));
        } else if (n > 0) {
            // Moving left: walk from the left edge so each source is read before it is written.
            for (int32_t i = 0; i < moved; ++i, d += screen.xStep, s += screen.xStep) *d = *s;
        } else {
            // Moving right, the copy starts at the right end because the destination lies to the
            // right of the overlapping source.
            d += (moved - 1) * screen.xStep;
            s += (moved - 1) * screen.xStep;
            for (int32_t i = 0; i < moved; ++i, d -= screen.xStep, s -= screen.xStep) *d = *s;
        }
        if (y % ScrollPumpRows == 0) audioPump();
    }
    return true;
}

}  // namespace vantrel
