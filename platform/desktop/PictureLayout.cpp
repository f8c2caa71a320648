/*
 * Places the 240 x 320 picture in an area at the largest whole scale, or shrunk to fit when the
 * area is smaller, and maps area points back to game points.
 */
#include "platform/desktop/PictureLayout.h"

#include <algorithm>
#include <cstdint>

namespace vantrel {

PictureLayout PictureLayout::fit(int areaWidth, int areaHeight) {
    PictureLayout layout;
    // Zero or negative sizes are treated as 1 so the divisions stay meaningful.
    areaWidth = std::max(areaWidth, 1);
    areaHeight = std::max(areaHeight, 1);
    // Example: an 800 x 700 area gives min(3, 2) = 2, a 480 x 640 picture at x 160, y 30.
    const int scale = std::min(areaWidth / PictureWidth, areaHeight / PictureHeight);
    if (scale >= 1) {
        layout.width = PictureWidth * scale;
        layout.height = PictureHeight * scale;
    } else if (int64_t{areaWidth} * PictureHeight <= int64_t{areaHeight} * PictureWidth) {
        layout.width = areaWidth;  // the width is the tighter side
        layout.height = std::max(1, static_cast<int>(int64_t{areaWidth} * PictureHeight / PictureWidth));
    } else {
        layout.height = areaHeight;
        layout.width = std::max(1, static_cast<int>(int64_t{areaHeight} * PictureWidth / PictureHeight));
    }
    layout.x = (areaWidth - layout.width) / 2;
    layout.y = (areaHeight - layout.height) / 2;
    return layout;
}

void PictureLayout::toGame(int areaX, int areaY, int& gameX, int& gameY) const {
    // Points left of or above the picture clamp to 0.
    const int64_t dx = std::max<int64_t>(int64_t{areaX} - x, 0);
    const int64_t dy = std::max<int64_t>(int64_t{areaY} - y, 0);
    // Points right of or below the picture clamp to the last column 239 or row 319.
    gameX = static_cast<int>(std::min<int64_t>(dx * PictureWidth / width, PictureWidth - 1));
    gameY = static_cast<int>(std::min<int64_t>(dy * PictureHeight / height, PictureHeight - 1));
}

}  // namespace vantrel
