#include "graphics/RippleEffect.h"

#include <algorithm>
#include <new>

#include "base/InputState.h"
#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"
#include "platform/Platform.h"

namespace {
constexpr int32_t RipplePumpRows = 16;
constexpr int32_t DropMargin = 5;      // random drops keep this far from the area's edges
constexpr int32_t StylusMargin = 2;    // stylus drops are kept this far inside the screen
}  // namespace

bool RippleEffect::allocate() {
    free();
    const uint32_t w = displayInfo.width, h = displayInfo.height;
    if (w == 0 || h == 0 || w > 0x7FFF || h > 0x7FFF) return false;
    width_ = static_cast<int32_t>(w);
    height_ = static_cast<int32_t>(h);
    heights_.reset(new (std::nothrow) int32_t[2 * arrayCells()]);
    if (!heights_) {
        free();
        return false;
    }
    clear();
    current_ = 0;
    return true;
}

void RippleEffect::clear() {
    if (heights_) std::fill_n(heights_.get(), 2 * arrayCells(), 0);
}

void RippleEffect::free() {
    heights_.reset();
    width_ = 0;
    height_ = 0;
    current_ = 0;
}

void RippleEffect::splash(int32_t* heights, int32_t x, int32_t y, int32_t v) const {
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t cx = x + dx, cy = y + dy;
            if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
            heights[cy * width_ + cx] = (dx == 0 && dy == 0) ? v + 256 : v + 128;
        }
    }
}

bool RippleEffect::step(const ImageInfo& image, const Rect& area, bool randomDrops, FramePtr frame) {
    if (!frame) return false;
    const ScreenWalk screen = screenWalk(frame);
    const int32_t w = screen.width, h = screen.height;
    // The inner area; the first column and row are never used, so the left and
    // upper neighbours always exist.
    const int32_t x0 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{area.left} + 1, 1, w));
    const int32_t y0 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{area.top} + 1, 1, h));
    const int32_t x1 = static_cast<int32_t>(std::min<int64_t>(int64_t{area.right} - 1, w - 1));
    const int32_t y1 = static_cast<int32_t>(std::min<int64_t>(int64_t{area.bottom} - 1, h - 1));
    if (!heights_ || w != width_ || h != height_) return false;
    if (!image.bits || !displayIs16Bit()) return false;

    int32_t* cur = array(current_);
    int32_t* next = array(1 - current_);

    if (randomDrops && nextRandom() % 7 == 0) {
        const int32_t rowRange = y1 - y0 - 2 * DropMargin;
        const int32_t columnRange = x1 - x0 - 2 * DropMargin;
        if (rowRange > 0 && columnRange > 0) {  // an area too small takes no drops
            const int32_t row = y0 + DropMargin + nextRandom() % rowRange;
            const int32_t column = x0 + DropMargin + nextRandom() % columnRange;
            splash(cur, column, row, nextRandom() % 250);
        }
    }

    const int32_t px = std::max(StylusMargin, std::min(inputState.penX, w - StylusMargin));
    const int32_t py = std::max(StylusMargin, std::min(inputState.penY, h - StylusMargin));
    if (inputState.penDown && px >= area.left && px < area.right && py >= area.top && py < area.bottom)
        splash(cur, px, py, nextRandom() % 250);

    // Draw: each screen pixel shows the picture displaced by the slope of the water,
    // brightened or darkened by it.
    const ImageWalk src = imageWalk(image);
    const int64_t imageCells = int64_t{src.rows} * src.rowCells;
    for (int32_t y = y0; y < y1 - 1; ++y) {
        const int32_t* c = cur + y * w;
        const int32_t* below = c + w;
        uint16_t* d = screen.at(x0, y);
        for (int32_t x = x0; x <= x1; ++x, d += screen.xStep) {
            const int64_t dx = (int64_t{c[x]} - c[x + 1]) >> 3;
            const int64_t dy = (int64_t{c[x]} - below[x + 1]) >> 3;
            const int64_t cell = (int64_t{image.height} - 1 - (y + dy)) * src.rowCells + (x + dx) * src.pixelStep;
            if (cell < 0 || cell >= imageCells) continue;
            const Color565 p = src.bits[cell];
            const int64_t scale = 128 - dy;
            const int64_t r = (((p >> 11) * scale) >> 7) & 31;
            const int64_t g = ((((p >> 5) & 63) * scale) >> 7) & 63;
            const int64_t b = (((p & 31) * scale) >> 7) & 31;
            *d = static_cast<Color565>((r << 11) | (g << 5) | b);
        }
        if (y % RipplePumpRows == 0) audioPump();
    }

    // Spread: the new height is half the sum of the four neighbours less the old
    // height, damped by 1/64.
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t* c = cur + y * w;
        int32_t* n = next + y * w;
        for (int32_t x = x0; x <= x1; ++x) {
            const int64_t t = (int64_t{c[x - 1]} + c[x + 1] + c[x - w] + c[x + w]) / 2 - n[x];
            n[x] = static_cast<int32_t>(t - (t >> 6));
        }
        if (y % RipplePumpRows == 0) audioPump();
    }

    current_ = 1 - current_;
    return false;
}
