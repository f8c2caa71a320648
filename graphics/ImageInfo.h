// Description of a decoded 16-bit picture, rows stored bottom-up.
#pragma once

#include <cstdint>

#include "graphics/SharedConstants.h"

namespace vantrel {

struct ImageInfo {
    int32_t type = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    uint16_t planes = 1;
    uint16_t bitsPerPixel = 16;
    uint16_t* bits = nullptr;

    // Pixel (x, y), y counted from the top of the picture.
    Color565 pixel(int x, int y) const {
        return bits[(height - 1 - y) * (rowBytes / 2) + x];
    }
    Color565& pixelRef(int x, int y) {
        return bits[(height - 1 - y) * (rowBytes / 2) + x];
    }
};

}  // namespace vantrel
