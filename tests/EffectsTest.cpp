/*
 * Tests the reveal wipe, the masked dissolve, the ripple, the flames and the flame palettes, each
 * drawn into a LayoutScreen in portrait or landscape. Each parameterised test runs once per
 * layout. SetUp resets the process state, seeds the random generator with 42 and installs
 * countPump as the audio pump, so tests can count how often an effect calls it. Screens are filled
 * with a sentinel that the test picture never produces, so a pixel still holding it was not
 * written. The flame tests install a platform with a hand-set tick counter, and the last test runs
 * every effect in both layouts and requires identical upright results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/ProcessState.h"
#include "LayoutScreen.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "graphics/FlameEffect.h"
#include "graphics/MaskedDissolve.h"
#include "graphics/RevealWipe.h"
#include "graphics/RippleEffect.h"
#include "base/NullPlatform.h"

namespace vantrel {

namespace {

// Bit 15 is clear, so this can never equal a picturePixel value, which always has bit 15 set.
constexpr uint16_t Sentinel = 0x0841;

// Counts the effects' calls to the audio pump; SetUp resets it.
int pumpCalls = 0;
void countPump() { ++pumpCalls; }

// A picture that never shows the sentinel.
uint16_t picturePixel(int x, int y) { return static_cast<uint16_t>(noisePixel(9, x, y) | 0x8000); }

class EffectsTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        resetProcessState();
        seedRandom(42);
        pumpCalls = 0;
        setAudioPump(countPump);
    }
    void TearDown() override { resetProcessState(); }

    Stylus stylus;  // where the effects see the stylus
};

INSTANTIATE_TEST_SUITE_P(Layouts, EffectsTest, ::testing::Values(Layout::Portrait, Layout::Landscape),
                         [](const auto& info) { return std::string(layoutName(info.param)); });

// --- revealWipe -----------------------------------------------------------------

TEST_P(EffectsTest, WipeAtProgressZeroTouchesOnlyTheTopRow) {
    LayoutScreen screen(GetParam());
    TestImage picture(240, 320, picturePixel);
    screen.fill(Sentinel);
    // Progress 0 on the full screen copies only row 0.
    ASSERT_TRUE(revealWipe(picture.info, 0, 0, ScreenRect, 0, 1, screen.frame()));
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) ASSERT_EQ(screen.at(x, y), y == 0 ? picture.pixel(x, y) : Sentinel);

    screen.fill(Sentinel);
    // Only row 20 of the rectangle is copied, columns 10 to 99, and each screen pixel x takes
    // picture pixel (x - 5, 6).
    ASSERT_TRUE(revealWipe(picture.info, 5, 6, Rect{10, 20, 100, 200}, 0, 1, screen.frame()));
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            const bool copied = y == 20 && x >= 10 && x < 100;
            ASSERT_EQ(screen.at(x, y), copied ? picture.pixel(x - 5, 6) : Sentinel) << x << "," << y;
        }
}

TEST_P(EffectsTest, WipeBandTrailsFifteenStepsAndLaysItsTopEighthSolid) {
    TestImage picture(240, 320, picturePixel);
    struct Case {
        int progress;
        int bandStart, bandEnd, solidEnd;
    };
    // Full screen, h = 319: band rows (a * 319 >> 6) .. (c * 319 >> 6).
    int widestGapSeen = 0;
    // Here a is progress - 15 and c is progress. Progress 30 gives 15 * 319 >> 6 = 74 and 30 * 319
    // >> 6 = 149. Progress 100 gives the same rows as 64. The solid rows end 9 rows past the band
    // start.
    for (const Case& c : {Case{64, 244, 319, 253}, Case{100, 244, 319, 253}, Case{30, 74, 149, 83}}) {
        SCOPED_TRACE(c.progress);
        LayoutScreen screen(GetParam());
        screen.fill(Sentinel);
        ASSERT_TRUE(revealWipe(picture.info, 0, 0, ScreenRect, c.progress, 1, screen.frame()));
        for (int y = 0; y < 320; ++y) {
            // Per row: pixels copied, the last copied column, and the widest step between copied
            // columns. Starting from -1 means a copied column 0 counts as a step of 1.
            int copied = 0, lastCopied = -1, widestGap = 0;
            for (int x = 0; x < 240; ++x) {
                const uint16_t v = screen.at(x, y);
                // Each pixel is either untouched or the picture's own pixel; the wipe never
                // blends.
                ASSERT_TRUE(v == Sentinel || v == picture.pixel(x, y));
                if (v != Sentinel) {
                    ++copied;
                    widestGap = std::max(widestGap, x - lastCopied);
                    lastCopied = x;
                }
            }
            // Rows outside the band are not touched.
            if (y < c.bandStart || y > c.bandEnd) {
                ASSERT_EQ(copied, 0) << y;
            } else if (y <= c.solidEnd) {
                ASSERT_EQ(copied, 240) << y;
            } else {
                // Sprinkled: the first pixel always, then steps of 1 to 4.
                ASSERT_EQ(screen.at(0, y), picture.pixel(0, y));
                ASSERT_LT(copied, 240) << y;
                ASSERT_LE(widestGap, 4) << y;
                widestGapSeen = std::max(widestGapSeen, widestGap);
                // The last copied pixel lies within 3 of column 239.
                ASSERT_GE(239 - lastCopied, 0);
                ASSERT_LE(239 - lastCopied, 3) << y;
            }
        }
    }
    // Across these rows and seed 42, a step of the full 4 occurs at least once.
    EXPECT_EQ(widestGapSeen, 4);
}

TEST_P(EffectsTest, WipeResults) {
    TestImage picture(240, 320, picturePixel);
    LayoutScreen screen(GetParam());
    // A null frame is refused.
    EXPECT_FALSE(revealWipe(picture.info, 0, 0, ScreenRect, 10, 1, nullptr));
    ImageInfo empty;
    // An empty image is refused on a 16-bit frame.
    EXPECT_FALSE(revealWipe(empty, 0, 0, ScreenRect, 10, 1, screen.frame()));
    // A rectangle with nothing on the screen draws nothing.
    screen.fill(Sentinel);
    // Rows 400 to 500 lie below the 320-row screen; the call still returns true.
    EXPECT_TRUE(revealWipe(picture.info, 0, 0, Rect{0, 400, 240, 500}, 0, 1, screen.frame()));
    // y0 equal to y1 gives an empty rectangle.
    EXPECT_TRUE(revealWipe(picture.info, 0, 0, Rect{0, 100, 240, 100}, 0, 1, screen.frame()));
    for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);

    LayoutScreen eightBit(GetParam(), 8);
    eightBit.fill(Sentinel);
    // On an 8-bit frame the call returns true even with an empty image, and writes nothing.
    EXPECT_TRUE(revealWipe(empty, 0, 0, ScreenRect, 64, 1, eightBit.frame()));
    for (uint16_t v : eightBit.memory()) ASSERT_EQ(v, Sentinel);
}

// --- maskedDissolve -------------------------------------------------------------

TEST_P(EffectsTest, DissolveMovesTowardsTheImageByTheMaskedStrength) {
    LayoutScreen screen(GetParam());
    const uint16_t d = rgb565(0, 0, 31);
    TestImage image(9, 2, [](int, int) { return rgb565(31, 63, 0); });
    TestImage mask(9, 2, [](int x, int) { return x % 2 ? rgb565(31, 0, 0) : rgb565(0, 63, 31); });
    screen.fill(d);
    // The rectangle covers a 9-by-2 block; odd mask columns have full red and even ones none.
    ASSERT_TRUE(maskedDissolve(image.info, mask.info, 0, 0, Rect{20, 30, 29, 32}, 28, screen.frame()));
    // w = 31 * 28 >> 5 = 27; the blue channel falls by (-31 * 27) >> 8 = -4.
    EXPECT_EQ(screen.at(21, 30), rgb565(3, 6, 27));
    EXPECT_EQ(screen.at(27, 31), rgb565(3, 6, 27));
    EXPECT_EQ(screen.at(20, 30), d);  // a mask without red does not move the screen
    EXPECT_EQ(screen.at(29, 31), d);

    // Frame after frame the screen gets there.
    for (int frame = 0; frame < 200; ++frame)
        ASSERT_TRUE(maskedDissolve(image.info, mask.info, 0, 0, Rect{20, 30, 29, 32}, 255, screen.frame()));
    // Red and green stop one and two short (a difference of 1 moves nothing); blue,
    // going down, gets all the way since the shift rounds towards minus infinity.
    EXPECT_EQ(screen.at(21, 30), rgb565(30, 62, 0));

    // A null frame and either empty image are refused.
    EXPECT_FALSE(maskedDissolve(image.info, mask.info, 0, 0, ScreenRect, 28, nullptr));
    ImageInfo empty;
    EXPECT_FALSE(maskedDissolve(image.info, empty, 0, 0, ScreenRect, 28, screen.frame()));
    EXPECT_FALSE(maskedDissolve(empty, mask.info, 0, 0, ScreenRect, 28, screen.frame()));
}

// --- RippleEffect ---------------------------------------------------------------

class RippleTest : public EffectsTest {
protected:
    // Holds two height arrays that trade places each step, reached as currentHeights and
    // otherHeights.
    RippleEffect ripple;
    TestImage picture{240, 320, picturePixel};
};

INSTANTIATE_TEST_SUITE_P(Layouts, RippleTest, ::testing::Values(Layout::Portrait, Layout::Landscape),
                         [](const auto& info) { return std::string(layoutName(info.param)); });

TEST_P(RippleTest, FlatWaterShowsThePictureInTheInnerArea) {
    LayoutScreen screen(GetParam());
    // The heights must be allocated before any step.
    ASSERT_TRUE(ripple.allocate());
    screen.fill(Sentinel);
    // On flat water step returns false, yet it still draws the picture.
    EXPECT_FALSE(ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame()));
    // Rows 3 .. 295 (y < y1 - 1 with y1 = 297), columns 3 .. 237.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) {
            const bool drawn = y >= 3 && y <= 295 && x >= 3 && x <= 237;
            ASSERT_EQ(screen.at(x, y), drawn ? picture.pixel(x, y) : Sentinel) << x << "," << y;
        }
    EXPECT_EQ(pumpCalls, 36);  // 18 rows of drawing and 18 of spreading that are multiples of 16
}

TEST_P(RippleTest, StylusDropSplashesAndSpreads) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(ripple.allocate());
    stylus.down = true;
    stylus.x = 100;
    stylus.y = 100;
    // One step with the pen down at (100, 100) drops a splash there and then spreads it.
    ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame());

    // The splash is in the array the step drew with, now the other one.
    const int32_t* splash = ripple.otherHeights();
    // The centre holds 256 plus a value v below 250, and its eight neighbours hold v + 128.
    const int32_t v = splash[100 * 240 + 100] - 256;
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 250);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) {
                EXPECT_EQ(splash[(100 + dy) * 240 + 100 + dx], v + 128);
            }
    // Two columns away nothing is added: the splash covers a 3-by-3 square.
    EXPECT_EQ(splash[100 * 240 + 102], 0);

    // Spread: half the sum of the four neighbours less the old height, damped by 1/64.
    const int32_t* spread = ripple.currentHeights();
    auto damped = [](int32_t t) { return t - (t >> 6); };
    // At the centre, four neighbours of v + 128 sum to 4v + 512; half of that is 2v + 256, less an
    // old height of 0.
    EXPECT_EQ(spread[100 * 240 + 100], damped(2 * v + 256));
    // (101, 101) has two splashed neighbours, (100, 101) and (101, 100), and two at 0: half of 2v
    // + 256 is v + 128.
    EXPECT_EQ(spread[101 * 240 + 101], damped(v + 128));
    // (102, 100) has just one splashed neighbour, (101, 100).
    EXPECT_EQ(spread[100 * 240 + 102], damped((v + 128) / 2));
    EXPECT_EQ(spread[100 * 240 + 103], 0);
}

TEST_P(RippleTest, StylusDropsAreClampedInsideTheScreenAndNeedTheArea) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(ripple.allocate());
    stylus.down = true;
    stylus.x = -30;
    stylus.y = 0;
    ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame());
    // A stylus far left on the top edge still drops a centre value at (2, 2).
    EXPECT_GE(ripple.otherHeights()[2 * 240 + 2], 256);

    // Clamped to (238, 318), which lies outside the area's right edge: no drop.
    ripple.clear();
    stylus.x = 500;
    stylus.y = 500;
    ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame());
    const int32_t* h = ripple.otherHeights();
    // No drop lands, so every height stays zero.
    EXPECT_TRUE(std::all_of(h, h + 240 * 320, [](int32_t v) { return v == 0; }));

    // With the whole screen as the area the drop lands at (238, 318).
    ripple.step(picture.info, ScreenRect, false, stylus, screen.frame());
    // (238, 318) gets the centre value, and the corner (239, 319), a neighbour, gets at least 128.
    EXPECT_GE(ripple.otherHeights()[318 * 240 + 238], 256);
    EXPECT_GE(ripple.otherHeights()[319 * 240 + 239], 128);
}

TEST_P(RippleTest, RandomDropsKeepFivePixelsFromTheEdges) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(ripple.allocate());
    int drops = 0;
    // 120 seeds, each giving one step from flat water with random drops enabled.
    for (uint32_t seed = 1; seed <= 120; ++seed) {
        seedRandom(seed);
        ripple.clear();
        ripple.step(picture.info, IntroRippleArea, true, stylus, screen.frame());
        // The drop's centre is its highest point (v + 256 against v + 128 around it).
        const int32_t* h = ripple.otherHeights();
        const int32_t* top = std::max_element(h, h + 240 * 320);
        // This seed gave no drop.
        if (*top == 0) continue;
        ++drops;
        const int x = static_cast<int>(top - h) % 240, y = static_cast<int>(top - h) / 240;
        // x0 = 3, y0 = 3, x1 = 237, y1 = 297.
        EXPECT_GE(x, 8);
        EXPECT_LE(x, 231);
        EXPECT_GE(y, 8);
        EXPECT_LE(y, 291);
        // The diagonal neighbour is 128 below, which confirms that top is a drop centre.
        EXPECT_EQ(h[(y + 1) * 240 + x + 1], *top - 128);
    }
    EXPECT_GT(drops, 5);
    EXPECT_LT(drops, 60);  // about one step in seven
}

TEST_P(RippleTest, SlopesDisplaceAndShadeThePicture) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(ripple.allocate());
    TestImage image(240, 320, [](int x, int y) {
        if (x == 50 && y == 40) return rgb565(31, 63, 10);
        if (x == 40 && y == 51) return rgb565(12, 34, 5);
        return rgb565(10, 20, 10);
    });
    int32_t* h = ripple.currentHeights();
    h[51 * 240 + 51] = 80;
    // The height at (4, 4) displaces (3, 3) to a source above the picture.
    h[4 * 240 + 4] = 80;
    screen.fill(Sentinel);
    ripple.step(image.info, IntroRippleArea, false, stylus, screen.frame());
    // At (50, 50): dx = 0, dy = -80 >> 3 = -10, so image (50, 40) scaled by 138 / 128,
    // and a channel above its maximum wraps.
    EXPECT_EQ(screen.at(50, 50), rgb565((31 * 138 >> 7) & 31, (63 * 138 >> 7) & 63, 10 * 138 >> 7));
    // At (50, 51): dx = -10, dy = 0: image (40, 51) unshaded.
    EXPECT_EQ(screen.at(50, 51), rgb565(12, 34, 5));
    // (49, 50) has no slope and shows the plain picture.
    EXPECT_EQ(screen.at(49, 50), rgb565(10, 20, 10));
    // At (3, 3) the displaced pixel lies above the picture's memory: left alone.
    EXPECT_EQ(screen.at(3, 3), Sentinel);
    EXPECT_EQ(screen.at(4, 3), rgb565(10, 20, 10));
}

TEST_P(RippleTest, SpreadHalvesTowardsZeroAndDamps) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(ripple.allocate());
    int32_t* c = ripple.currentHeights();
    int32_t* n = ripple.otherHeights();
    // Negative heights show that halving rounds towards zero, unlike the >> used in damping.
    c[60 * 240 + 60] = -3;
    c[80 * 240 + 80] = -130;
    // A height in the other array is the old height that gets subtracted at that point.
    n[70 * 240 + 70] = 5;
    ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame());
    const int32_t* spread = ripple.currentHeights();
    EXPECT_EQ(spread[60 * 240 + 61], 0);     // t = -3 / 2 = -1; -1 - (-1 >> 6) = 0
    EXPECT_EQ(spread[81 * 240 + 80], -63);   // t = -65; -65 - (-65 >> 6) = -63
    EXPECT_EQ(spread[70 * 240 + 70], -4);    // t = 0 - 5; -5 - (-5 >> 6) = -4
    // The point itself gets 0: its neighbours and its old height were all 0.
    EXPECT_EQ(spread[60 * 240 + 60], 0);
}

TEST_P(RippleTest, LifecycleAndRefusals) {
    LayoutScreen screen(GetParam());
    screen.fill(Sentinel);
    // A fresh effect has no heights and refuses to step.
    EXPECT_FALSE(ripple.allocated());
    EXPECT_FALSE(ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame()));
    ASSERT_TRUE(ripple.allocate());
    // Calling allocate again while allocated still succeeds.
    ASSERT_TRUE(ripple.allocate());
    ImageInfo empty;
    EXPECT_FALSE(ripple.step(empty, IntroRippleArea, false, stylus, screen.frame()));
    EXPECT_FALSE(ripple.step(picture.info, IntroRippleArea, false, stylus, nullptr));
    // free leaves the effect unallocated.
    ripple.free();
    EXPECT_FALSE(ripple.allocated());
    EXPECT_FALSE(ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame()));
    // None of the refused steps drew anything.
    for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);

    // Heights sized for another display are not used.
    ASSERT_TRUE(ripple.allocate());
    // The display changes to 240 by 160 after allocation.
    setDisplayForTesting(DisplayInfo{240, 160, 2, 480, 16, 0});
    EXPECT_FALSE(ripple.step(picture.info, IntroRippleArea, false, stylus, screen.frame()));
    for (uint16_t v : screen.memory()) ASSERT_EQ(v, Sentinel);
}

TEST_P(RippleTest, WholeScreenAreaStaysInsideTheHeights) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(ripple.allocate());
    stylus.down = true;
    const int corners[][2] = {{0, 0}, {239, 319}, {239, 0}, {0, 319}};
    for (int i = 0; i < 40; ++i) {
        stylus.x = corners[i % 4][0];
        stylus.y = corners[i % 4][1];
        // This area reaches past the screen on every side; drops at all four corners must stay
        // inside the 240 * 320 height arrays.
        ripple.step(picture.info, Rect{-1, -1, 240, 320}, true, stylus, screen.frame());
    }
    // The last column and row are spread from zero neighbours beyond the edge.
    EXPECT_NE(ripple.currentHeights()[319 * 240 + 239], 0);
}

// --- flames -----------------------------------------------------------------------

class TickPlatform : public NullPlatform {
public:
    // The tests move this by hand; the effects read it through tickCount.
    uint32_t ticks = 1000;
    uint32_t tickCount() override { return ticks; }
};

class FlameTest : public EffectsTest {
protected:
    TickPlatform clock;
    // An all-black overlay, which has green 0 and so leaves the flames at full strength.
    TestImage clearOverlay{240, 320, [](int, int) { return ColorBlack; }};

    void SetUp() override {
        EffectsTest::SetUp();
        setPlatform(&clock);
    }
    // A step a full throttle period after the previous one.
    bool burn(LayoutScreen& screen, bool feed, const Rect& area = FlameArea) {
        // Advancing by FlameThrottle first means the throttle never holds this step back.
        clock.ticks += FlameThrottle;
        return FlameEffect::step(area, feed, stylus, screen.frame(), clearOverlay.info, ScreenRect);
    }
    // The tests read the flame heat from the low byte of each back buffer pixel.
    static std::vector<uint16_t> backBufferCopy() { return {backBuffer, backBuffer + backBufferPixels}; }
};

INSTANTIATE_TEST_SUITE_P(Layouts, FlameTest, ::testing::Values(Layout::Portrait, Layout::Landscape),
                         [](const auto& info) { return std::string(layoutName(info.param)); });

TEST_P(FlameTest, RunsAtMostOncePer25Milliseconds) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(initFlames());
    ASSERT_TRUE(burn(screen, true));
    const uint32_t first = clock.ticks;
    // lastRunTick records the tick of the step that last ran.
    EXPECT_EQ(FlameEffect::lastRunTick(), first);
    const std::vector<uint16_t> heat = backBufferCopy();
    const std::vector<uint16_t> picture = screen.upright();

    // 24 ms later, step returns true but changes neither the heat nor the screen.
    clock.ticks = first + 24;
    EXPECT_TRUE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), clearOverlay.info, ScreenRect));
    EXPECT_EQ(backBufferCopy(), heat);
    EXPECT_EQ(screen.upright(), picture);
    EXPECT_EQ(FlameEffect::lastRunTick(), first);

    // At 25 ms it runs again.
    clock.ticks = first + 25;
    EXPECT_TRUE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), clearOverlay.info, ScreenRect));
    EXPECT_NE(backBufferCopy(), heat);
    EXPECT_EQ(FlameEffect::lastRunTick(), first + 25);

    // The throttle comes before everything else: a refused frame still counts as the run.
    clock.ticks += 30;
    // The null frame is refused, yet tick first + 55 becomes the last run.
    EXPECT_FALSE(FlameEffect::step(FlameArea, true, stylus, nullptr, clearOverlay.info, ScreenRect));
    clock.ticks += 10;
    const std::vector<uint16_t> before = backBufferCopy();
    // Only 10 ms have passed since the refused call, so nothing changes.
    EXPECT_TRUE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), clearOverlay.info, ScreenRect));
    EXPECT_EQ(backBufferCopy(), before);
}

TEST_P(FlameTest, KeepsBurningWhenTheTickCounterWraps) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(initFlames());
    // In unsigned arithmetic, 0x10 - 0xFFFFFFF0 is 0x20, which is at least 25, so the wrap does
    // not stall the flames.
    clock.ticks = 0xFFFFFFF0u;
    ASSERT_TRUE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), clearOverlay.info, ScreenRect));
    EXPECT_EQ(FlameEffect::lastRunTick(), 0xFFFFFFF0u);
    clock.ticks = 0x10;  // 32 ms later
    ASSERT_TRUE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), clearOverlay.info, ScreenRect));
    EXPECT_EQ(FlameEffect::lastRunTick(), 0x10u);
}

TEST_P(FlameTest, FedHeatStaysBelow79AndDiesAwayWithoutFeed) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(initFlames());
    // Every entry is white except entry 0, so any heat shows white.
    std::fill_n(flamePalette, FlamePaletteSize, ColorWhite);
    flamePalette[0] = rgb565(2, 2, 2);  // drawn under the clear overlay as (1, 1, 1)
    // FlameArea: x0 = 6, y0 = 191, x1 = 234, y1 = 271.
    auto maxHeat = [] {
        // The highest heat byte inside FlameArea.
        int most = 0;
        for (int y = 191; y <= 271; ++y)
            for (int x = 6; x <= 234; ++x) most = std::max(most, backBuffer[y * 240 + x] & 0xFF);
        return most;
    };
    stylus.down = true;
    for (int i = 0; i < 150; ++i) {
        // The pen moves along a diagonal that wraps every 60 rows.
        stylus.x = 20 + i;
        stylus.y = 200 + i % 60;
        ASSERT_TRUE(burn(screen, true));
        // Feeding never lifts the heat above 78.
        ASSERT_LE(maxHeat(), 78);
    }
    // Yet the heat does build up.
    EXPECT_GT(maxHeat(), 20);
    stylus.down = false;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(burn(screen, false));
    // 100 unfed steps cool the box to zero.
    EXPECT_EQ(maxHeat(), 0);
    // The drawn rows show palette entry 0 everywhere.
    for (int y = 191; y < 270; ++y)
        for (int x = 6; x < 234; ++x) ASSERT_EQ(screen.at(x, y), rgb565(1, 1, 1)) << x << "," << y;
    // Column 5, column 234 and row 270 lie outside the drawn box and stay 0.
    EXPECT_EQ(screen.at(5, 200), 0);
    EXPECT_EQ(screen.at(234, 200), 0);
    EXPECT_EQ(screen.at(100, 270), 0);
}

TEST_P(FlameTest, StylusAddsASquareOfHeatAroundThePen) {
    // A box with no rows to show, so the fed heat stays where it was put:
    // y0 = 101, y1 = 102, base row 101.
    const Rect area{4, 100, 236, 106};
    std::set<int> sides;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        LayoutScreen screen(GetParam());
        // Heat byte 0xEE everywhere marks untouched places.
        std::fill_n(backBuffer, backBufferPixels, uint16_t{0x00EE});
        seedRandom(seed);
        stylus.down = true;
        stylus.x = 100;
        stylus.y = 104;
        // With feed off, only the stylus changes the heat away from the base row.
        ASSERT_TRUE(burn(screen, false, area));

        auto changed = [](int x, int y) { return (backBuffer[y * 240 + x] & 0xFF) != 0xEE; };
        int k = 0;
        while (changed(100 + k, 104)) ++k;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 4);
        sides.insert(k);
        for (int y = 90; y < 115; ++y) {
            if (y == 101) continue;  // the base row is cleared at random places
            for (int x = 80; x < 120; ++x) {
                // A square of side 2k from (100 - k, 104 - k), plus one pixel at (100, 105 + k).
                const bool square = x >= 100 - k && x < 100 + k && y >= 104 - k && y < 104 + k;
                const bool single = x == 100 && y == 104 + k + 1;
                ASSERT_EQ(changed(x, y), square || single) << x << "," << y;
                if (square || single) {
                    // Heat from the stylus stays below 20.
                    ASSERT_LT(backBuffer[y * 240 + x] & 0xFF, 20);
                }
            }
        }
    }
    // Across 40 seeds, at least three of the four sizes occur.
    EXPECT_GE(sides.size(), 3u);
}

TEST_P(FlameTest, OverlayGreenHidesTheFlamesAndRowsBelowItAreLeft) {
    LayoutScreen screen(GetParam());
    ASSERT_TRUE(initFlames());
    std::fill_n(flamePalette, FlamePaletteSize, ColorWhite);
    screen.fill(Sentinel);
    // Green 2x in the first 32 columns, full green after.
    TestImage overlay(40, 30, [](int x, int) { return rgb565(0, x < 32 ? 2 * x : 63, 0); });
    clock.ticks += FlameThrottle;
    // Overlay at (50, 200); its last used column is 88 and last used row 228.
    ASSERT_TRUE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), overlay.info, Rect{50, 200, 90, 230}));

    // Rows 191 to 228 show white flames left of the overlay; from row 229 nothing is drawn.
    EXPECT_EQ(screen.at(10, 195), ColorWhite);
    EXPECT_EQ(screen.at(10, 228), ColorWhite);
    EXPECT_EQ(screen.at(10, 229), Sentinel);
    EXPECT_EQ(screen.at(10, 260), Sentinel);
    EXPECT_EQ(screen.at(70, 199), ColorWhite);
    EXPECT_EQ(screen.at(50, 210), rgb565(30, 62, 30));                           // green 0: m = 255
    // m is 255 - 4 * green: 0 gives 255, so white draws as 31 * 255 >> 8 = 30; 20 gives 175 and 62
    // gives 7.
    EXPECT_EQ(screen.at(60, 210), rgb565(31 * 175 >> 8, 63 * 175 >> 8, 31 * 175 >> 8));  // green 20
    EXPECT_EQ(screen.at(81, 210), rgb565(0, 1, 0));                              // green 62: m = 7
    EXPECT_EQ(screen.at(85, 210), Sentinel);                                     // green 63: hidden
    EXPECT_EQ(screen.at(89, 210), ColorWhite);                                   // right of the overlay
    // The flame box: columns 6 .. 233, rows from 191.
    EXPECT_EQ(screen.at(5, 195), Sentinel);
    EXPECT_EQ(screen.at(6, 195), ColorWhite);
    EXPECT_EQ(screen.at(233, 195), ColorWhite);
    EXPECT_EQ(screen.at(234, 195), Sentinel);
    EXPECT_EQ(screen.at(10, 190), Sentinel);
}

TEST_P(FlameTest, Refusals) {
    LayoutScreen screen(GetParam());
    ImageInfo empty;
    clock.ticks += FlameThrottle;
    // An empty overlay is refused.
    EXPECT_FALSE(FlameEffect::step(FlameArea, true, stylus, screen.frame(), empty, ScreenRect));
    {
        LayoutScreen eightBit(GetParam(), 8);
        eightBit.fill(Sentinel);
        clock.ticks += FlameThrottle;
        // On an 8-bit frame the step returns true and draws nothing.
        EXPECT_TRUE(FlameEffect::step(FlameArea, true, stylus, eightBit.frame(), clearOverlay.info, ScreenRect));
        for (uint16_t v : eightBit.memory()) ASSERT_EQ(v, Sentinel);
    }
    // No back buffer (the display was reset).
    std::vector<uint16_t> frame(240 * 320, Sentinel);
    clock.ticks += FlameThrottle;
    EXPECT_FALSE(FlameEffect::step(FlameArea, true, stylus, frame.data(), clearOverlay.info, ScreenRect));
}

TEST(FlamePalettes, GradientsPackRawFieldValues) {
    // resetFlames runs first and last, so the targets start from a known state and later tests are
    // unaffected.
    resetFlames();
    setStandardFlameTarget();
    EXPECT_EQ(flameTarget[0], 0);
    EXPECT_EQ(flameTarget[30], rgb565(30, 10, 0));  // the next ramp starts with the same colour
    // Entry 50: red 30 + 20 * 55 / 40 = 57, which keeps only its low five bits.
    EXPECT_EQ(flameTarget[50], rgb565(57 & 31, 10, 22));
    // Entry 70 belongs to the third ramp: (65, 10, 35) packs as (1, 10, 3).
    EXPECT_EQ(flameTarget[70], 0x0943);
    EXPECT_EQ(flameTarget[255], 0xFD06);

    setCreditsFlameTarget();
    // Entry 151: red 90 + (1 * -65) / 105 truncates towards zero to 90.
    EXPECT_EQ(flameTarget[151], 0xD7C2);
    EXPECT_EQ(flameTarget[15], 0);  // the second ramp restarts from black

    const std::vector<uint16_t> before(flameTarget, flameTarget + FlamePaletteSize);
    paletteGradient(31, 63, 31, 31, 63, 31, 20, 10);  // to < from: nothing
    EXPECT_EQ(std::vector<uint16_t>(flameTarget, flameTarget + FlamePaletteSize), before);
    paletteGradient(1, 2, 3, 9, 9, 9, 7, 7);  // a single entry: its start colour
    EXPECT_EQ(flameTarget[7], rgb565(1, 2, 3));
    EXPECT_EQ(flameTarget[8], before[8]);
    paletteGradient(1, 2, 3, 9, 9, 9, 250, 300);  // entries past the palette are skipped
    // Index 255 is 5 entries into a 50-entry ramp from 250: each channel is start + 5 * (end -
    // start) / 50.
    EXPECT_EQ(flameTarget[255], rgb565(1 + 5 * 8 / 50, 2 + 5 * 7 / 50, 3 + 5 * 6 / 50));
    resetFlames();
}

TEST(FlamePalettes, PaletteDriftsOneUnitPerStep) {
    resetFlames();
    // Each entry gets its own target; entry 3 aims at white.
    for (int i = 0; i < FlamePaletteSize; ++i)
        flameTarget[i] = rgb565(i % 32, (i * 7) % 64, 31 - i % 32);
    flameTarget[3] = ColorWhite;
    // Entry 3 starts black. After 62 steps, red and blue reached 31 long ago, but green is one
    // short of 63.
    for (int step = 0; step < 62; ++step) stepFlamePalette();
    EXPECT_EQ(flamePalette[3], rgb565(31, 62, 31));
    // The 63rd step lands every entry on its target, since no channel starts more than 63 away.
    stepFlamePalette();
    EXPECT_EQ(std::vector<uint16_t>(flamePalette, flamePalette + 256),
              std::vector<uint16_t>(flameTarget, flameTarget + 256));
    // Downwards as well, channel by channel.
    flamePalette[0] = rgb565(5, 0, 10);
    flameTarget[0] = rgb565(3, 2, 10);
    stepFlamePalette();
    // Each channel moves one unit towards its target: red down, green up, blue unchanged.
    EXPECT_EQ(flamePalette[0], rgb565(4, 1, 10));
    resetFlames();
}

TEST(FlamePalettes, InitStartsBlackAimsAtTheStandardFlamesAndClearsTheHeat) {
    LayoutScreen screen(Layout::Portrait);
    // Both buffers are filled with junk so the test shows that initFlames clears the heat and
    // blackens the palette.
    std::fill_n(backBuffer, backBufferPixels, uint16_t{0x1234});
    std::fill_n(flamePalette, FlamePaletteSize, ColorWhite);
    EXPECT_TRUE(initFlames());
    EXPECT_TRUE(std::all_of(flamePalette, flamePalette + 256, [](uint16_t c) { return c == 0; }));
    // The target matches what setStandardFlameTarget gives.
    EXPECT_EQ(flameTarget[30], rgb565(30, 10, 0));
    EXPECT_TRUE(std::all_of(backBuffer, backBuffer + backBufferPixels, [](uint16_t c) { return c == 0; }));
    resetFlames();
}

// --- both layouts give the same upright picture -----------------------------------

struct EffectRun {
    std::vector<uint16_t> picture;
    std::vector<uint16_t> heat;
};

// Runs one fixed sequence of all four effects, with seed 2024 and a fresh tick platform, and
// returns the upright picture and the flame heat.
EffectRun runEffects(Layout layout) {
    TickPlatform clock;
    resetProcessState();
    setPlatform(&clock);
    seedRandom(2024);
    LayoutScreen screen(layout);
    TestImage picture(240, 320, picturePixel);
    TestImage mask(240, 320, [](int x, int y) { return rgb565((x ^ y) & 31, 0, 0); });
    TestImage overlay(60, 40, [](int x, int y) { return rgb565(0, (x * y) & 63, 0); });
    // Dissolve strength rises from 0 to 28.
    for (int i = 0; i < 29; ++i) maskedDissolve(picture.info, mask.info, 0, 0, ScreenRect, i, screen.frame());
    // Wipe progress 0, 3 and so on up to 69, with a rectangle that starts left of the screen.
    for (int i = 0; i < 70; i += 3) revealWipe(picture.info, 3, 0, Rect{-4, 10, 230, 300}, i, 1, screen.frame());
    RippleEffect ripple;
    ripple.allocate();
    Stylus stylus;
    stylus.down = true;
    for (int i = 0; i < 30; ++i) {
        stylus.x = 30 + 5 * i;
        stylus.y = 40 + 8 * i;
        ripple.step(picture.info, IntroRippleArea, true, stylus, screen.frame());
    }
    initFlames();
    for (int i = 0; i < 40; ++i) {
        stepFlamePalette();
        stylus.x = 10 + 5 * i;
        stylus.y = 200 + i % 70;
        // 30 ticks per step beats the 25 ms throttle, so every flame step runs.
        clock.ticks += 30;
        // Feeding stops after the first 30 steps.
        FlameEffect::step(FlameArea, i < 30, stylus, screen.frame(), overlay.info, Rect{80, 195, 140, 235});
    }
    // Both are copied before resetProcessState clears the process state.
    EffectRun run{screen.upright(), {backBuffer, backBuffer + backBufferPixels}};
    resetProcessState();
    return run;
}

TEST(EffectsLayouts, EffectsMatchInBothLayouts) {
    const EffectRun portrait = runEffects(Layout::Portrait);
    const EffectRun landscape = runEffects(Layout::Landscape);
    // Portrait and landscape must give the same picture, compared upright.
    EXPECT_TRUE(portrait.picture == landscape.picture);
    EXPECT_TRUE(portrait.heat == landscape.heat);
}

}  // namespace

}  // namespace vantrel
