#include "graphics/RippleEffect.h"

#include <algorithm>
#include <emmintrin.h>
#include <new>

#include "base/InputState.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"

namespace vantrel {

namespace {

// Spreads four cells: half the sum of the four neighbours (truncating towards zero)
// less the old height, damped by 1/64, all in wrapping 32-bit lanes.
inline void spreadFour(const int32_t* c, int32_t* n, ptrdiff_t w) {
    const __m128i sum = _mm_add_epi32(
        _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c - 1)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 1))),
        _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c - w)),
                      _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + w))));
    const __m128i half = _mm_srai_epi32(_mm_add_epi32(sum, _mm_srli_epi32(sum, 31)), 1);
    const __m128i t = _mm_sub_epi32(half, _mm_loadu_si128(reinterpret_cast<const __m128i*>(n)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(n), _mm_sub_epi32(t, _mm_srai_epi32(t, 6)));
}

// Blocks of eight pixels are drawn together only where every height they read lies
// within +-HeightLimit (slopes then fit 16 bits and cell numbers 32 bits) and the
// picture's row length and size keep the cell numbers in 32 bits too.
constexpr int32_t HeightLimit = 1 << 16;
// The rotated panel steps a whole 320-pixel column back from one screen pixel to
// the next on its right.
constexpr ptrdiff_t LayoutHeight = 320;
constexpr int64_t MaxBlockRowCells = 0x7FFF;
constexpr int64_t MaxBlockImageCells = int64_t{1} << 30;

// Columns from..to of a row of heights all within +-HeightLimit.
inline bool rowWithinLimit(const int32_t* row, int32_t from, int32_t to) {
    const __m128i bias = _mm_set1_epi32(HeightLimit);
    __m128i spread = _mm_setzero_si128();
    int32_t x = from;
#pragma GCC unroll 4
    for (; x + 3 <= to; x += 4)
        spread = _mm_or_si128(spread, _mm_add_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)), bias));
    uint32_t rest = 0;
    for (; x <= to; ++x) rest |= static_cast<uint32_t>(row[x]) + HeightLimit;
    spread = _mm_or_si128(spread, _mm_cvtsi32_si128(static_cast<int32_t>(rest)));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(spread, 17), _mm_setzero_si128())) == 0xFFFF;
}

