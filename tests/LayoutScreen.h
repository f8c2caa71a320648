// A 240 x 320 frame in one of the two memory layouts the display may report, read
// and written as the upright screen. Portrait: pitches (2, 480), frame = memory.
// Landscape (the rotated panel): pitches (-640, 2), frame = memory + 239 * 320.
// Creating one sets up the display (and a fresh back buffer); destroying it resets it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/Display.h"
#include "graphics/ImageInfo.h"

namespace vantrel {

enum class Layout { Portrait, Landscape };

inline const char* layoutName(Layout layout) { return layout == Layout::Portrait ? "portrait" : "landscape"; }

class LayoutScreen {
public:
    static constexpr int Width = 240;
    static constexpr int Height = 320;

    explicit LayoutScreen(Layout layout, int bitsPerPixel = 16) : layout_(layout), memory_(Width * Height, 0) {
        const DisplayInfo info = layout == Layout::Portrait
                                     ? DisplayInfo{Width, Height, 2, 480, bitsPerPixel, 0}
                                     : DisplayInfo{Width, Height, -640, 2, bitsPerPixel, 0xA8};
        setDisplayForTesting(info);
        std::fill_n(backBuffer, backBufferPixels, uint16_t{0});
    }
    ~LayoutScreen() { resetDisplay(); }
    LayoutScreen(const LayoutScreen&) = delete;
    LayoutScreen& operator=(const LayoutScreen&) = delete;

    FramePtr frame() { return layout_ == Layout::Portrait ? memory_.data() : memory_.data() + 239 * Height; }

    uint16_t& at(int x, int y) {
        return layout_ == Layout::Portrait ? memory_[y * Width + x] : memory_[(Width - 1 - x) * Height + y];
    }

    // The whole screen, upright, row by row.
    std::vector<uint16_t> upright() {
        std::vector<uint16_t> out(Width * Height);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) out[y * Width + x] = at(x, y);
        return out;
    }
    void setUpright(const std::vector<uint16_t>& picture) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) at(x, y) = picture[y * Width + x];
    }
    void fill(uint16_t value) { std::fill(memory_.begin(), memory_.end(), value); }
    const std::vector<uint16_t>& memory() const { return memory_; }

private:
    Layout layout_;
    std::vector<uint16_t> memory_;
};

// A picture with a pattern the test chooses, and its description for the primitives.
struct TestImage {
    std::unique_ptr<Bitmap> bitmap;
    ImageInfo info;

    template <class PixelFunction>
    TestImage(int width, int height, PixelFunction pixel) : bitmap(Bitmap::create(width, height)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) bitmap->setPixel(x, y, pixel(x, y));
        info = bitmap->describe();
    }
    uint16_t pixel(int x, int y) const { return bitmap->pixel(x, y); }
};

// A deterministic pseudo-random picture (never the transparent key unless asked).
inline uint16_t noisePixel(uint32_t seed, int x, int y) {
    uint32_t v = seed * 2654435761u ^ static_cast<uint32_t>(x) * 40503u ^ static_cast<uint32_t>(y) * 2246822519u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<uint16_t>(v);
}

}  // namespace vantrel
