// How the drawing routines reach pixels: the upright screen over the frame memory
// (whatever its pitches), an image's bottom-up rows, the linear back buffer, and the
// clipping of exclusive rectangles to the screen.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// The frame seen as the upright screen. The steps are the display pitches halved
// (toward zero) once per call, so loops only add them to a pointer.
struct ScreenWalk {
    uint16_t* frame = nullptr;
    ptrdiff_t xStep = 0;  // cells from a pixel to its right-hand neighbour
    ptrdiff_t yStep = 0;  // cells from a pixel to the one below it
    int32_t width = 0;
    int32_t height = 0;

    uint16_t* at(int32_t x, int32_t y) const { return frame + y * yStep + x * xStep; }
};

inline ScreenWalk screenWalk(FramePtr frame) {
    ScreenWalk s;
    s.frame = frame;
    s.xStep = displayInfo.xPitch / 2;
    s.yStep = displayInfo.yPitch / 2;
    s.width = static_cast<int32_t>(std::min<uint32_t>(displayInfo.width, 0x7FFFFFFF));
    s.height = static_cast<int32_t>(std::min<uint32_t>(displayInfo.height, 0x7FFFFFFF));
    return s;
}

inline bool displayIs16Bit() { return displayInfo.bitsPerPixel == 16; }

// True when the back buffer exists and holds a cell for every screen position.
inline bool backBufferCoversScreen() {
    return backBuffer != nullptr &&
           static_cast<uint64_t>(backBufferPixels) >=
               static_cast<uint64_t>(displayInfo.width) * static_cast<uint64_t>(displayInfo.height);
}

// An image's pixels as the routines read them: rows bottom-up, rowBytes / 2 cells
// apart, bitsPerPixel / 16 cells per pixel. `columns` and `rows` bound the pixels
// that lie inside the image's memory; nothing outside them is ever read.
struct ImageWalk {
    const uint16_t* bits = nullptr;
    ptrdiff_t rowCells = 0;
    ptrdiff_t pixelStep = 0;
    int32_t height = 0;
    int32_t columns = 0;
    int32_t rows = 0;

    const uint16_t* at(int64_t x, int64_t y) const {
        return bits + (height - 1 - y) * rowCells + x * pixelStep;
    }
    bool contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
};

inline ImageWalk imageWalk(const ImageInfo& image) {
    ImageWalk w;
    w.bits = image.bits;
    w.rowCells = image.rowBytes / 2;
    w.pixelStep = image.bitsPerPixel / 16;
    w.height = image.height;
    if (!image.bits || image.width <= 0 || image.height <= 0 || w.rowCells <= 0) return w;
    w.rows = image.height;
    w.columns = image.width;
    if (w.pixelStep > 0)
        w.columns = static_cast<int32_t>(std::min<int64_t>(image.width, (w.rowCells - 1) / w.pixelStep + 1));
    return w;
}

// An exclusive rectangle clipped to the screen: columns x0..x1 and rows y0..y1
// (inclusive; empty when x1 < x0 or y1 < y0), and how many columns and rows were
// cut off at the left and top edges.
struct ScreenClip {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = -1;
    int32_t y1 = -1;
    int64_t cutLeft = 0;
    int64_t cutTop = 0;
};

inline ScreenClip clipToScreen(const Rect& r, const ScreenWalk& screen) {
    ScreenClip c;
    int64_t left = r.left, top = r.top;
    int64_t x0 = std::max<int64_t>(left, 0);
    int64_t y0 = std::max<int64_t>(top, 0);
    int64_t x1 = std::min<int64_t>(int64_t{r.right} - 1, screen.width - 1);
    int64_t y1 = std::min<int64_t>(int64_t{r.bottom} - 1, screen.height - 1);
    c.cutLeft = x0 - left;
    c.cutTop = y0 - top;
    // Keep everything in 32 bits: a start beyond the screen is an empty range anyway.
    c.x0 = static_cast<int32_t>(std::min<int64_t>(x0, screen.width));
    c.y0 = static_cast<int32_t>(std::min<int64_t>(y0, screen.height));
    c.x1 = static_cast<int32_t>(std::max<int64_t>(x1, -1));
    c.y1 = static_cast<int32_t>(std::max<int64_t>(y1, -1));
    return c;
}

// Where the source starts for a clipped rectangle: the columns and rows cut off at
// the screen's left and top edges are skipped in the source as well.
inline int64_t sourceStart(int32_t sourcePoint, int64_t cut) { return std::max<int32_t>(sourcePoint, 0) + cut; }

// How many of `count` pixels from source column sx lie inside the image.
inline int32_t readableRun(const ImageWalk& image, int64_t sx, int32_t count) {
    if (count <= 0 || sx >= image.columns) return 0;
    return static_cast<int32_t>(std::min<int64_t>(count, image.columns - sx));
}

}  // namespace vantrel
