#include "graphics/RippleEffect.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/InputState.h"
#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"
#include "platform/Platform.h"

namespace {

// Four heights in unsigned lanes, so that sums wrap instead of overflowing; the
// shifts that need the sign look at the lanes as signed.
using Heights4 = uint32_t __attribute__((vector_size(16)));
using SignedHeights4 = int32_t __attribute__((vector_size(16)));

Heights4 loadHeights(const int32_t* p) {
    Heights4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void storeHeights(int32_t* p, Heights4 v) { std::memcpy(p, &v, sizeof v); }
Heights4 shiftRight(Heights4 v, int bits) {
    return reinterpret_cast<Heights4>(reinterpret_cast<SignedHeights4>(v) >> bits);
}
// v / 2 of the signed lanes, rounded towards zero.
Heights4 halfTowardZero(Heights4 v) { return shiftRight(v + (v >> 31), 1); }
// True when every lane, seen as unsigned, is below 8.
bool allBelow8(Heights4 v) {
    const Heights4 high = v >> 3;
    uint64_t halves[2];
    std::memcpy(halves, &high, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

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
        const int64_t rowCell = (int64_t{image.height} - 1 - y) * src.rowCells;  // cell of (0, y)
        uint16_t* d = screen.at(x0, y);
        auto drawPixel = [&](int32_t x, uint16_t* out) {
            const int64_t dx = (int64_t{c[x]} - c[x + 1]) >> 3;
            const int64_t dy = (int64_t{c[x]} - below[x + 1]) >> 3;
            const int64_t cell = rowCell - dy * src.rowCells + (x + dx) * src.pixelStep;
            if (cell < 0 || cell >= imageCells) return;
            const Color565 p = src.bits[cell];
            if (dy == 0) {  // a scale of 128 leaves every channel as it is
                *out = p;
                return;
            }
            const int64_t scale = 128 - dy;
            const int64_t r = (((p >> 11) * scale) >> 7) & 31;
            const int64_t g = ((((p >> 5) & 63) * scale) >> 7) & 63;
            const int64_t b = (((p & 31) * scale) >> 7) & 31;
            *out = static_cast<Color565>((r << 11) | (g << 5) | b);
        };
        int32_t x = x0;
        if (src.pixelStep == 1) {
            // Where the water lies flat under four pixels in a row (both slopes shift
            // to 0), they show the picture unchanged: copied as a block. The slopes
            // are taken in wrapping 32-bit lanes, which agrees with the rule above
            // unless two neighbouring heights sit at opposite ends of the 32-bit range.
            for (; x + 3 <= x1; x += 4, d += 4 * screen.xStep) {
                const Heights4 here = loadHeights(c + x);
                const Heights4 slopes = (here - loadHeights(c + x + 1)) | (here - loadHeights(below + x + 1));
                const int64_t cell = rowCell + x;
                if (allBelow8(slopes) && cell >= 0 && cell + 3 < imageCells) {
                    const uint16_t* from = src.bits + cell;
                    if (screen.xStep == 1) {
                        std::memcpy(d, from, 4 * sizeof(uint16_t));
                    } else {
                        for (int32_t i = 0; i < 4; ++i) d[i * screen.xStep] = from[i];
                    }
                    continue;
                }
                for (int32_t i = 0; i < 4; ++i) drawPixel(x + i, d + i * screen.xStep);
            }
        }
        for (; x <= x1; ++x, d += screen.xStep) drawPixel(x, d);
        if (y % RipplePumpRows == 0) audioPump();
    }

    // Spread: the new height is half the sum of the four neighbours (the division
    // truncating towards zero) less the old height, damped by 1/64. Four cells at a
    // time; the arithmetic wraps like the 32-bit heights it is stored in.
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t* c = cur + y * w;
        int32_t* n = next + y * w;
        int32_t x = x0;
        for (; x + 3 <= x1; x += 4) {
            const Heights4 sum = loadHeights(c + x - 1) + loadHeights(c + x + 1) + loadHeights(c + x - w) +
                                 loadHeights(c + x + w);
            const Heights4 t = halfTowardZero(sum) - loadHeights(n + x);
            storeHeights(n + x, t - shiftRight(t, 6));
        }
        for (; x <= x1; ++x) {
            const uint32_t sum = static_cast<uint32_t>(c[x - 1]) + static_cast<uint32_t>(c[x + 1]) +
                                 static_cast<uint32_t>(c[x - w]) + static_cast<uint32_t>(c[x + w]);
            const uint32_t t = static_cast<uint32_t>(static_cast<int32_t>(sum + (sum >> 31)) >> 1) -
                               static_cast<uint32_t>(n[x]);
            n[x] = static_cast<int32_t>(t - static_cast<uint32_t>(static_cast<int32_t>(t) >> 6));
        }
        if (y % RipplePumpRows == 0) audioPump();
    }

    current_ = 1 - current_;
    return false;
}
