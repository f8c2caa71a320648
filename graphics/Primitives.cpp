#include "graphics/Primitives.h"

#include <algorithm>
#include <cstring>

#include "base/PumpHook.h"
#include "graphics/Blend565.h"
#include "graphics/PixelAccess.h"

namespace vantrel {

namespace {

// Rows between two calls of the audio pump.
constexpr int32_t BlitPumpRows = 32;
constexpr int32_t SpritePumpRows = 64;

bool alphaInRange(int64_t a) { return a >= 0 && a <= 255; }

bool noneSet(Pixels8 mask) {
    uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// --- Runs of pixels. d walks the screen by dStep cells, s the source by sStep cells.
// --- When the screen run is contiguous (dStep 1) they take 8 pixels at a time, the
// --- source loaded whole or gathered from its step.

void copyRun(uint16_t* d, ptrdiff_t dStep, const uint16_t* s, ptrdiff_t sStep, int32_t n) {
    if (dStep == 1 && sStep == 1) {
        std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint16_t));
        return;
    }
    if (dStep == 1) {
        for (; n >= PixelsPerVector; n -= PixelsPerVector, d += PixelsPerVector, s += PixelsPerVector * sStep)
            storePixels(d, loadPixels(s, sStep));
    }
    for (; n > 0; --n, d += dStep, s += sStep) *d = *s;
}

void copyRunKeyed(uint16_t* d, ptrdiff_t dStep, const uint16_t* s, ptrdiff_t sStep, int32_t n) {
    if (dStep == 1) {
        for (; n >= PixelsPerVector; n -= PixelsPerVector, d += PixelsPerVector, s += PixelsPerVector * sStep) {
            const Pixels8 sv = loadPixels(s, sStep);
            const Pixels8 key = equalPixels(sv, TransparentKey);
            storePixels(d, noneSet(key) ? sv : selectPixels(key, loadPixels(d), sv));
        }
    }
    for (; n > 0; --n, d += dStep, s += sStep)
        if (*s != TransparentKey) *d = *s;
}

// Every pixel becomes s blended over itself.
void blendRun(uint16_t* d, ptrdiff_t dStep, const uint16_t* s, ptrdiff_t sStep, int32_t n, int64_t alpha) {
    if (dStep == 1 && alphaInRange(alpha)) {
        const Pixels8 a = splatPixels(static_cast<uint16_t>(alpha));
        const Pixels8 ia = splatPixels(static_cast<uint16_t>(255 - alpha));
        for (; n >= PixelsPerVector; n -= PixelsPerVector, d += PixelsPerVector, s += PixelsPerVector * sStep)
            storePixels(d, blendPixels(loadPixels(s, sStep), loadPixels(d), a, ia));
    }
    for (; n > 0; --n, d += dStep, s += sStep) *d = blend565(*s, *d, alpha);
}

// Keyed sprite pixels: the background b is the back-buffer cell (bg non-null,
// bgStep cells per pixel) or the screen pixel itself. Key pixels become b, others
// s blended over b.
void keyedSpriteRun(uint16_t* d, ptrdiff_t dStep, const uint16_t* s, ptrdiff_t sStep, const uint16_t* bg,
                    ptrdiff_t bgStep, int32_t n, int64_t alpha) {
    if (dStep == 1 && alphaInRange(alpha)) {
        const Pixels8 a = splatPixels(static_cast<uint16_t>(alpha));
        const Pixels8 ia = splatPixels(static_cast<uint16_t>(255 - alpha));
        for (; n >= PixelsPerVector; n -= PixelsPerVector, d += PixelsPerVector, s += PixelsPerVector * sStep) {
            const Pixels8 b = bg ? loadPixels(bg, bgStep) : loadPixels(d);
            const Pixels8 sv = loadPixels(s, sStep);
            storePixels(d, selectPixels(equalPixels(sv, TransparentKey), b, blendPixels(sv, b, a, ia)));
            if (bg) bg += PixelsPerVector * bgStep;
        }
    }
    for (; n > 0; --n, d += dStep, s += sStep) {
        Color565 b = *d;
        if (bg) {
            b = *bg;
            bg += bgStep;
        }
        *d = *s == TransparentKey ? b : blend565(*s, b, alpha);
    }
}

// Coverage pixels: c = mask red * strength >> 5; 0 keeps the screen, 255 stores the
// colour, anything else blends the colour over the screen with alpha c.
void coverageRun(uint16_t* d, ptrdiff_t dStep, const uint16_t* m, ptrdiff_t mStep, int32_t n, Color565 color,
                 int64_t strength) {
    if (dStep == 1 && alphaInRange(strength)) {
        // With strength <= 255, c never exceeds 31 * 255 >> 5 = 247.
        const Pixels8 colorV = splatPixels(color);
        const Pixels8 full = splatPixels(255);
        for (; n >= PixelsPerVector; n -= PixelsPerVector, d += PixelsPerVector, m += PixelsPerVector * mStep) {
            const Pixels8 c = ((loadPixels(m, mStep) >> 11) * static_cast<uint16_t>(strength)) >> 5;
            const Pixels8 none = equalPixels(c, 0);
            if (noneSet(~none)) continue;  // no coverage in these 8 pixels
            const Pixels8 dv = loadPixels(d);
            storePixels(d, selectPixels(none, dv, blendPixels(colorV, dv, c, full - c)));
        }
    }
    for (; n > 0; --n, d += dStep, m += mStep) {
        const int64_t c = ((*m >> 11) * strength) >> 5;
        if (c == 0) continue;
        *d = c == 255 ? color : blend565(color, *d, c);
    }
}

// Tint pixels: per channel (screen * (255 - alpha) + component * alpha) >> 8.
void tintRun(uint16_t* d, ptrdiff_t dStep, int32_t n, int64_t red, int64_t green, int64_t blue, int64_t alpha) {
    const int64_t ia = 255 - alpha;
    const int64_t rc = red * alpha, gc = green * alpha, bc = blue * alpha;
    if (dStep == 1 && alphaInRange(alpha) && red >= 0 && red <= 31 && green >= 0 && green <= 63 && blue >= 0 &&
        blue <= 31) {
        const Pixels8 iv = splatPixels(static_cast<uint16_t>(ia));
        const Pixels8 rv = splatPixels(static_cast<uint16_t>(rc));
        const Pixels8 gv = splatPixels(static_cast<uint16_t>(gc));
        const Pixels8 bv = splatPixels(static_cast<uint16_t>(bc));
        for (; n >= PixelsPerVector; n -= PixelsPerVector, d += PixelsPerVector) {
            const Pixels8 dv = loadPixels(d);
            const Pixels8 r = ((dv >> 11) * iv + rv) >> 8;
            const Pixels8 g = (((dv >> 5) & 63) * iv + gv) >> 8;
            const Pixels8 b = ((dv & 31) * iv + bv) >> 8;
            storePixels(d, (r << 11) | (g << 5) | b);
        }
    }
    for (; n > 0; --n, d += dStep) {
        const Color565 p = *d;
        const int64_t r = ((p >> 11) * ia + rc) >> 8;
        const int64_t g = (((p >> 5) & 63) * ia + gc) >> 8;
        const int64_t b = ((p & 31) * ia + bc) >> 8;
        *d = static_cast<Color565>(((r & 31) << 11) | ((g & 63) << 5) | (b & 31));
    }
}

void fillRun(uint16_t* d, ptrdiff_t dStep, int32_t n, Color565 color) {
    if (dStep == 1) {
        std::fill_n(d, n, color);
        return;
    }
    for (; n > 0; --n, d += dStep) *d = color;
}

// One run of a rectangle walk: `count` pixels from screen (x, y), going right
// (alongRow) or down.
struct Run {
    int32_t x;
    int32_t y;
    int32_t count;
    bool alongRow;
};

// Walks the rectangle x0..x1, y0..y1 in runs along whichever screen direction is
// contiguous in memory, and calls the audio pump after every row y that is a
// multiple of pumpRows (0: never), even when the rectangle has no columns. When
// the rows are not contiguous but the columns are (the rotated panel), the rows
// are taken in bands that end at the pump rows and each band column by column,
// so the pump still runs once after the same rows.
template <class Draw>
void walkRuns(const ScreenWalk& screen, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t pumpRows,
              Draw draw) {
    const bool columnRuns = screen.xStep != 1 && screen.yStep == 1 && x1 >= x0;
    if (!columnRuns) {
        for (int32_t y = y0; y <= y1; ++y) {
            if (x1 >= x0) draw(Run{x0, y, x1 - x0 + 1, true});
            if (pumpRows && y % pumpRows == 0) audioPump();
        }
        return;
    }
    for (int32_t top = y0; top <= y1;) {
        int32_t bottom = y1;
        if (pumpRows) bottom = std::min<int32_t>(y1, top + (pumpRows - top % pumpRows) % pumpRows);
        for (int32_t x = x0; x <= x1; ++x) draw(Run{x, top, bottom - top + 1, false});
        if (pumpRows && bottom % pumpRows == 0) audioPump();
        top = bottom + 1;
    }
}

// The image pixels under a run of an image drawn from source (sx, sy) at screen
// (x0, y0): the first pixel, the step, and how many of the run's pixels lie inside
// the image (the rest are not drawn).
struct SourceRun {
    const uint16_t* start = nullptr;
    ptrdiff_t step = 0;
    int32_t count = 0;
};

SourceRun sourceRun(const ImageWalk& image, int64_t sx, int64_t sy, int32_t x0, int32_t y0, const Run& run) {
    SourceRun r;
    const int64_t ix = sx + (run.x - x0), iy = sy + (run.y - y0);
    if (ix >= image.columns || iy >= image.rows) return r;
    r.start = image.at(ix, iy);
    if (run.alongRow) {
        r.step = image.pixelStep;
        r.count = static_cast<int32_t>(std::min<int64_t>(run.count, image.columns - ix));
    } else {
        r.step = -image.rowCells;  // one row down the picture is one row back in memory
        r.count = static_cast<int32_t>(std::min<int64_t>(run.count, image.rows - iy));
    }
    return r;
}

// The colour of fillRect and drawCornerMarks: the components are not masked, so a
// green above 63 spills into the red bits.
Color565 packUnmasked(int red, int green, int blue) {
    const uint32_t value = ((static_cast<uint32_t>(red) << 6 | static_cast<uint32_t>(green)) << 5) |
                           static_cast<uint32_t>(blue);
    return static_cast<Color565>(value);
}

// The source walk of drawSprite for one rotation: the cell of the start pixel and
// the cell steps per destination column and per destination row, with how many
// source positions each walk has.
struct SpriteWalk {
    const uint16_t* start = nullptr;
    ptrdiff_t columnStep = 0;
    ptrdiff_t rowStep = 0;
    int64_t innerCount = 0;
    int64_t outerCount = 0;
};

SpriteWalk spriteWalk(const ImageWalk& image, int rotation, int64_t sx0, int64_t sy0, int64_t sx1, int64_t sy1) {
    SpriteWalk w;
    const int64_t xCount = sx1 - sx0 + 1;
    const int64_t yCount = sy1 - sy0 + 1;
    const int64_t h = image.height;
    // One step down the picture is one row back in the bottom-up memory.
    const ptrdiff_t down = -image.rowCells;
    const ptrdiff_t right = image.pixelStep;
    switch (rotation) {
        case 0:  // upright
            w.start = image.at(sx0, sy0);
            w.columnStep = right;
            w.rowStep = down;
            w.innerCount = xCount;
            w.outerCount = yCount;
            break;
        case 1:  // quarter turn clockwise
            w.start = image.at(sx0, h - 1 - sy0);
            w.columnStep = -down;
            w.rowStep = right;
            w.innerCount = yCount;
            w.outerCount = xCount;
            break;
        case 2:  // half turn
            w.start = image.at(sx1, h - 1 - sy0);
            w.columnStep = -right;
            w.rowStep = -down;
            w.innerCount = xCount;
            w.outerCount = yCount;
            break;
        default:  // 3: quarter turn anticlockwise
            w.start = image.at(sx1, sy0);
            w.columnStep = down;
            w.rowStep = -right;
            w.innerCount = yCount;
            w.outerCount = xCount;
            break;
    }
    return w;
}

}  // namespace

