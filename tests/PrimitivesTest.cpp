/*
 * Tests the drawing primitives (blit, drawSprite, drawCoverage, tintRect, fillRect,
 * drawCornerMarks and the back-buffer save, restore and clear) on a 240 x 320 LayoutScreen, with
 * each parameterised test run once for the portrait layout and once for the landscape one. Most
 * tests fill the screen with a sentinel, draw, and then check pixels by upright x, y through
 * screen.at, so both what is drawn and what is left alone are verified. SetUp installs a pump hook
 * that counts or inspects calls, which lets tests pin down on which rows the primitives call the
 * audio pump. A last test replays one seeded random call sequence in both layouts and requires
 * identical upright pictures and per-call fingerprints.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/ProcessState.h"
#include "LayoutScreen.h"
#include "base/PumpHook.h"
#include "graphics/Primitives.h"

namespace vantrel {

namespace {

// Counts calls to the installed audio pump. SetUp zeroes it before installing countPump, so a
// count never carries over from an earlier test.
int pumpCalls = 0;
void countPump() { ++pumpCalls; }

// An image pixel that names its own position (never the transparent key for y < 992).
uint16_t coord(int x, int y) { return static_cast<uint16_t>((y << 6) | x); }

// s over d with alpha a, channel by channel, written out plainly.
uint16_t blendOf(uint16_t s, uint16_t d, int a) {
    // Each channel is taken out of RGB565 (red bits 11-15, green 5-10, blue 0-4), weighted by a
    // and 255 - a, and shifted by 8. Because the weights sum to 255 rather than 256, even a = 255
    // loses a step: red 31 gives 31 * 255 >> 8 = 30.
    int r = (((s >> 11) & 31) * a + ((d >> 11) & 31) * (255 - a)) >> 8;
    // Green has six bits, so its values run from 0 to 63 instead of 0 to 31.
    int g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * (255 - a)) >> 8;
    int b = ((s & 31) * a + (d & 31) * (255 - a)) >> 8;
    return rgb565(r, g, b);
}

// Marks pixels that no call should touch. Tests compare against it to catch drawing outside the
// expected area.
constexpr uint16_t Sentinel = 0x0841;

// Parameterised on Layout, so every TEST_P below runs once per layout.
class PrimitivesTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        pumpCalls = 0;
        // The counter is zeroed before the hook is installed, so only calls made during this test
        // are counted.
        setAudioPump(countPump);
    }
    void TearDown() override { resetProcessState(); }
};

// Names each instantiation after layoutName of its layout, so a failure shows which layout it came
// from.
INSTANTIATE_TEST_SUITE_P(Layouts, PrimitivesTest, ::testing::Values(Layout::Portrait, Layout::Landscape),
                         [](const auto& info) { return std::string(layoutName(info.param)); });

// --- blit -----------------------------------------------------------------------

TEST_P(PrimitivesTest, BlitSkipsColumnsAndRowsCutAtTheScreenEdgeInTheSourceToo) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    // Each pixel holds its own coord value, so a screen value shows which image position was read.
    TestImage image(40, 12, coord);
    // Five columns fall off the left edge: screen column x shows image column 15 + x.
    ASSERT_TRUE(blit(image.info, 10, 0, Rect{-5, 0, 20, 10}, screen.frame(), false));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(screen.at(x, y), coord(15 + x, y)) << x << "," << y;
    // Blit rectangles are exclusive on the right and bottom: right 20 leaves column 20 untouched,
    // and bottom 10 leaves row 10 untouched.
    for (int y = 0; y < 10; ++y) EXPECT_EQ(screen.at(20, y), Sentinel);
    for (int x = 0; x < 21; ++x) EXPECT_EQ(screen.at(x, 10), Sentinel);

    // Four rows off the top: screen row y shows image row 1 + 4 + y.
    screen.fill(Sentinel);
    // Image origin (2, 1) at rect left 3 gives image column 2 + (x - 3) = x - 1. Top -4 skips four
    // source rows, so screen row 0 reads image row 5.
    ASSERT_TRUE(blit(image.info, 2, 1, Rect{3, -4, 13, 6}, screen.frame(), false));
    for (int y = 0; y < 6; ++y)
        for (int x = 3; x < 13; ++x) ASSERT_EQ(screen.at(x, y), coord(x - 1, y + 5));
    // Column 2 lies left of the rect and row 6 equals its exclusive bottom, so both stay Sentinel.
    EXPECT_EQ(screen.at(2, 0), Sentinel);
    EXPECT_EQ(screen.at(3, 6), Sentinel);
}

TEST_P(PrimitivesTest, BlitClipsAtTheRightAndBottomEdges) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    TestImage image(40, 40, coord);
    // The rect 220..260 x 300..340 is cut to 220..239 x 300..319, so only the image's top-left 20
    // x 20 corner lands on screen.
    ASSERT_TRUE(blit(image.info, 0, 0, Rect{220, 300, 260, 340}, screen.frame(), false));
    EXPECT_EQ(screen.at(220, 300), coord(0, 0));
    EXPECT_EQ(screen.at(239, 319), coord(19, 19));
    EXPECT_EQ(screen.at(219, 319), Sentinel);
    EXPECT_EQ(screen.at(239, 299), Sentinel);
}

TEST_P(PrimitivesTest, BlitNeverReadsOutsideTheImage) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    // From origin (20, 5) a 30 x 12 image has 10 columns and 7 rows left, hence inside = x < 10 &&
    // y < 7.
    TestImage image(30, 12, coord);
    // Columns 20..29 and rows 5..11 exist; the rest of the rectangle stays as it was.
    ASSERT_TRUE(blit(image.info, 20, 5, Rect{0, 0, 20, 10}, screen.frame(), false));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x < 10 && y < 7;
            ASSERT_EQ(screen.at(x, y), inside ? coord(20 + x, 5 + y) : Sentinel) << x << "," << y;
        }
    }
    // A source point wholly outside draws nothing at all.
    ASSERT_TRUE(blit(image.info, 500, 500, Rect{0, 0, 240, 320}, screen.frame(), true));
    EXPECT_EQ(screen.at(100, 100), Sentinel);
}

TEST_P(PrimitivesTest, KeyedBlitLeavesMagentaOutUnkeyedPaintsIt) {
    LayoutScreen screen(GetParam());
    // 37 columns: whole blocks of eight and a remainder.
    TestImage magenta(37, 9, [](int, int) { return TransparentKey; });
    screen.fill(Sentinel);
    // Every source pixel is the key, so keyed mode writes nothing anywhere in the screen's memory.
    ASSERT_TRUE(blit(magenta.info, 0, 0, Rect{1, 2, 38, 11}, screen.frame(), true));
    for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);
    // Unkeyed, the key value is copied like any other colour.
    ASSERT_TRUE(blit(magenta.info, 0, 0, Rect{1, 2, 38, 11}, screen.frame(), false));
    EXPECT_EQ(screen.at(1, 2), TransparentKey);
    EXPECT_EQ(screen.at(37, 10), TransparentKey);
    // Right 38 is exclusive, so column 37 is the last one written.
    EXPECT_EQ(screen.at(38, 10), Sentinel);

    // Key and coord pixels alternate irregularly, so both kinds fall in the eight-pixel blocks and
    // in the remainder columns.
    TestImage mixed(37, 9, [](int x, int y) { return (x * 7 + y) % 3 == 0 ? TransparentKey : coord(x, y); });
    screen.fill(Sentinel);
    ASSERT_TRUE(blit(mixed.info, 0, 0, Rect{1, 2, 38, 11}, screen.frame(), true));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 37; ++x) {
            const uint16_t s = mixed.pixel(x, y);
            ASSERT_EQ(screen.at(1 + x, 2 + y), s == TransparentKey ? Sentinel : s) << x << "," << y;
        }
}

TEST_P(PrimitivesTest, PumpRunsAfterEveryThirtySecondRowEvenForRowsWithNothingToDraw) {
    LayoutScreen screen(GetParam());
    TestImage image(240, 320, coord);
    ASSERT_TRUE(blit(image.info, 0, 0, ScreenRect, screen.frame(), false));
    EXPECT_EQ(pumpCalls, 10);  // rows 0, 32, ..., 288

    pumpCalls = 0;
    // Although this rect lies wholly right of the screen, the pump still runs 10 times: it follows
    // the rect's rows 0..319, not whether any column survives clipping.
    ASSERT_TRUE(blit(image.info, 0, 0, Rect{300, 0, 400, 320}, screen.frame(), true));
    EXPECT_EQ(pumpCalls, 10);

    pumpCalls = 0;
    // The pump is tied to screen rows that are multiples of 32, not to a count of rows drawn: the
    // 34 rows from 31 to 64 contain only 32 and 64.
    ASSERT_TRUE(blit(image.info, 0, 0, Rect{0, 31, 10, 65}, screen.frame(), false));
    EXPECT_EQ(pumpCalls, 2);  // rows 32 and 64

    pumpCalls = 0;
    // drawCoverage and tintRect each pump 10 times over the full screen, 20 in all.
    ASSERT_TRUE(drawCoverage(ColorWhite, image.info, 0, 0, ScreenRect, 255, screen.frame()));
    ASSERT_TRUE(tintRect(0, 0, 0, ScreenRect, 10, screen.frame()));
    EXPECT_EQ(pumpCalls, 20);

    pumpCalls = 0;
    // fillRect, saveScreen and restoreScreen are expected never to call the pump.
    ASSERT_TRUE(fillRect(1, 2, 3, ScreenRect, screen.frame()));
    saveScreen(screen.frame());
    restoreScreen(screen.frame());
    EXPECT_EQ(pumpCalls, 0);
}

// What the screen looked like at each pump: the first row not yet fully drawn.
LayoutScreen* watchedScreen = nullptr;
// watchPump looks for this value. rowsDoneAtPump collects, for each pump call, how many leading
// rows were fully drawn, or -1 if a pixel below them already held the value.
uint16_t watchedValue = 0;
std::vector<int> rowsDoneAtPump;
// Counts complete rows from the top, then checks that no later row has been started. This shows
// whether the pump runs exactly after a row boundary.
void watchPump() {
    int done = 0;
    while (done < 320) {
        bool full = true;
        for (int x = 0; x < 240 && full; ++x) full = watchedScreen->at(x, done) == watchedValue;
        if (!full) break;
        ++done;
    }
    // Nothing below the finished rows has been touched yet.
    for (int y = done; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            if (watchedScreen->at(x, y) == watchedValue) done = -1;
    rowsDoneAtPump.push_back(done);
}

TEST_P(PrimitivesTest, PumpRunsWhenTheRowsUpToItAreDoneAndNoMore) {
    LayoutScreen screen(GetParam());
    watchedScreen = &screen;
    watchedValue = 0x1234;
    setAudioPump(watchPump);
    // Every pixel is 0x1234, so a row is finished exactly when all 240 of its pixels match
    // watchedValue.
    TestImage image(240, 320, [](int, int) { return uint16_t{0x1234}; });
    // drawSprite rectangles are inclusive, so 0..239 x 0..319 is the whole screen.
    const Rect whole{0, 0, 239, 319};

    rowsDoneAtPump.clear();
    ASSERT_TRUE(blit(image.info, 0, 0, ScreenRect, screen.frame(), true));
    // A pump after row 0, 32, ... has 1, 33, ... rows done: each pump comes right after its row
    // and before the next row starts.
    EXPECT_EQ(rowsDoneAtPump, (std::vector<int>{1, 33, 65, 97, 129, 161, 193, 225, 257, 289}));

    screen.fill(0);
    rowsDoneAtPump.clear();
    // Rotation 2 still fills destination rows top-down, with a pump after every 64th row: 1, 65,
    // 129, 193, 257.
    ASSERT_TRUE(drawSprite(image.info, whole, whole, 255, screen.frame(), nullptr, false, 2, false));
    EXPECT_EQ(rowsDoneAtPump, (std::vector<int>{1, 65, 129, 193, 257}));

    screen.fill(0);
    rowsDoneAtPump.clear();
    ASSERT_TRUE(fillRect(1, 2, 3, ScreenRect, screen.frame()));
    // fillRect never pumps, so nothing is recorded.
    EXPECT_TRUE(rowsDoneAtPump.empty());
    // Cleared so that no later pump call reads a screen that has gone out of scope.
    watchedScreen = nullptr;
}

// --- drawSprite -----------------------------------------------------------------

TEST_P(PrimitivesTest, SpriteAtFullAlphaCopiesExactlyUnlessKeyed) {
    LayoutScreen screen(GetParam());
    // Column 3 is the key and column 4 is white, so the first check shows unkeyed alpha 255 copies
    // both exactly.
    TestImage image(21, 5, [](int x, int y) { return x == 3 ? TransparentKey : x == 4 ? ColorWhite : coord(x, y); });
    const Rect source{0, 0, 20, 4};
    const Rect dest{10, 10, 30, 14};

    screen.fill(Sentinel);
    // Unkeyed at full alpha, pixels are copied bit for bit, not put through blendOf, which would
    // lose a step per channel.
    ASSERT_TRUE(drawSprite(image.info, source, dest, 255, screen.frame(), nullptr, false, 0, false));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 21; ++x) ASSERT_EQ(screen.at(10 + x, 10 + y), image.pixel(x, y));

    // Keyed, the key is left out and opaque pixels still blend: white lands as (30, 62, 30).
    screen.fill(Sentinel);
    ASSERT_TRUE(drawSprite(image.info, source, dest, 255, screen.frame(), nullptr, true, 0, false));
    EXPECT_EQ(screen.at(13, 11), Sentinel);
    EXPECT_EQ(screen.at(14, 11), rgb565(30, 62, 30));
    // Sentinel weighted 255 - 255 = 0 adds nothing, so the result is just the sprite pixel, one
    // step down per channel.
    EXPECT_EQ(screen.at(15, 12), blendOf(coord(5, 2), Sentinel, 255));
}

TEST_P(PrimitivesTest, SpriteBlendsWithWeightsThatSumTo255) {
    LayoutScreen screen(GetParam());
    // At alpha 128: red (31 * 128 + 0 * 127) >> 8 = 15, green 63 * 127 >> 8 = 31, and blue (10 *
    // 128 + 20 * 127) >> 8 = 3820 >> 8 = 14.
    const uint16_t s = rgb565(31, 0, 10), d = rgb565(0, 63, 20);
    TestImage image(19, 3, [&](int, int) { return s; });
    screen.fill(d);
    ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 18, 2}, Rect{0, 0, 18, 2}, 128, screen.frame(), nullptr, false, 0,
                           false));
    EXPECT_EQ(screen.at(0, 0), rgb565(15, 31, 14));
    EXPECT_EQ(screen.at(18, 2), rgb565(15, 31, 14));
    // Column 19 lies past the inclusive right edge 18.
    EXPECT_EQ(screen.at(19, 2), d);

    // Alpha 0 without key mode leaves the screen alone.
    ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 18, 2}, Rect{0, 5, 18, 7}, 0, screen.frame(), nullptr, false, 0,
                           false));
    EXPECT_EQ(screen.at(0, 5), d);
}

// One rotation's destination, plus the functions that map a destination offset (i, j) to the
// expected image column and row.
struct RotationCase {
    int rotation;
    Rect dest;
    int (*imageX)(int i, int j);
    int (*imageY)(int i, int j);
};

TEST_P(PrimitivesTest, SpriteRotationsMapTheWholeImage) {
    // A 20 x 40 image; (i, j) is the column and row inside the destination.
    const RotationCase cases[] = {
        {0, Rect{100, 100, 119, 139}, [](int i, int) { return i; }, [](int, int j) { return j; }},
        {1, Rect{100, 100, 139, 119}, [](int, int j) { return j; }, [](int i, int) { return 39 - i; }},
        {2, Rect{100, 100, 119, 139}, [](int i, int) { return 19 - i; }, [](int, int j) { return 39 - j; }},
        {3, Rect{100, 100, 139, 119}, [](int, int j) { return 19 - j; }, [](int i, int) { return i; }},
    };
    TestImage image(20, 40, coord);
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.rotation);
        LayoutScreen screen(GetParam());
        screen.fill(Sentinel);
        ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 19, 39}, c.dest, 255, screen.frame(), nullptr, false,
                               c.rotation, false));
        // Scans a two-pixel border around the destination from 98 on, so pixels drawn outside it
        // are caught as well.
        for (int y = 98; y <= c.dest.bottom + 2; ++y) {
            for (int x = 98; x <= c.dest.right + 2; ++x) {
                const int i = x - c.dest.left, j = y - c.dest.top;
                const bool inside = x >= c.dest.left && x <= c.dest.right && y >= c.dest.top && y <= c.dest.bottom;
                ASSERT_EQ(screen.at(x, y), inside ? image.pixel(c.imageX(i, j), c.imageY(i, j)) : Sentinel)
                    << x << "," << y;
            }
        }
    }
    // The quarter turn clockwise: bottom-left corner at the top left, top-left corner at the top right.
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 19, 39}, Rect{100, 100, 139, 119}, 255, screen.frame(), nullptr,
                           false, 1, false));
    EXPECT_EQ(screen.at(100, 100), image.pixel(0, 39));
    EXPECT_EQ(screen.at(139, 100), image.pixel(0, 0));
}

// Source Rect{2, 3, 9, 12} is inclusive: 8 columns x 10 rows. The destination is larger, but only
// 10 x 8 pixels are drawn, with no scaling. The first row starts at image row 39 - 3 = 36.
TEST_P(PrimitivesTest, SpritePartialSourceStartsAtTheTabledStartPixel) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    TestImage image(20, 40, coord);
    // Rotation 1 starts at (sx0, H - 1 - sy0), walks up per column and right per row;
    // ten source rows give ten columns, eight source columns give eight rows.
    ASSERT_TRUE(
        drawSprite(image.info, Rect{2, 3, 9, 12}, Rect{50, 50, 100, 100}, 255, screen.frame(), nullptr, false, 1, false));
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 10; ++i) ASSERT_EQ(screen.at(50 + i, 50 + j), image.pixel(2 + j, 36 - i));
    // Column 60 and row 58 lie just past the 10 x 8 drawn area.
    EXPECT_EQ(screen.at(60, 50), Sentinel);
    EXPECT_EQ(screen.at(50, 58), Sentinel);

    // A source rectangle reaching past the image is clamped to it.
    screen.fill(Sentinel);
    // Source 15..60 x 35..90 is clamped to 15..19 x 35..39, so a 5 x 5 block appears at the
    // destination's corner.
    ASSERT_TRUE(drawSprite(image.info, Rect{15, 35, 60, 90}, Rect{0, 0, 100, 100}, 255, screen.frame(), nullptr,
                           false, 0, false));
    EXPECT_EQ(screen.at(0, 0), image.pixel(15, 35));
    EXPECT_EQ(screen.at(4, 4), image.pixel(19, 39));
    EXPECT_EQ(screen.at(5, 4), Sentinel);
    EXPECT_EQ(screen.at(4, 5), Sentinel);

    // A source rectangle wholly outside the image draws nothing.
    ASSERT_TRUE(drawSprite(image.info, Rect{30, 50, 60, 80}, Rect{0, 0, 100, 100}, 255, screen.frame(), nullptr,
                           false, 2, false));
    EXPECT_EQ(screen.at(5, 5), Sentinel);
}

TEST_P(PrimitivesTest, SpriteRejectsUnknownRotations) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    TestImage image(20, 40, coord);
    // Any rotation outside 0..3 makes drawSprite return false before anything is drawn.
    for (int rotation : {4, -1, 100}) {
        EXPECT_FALSE(drawSprite(image.info, Rect{0, 0, 19, 39}, Rect{0, 0, 19, 39}, 255, screen.frame(), nullptr,
                                false, rotation, false));
    }
    for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);
}

TEST_P(PrimitivesTest, SpriteClipKeepsTheSourceAnchoredAtTheAreaCorner) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    TestImage image(20, 40, coord);
    // The area is the intersection of clip and destination: 15..29 x 12..49.
    const Rect clip{15, 12, 100, 100};
    ASSERT_TRUE(
        drawSprite(image.info, Rect{0, 0, 19, 39}, Rect{10, 10, 29, 49}, 255, screen.frame(), &clip, false, 0, false));
    // Area (15, 12)..(29, 49): the start pixel lands on its corner, the source is not shifted.
    EXPECT_EQ(screen.at(15, 12), image.pixel(0, 0));
    // 29 - 15 = 14 and 49 - 12 = 37: the image is read from (0, 0) at the area corner, not from
    // the offset the clip cut off.
    EXPECT_EQ(screen.at(29, 49), image.pixel(14, 37));
    EXPECT_EQ(screen.at(14, 20), Sentinel);
    EXPECT_EQ(screen.at(20, 11), Sentinel);
    EXPECT_EQ(screen.at(30, 20), Sentinel);

    // The same holds at the screen's own edge.
    screen.fill(Sentinel);
    // Likewise the screen edge cuts dest -5..14, yet screen (0, 0) shows image (0, 0), not (5, 5).
    ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 19, 39}, Rect{-5, -5, 14, 34}, 255, screen.frame(), nullptr, false,
                           0, false));
    EXPECT_EQ(screen.at(0, 0), image.pixel(0, 0));
}

TEST_P(PrimitivesTest, SpriteClipBeyondTheScreenIsCutAtTheScreen) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    TestImage image(80, 100, coord);
    const Rect clip{-50, -50, 1000, 1000};
    // The area is dest 230..309 x 310..409 cut by the screen to 230..239 x 310..319, because the
    // clip reaches past the screen.
    ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 79, 99}, Rect{230, 310, 309, 409}, 255, screen.frame(), &clip,
                           false, 3, false));
    // Rotation 3 at (i, j) shows (sx1 - j, sy0 + i).
    EXPECT_EQ(screen.at(230, 310), image.pixel(79, 0));
    // Offset (9, 9) gives (79 - 9, 0 + 9) = (70, 9).
    EXPECT_EQ(screen.at(239, 319), image.pixel(70, 9));
    EXPECT_EQ(screen.at(229, 319), Sentinel);
}

TEST_P(PrimitivesTest, KeyedSpriteRestoresTheBackgroundFromTheBackBuffer) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    // The back buffer is linear and upright (index y * 240 + x), whatever the layout.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) backBuffer[y * 240 + x] = noisePixel(7, x, y);
    TestImage image(29, 6, [](int x, int y) { return (x + y) % 4 == 0 ? TransparentKey : noisePixel(3, x, y) & 0xF7DE; });
    const Rect source{0, 0, 28, 5};
    const Rect dest{40, 60, 68, 65};

    // Keyed with restore, each destination pixel's background is taken from the back buffer: key
    // pixels become that background, and the others become blendOf(s, b, 200).
    ASSERT_TRUE(drawSprite(image.info, source, dest, 200, screen.frame(), nullptr, true, 0, true));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 29; ++x) {
            const uint16_t s = image.pixel(x, y), b = backBuffer[(60 + y) * 240 + 40 + x];
            ASSERT_EQ(screen.at(40 + x, 60 + y), s == TransparentKey ? b : blendOf(s, b, 200)) << x << "," << y;
        }

    // At alpha 0 every pixel becomes its background.
    screen.fill(Sentinel);
    ASSERT_TRUE(drawSprite(image.info, source, dest, 0, screen.frame(), nullptr, true, 0, true));
    // The expectation is the background itself, not blendOf(s, b, 0), which would take a step off
    // every nonzero channel.
    for (int x = 40; x <= 68; ++x) ASSERT_EQ(screen.at(x, 63), backBuffer[63 * 240 + x]);
    // Column 69 lies past the inclusive right 68.
    EXPECT_EQ(screen.at(69, 63), Sentinel);

    // Without restoring, the screen pixel is the background and the key leaves it.
    screen.fill(Sentinel);
    // Without restore, the background is whatever the screen held (Sentinel), and key pixels leave
    // it unchanged.
    ASSERT_TRUE(drawSprite(image.info, source, dest, 200, screen.frame(), nullptr, true, 0, false));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 29; ++x) {
            const uint16_t s = image.pixel(x, y);
            ASSERT_EQ(screen.at(40 + x, 60 + y), s == TransparentKey ? Sentinel : blendOf(s, Sentinel, 200));
        }

    // Restoring needs the back buffer.
    resetDisplay();
    setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0});
    // With the back buffer freed and set to null, a restoring sprite call has no background to
    // read from.
    std::free(backBuffer);
    backBuffer = nullptr;
    // A plain vector filled with Sentinel serves as the frame here instead of the LayoutScreen.
    std::vector<uint16_t> frame(240 * 320, Sentinel);
    // Restoring without a back buffer fails, and the frame is left untouched.
    EXPECT_FALSE(drawSprite(image.info, source, dest, 200, frame.data(), nullptr, true, 0, true));
    EXPECT_EQ(frame[60 * 240 + 41], Sentinel);
}

TEST_P(PrimitivesTest, SpritePumpsEverySixtyFourthRow) {
    LayoutScreen screen(GetParam());
    TestImage image(240, 320, coord);
    ASSERT_TRUE(drawSprite(image.info, Rect{0, 0, 239, 319}, Rect{0, 0, 239, 319}, 128, screen.frame(), nullptr, true,
                           0, true));
    EXPECT_EQ(pumpCalls, 5);  // rows 0, 64, 128, 192, 256
}

// --- drawCoverage, tintRect, fillRect, drawCornerMarks ------------------------------

TEST_P(PrimitivesTest, CoverageScalesTheMaskRedByTheStrength) {
    LayoutScreen screen(GetParam());
    const uint16_t d = rgb565(0, 0, 31);
    // Red 0, 31, 16 in columns of three; 19 columns in all.
    TestImage mask(19, 2, [](int x, int) { return rgb565(x % 3 == 0 ? 0 : x % 3 == 1 ? 31 : 16, 63, 31); });
    screen.fill(d);
    // c = red * strength >> 5. At 255, red 31 gives 7905 >> 5 = 247, and red 16 gives 4080 >> 5 =
    // 127.
    ASSERT_TRUE(drawCoverage(ColorYellow, mask.info, 0, 0, Rect{0, 0, 19, 2}, 255, screen.frame()));
    EXPECT_EQ(screen.at(0, 0), d);                      // no coverage
    EXPECT_EQ(screen.at(1, 0), rgb565(29, 60, 0));      // c = 247
    EXPECT_EQ(screen.at(2, 0), blendOf(ColorYellow, d, 127));
    // Column 18 has 18 % 3 = 0, so its red is 0 and nothing is drawn. Column 16 has red 31, and
    // column 19 lies past the exclusive right.
    EXPECT_EQ(screen.at(18, 1), d);
    EXPECT_EQ(screen.at(16, 1), rgb565(29, 60, 0));
    EXPECT_EQ(screen.at(19, 1), d);

    screen.fill(d);
    ASSERT_TRUE(drawCoverage(ColorYellow, mask.info, 0, 0, Rect{0, 0, 19, 2}, 128, screen.frame()));
    // d's blue 31 weighted 255 - 64 = 191 gives 5921 >> 8 = 23.
    EXPECT_EQ(screen.at(2, 0), rgb565(7, 15, 23));  // c = 16 * 128 >> 5 = 64

    // A strength that brings c to exactly 255 stores the colour itself.
    screen.fill(d);
    // 31 * 264 = 8184, and 8184 >> 5 = 255. At c = 255 the colour is stored unblended, not stepped
    // down as a 255-weighted blend would be.
    ASSERT_TRUE(drawCoverage(ColorYellow, mask.info, 0, 0, Rect{0, 0, 19, 2}, 264, screen.frame()));
    EXPECT_EQ(screen.at(1, 0), ColorYellow);
}

TEST_P(PrimitivesTest, TintSinksTowardsTheColour) {
    LayoutScreen screen(GetParam());
    screen.fill(ColorWhite);
    // The tint colour is weighted by alpha and the screen by 255 - alpha: white 31 * 127 >> 8 =
    // 15, and green 63 * 127 >> 8 = 31.
    ASSERT_TRUE(tintRect(0, 0, 0, Rect{0, 0, 13, 3}, 128, screen.frame()));
    EXPECT_EQ(screen.at(0, 0), rgb565(15, 31, 15));
    EXPECT_EQ(screen.at(12, 2), rgb565(15, 31, 15));
    EXPECT_EQ(screen.at(13, 2), ColorWhite);
    // Even alpha 0 takes one step off, since the weights sum to 255.
    ASSERT_TRUE(tintRect(0, 0, 0, Rect{0, 5, 13, 6}, 0, screen.frame()));
    EXPECT_EQ(screen.at(4, 5), rgb565(30, 62, 30));
    screen.fill(ColorBlack);
    // Tinting black toward white at 255 still loses a step: 31 * 255 >> 8 = 30.
    ASSERT_TRUE(tintRect(31, 63, 31, Rect{0, 0, 240, 320}, 255, screen.frame()));
    EXPECT_EQ(screen.at(239, 319), rgb565(30, 62, 30));
    ASSERT_TRUE(tintRect(10, 20, 5, Rect{0, 0, 240, 320}, 100, screen.frame()));
    EXPECT_EQ(screen.at(7, 7), rgb565((30 * 155 + 1000) >> 8, (62 * 155 + 2000) >> 8, (30 * 155 + 500) >> 8));
}

TEST_P(PrimitivesTest, FillPacksUnmaskedComponentsAndClips) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    ASSERT_TRUE(fillRect(200, 200, 255, Rect{0, 0, 10, 10}, screen.frame()));
    // The expected words match each component being shifted into its RGB565 place with no mask,
    // keeping the low 16 bits: 200 << 11 leaves 0x4000, 200 << 5 is 0x1900, and 255 overlaps both,
    // giving 0x59FF.
    EXPECT_EQ(screen.at(9, 9), 0x59FF);
    ASSERT_TRUE(fillRect(255, 255, 0, Rect{230, 315, 260, 330}, screen.frame()));
    EXPECT_EQ(screen.at(230, 315), 0xFFE0);
    EXPECT_EQ(screen.at(239, 319), 0xFFE0);
    EXPECT_EQ(screen.at(229, 319), Sentinel);
    EXPECT_EQ(screen.at(10, 9), Sentinel);
    // Empty in height or width: true and nothing drawn.
    EXPECT_TRUE(fillRect(1, 1, 1, Rect{10, 20, 50, 20}, screen.frame()));
    EXPECT_TRUE(fillRect(1, 1, 1, Rect{50, 20, 50, 40}, screen.frame()));
    EXPECT_TRUE(fillRect(1, 1, 1, Rect{300, 20, 400, 40}, screen.frame()));
    EXPECT_EQ(screen.at(20, 20), Sentinel);
    EXPECT_EQ(screen.at(50, 30), Sentinel);
}

TEST_P(PrimitivesTest, CornerMarksShowFromPhase128) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    const Rect rect{10, 10, 50, 40};  // last column 49, last row 39
    // Below phase 128 the call returns false and draws nothing.
    EXPECT_FALSE(drawCornerMarks(31, 0, 0, 127, rect, screen.frame()));
    for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);

    ASSERT_TRUE(drawCornerMarks(31, 0, 0, 128, rect, screen.frame()));
    // Rect 10..49 x 10..39: each corner has an 8-pixel vertical arm (rows 10..17 or 32..39) and an
    // 8-pixel horizontal arm (columns 10..17 or 42..49), sharing the corner pixel.
    auto expectedSet = [](int x, int y) {
        if (x < 10 || x > 49 || y < 10 || y > 39) return false;
        if (!(y < 18 || y > 31)) return false;
        if (x == 10 || x == 49) return true;
        return (y == 10 || y == 39) && (x < 18 || x > 41);
    };
    int set = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            ASSERT_EQ(screen.at(x, y), expectedSet(x, y) ? ColorRed : Sentinel) << x << "," << y;
            set += expectedSet(x, y);
        }
    // 4 * 8 pixels for the vertical arms, plus 4 * 7 for the horizontal arms minus their shared
    // corners: 60 in all.
    EXPECT_EQ(set, 4 * 8 + 4 * 7);  // vertical strokes, then the rest of the horizontal ones

    // Clipped at the screen: the marks move to the screen's edges, nothing goes outside.
    screen.fill(Sentinel);
    // The rect is clipped to 0..239 x 300..319, and the marks sit at those clipped corners.
    ASSERT_TRUE(drawCornerMarks(0, 63, 0, 200, Rect{-20, 300, 300, 400}, screen.frame()));
    EXPECT_EQ(screen.at(0, 300), rgb565(0, 63, 0));
    EXPECT_EQ(screen.at(239, 319), rgb565(0, 63, 0));
    EXPECT_EQ(screen.at(100, 319), Sentinel);
    // A rect wholly off screen still returns true.
    EXPECT_TRUE(drawCornerMarks(0, 63, 0, 200, Rect{300, 0, 400, 10}, screen.frame()));
}

// --- whole screen and results ---------------------------------------------------

TEST_P(PrimitivesTest, SaveAndRestoreUseTheLinearBackBuffer) {
    LayoutScreen screen(GetParam());
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) screen.at(x, y) = noisePixel(11, x, y);
    const std::vector<uint16_t> original = screen.upright();
    // saveScreen writes the upright picture into the back buffer in row-major order, independent
    // of layout.
    saveScreen(screen.frame());
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) ASSERT_EQ(backBuffer[y * 240 + x], original[y * 240 + x]);
    screen.fill(0);
    restoreScreen(screen.frame());
    EXPECT_EQ(screen.upright(), original);

    clearBackBuffer();
    // clearBackBuffer zeroes all backBufferPixels entries.
    for (uint32_t i = 0; i < backBufferPixels; ++i) ASSERT_EQ(backBuffer[i], 0);
}

TEST_P(PrimitivesTest, NullFrameIsRefusedAndOtherDepthsDrawNothing) {
    TestImage image(16, 16, coord);
    const Rect r{0, 0, 16, 16};
    {
        LayoutScreen screen(GetParam());
        screen.fill(Sentinel);
        // With a null frame each drawing call returns false. saveScreen and restoreScreen have no
        // result, and the test only needs them to return.
        EXPECT_FALSE(blit(image.info, 0, 0, r, nullptr, false));
        EXPECT_FALSE(drawSprite(image.info, r, r, 255, nullptr, nullptr, false, 0, false));
        EXPECT_FALSE(drawCoverage(ColorWhite, image.info, 0, 0, r, 255, nullptr));
        EXPECT_FALSE(tintRect(0, 0, 0, r, 100, nullptr));
        EXPECT_FALSE(fillRect(0, 0, 0, r, nullptr));
        EXPECT_FALSE(drawCornerMarks(0, 0, 0, 200, r, nullptr));
        saveScreen(nullptr);
        restoreScreen(nullptr);
        // A picture without pixels is refused as well.
        ImageInfo empty;
        EXPECT_FALSE(blit(empty, 0, 0, r, screen.frame(), false));
        EXPECT_FALSE(drawSprite(empty, r, r, 255, screen.frame(), nullptr, false, 0, false));
        EXPECT_FALSE(drawCoverage(ColorWhite, empty, 0, 0, r, 255, screen.frame()));
        for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);
    }
    {
        // With 8 as the second argument every call returns true but leaves memory at Sentinel.
        // This includes blit with an empty image, which the first block refused.
        LayoutScreen screen(GetParam(), 8);
        screen.fill(Sentinel);
        ImageInfo empty;
        EXPECT_TRUE(blit(empty, 0, 0, r, screen.frame(), false));
        EXPECT_TRUE(drawSprite(image.info, r, r, 255, screen.frame(), nullptr, false, 0, false));
        EXPECT_TRUE(drawCoverage(ColorWhite, image.info, 0, 0, r, 255, screen.frame()));
        EXPECT_TRUE(tintRect(0, 0, 0, r, 100, screen.frame()));
        EXPECT_TRUE(fillRect(0, 0, 0, r, screen.frame()));
        EXPECT_TRUE(drawCornerMarks(0, 0, 0, 200, r, screen.frame()));
        restoreScreen(screen.frame());
        for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);
    }
}

// --- both layouts give the same upright picture -----------------------------------

// Runs a fixed random sequence of drawing calls on a screen of the given layout
// and returns the upright result followed by a fingerprint of the screen after each call.
std::vector<uint16_t> drawRandomScene(Layout layout) {
    LayoutScreen screen(layout);
    // Screen and back buffer get different noise, so restoring sprites visibly differ from plain
    // ones.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            screen.at(x, y) = noisePixel(1, x, y);
            backBuffer[y * 240 + x] = noisePixel(2, x, y);
        }
    TestImage picture(97, 83, [](int x, int y) { return (x / 5 + y / 3) % 5 == 0 ? TransparentKey : noisePixel(3, x, y); });
    TestImage full(240, 320, [](int x, int y) { return noisePixel(4, x, y); });

    // A fixed seed gives both layouts the same sequence of calls and arguments, so the pictures
    // must match.
    std::mt19937 rng(12345);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto rect = [&] {
        // Edges start off screen, and widths or heights can be as low as -5, so empty and inverted
        // rects are drawn too.
        const int l = any(-60, 250), t = any(-60, 330);
        return Rect{l, t, l + any(-5, 120), t + any(-5, 120)};
    };
    // Includes out-of-range alphas 300 and -7 alongside the edge values 0, 1, 254 and 255.
    const int alphas[] = {0, 1, 77, 128, 254, 255, 300, -7};
    std::vector<uint16_t> fingerprints;
    for (int op = 0; op < 400; ++op) {
        switch (any(0, 6)) {
            case 0:
                blit(picture.info, any(-3, 60), any(-3, 60), rect(), screen.frame(), any(0, 1));
                break;
            case 1: {
                const Rect clip = rect();
                const Rect source{any(-5, 50), any(-5, 50), any(20, 110), any(20, 100)};
                drawSprite(picture.info, source, rect(), alphas[any(0, 7)], screen.frame(), any(0, 1) ? &clip : nullptr,
                           any(0, 1), any(0, 3), any(0, 1));
                break;
            }
            case 2:
                drawCoverage(noisePixel(5, op, 0), picture.info, any(0, 40), any(0, 40), rect(),
                             std::array{0, 100, 255, 264, 1000}[any(0, 4)], screen.frame());
                break;
            case 3:
                tintRect(any(0, 40), any(0, 70), any(0, 40), rect(), alphas[any(0, 7)], screen.frame());
                break;
            case 4:
                fillRect(any(0, 300), any(0, 300), any(0, 300), rect(), screen.frame());
                break;
            case 5:
                drawCornerMarks(any(0, 31), any(0, 63), any(0, 31), any(100, 254), rect(), screen.frame());
                break;
            default:
                drawSprite(full.info, Rect{0, 0, 239, 319}, rect(), alphas[any(0, 7)], screen.frame(), nullptr, true,
                           any(0, 3), true);
                break;
        }
        // A fingerprint after every call, so a difference cannot be painted over later.
        uint64_t hash = 1469598103934665603ull;
        for (uint16_t v : screen.upright()) hash = (hash ^ v) * 1099511628211ull;
        fingerprints.push_back(static_cast<uint16_t>(hash));
    }
    std::vector<uint16_t> result = screen.upright();
    // The result holds the final 240 * 320 pixels followed by 400 fingerprints, the same length
    // for both layouts.
    result.insert(result.end(), fingerprints.begin(), fingerprints.end());
    return result;
}

TEST(PrimitivesLayouts, RandomScenesMatchInBothLayouts) {
    const std::vector<uint16_t> portrait = drawRandomScene(Layout::Portrait);
    const std::vector<uint16_t> landscape = drawRandomScene(Layout::Landscape);
    int differences = 0;
    // Counts every differing entry, so a failure shows how many pixels or fingerprints disagree,
    // not just the first.
    for (size_t i = 0; i < portrait.size(); ++i) differences += portrait[i] != landscape[i];
    EXPECT_EQ(differences, 0);
}

}  // namespace

}  // namespace vantrel
