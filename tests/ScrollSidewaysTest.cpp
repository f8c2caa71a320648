/*
 * Tests scrollSideways, which moves the pixels of each row of a rectangle sideways by n, in both
 * frame layouts. It also checks how often the audio pump installed with setAudioPump is called.
 * countPump counts those calls in pumps, and SetUp sets the count back to zero for each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ProcessState.h"
#include "LayoutScreen.h"
#include "base/PumpHook.h"
#include "graphics/ScrollSideways.h"

namespace vantrel {

namespace {

int pumps = 0;
void countPump() { ++pumps; }

class ScrollSidewaysTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        pumps = 0;
        setAudioPump(countPump);
    }
    void TearDown() override { resetProcessState(); }
};

INSTANTIATE_TEST_SUITE_P(Layouts, ScrollSidewaysTest, ::testing::Values(Layout::Portrait, Layout::Landscape),
                         [](const auto& info) { return std::string(layoutName(info.param)); });

// Each case: the rectangle, the shift, and the columns and rows that move (the
// rest of the screen keeps its pixels).
TEST_P(ScrollSidewaysTest, MovesTheRowsOfTheRectangleAndNothingElse) {
    struct Case {
        Rect rect;
        int n;
        int firstRow, lastRow, firstColumn, lastColumn;  // written, inclusive
    };
    // With n = 3, columns 10..46 take the pixel 3 to their right, and the rectangle's last 3
    // columns are left alone. With n = -3, columns 13..49 are written from the left. Rows run from
    // top to bottom - 1. A rectangle 4 wide shifted by 4, or by 0, writes nothing.
    const Case cases[] = {
        {{10, 20, 50, 25}, 3, 20, 24, 10, 46},
        {{10, 20, 50, 25}, -3, 20, 24, 13, 49},
        {{0, 29, 239, 42}, 1, 29, 41, 0, 237},
        {{-5, 318, 245, 330}, 1, 318, 319, 0, 238},  // clipped to the screen
        {{100, 0, 104, 2}, 4, 0, -1, 0, -1},           // nothing left to move
        {{100, 0, 104, 2}, 0, 0, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rect.left) + "," + std::to_string(c.rect.top) + " by " + std::to_string(c.n));
        LayoutScreen screen(GetParam());
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) screen.at(x, y) = noisePixel(5, x, y);
        const std::vector<uint16_t> before = screen.upright();
        ASSERT_TRUE(scrollSideways(c.rect, c.n, screen.frame()));
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x) {
                const bool moved = y >= c.firstRow && y <= c.lastRow && x >= c.firstColumn && x <= c.lastColumn;
                // A moved pixel is expected to come from x + n in the saved frame, so a positive n
                // moves the picture left.
                const uint16_t expected = moved ? before[y * 240 + x + c.n] : before[y * 240 + x];
                ASSERT_EQ(screen.at(x, y), expected) << x << "," << y;
            }
    }
}

TEST_P(ScrollSidewaysTest, PumpsEveryEightRowsAndRefusesWhatItCannotDraw) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(scrollSideways(ScreenRect, 1, screen.frame()));
    // A full 320-row screen gives 40 pumps, one for each eight rows.
    EXPECT_EQ(pumps, 40);
    EXPECT_FALSE(scrollSideways(ScreenRect, 1, nullptr));

    LayoutScreen eightBit(GetParam(), 8);
    eightBit.fill(0x1234);
    eightBit.at(5, 5) = 0x4321;
    // For an 8-bit frame the call still returns true, but it moves nothing: (4, 5) keeps the fill
    // instead of taking 0x4321.
    EXPECT_TRUE(scrollSideways(ScreenRect, 1, eightBit.frame()));
    EXPECT_EQ(eightBit.at(4, 5), 0x1234);
}

}  // namespace

}  // namespace vantrel