bool blit(const ImageInfo& image, int sourceX, int sourceY, const Rect& dest, FramePtr frame, bool keyed) {
    if (!frame) return false;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(dest, screen);
    if (!displayIs16Bit()) return true;
    if (!image.bits) return false;

    // Only what lies inside the image is read; the rows are walked regardless.
    const ImageWalk src = imageWalk(image);
    const int64_t sx = sourceStart(sourceX, clip.cutLeft);
    const int64_t sy = sourceStart(sourceY, clip.cutTop);
    walkRuns(screen, clip.x0, clip.y0, clip.x1, clip.y1, BlitPumpRows, [&](const Run& run) {
        const SourceRun s = sourceRun(src, sx, sy, clip.x0, clip.y0, run);
        if (s.count <= 0) return;
        uint16_t* d = screen.at(run.x, run.y);
        const ptrdiff_t dStep = run.alongRow ? screen.xStep : screen.yStep;
        if (keyed)
            copyRunKeyed(d, dStep, s.start, s.step, s.count);
        else
            copyRun(d, dStep, s.start, s.step, s.count);
    });
    return true;
}

bool drawSprite(const ImageInfo& image, const Rect& source, const Rect& dest, int alpha, FramePtr frame,
                const Rect* clip, bool keyMode, int rotation, bool restoreBackground) {
    if (!frame) return false;
    if (!displayIs16Bit()) return true;
    if (!image.bits) return false;
    if (rotation < 0 || rotation > 3) return false;
    const bool fromBackBuffer = keyMode && restoreBackground;
    if (fromBackBuffer && !backBufferCoversScreen()) return false;

    const ScreenWalk screen = screenWalk(frame);
    // The area: the clip rectangle (or the screen) met with the destination, both
    // inclusive. A clip rectangle reaching past the screen is cut at its edges too.
    int64_t left = clip ? clip->left : 0;
    int64_t top = clip ? clip->top : 0;
    int64_t right = clip ? clip->right : screen.width - 1;
    int64_t bottom = clip ? clip->bottom : screen.height - 1;
    left = std::max<int64_t>({left, dest.left, 0});
    top = std::max<int64_t>({top, dest.top, 0});
    right = std::min<int64_t>({right, dest.right, screen.width - 1});
    bottom = std::min<int64_t>({bottom, dest.bottom, screen.height - 1});

    // The source rectangle (inclusive), clamped to the image.
    const ImageWalk src = imageWalk(image);
    const int64_t sx0 = std::max<int64_t>(source.left, 0);
    const int64_t sy0 = std::max<int64_t>(source.top, 0);
    const int64_t sx1 = std::min<int64_t>({source.right, int64_t{image.width} - 1, int64_t{src.columns} - 1});
    const int64_t sy1 = std::min<int64_t>({source.bottom, int64_t{image.height} - 1, int64_t{src.rows} - 1});
    // An empty source range still walks the rows of the other one (pixels, none).
    SpriteWalk walk;
    if (sx1 >= sx0 && sy1 >= sy0) {
        walk = spriteWalk(src, rotation, sx0, sy0, sx1, sy1);
    } else {
        const bool turned = rotation == 1 || rotation == 3;
        walk.innerCount = turned ? sy1 - sy0 + 1 : sx1 - sx0 + 1;
        walk.outerCount = turned ? sx1 - sx0 + 1 : sy1 - sy0 + 1;
    }
    const int64_t columns = std::max<int64_t>(0, std::min(right - left + 1, walk.innerCount));
    const int64_t rows = std::max<int64_t>(0, std::min(bottom - top + 1, walk.outerCount));
    const int32_t x0 = static_cast<int32_t>(left), y0 = static_cast<int32_t>(top);
    // The rows walked are those with source pixels; a row may have no columns.
    walkRuns(screen, x0, y0, x0 + static_cast<int32_t>(columns) - 1, y0 + static_cast<int32_t>(rows) - 1,
             SpritePumpRows, [&](const Run& run) {
                 const int64_t i = run.x - x0, j = run.y - y0;
                 const uint16_t* s = walk.start + i * walk.columnStep + j * walk.rowStep;
                 const ptrdiff_t sStep = run.alongRow ? walk.columnStep : walk.rowStep;
                 uint16_t* d = screen.at(run.x, run.y);
                 const ptrdiff_t dStep = run.alongRow ? screen.xStep : screen.yStep;
                 const uint16_t* bg =
                     fromBackBuffer ? backBuffer + static_cast<int64_t>(run.y) * screen.width + run.x : nullptr;
                 const ptrdiff_t bgStep = run.alongRow ? 1 : screen.width;
                 if (!keyMode) {
                     if (alpha == 255)
                         copyRun(d, dStep, s, sStep, run.count);
                     else if (alpha != 0)
                         blendRun(d, dStep, s, sStep, run.count, alpha);
                 } else if (alpha == 0) {
                     // Every pixel becomes its background: the back buffer, or the screen itself.
                     if (bg) copyRun(d, dStep, bg, bgStep, run.count);
                 } else {
                     keyedSpriteRun(d, dStep, s, sStep, bg, bgStep, run.count, alpha);
                 }
             });
    return true;
}

