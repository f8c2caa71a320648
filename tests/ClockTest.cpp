/*
 * Checks the Clock control in three uses: the game's countdown, a frozen editor clock set by hand,
 * and a menu clock showing the time of day. Each test sets the fake tick count and calls tick with
 * a strength; below 255 the clock reads the time on every tick, at 255 only once per resolution,
 * and it skips the redraw when its value has not changed. Warnings are seen twice: as cues through
 * the fake platform and as played paths through the sound hooks installed in SetUp. Text, colour
 * and drawn pixels are checked over a flat background picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "UiTestSupport.h"
#include "base/SoundOutput.h"
#include "graphics/Blend565.h"
#include "ui/Clock.h"

namespace vantrel {

namespace {

// Shared by every test through the hook; SetUp empties it before each one.
std::vector<std::string> playedFiles;
void recordPlay(const std::string& path) { playedFiles.push_back(path); }

class ClockTest : public UiTest {
protected:
    LoadedImage background;
    Clock clock;
    const Rect where{150, 2, 230, 14};

    void SetUp() override {
        UiTest::SetUp();
        // A full 240 x 320 picture in 0x0841, the colour that every blended ink value below is
        // mixed with.
        BitmapHandle picture = Bitmap::create(240, 320);
        ASSERT_TRUE(picture);
        picture->fill(0x0841);
        ASSERT_TRUE(background.adopt(std::move(picture)));
        playedFiles.clear();
        // Routes each play to recordPlay, which appends the path to playedFiles.
        setSoundOutputHooks(SoundOutputHooks{recordPlay});
    }
    void TearDown() override {
        resetProcessState();
        UiTest::TearDown();
    }

    bool init(bool up, int32_t a, int32_t b, uint32_t resolution = 100, int32_t warnings = 10,
              int32_t interval = 1000) {
        // The empty string, the font, the background and the colour are fixed; a and b are the two
        // bounds, taken in either order.
        return clock.initClock(where, "", &font, &background.info, ColorWhite, up, a, b, resolution, warnings,
                               interval);
    }
    // The countdown of the game screen: 0 and 60000, then the level's limit.
    void gameClock(int32_t limit) {
        // setLimit followed by reset makes the level's limit the starting value, counted from the
        // current tick.
        ASSERT_TRUE(init(false, 0, 60000));
        clock.setLimit(limit);
        clock.reset();
    }
    void tickAt(uint32_t ticks, int32_t strength = 255) {
        fake.ticks = ticks;
        clock.tick(strength, frame());
    }
    // Full glyph ink (247 of 255) of a colour over the clock's background.
    // At strength 128 it covers 124.
    static Color565 ink(Color565 colour, int coverage = 247) { return blend565(colour, 0x0841, coverage); }
    // In these tests every warning adds one cue, so the cue count is the warning count.
    size_t warningsSounded() const { return fake.cues.size(); }
};

TEST_F(ClockTest, ConstructedValues) {
    EXPECT_FALSE(clock.frozen);
    EXPECT_TRUE(clock.countUp);
    EXPECT_FALSE(clock.paused);
    EXPECT_EQ(clock.resolution, 100u);
    EXPECT_EQ(clock.warnings, 10);
    EXPECT_EQ(clock.warningsLeft, 10u);
    EXPECT_EQ(clock.warningInterval, 1000);
    EXPECT_EQ(clock.limit, 1);
    EXPECT_EQ(clock.lowest, 0u);
    EXPECT_EQ(clock.warningSound, "Kwix\\Warning.wav");
    EXPECT_EQ(clock.colour, ColorWhite);
}

TEST_F(ClockTest, InitialisingTakesTheBoundsInEitherOrder) {
    // Bounds given high first still yield lowest 0 and limit 60000.
    ASSERT_TRUE(init(false, 60000, 0));
    EXPECT_EQ(clock.lowest, 0u);
    EXPECT_EQ(clock.limit, 60000);
    EXPECT_FALSE(clock.countUp);
    EXPECT_EQ(clock.Alignment, AlignLeft);
    EXPECT_NE(clock.typing, 1);
    // The cue's backslash name is resolved under the data directory with a forward slash.
    EXPECT_EQ(clock.warningSound, dir.path() + "/Kwix/Warning.wav");
    EXPECT_EQ(clock.startTick, 1000u);
    // A freshly initialised clock is marked as just reset, which keeps its first change silent
    // (see FirstChangeAfterAResetNeverWarns).
    EXPECT_TRUE(clock.justReset);
    EXPECT_TRUE(fake.messages.empty());

    ASSERT_TRUE(init(true, 500, 2000, 1000, 3, 250));
    EXPECT_EQ(clock.lowest, 500u);
    EXPECT_EQ(clock.limit, 2000);
    EXPECT_EQ(clock.resolution, 1000u);
    EXPECT_EQ(clock.warnings, 3);
    EXPECT_EQ(clock.warningsLeft, 3u);
    EXPECT_EQ(clock.warningInterval, 250);
}

TEST_F(ClockTest, MissingWarningSoundStopsTheProgram) {
    appRunning = true;
    fake.setDirectory(dir.at("elsewhere"));
    // init looks for the sound itself, so the failure shows at once and initClock returns false.
    EXPECT_FALSE(init(false, 0, 60000));
    EXPECT_FALSE(appRunning);
    EXPECT_EQ(fake.messages, (std::vector<std::string>{"error: cannot find file <" + dir.path() +
                                                       "/elsewhere/Kwix/Warning.wav>. Please re-install the product."}));
    appRunning = true;
}

TEST_F(ClockTest, CountdownRunsToZeroAndTurnsRed) {
    gameClock(50000);
    tickAt(1000, 128);
    // Tenths are shown because the resolution is 100 ms.
    EXPECT_EQ(clock.text, "00:00:50.0");
    EXPECT_EQ(clock.colour, ColorWhite);
    EXPECT_FALSE(clock.timeUp());
    // The text is drawn left-aligned in the clock's rectangle, over the background,
    // centred vertically: rows 6..9.
    EXPECT_EQ(at(150, 6), ink(ColorWhite, 124));
    EXPECT_EQ(at(150, 9), ink(ColorWhite, 124));
    EXPECT_EQ(at(150, 5), 0x0841);
    EXPECT_EQ(at(150, 10), 0x0841);
    // Column 149 lies left of the rectangle and stays undrawn, while (229, 13), its far corner,
    // holds the background.
    EXPECT_EQ(at(149, 6), 0);
    EXPECT_EQ(at(229, 13), 0x0841);

    tickAt(1300);
    EXPECT_EQ(clock.text, "00:00:49.7");
    // One millisecond before the end, read at strength 128, 1 ms remains.
    tickAt(1000 + 49999, 128);
    EXPECT_EQ(clock.getValue(), 1);
    EXPECT_FALSE(clock.timeUp());
    // The last read was at 50999, and 51000 is within 100 ms of it at full strength, so the value
    // stays 1.
    tickAt(1000 + 50000);
    EXPECT_EQ(clock.getValue(), 1) << "at full strength not looked at again within 100 ms";
    // 51099 is exactly 100 ms after the last read, so the clock reads again and reaches 0.
    tickAt(1000 + 50099);
    EXPECT_EQ(clock.text, "00:00:00.0");
    EXPECT_EQ(clock.colour, ColorRed);
    EXPECT_TRUE(clock.timeUp());
    // Ten runs of red ink, 4 columns apart, as many as the characters of 00:00:00.0.
    EXPECT_EQ(runsOf(7, ink(ColorRed)), (Runs{{150, 3}, {154, 3}, {158, 3}, {162, 3}, {166, 3}, {170, 3}, {174, 3},
                                         {178, 3}, {182, 3}, {186, 3}}));
    tickAt(1000 + 90000);
    // Forty seconds past the end, the value stays 0.
    EXPECT_EQ(clock.getValue(), 0) << "never below zero";
    EXPECT_EQ(clock.text, "00:00:00.0");
}

TEST_F(ClockTest, FullStrengthRedrawsOncePerResolution) {
    gameClock(50000);
    tickAt(1000, 128);
    tickAt(1050);
    EXPECT_EQ(clock.text, "00:00:50.0");
    // The last read was at 1000, and both 1050 and 1099 are less than 100 ms after it.
    EXPECT_EQ(clock.getValue(), 50000) << "not looked at before 100 ms passed";
    tickAt(1099);
    EXPECT_EQ(clock.getValue(), 50000);
    tickAt(1100);
    // At 1100, 100 ms on, 49900 remain and show as 49.9.
    EXPECT_EQ(clock.text, "00:00:49.9");
    // A fade redraws on every change.
    tickAt(1150, 128);
    // At strength 128 the clock reads only 50 ms after the last read; 49850 shows truncated to
    // 49.8.
    EXPECT_EQ(clock.getValue(), 49850);
    EXPECT_EQ(clock.text, "00:00:49.8");

    // Unchanged value: not redrawn, even at another strength.
    clearFrame();
    tickAt(1150, 128);
    EXPECT_EQ(at(150, 7), 0);
}

TEST_F(ClockTest, PausingStopsTheCountdown) {
    gameClock(50000);
    tickAt(3000);
    // Two seconds after the start tick of 1000, so 48000 of 50000 remain.
    EXPECT_EQ(clock.getValue(), 48000);
    clock.pause();
    EXPECT_TRUE(clock.isPaused());
    tickAt(8000, 128);
    EXPECT_EQ(clock.getValue(), 48000);
    EXPECT_EQ(clock.text, "00:00:48.0");
    // pause was called with the tick count at 3000, so the ten seconds to 13000 are left out of
    // the count.
    fake.ticks = 13000;
    clock.resume();
    EXPECT_FALSE(clock.isPaused());
    tickAt(13000, 128);
    EXPECT_EQ(clock.getValue(), 48000) << "ten seconds of pause do not count";
    tickAt(13500);
    // 500 ms after resuming, 47500 remain.
    EXPECT_EQ(clock.getValue(), 47500);
}

TEST_F(ClockTest, WarningsSoundOncePerFinalSecond) {
    gameClock(12000);
    std::vector<uint32_t> soundedAt;  // remaining ms at each warning
    // Steps every 16 ms from the start to 1 s past the end and records the remaining time whenever
    // a cue is added.
    for (uint32_t t = 1000; t <= 1000 + 13000; t += 16) {
        const size_t before = warningsSounded();
        tickAt(t);
        if (warningsSounded() > before) soundedAt.push_back(static_cast<uint32_t>(clock.getValue()));
    }
    ASSERT_EQ(soundedAt.size(), 10u);
    for (size_t i = 0; i < soundedAt.size(); ++i) {
        // Ten warnings 1000 ms apart fill the last 10 s: warning 0 comes with 9000 to 9999 ms
        // left, warning 9 with 0 to 999.
        EXPECT_LT(soundedAt[i], 10000 - 1000 * i) << i;
        EXPECT_GE(soundedAt[i], 9000 - 1000 * i) << i;
    }
    EXPECT_EQ(playedFiles.size(), 10u);
    // playedFiles gets the resolved path, while the cue keeps the relative name.
    EXPECT_EQ(playedFiles[0], dir.path() + "/Kwix/Warning.wav");
    EXPECT_EQ(fake.cues[0], "Kwix\\Warning.wav");
    EXPECT_EQ(clock.colour, ColorRed);
}

TEST_F(ClockTest, WarningColourPulsesFromMagenta) {
    gameClock(12000);
    tickAt(1000 + 2000, 128);  // first change after the reset: white, silent
    tickAt(1000 + 3000, 128);  // 9000 left: value mod 1000 = 0
    EXPECT_EQ(clock.colour, ColorMagenta);
    tickAt(1000 + 3250, 128);  // 8750: 750 * 128 / 1000 = 96, mod 64 = 32
    EXPECT_EQ(clock.colour, ColorMagenta | (32 << 5));
    tickAt(1000 + 3500, 128);  // 8500: 64 mod 64 = 0
    EXPECT_EQ(clock.colour, ColorMagenta);
    tickAt(1000 + 3600, 128);  // 8400: 51
    EXPECT_EQ(clock.colour, ColorMagenta | (51 << 5));
    // The pulsing colour is also the colour drawn, at the coverage of strength 128.
    EXPECT_EQ(at(150, 7), ink(ColorMagenta | (51 << 5), 124));
}

TEST_F(ClockTest, FirstChangeAfterAResetNeverWarns) {
    gameClock(5000);
    // 100 ms in, the first change after gameClock's reset makes no sound and keeps the colour
    // white, but it clears the mark.
    tickAt(1100);
    EXPECT_EQ(clock.getValue(), 4900);
    EXPECT_EQ(warningsSounded(), 0u);
    EXPECT_EQ(clock.colour, ColorWhite);
    EXPECT_FALSE(clock.justReset);
    // 4800 left, inside the 10 s window of ten 1 s warnings, gives one sound.
    tickAt(1200);
    EXPECT_EQ(warningsSounded(), 1u);
    EXPECT_EQ(clock.warningsLeft, 4u);
    tickAt(1300);
    EXPECT_EQ(warningsSounded(), 1u) << "still in the same second";

    // A tick without a change keeps the reset mark for the next change.
    EXPECT_EQ(clock.getValue(), 4700);
    fake.ticks = 5000;
    // reset restarts the countdown from the limit at tick 5000, so at 5300 the value is again 5000
    // - 300 = 4700; there is no change, and the mark stays.
    clock.reset();
    tickAt(5300, 128);
    EXPECT_EQ(clock.getValue(), 4700);
    EXPECT_TRUE(clock.justReset);
    tickAt(5400, 128);
    // At 5400 the value changes to 4600; this first change is silent and clears the mark.
    EXPECT_FALSE(clock.justReset);
    EXPECT_EQ(warningsSounded(), 1u);
    tickAt(6400, 128);
    // At 6400, 3600 remain, a new second, and the second warning sounds.
    EXPECT_EQ(warningsSounded(), 2u);
}

TEST_F(ClockTest, CountingUpToTheLimit) {
    // Bounds 3000 and 0 in reverse order: the clock counts up from 0 to 3000, with two warnings
    // 500 ms apart.
    ASSERT_TRUE(init(true, 3000, 0, 100, 2, 500));
    tickAt(1100);
    EXPECT_EQ(clock.text, "00:00:00.1");
    tickAt(3000);
    EXPECT_EQ(clock.getValue(), 2000);
    EXPECT_EQ(warningsSounded(), 0u) << "1000 ms left: not yet within 2 x 500";
    // 2100 counted leaves 900, inside 2 x 500, so the first warning sounds.
    tickAt(3100);
    EXPECT_EQ(warningsSounded(), 1u);
    EXPECT_EQ(clock.warningsLeft, 1u);
    tickAt(3500);
    // 2500 counted leaves 500, not below 500, so there is no second warning yet; at 3600, 400
    // remain and it sounds.
    EXPECT_EQ(warningsSounded(), 1u);
    tickAt(3600);
    EXPECT_EQ(warningsSounded(), 2u);
    EXPECT_FALSE(clock.timeUp());
    // Far past the limit, the value stops at 3000.
    tickAt(9000);
    EXPECT_EQ(clock.getValue(), 3000);
    EXPECT_TRUE(clock.timeUp());
    EXPECT_EQ(clock.colour, ColorRed);
    EXPECT_EQ(clock.text, "00:00:03.0");
    EXPECT_EQ(clock.timePhrase(), "");
}

TEST_F(ClockTest, FrozenEditorClockShowsWhatItIsGiven) {
    ASSERT_TRUE(init(false, 0, 60000));
    // The editor sets the value directly; once frozen, the clock no longer follows the tick count,
    // as tickAt(50000) shows.
    clock.setNumber(0, false, nullptr);
    clock.setFrozen(true);
    tickAt(50000);
    EXPECT_EQ(clock.text, "00:00:00.0");
    clock.add(1000, 255, frame());
    clock.add(1000, 255, frame());
    EXPECT_EQ(clock.text, "00:00:02.0") << "shown as soon as it changes";
    clock.subtract(1000, 255, frame());
    EXPECT_EQ(clock.getValue(), 1000);
    clock.subtract(1000, 255, frame());
    clock.subtract(1000, 255, frame());
    EXPECT_EQ(clock.getValue(), 0) << "never negative";
    // Adding past 2147483647, the largest int32_t, saturates.
    clock.add(2147483647, 255, frame());
    clock.add(5, 255, frame());
    EXPECT_EQ(clock.getValue(), 2147483647) << "no overflow";
    // A value set on a frozen clock is kept through later ticks.
    clock.setNumber(45000, false, nullptr);
    tickAt(90000);
    EXPECT_EQ(clock.getValue(), 45000);
    EXPECT_EQ(clock.text, "00:00:45.0");
    EXPECT_EQ(warningsSounded(), 0u);
}

TEST_F(ClockTest, MenuClockShowsTheTimeOfDayPastMidnight) {
    fake.time = LocalTime{23, 59, 58, 500};
    // With -1 for both bounds the clock has no limit, and its lowest value is the time of day: 23
    // h 59 min 58.5 s = 86398500 ms.
    ASSERT_TRUE(init(true, -1, -1, 1000));
    EXPECT_EQ(clock.limit, NoLimit);
    EXPECT_EQ(clock.lowest, 86398500u);
    EXPECT_FALSE(clock.timeUp());
    // Resolution 1000 drops the tenths.
    tickAt(1000, 128);
    EXPECT_EQ(clock.text, "23:59:58");
    // 1600 ms later the value is 86400100 ms, shown as 24:00:00 rather than wrapping to 00.
    tickAt(2600);
    EXPECT_EQ(clock.text, "24:00:00");
    // An hour after the start, the hours go on past 24.
    tickAt(1000 + 3600000);
    EXPECT_EQ(clock.text, "24:59:58");
    EXPECT_EQ(clock.colour, ColorWhite);
    EXPECT_FALSE(clock.timeUp());
    EXPECT_EQ(warningsSounded(), 0u);
}

TEST_F(ClockTest, TimeUsedInWords) {
    gameClock(120000);
    // 61 s after the start, 59000 of 120000 remain; the phrase gives the 61 s used.
    tickAt(1000 + 61000, 128);
    EXPECT_EQ(clock.timePhrase(), "1 minute and 1 second");
    clock.setNumber(130000, false, nullptr);
    EXPECT_EQ(clock.timePhrase(), "") << "more left than the limit";
}

// Time taken off a running countdown shows at the next tick, never takes it
// below 0, and one taken to 0 has run out; a paused clock loses nothing.
TEST_F(ClockTest, RunningOnTakesTimeOffTheCountdownDownToZero) {
    fake.ticks = 1000;
    gameClock(10000);
    tickAt(2000);
    EXPECT_EQ(clock.value, 9000);
    // 3000 ms off 9000 gives 6000, shown at a tick with no time passed.
    clock.runOn(3000);
    tickAt(2000);
    EXPECT_EQ(clock.value, 6000);
    EXPECT_FALSE(clock.timeUp());

    clock.pause();
    // While paused, runOn changes nothing, so 6000 remains after resuming at the same tick.
    clock.runOn(3000);
    clock.resume();
    tickAt(2000);
    EXPECT_EQ(clock.value, 6000);

    // 7000 off 6000 would give -1000; the value stops at 0 and the time is up.
    clock.runOn(7000);
    tickAt(2000);
    EXPECT_EQ(clock.value, 0);
    EXPECT_TRUE(clock.timeUp());
}

}  // namespace

}  // namespace vantrel
