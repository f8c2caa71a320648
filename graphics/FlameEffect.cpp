/*
 * Runs the flames on a heat map in the back buffer and keeps the two flame palettes. A step feeds
 * heat into the low bytes, then burns by reading only low bytes and writing only high ones, so
 * cells updated earlier in the pass do not disturb their neighbours, then copies high to low while
 * drawing through flamePalette. paletteGradient fills flameTarget and stepFlamePalette walks
 * flamePalette towards it; initFlames sets up the starting state.
 */
#include "graphics/FlameEffect.h"

#include <algorithm>

#include "base/InputState.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "graphics/PixelAccess.h"
#include "graphics/Primitives.h"

namespace vantrel {

Color565 flamePalette[FlamePaletteSize];
Color565 flameTarget[FlamePaletteSize];

uint32_t FlameEffect::lastRunTick_ = 0;

namespace {

constexpr int32_t FlamePumpRows = 32;
constexpr int HotSpots = 10;

inline int32_t heatAt(const uint16_t* cells, int64_t index) { return cells[index] & 0xFF; }

// Writes a heat into the low byte of a cell; cells outside 1 .. backBufferPixels - 1
// are left alone.
inline void feedHeat(int64_t index, int heat) {
    // Index 0 and anything at or past the buffer end are skipped, so stylus squares near an edge
    // stay inside the buffer.
    if (index <= 0 || index >= static_cast<int64_t>(backBufferPixels)) return;
    backBuffer[index] = static_cast<uint16_t>((backBuffer[index] & 0xFF00) | (heat & 0xFF));
}

inline bool inside(const Rect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

bool FlameEffect::step(const Rect& area, bool feed, const Stylus& stylus, FramePtr frame, const ImageInfo& overlay,
                       const Rect& placement) {
    // Elapsed time in modular arithmetic, so the wrap of the tick counter does not
    // stop the flames.
    const uint32_t now = platform().tickCount();
    // Unsigned difference: a last tick of 0xFFFFFFF0 and now 0x10 give 32, which runs. The tick is
    // recorded before the frame check, so a call with a null frame also counts as a run.
    if (now - lastRunTick_ < FlameThrottle) return true;
    lastRunTick_ = now;

    if (!frame) return false;
    const ScreenWalk screen = screenWalk(frame);
    const int64_t w = screen.width;

    // The overlay's place.
    const int64_t ix0 = std::max<int64_t>(placement.left, 0);
    const int64_t iy0 = std::max<int64_t>(placement.top, 0);
    const int64_t ix1 = std::min<int64_t>(ix0 + overlay.width - 1, int64_t{placement.right} - 1);
    const int64_t iy1 = std::min<int64_t>(iy0 + overlay.height - 1, int64_t{placement.bottom} - 1);

    // The flame box. The areas in use start at least 2 columns and 1 row inside the
    // screen; keeping it so means every neighbour read below exists.
    const int64_t x0 = std::max<int64_t>(int64_t{area.left} + 2, 2);
    const int64_t y0 = std::max<int64_t>(int64_t{area.top} + 1, 1);
    const int64_t x1 = std::min<int64_t>(int64_t{area.right} - 2, w - 2);
    // With x1 <= w - 2 the burn's x + 1 is at most w - 1, and with y1 <= height - 4 its y + 2 is
    // at most height - 2.
    const int64_t y1 = std::min<int64_t>(int64_t{area.bottom} - 4, int64_t{screen.height} - 4);
    if (!overlay.bits || !backBufferCoversScreen()) return false;
    if (!displayIs16Bit()) return true;

    // Feed.
    if (feed) {
        const int64_t columnRange = x1 - x0 - 1;
        // Hot spots land in the bottom quarter of the box: with y0 = 1 and y1 = 101, rowRange is
        // 25 and rows run from 76 to 100.
        const int64_t rowRange = (y1 - y0) >> 2;
        if (columnRange > 0 && rowRange > 0) {
            for (int i = 0; i < HotSpots; ++i) {
                const int64_t x = x0 + nextRandom() % columnRange;
                const int64_t y = y0 + ((3 * (y1 - y0)) >> 2) + nextRandom() % rowRange;
                feedHeat(y * w + x, nextRandom() % 32);
            }
        }
    }
    // The base row keeps its fed heat as current heat, because the show loop stops before row y1 -
    // 1 and never copies the burn's result into its low byte.
    const int64_t baseRow = y1 - 1;
    for (int64_t x = x0; x < x1;) {
        feedHeat(baseRow * w + x, feed ? nextRandom() % 79 : 0);
        const int advance = nextRandom() % 4;
        x += advance ? advance : 1;
    }
    if (stylus.down && inside(area, stylus.x, stylus.y)) {
        const int64_t px = stylus.x, py = stylus.y;
        const int64_t k = 1 + nextRandom() % 4;
        // A 2k by 2k square from (px - k, py - k), with k from 1 to 4, then one more cell at (px,
        // py + k + 1).
        for (int64_t y = py - k; y < py + k; ++y)
            for (int64_t x = px - k; x < px + k; ++x) feedHeat(y * w + x, nextRandom() % 20);
        feedHeat((py + k + 1) * w + px, nextRandom() % 20);
    }

    // Burn: the next heat of a cell is the average of the three cells below it and
    // the one two rows down.
    uint16_t* cells = backBuffer;
    for (int64_t y = y0; y <= y1; ++y) {
        uint16_t* row = cells + y * w;
        const uint16_t* below = row + w;
        const uint16_t* twoBelow = below + w;
        for (int64_t x = x0; x <= x1; ++x) {
            // Four heats of at most 255 each, shifted right by 2, fit the high byte.
            const int32_t next =
                (heatAt(twoBelow, x) + heatAt(below, x - 1) + heatAt(below, x + 1) + heatAt(below, x)) >> 2;
            row[x] = static_cast<uint16_t>((next << 8) | (row[x] & 0xFF));
        }
        if (y % FlamePumpRows == 0) audioPump();
    }

    // Show: the next heat becomes the current one and is drawn through the palette,
    // dimmed under the overlay by its green channel; rows from the overlay's last
    // row on are left as they are.
    const ImageWalk mask = imageWalk(overlay);
    for (int64_t y = y0; y < y1 - 1; ++y) {
        uint16_t* row = cells + y * w;
        const bool overlayRow = y >= iy0 && y < iy1;
        const bool drawRow = y < iy1;
        uint16_t* d = x0 < x1 ? screen.at(static_cast<int32_t>(x0), static_cast<int32_t>(y)) : nullptr;
        for (int64_t x = x0; x < x1; ++x, d += screen.xStep) {
            const int heat = row[x] >> 8;
            // The copy comes before the draw checks, so rows from iy1 on still advance though
            // nothing is drawn there.
            row[x] = static_cast<uint16_t>((row[x] & 0xFF00) | heat);
            if (!drawRow) continue;
            const Color565 flame = flamePalette[heat];
            if (overlayRow && x >= ix0 && x < ix1) {
                const int64_t mx = x - ix0, my = y - iy0;
                if (!mask.contains(mx, my)) continue;
                // Green 0 gives m = 255 and the full flame; green 63 gives 3, so the pixel is
                // skipped and the screen keeps it. Red 20 with m = 127 becomes (20 * 127) >> 8 =
                // 9.
                const int64_t m = 255 - 4 * ((*mask.at(mx, my) >> 5) & 63);
                if (m <= 4) continue;
                const int64_t r = ((flame >> 11) * m) >> 8;
                const int64_t g = (((flame >> 5) & 63) * m) >> 8;
                const int64_t b = ((flame & 31) * m) >> 8;
                *d = static_cast<Color565>((r << 11) | (g << 5) | b);
            } else {
                *d = flame;
            }
        }
        if (y % FlamePumpRows == 0) audioPump();
    }
    return true;
}

void paletteGradient(int r0, int g0, int b0, int r1, int g1, int b1, int from, int to) {
    const int64_t n = int64_t{to} - from;
    if (n < 0) return;
    for (int64_t k = 0; k <= n; ++k) {
        // Entries outside 0..255 are skipped, but k still counts them, so a ramp clipped at one
        // end keeps its slope.
        const int64_t entry = from + k;
        if (entry < 0 || entry >= FlamePaletteSize) continue;
        // A one-entry ramp is just its start colour.
        const int64_t red = (r0 + (n ? k * (int64_t{r1} - r0) / n : 0)) & 0xFF;
        const int64_t green = (g0 + (n ? k * (int64_t{g1} - g0) / n : 0)) & 0xFF;
        const int64_t blue = (b0 + (n ? k * (int64_t{b1} - b0) / n : 0)) & 0xFF;
        // Green and blue are cut to 6 and 5 bits (blue 45 becomes 13); red is shifted whole and
        // the cast drops whatever lands past bit 15.
        flameTarget[entry] = static_cast<Color565>(((red << 6 | (green & 63)) << 5) | (blue & 31));
    }
}

void setStandardFlameTarget() {
    // Ramps share their end entries (30, 70, 150) and the later call wins: entry 70 ends up (65,
    // 10, 35), not (85, 10, 45).
    paletteGradient(0, 0, 0, 30, 10, 0, 0, 30);
    paletteGradient(30, 10, 0, 85, 10, 45, 30, 70);
    paletteGradient(65, 10, 35, 200, 70, 130, 70, 150);
    paletteGradient(200, 70, 130, 255, 40, 230, 150, 255);
}

void setCreditsFlameTarget() {
    paletteGradient(0, 0, 0, 5, 15, 0, 0, 15);
    paletteGradient(0, 0, 0, 15, 70, 45, 15, 35);
    paletteGradient(15, 60, 35, 90, 190, 130, 35, 150);
    paletteGradient(90, 190, 130, 25, 240, 230, 150, 255);
}

void stepFlamePalette() {
    auto toward = [](int current, int target) { return current > target ? current - 1 : current < target ? current + 1 : current; };
    for (int i = 0; i < FlamePaletteSize; ++i) {
        const Color565 c = flamePalette[i], t = flameTarget[i];
        flamePalette[i] = rgb565(toward(redOf(c), redOf(t)), toward(greenOf(c), greenOf(t)), toward(blueOf(c), blueOf(t)));
    }
}

bool initFlames() {
    // Only the palette starts black; the target is the standard flames, so stepFlamePalette fades
    // them in.
    std::fill_n(flamePalette, FlamePaletteSize, ColorBlack);
    setStandardFlameTarget();
    clearBackBuffer();
    return true;
}

void resetFlames() {
    std::fill_n(flamePalette, FlamePaletteSize, ColorBlack);
    std::fill_n(flameTarget, FlamePaletteSize, ColorBlack);
    // The heat map in the back buffer is left as it is.
    FlameEffect::resetThrottle();
}

}  // namespace vantrel