bool drawCoverage(Color565 color, const ImageInfo& mask, int sourceX, int sourceY, const Rect& dest, int strength,
                  FramePtr frame) {
    if (!frame) return false;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(dest, screen);
    if (!displayIs16Bit()) return true;
    if (!mask.bits) return false;

    const ImageWalk src = imageWalk(mask);
    const int64_t sx = sourceStart(sourceX, clip.cutLeft);
    const int64_t sy = sourceStart(sourceY, clip.cutTop);
    walkRuns(screen, clip.x0, clip.y0, clip.x1, clip.y1, BlitPumpRows, [&](const Run& run) {
        const SourceRun m = sourceRun(src, sx, sy, clip.x0, clip.y0, run);
        if (m.count <= 0) return;
        coverageRun(screen.at(run.x, run.y), run.alongRow ? screen.xStep : screen.yStep, m.start, m.step, m.count,
                    color, strength);
    });
    return true;
}

bool drawCoverage(Color565 color, const ImageInfo& mask, int sourceX, int sourceY, const Rect& dest, const Rect& clip,
                  int strength, FramePtr frame) {
    const Rect inside{std::max(dest.left, clip.left), std::max(dest.top, clip.top), std::min(dest.right, clip.right),
                      std::min(dest.bottom, clip.bottom)};
    if (inside.right <= inside.left || inside.bottom <= inside.top) return frame != nullptr;
    return drawCoverage(color, mask, sourceX + (inside.left - dest.left), sourceY + (inside.top - dest.top), inside,
                        strength, frame);
}

