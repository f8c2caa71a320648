// A 16-bit picture in memory: the object a "bitmap handle" refers to. Rows are
// bottom-up and padded to an even number of pixels, as the primitives expect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/ImageInfo.h"

namespace vantrel {

class Bitmap {
public:
    // Returns null when the size is not positive or memory is short.
    static std::unique_ptr<Bitmap> create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int rowPixels() const { return rowPixels_; }

    // The object query: the description that the primitives read.
    ImageInfo describe();

    Color565 pixel(int x, int y) const { return pixels_[(height_ - 1 - y) * rowPixels_ + x]; }
    void setPixel(int x, int y, Color565 c) { pixels_[(height_ - 1 - y) * rowPixels_ + x] = c; }
    void fill(Color565 c);
    uint16_t* data() { return pixels_.data(); }

private:
    Bitmap() = default;
    int width_ = 0;
    int height_ = 0;
    int rowPixels_ = 0;
    std::vector<uint16_t> pixels_;
};

using BitmapHandle = std::unique_ptr<Bitmap>;

}  // namespace vantrel
