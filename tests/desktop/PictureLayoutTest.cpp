#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/PictureLayout.h"

namespace vantrel {

namespace {

TEST(PictureLayout, ScalesByTheLargestWholeMultipleAndCentres) {
    struct Case {
        int areaWidth, areaHeight;
        int x, y, width, height;
    };
    const std::vector<Case> cases = {
        {240, 320, 0, 0, 240, 320},
        {480, 640, 0, 0, 480, 640},
        {500, 700, 10, 30, 480, 640},      // not quite three times: twice, with bars
        {719, 960, 119, 160, 480, 640},
        {720, 960, 0, 0, 720, 960},
        {1920, 1080, 600, 60, 720, 960},   // a wide full screen: three times, bars left and right
        {1280, 1024, 280, 32, 720, 960},
        {3840, 2160, 1200, 120, 1440, 1920},
        {120, 320, 0, 80, 120, 160},       // smaller than the picture: shrunk to fit
        {240, 160, 60, 0, 120, 160},
        {1, 1, 0, 0, 1, 1},
        {0, -5, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.areaWidth << " x " << c.areaHeight);
        const PictureLayout layout = PictureLayout::fit(c.areaWidth, c.areaHeight);
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.y, c.y);
        EXPECT_EQ(layout.width, c.width);
        EXPECT_EQ(layout.height, c.height);
    }
}

TEST(PictureLayout, EveryGamePixelIsTheSameSquareOfWindowPixelsAndMapsBack) {
    // Three times the picture in a 1280 x 1024 full screen: window pixels
    // 280..282 are game column 0, 997..999 column 239.
    const PictureLayout layout = PictureLayout::fit(1280, 1024);
    for (int gx = 0; gx < 240; ++gx) {
        for (int k = 0; k < 3; ++k) {
            int x = -1, y = -1;
            layout.toGame(280 + gx * 3 + k, 32 + 7 * 3 + k, x, y);
            ASSERT_EQ(x, gx);
            ASSERT_EQ(y, 7);
        }
    }
    int x = -1, y = -1;
    layout.toGame(0, 0, x, y);  // the bars go to the nearest edge
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    layout.toGame(1279, 1023, x, y);
    EXPECT_EQ(x, 239);
    EXPECT_EQ(y, 319);
    layout.toGame(-40, 2000, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 319);

    // Shrunk: half size, each window pixel covers two game pixels.
    const PictureLayout small = PictureLayout::fit(120, 160);
    small.toGame(60, 80, x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 160);
}

}  // namespace

}  // namespace vantrel