bool tintRect(int red, int green, int blue, const Rect& rect, int alpha, FramePtr frame) {
    if (!frame) return false;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(rect, screen);
    if (!displayIs16Bit()) return true;

    walkRuns(screen, clip.x0, clip.y0, clip.x1, clip.y1, BlitPumpRows, [&](const Run& run) {
        tintRun(screen.at(run.x, run.y), run.alongRow ? screen.xStep : screen.yStep, run.count, red, green, blue,
                alpha);
    });
    return true;
}

bool fillRect(int red, int green, int blue, const Rect& rect, FramePtr frame) {
    if (!frame) return false;
    if (!displayIs16Bit()) return true;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(rect, screen);
    if (clip.y1 < clip.y0) return true;

    const Color565 color = packUnmasked(red, green, blue);
    walkRuns(screen, clip.x0, clip.y0, clip.x1, clip.y1, 0, [&](const Run& run) {
        fillRun(screen.at(run.x, run.y), run.alongRow ? screen.xStep : screen.yStep, run.count, color);
    });
    return true;
}

bool drawCornerMarks(int red, int green, int blue, int phase, const Rect& rect, FramePtr frame) {
    if (!frame || phase < 128) return false;
    if (!displayIs16Bit()) return true;
    const ScreenWalk screen = screenWalk(frame);
    const ScreenClip clip = clipToScreen(rect, screen);
    const int32_t left = clip.x0, top = clip.y0, right = clip.x1, bottom = clip.y1;
    if (right < left || bottom < top) return true;

    const Color565 color = packUnmasked(red, green, blue);
    constexpr int32_t Reach = 8;
    for (int32_t y = top; y <= bottom; ++y) {
        if (!(y < top + Reach || y > bottom - Reach)) {
            y = bottom - Reach;  // skip to the last rows near the bottom edge
            continue;
        }
        uint16_t* row = screen.at(0, y);
        row[left * screen.xStep] = color;
        row[right * screen.xStep] = color;
        if (y == top || y == bottom) {
            for (int32_t x = left; x <= right; ++x)
                if (x < left + Reach || x > right - Reach) row[x * screen.xStep] = color;
        }
    }
    return true;
}

void saveScreen(FramePtr frame) {
    if (!frame || !displayIs16Bit() || !backBufferCoversScreen()) return;
    const ScreenWalk screen = screenWalk(frame);
    uint16_t* cell = backBuffer;
    for (int32_t y = 0; y < screen.height; ++y, cell += screen.width) {
        const uint16_t* d = screen.at(0, y);
        if (screen.xStep == 1) {
            std::memcpy(cell, d, static_cast<size_t>(screen.width) * sizeof(uint16_t));
            continue;
        }
        for (int32_t x = 0; x < screen.width; ++x, d += screen.xStep) cell[x] = *d;
    }
}

void restoreScreen(FramePtr frame) {
    if (!frame || !displayIs16Bit() || !backBufferCoversScreen()) return;
    const ScreenWalk screen = screenWalk(frame);
    const uint16_t* cell = backBuffer;
    for (int32_t y = 0; y < screen.height; ++y, cell += screen.width)
        copyRun(screen.at(0, y), screen.xStep, cell, 1, screen.width);
}

void clearBackBuffer() {
    if (backBuffer) std::fill_n(backBuffer, backBufferPixels, uint16_t{0});
}

}  // namespace vantrel