// Eight pixels at once, in 16-bit lanes where a product's low 16 bits are all the
// shading needs. The heights read (c[0..8], below[1..8]) must lie within
// +-HeightLimit. A block whose displaced pixels do not all lie inside the picture
// returns false and draws nothing. XStep is the screen's step between neighbouring
// pixels when known in advance (the upright frame and the rotated panel), 0 to
// take runtimeXStep.
template <ptrdiff_t XStep>
__attribute__((always_inline)) inline bool drawBlock(const int32_t* c, const int32_t* below, int64_t firstCell,
                                                     const ImageWalk& src, int64_t imageCells, uint16_t* d,
                                                     ptrdiff_t runtimeXStep) {
    const ptrdiff_t xStep = XStep ? XStep : runtimeXStep;
    const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 4));
    const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 1));
    const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 5));
    const __m128i e0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + 1));
    const __m128i e1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + 5));
    const __m128i dx0 = _mm_srai_epi32(_mm_sub_epi32(a0, b0), 3);
    const __m128i dx1 = _mm_srai_epi32(_mm_sub_epi32(a1, b1), 3);
    const __m128i dy0 = _mm_srai_epi32(_mm_sub_epi32(a0, e0), 3);
    const __m128i dy1 = _mm_srai_epi32(_mm_sub_epi32(a1, e1), 3);
    const __m128i dy = _mm_packs_epi32(dy0, dy1);  // exact: |dy| < 2^14
    const __m128i rowCells = _mm_set1_epi16(static_cast<int16_t>(src.rowCells));
    const __m128i low = _mm_mullo_epi16(dy, rowCells);
    const __m128i high = _mm_mulhi_epi16(dy, rowCells);
    const __m128i first = _mm_add_epi32(_mm_set1_epi32(static_cast<int32_t>(firstCell)), _mm_setr_epi32(0, 1, 2, 3));
    const __m128i cell0 = _mm_sub_epi32(_mm_add_epi32(first, dx0), _mm_unpacklo_epi16(low, high));
    const __m128i cell1 =
        _mm_sub_epi32(_mm_add_epi32(_mm_add_epi32(first, _mm_set1_epi32(4)), dx1), _mm_unpackhi_epi16(low, high));
    // 0 <= cell < imageCells, as unsigned numbers compared with the sign bits flipped.
    const __m128i flip = _mm_set1_epi32(INT32_MIN);
    const __m128i limit = _mm_set1_epi32(static_cast<int32_t>(imageCells) ^ INT32_MIN);
    const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(limit, _mm_xor_si128(cell0, flip)),
                                         _mm_cmpgt_epi32(limit, _mm_xor_si128(cell1, flip)));
    if (_mm_movemask_epi8(inside) != 0xFFFF) return false;

    // The cells two at a time through 64-bit registers.
    const uint16_t* bits = src.bits;
    const int64_t q0 = _mm_cvtsi128_si64(cell0);
    const int64_t q1 = _mm_cvtsi128_si64(_mm_unpackhi_epi64(cell0, cell0));
    const int64_t q2 = _mm_cvtsi128_si64(cell1);
    const int64_t q3 = _mm_cvtsi128_si64(_mm_unpackhi_epi64(cell1, cell1));
    __m128i p = _mm_cvtsi32_si128(bits[static_cast<int32_t>(q0)]);
    p = _mm_insert_epi16(p, bits[q0 >> 32], 1);
    p = _mm_insert_epi16(p, bits[static_cast<int32_t>(q1)], 2);
    p = _mm_insert_epi16(p, bits[q1 >> 32], 3);
    p = _mm_insert_epi16(p, bits[static_cast<int32_t>(q2)], 4);
    p = _mm_insert_epi16(p, bits[q2 >> 32], 5);
    p = _mm_insert_epi16(p, bits[static_cast<int32_t>(q3)], 6);
    p = _mm_insert_epi16(p, bits[q3 >> 32], 7);

    // Each channel times (128 - dy), shifted right by 7 and masked to its field.
    const __m128i scale = _mm_sub_epi16(_mm_set1_epi16(128), dy);
    const __m128i mask5 = _mm_set1_epi16(31);
    const __m128i mask6 = _mm_set1_epi16(63);
    const __m128i r = _mm_and_si128(_mm_srli_epi16(_mm_mullo_epi16(_mm_srli_epi16(p, 11), scale), 7), mask5);
    const __m128i g =
        _mm_and_si128(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(_mm_srli_epi16(p, 5), mask6), scale), 7), mask6);
    const __m128i b = _mm_and_si128(_mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, mask5), scale), 7), mask5);
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
    if (xStep == 1) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
    } else {
        d[0] = static_cast<uint16_t>(_mm_extract_epi16(out, 0));
        d[xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 1));
        d[2 * xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 2));
        d[3 * xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 3));
        d[4 * xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 4));
        d[5 * xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 5));
        d[6 * xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 6));
        d[7 * xStep] = static_cast<uint16_t>(_mm_extract_epi16(out, 7));
    }
    return true;
}

