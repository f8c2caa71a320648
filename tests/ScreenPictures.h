// Shared pieces of the tests of the game's screens: the pictures a screen loads,
// made for the test and written into the program directory (a background of noise,
// buttons whose bands are solid colours), the sounds the screens play, the test
// font as both game fonts, and checks of frame regions against the loaded pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "LayoutScreen.h"
#include "UiTestSupport.h"
#include "base/GameState.h"
#include "graphics/BitmapFont.h"
#include "graphics/Blend565.h"
#include "graphics/ImageInfo.h"
#include "platform/headless/HeadlessPlatform.h"
#include "ui/Button.h"
#include "ui/ControlLayout.h"
#include "ui/Screen.h"

namespace vantrel {

class ScreenPicturesTest : public UiTest {
protected:
    void SetUp() override {
        resetProcessState();
        UiTest::SetUp();
        dir.write("Kwix/MenuOpen.wav", "RIFF");
        largeFont = &font;
        smallFont = &font;
        appRunning = true;
    }
    void TearDown() override {
        resetProcessState();
        appRunning = true;
        UiTest::TearDown();
    }

    // Kwix/<name> in the program directory.
    void writePicture(const std::string& name, int width, int height,
                      const std::function<Color565(int, int)>& pixel) {
        std::vector<uint16_t> picture(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture[static_cast<size_t>(y) * width + x] = pixel(x, y);
        dir.makeFolder("Kwix");
        ASSERT_TRUE(writePicturePng(picture, width, height, dir.at("Kwix/" + name))) << name;
    }
    void writeBackground(const std::string& name, uint32_t seed) {
        writePicture(name, 240, 320, [seed](int x, int y) { return noisePixel(seed, x, y); });
    }
    // Three bands: normal, lit (pressed or on), unused.
    void writeButton(const std::string& name, int width, int band, Color565 normal, Color565 lit) {
        writePicture(name, width, 3 * band, [=](int, int y) { return y < band ? normal : y < 2 * band ? lit : 0x18E3; });
    }
    // Every button picture of a screen's layout table at its control's size, each
    // file in colours of its own (normal and lit apart), from `colour` on. A picture
    // that other controls sit on is noise.
    template <class Row, std::size_t N>
    void writeLayoutPictures(const Row (&table)[N], Color565 colour) {
        for (const Row& row : table) {
            if (!row.picture) continue;
            const std::string path = row.picture;
            const std::string name = path.substr(path.rfind('\\') + 1);
            if (row.kind == ControlKind::Picture) {
                writePicture(name, row.rect.width(), row.rect.height(),
                             [](int x, int y) { return noisePixel(29, x, y); });
                continue;
            }
            writeButton(name, row.rect.width(), row.rect.height(), colour, static_cast<Color565>(colour + 0x0800));
            colour = static_cast<Color565>(colour + 0x1000);
        }
    }

    // A pixel of a glyph of the test font (white unless told) drawn with the strength over the
    // ground: its coverage is the glyph's red field (31) times the strength >> 5,
    // and no coverage leaves the ground as it is.
    static Color565 inkOver(Color565 ground, int strength, Color565 colour = ColorWhite) {
        const int coverage = (31 * strength) >> 5;
        return coverage == 0 ? ground : blend565(colour, ground, coverage);
    }

    // One row of a text box as glyph ink ('#') of full strength and the screen's
    // background ('.'); anything else shows as '?'.
    std::string inkRow(const Screen& screen, const Rect& box, int y) const {
        std::string row;
        for (int x = box.left; x < std::min(box.right, 240); ++x) {
            const Color565 ground = screen.background.info.pixel(x, y);
            row += at(x, y) == ground ? '.' : at(x, y) == inkOver(ground, 255) ? '#' : '?';
        }
        return row;
    }

    // A frame of pixels nothing draws, so that what a step leaves alone shows.
    static constexpr uint16_t Untouched = 0x0821;

    // Every pixel of the region (exclusive, clipped to the screen) equals the
    // picture at (x + dx, y + dy).
    ::testing::AssertionResult shows(const ImageInfo& picture, const Rect& region, int dx, int dy) const {
        for (int y = std::max(region.top, 0); y < std::min(region.bottom, 320); ++y)
            for (int x = std::max(region.left, 0); x < std::min(region.right, 240); ++x)
                if (at(x, y) != picture.pixel(x + dx, y + dy))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
        return ::testing::AssertionSuccess();
    }
    // The region holds the screen's background.
    ::testing::AssertionResult showsBackground(const Screen& screen, const Rect& region) const {
        return shows(screen.background.info, region, 0, 0);
    }
    // The button is drawn with the band at the rectangle (clipped to the screen).
    ::testing::AssertionResult showsButton(const Button& button, const Rect& where, int band) const {
        return shows(button.image.info, where, -where.left, band * button.bandHeight() - where.top);
    }
    // The region is left as the frame was.
    ::testing::AssertionResult untouched(const Rect& region) const {
        for (int y = region.top; y < region.bottom; ++y)
            for (int x = region.left; x < region.right; ++x)
                if (at(x, y) != Untouched)
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") was drawn";
        return ::testing::AssertionSuccess();
    }

    // One frame of the stylus, then the screen's update; what the update returned.
    template <class S>
    auto frameWithPen(S& screen, bool down, int x = 0, int y = 0) {
        pen(down, x, y);
        return screen.update(frame());
    }
    // A tap in the middle of the rectangle: one frame down, one frame up. The
    // command of the pressed frame is returned.
    template <class S>
    auto tap(S& screen, const Rect& r) {
        const auto command = frameWithPen(screen, true, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        EXPECT_TRUE(frameWithPen(screen, false) == decltype(command){}) << "lifting the stylus issues nothing";
        return command;
    }
};

}  // namespace vantrel
