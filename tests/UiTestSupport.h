// Shared pieces of the user-interface tests: a platform whose clocks the test sets,
// a program directory with the sounds the controls play, a small block font and
// a portrait frame read back as the upright screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "base/InputState.h"
#include "graphics/Bitmap.h"
#include "graphics/BitmapFont.h"
#include "graphics/Display.h"

namespace vantrel {

// The program directory's clocks stand still until the test moves them.
class UiPlatform : public ProgramDirPlatform {
public:
    using ProgramDirPlatform::ProgramDirPlatform;
    uint32_t tickCount() override { return ticks; }
    LocalTime localTime() override { return time; }
    uint16_t* beginDraw() override {
        ++beginCalls;
        return drawFrame;
    }
    void endDraw() override { ++endCalls; }
    uint16_t* fixedFrameAddress() override { return fixedFrame; }

    uint32_t ticks = 0;
    LocalTime time;
    uint16_t* drawFrame = nullptr;
    uint16_t* fixedFrame = nullptr;
    int beginCalls = 0;
    int endCalls = 0;
};

// Glyph bands of the test font: every glyph a solid block, 3 pixels wide at
// columns 2..4 of an 8-pixel picture, 'W' 6 wide; '~' has no ink and so spans
// the picture (maxGlyphWidth 8). A space draws nothing and advances 1 + 1.
constexpr int TestFontBand = 4;

inline BitmapHandle makeTestFontPicture() {
    BitmapHandle bitmap = Bitmap::create(8, 94 * TestFontBand);
    if (!bitmap) return nullptr;
    bitmap->fill(ColorBlack);
    for (int k = 0; k < 94; ++k) {
        const char c = static_cast<char>(33 + k);
        if (c == '~') continue;
        const int first = c == 'W' ? 1 : 2;
        const int last = c == 'W' ? 6 : 4;
        for (int y = k * TestFontBand; y < (k + 1) * TestFontBand; ++y)
            for (int x = first; x <= last; ++x) bitmap->setPixel(x, y, ColorWhite);
    }
    return bitmap;
}

// A fixture with a portrait frame, the fake platform (program directory holding
// the click and warning sounds) and the test font.
class UiTest : public ::testing::Test {
protected:
    ScratchDirectory dir;
    UiPlatform fake;
    BitmapFont font;
    std::vector<uint16_t> frameMemory = std::vector<uint16_t>(240 * 320, 0);

    void SetUp() override {
        resetProcessState();
        dir.write("Kwix/Tick1.wav", "RIFF");
        dir.write("Kwix/Warning.wav", "RIFF");
        fake.setDirectory(dir.path());
        fake.ticks = 1000;
        setPlatform(&fake);
        ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
        ASSERT_TRUE(font.loadFromBitmap(makeTestFontPicture(), "test font"));
    }
    void TearDown() override {
        resetProcessState();
    }

    FramePtr frame() { return frameMemory.data(); }
    uint16_t at(int x, int y) const { return frameMemory[static_cast<size_t>(y) * 240 + x]; }
    void clearFrame(uint16_t value = 0) { std::fill(frameMemory.begin(), frameMemory.end(), value); }

    // The runs (first column, length) of pixels different from `ground` in row y.
    std::vector<std::pair<int, int>> runs(int y, uint16_t ground = 0) const {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 240; ++x) {
            if (at(x, y) == ground) continue;
            const int start = x;
            while (x < 240 && at(x, y) != ground) ++x;
            out.emplace_back(start, x - start);
        }
        return out;
    }

    // The runs of pixels of exactly one colour in row y.
    std::vector<std::pair<int, int>> runsOf(int y, uint16_t colour) const {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < 240; ++x) {
            if (at(x, y) != colour) continue;
            const int start = x;
            while (x < 240 && at(x, y) == colour) ++x;
            out.emplace_back(start, x - start);
        }
        return out;
    }

    void pen(bool down, int x = 0, int y = 0) {
        inputState.penDown = down;
        inputState.penX = x;
        inputState.penY = y;
    }
};

using Runs = std::vector<std::pair<int, int>>;

}  // namespace vantrel