// Blocks of eight from column x while they fit before x1; a block that cannot be
// drawn as one goes to drawEight. Returns the first column left over.
template <ptrdiff_t XStep, class DrawEight>
inline int32_t drawBlocks(const int32_t* c, const int32_t* below, int64_t rowCell, int32_t x, int32_t x1,
                          const ImageWalk& src, int64_t imageCells, uint16_t* d, ptrdiff_t runtimeXStep,
                          DrawEight drawEight) {
    const ptrdiff_t xStep = XStep ? XStep : runtimeXStep;
#pragma GCC unroll 2
    for (; x + 7 <= x1; x += 8, d += 8 * xStep) {
        if (!drawBlock<XStep>(c + x, below + x, rowCell + x, src, imageCells, d, xStep)) drawEight(x, d);
    }
    return x;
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

bool RippleEffect::step(const ImageInfo& image, const Rect& area, bool randomDrops, const Stylus& stylus,
                        FramePtr frame) {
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

    const int32_t px = std::max(StylusMargin, std::min(stylus.x, w - StylusMargin));
    const int32_t py = std::max(StylusMargin, std::min(stylus.y, h - StylusMargin));
    if (stylus.down && px >= area.left && px < area.right && py >= area.top && py < area.bottom)
        splash(cur, px, py, nextRandom() % 250);

    // Draw: each screen pixel shows the picture displaced by the slope of the water,
    // brightened or darkened by it.
    const ImageWalk src = imageWalk(image);
    const int64_t imageCells = int64_t{src.rows} * src.rowCells;
    auto drawPixel = [&](const int32_t* c, const int32_t* below, int64_t rowCell, int32_t x, uint16_t* out) {
        const int64_t dx = (int64_t{c[x]} - c[x + 1]) >> 3;
        const int64_t dy = (int64_t{c[x]} - below[x + 1]) >> 3;
        const int64_t cell = rowCell - dy * src.rowCells + (x + dx) * src.pixelStep;
        if (cell < 0 || cell >= imageCells) return;
        const int64_t p = src.bits[cell];
        const int64_t scale = 128 - dy;  // 128 leaves every channel as it is
        const int64_t r = (((p >> 11) * scale) >> 7) & 31;
        const int64_t g = ((((p >> 5) & 63) * scale) >> 7) & 63;
        const int64_t b = (((p & 31) * scale) >> 7) & 31;
        *out = static_cast<Color565>((r << 11) | (g << 5) | b);
    };
    const bool blocks = src.pixelStep == 1 && src.rowCells > 0 && src.rowCells <= MaxBlockRowCells && imageCells <= MaxBlockImageCells;
    // Whether row y (then row y + 1) of the heights is within the limit, columns
    // x0 .. x1 + 1: each row is looked at once.
    bool rowCalm = blocks && y0 < y1 - 1 && rowWithinLimit(cur + y0 * w, x0, x1 + 1);
    for (int32_t y = y0; y < y1 - 1; ++y) {
        const int32_t* c = cur + y * w;
        const int32_t* below = c + w;
        const int64_t rowCell = (int64_t{image.height} - 1 - y) * src.rowCells;  // cell of (0, y)
        uint16_t* d = screen.at(x0, y);
        int32_t x = x0;
        const bool nextCalm = blocks && rowWithinLimit(below, x0, x1 + 1);
        const bool calm = rowCalm && nextCalm;
        rowCalm = nextCalm;
        if (calm) {
            const auto drawEight = [&](int32_t bx, uint16_t* bd) {
                for (int32_t i = 0; i < 8; ++i) drawPixel(c, below, rowCell, bx + i, bd + i * screen.xStep);
            };
            const int32_t start = x;
            if (screen.xStep == 1)
                x = drawBlocks<1>(c, below, rowCell, x, x1, src, imageCells, d, 1, drawEight);
            else if (screen.xStep == -LayoutHeight)
                x = drawBlocks<-LayoutHeight>(c, below, rowCell, x, x1, src, imageCells, d, 0, drawEight);
            else
                x = drawBlocks<0>(c, below, rowCell, x, x1, src, imageCells, d, screen.xStep, drawEight);
            d += (x - start) * screen.xStep;
        }
        for (; x <= x1; ++x, d += screen.xStep) drawPixel(c, below, rowCell, x, d);
        if (y % RipplePumpRows == 0) audioPump();
    }

    // Spread: the new height is half the sum of the four neighbours (the division
    // truncating towards zero) less the old height, damped by 1/64. Four cells at a
    // time; the arithmetic wraps like the 32-bit heights it is stored in.
    for (int32_t y = y0; y <= y1; ++y) {
        const int32_t* c = cur + y * w;
        int32_t* n = next + y * w;
        int32_t x = x0;
#pragma GCC unroll 2
        for (; x + 3 <= x1; x += 4) spreadFour(c + x, n + x, w);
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

}  // namespace vantrel
