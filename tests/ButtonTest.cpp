/*
 * Checks a Button drawn from a picture of three stacked bands and driven by setState, draw,
 * getState and a Screen's pen tracking. The fixture's fake platform supplies the tick count, the
 * sound cues played and the messages shown, and the frame that draw and setState paint into. Each
 * test reads pixels back with at() and maps them to image rows through the colour of each row.
 * Auto-repeat is timed by stepping the fake tick count frame by frame in hold().
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/Screen.h"

namespace vantrel {

namespace {

// A button picture 10 wide and 60 tall: every row a colour of its own, so a drawn
// row tells which image row it came from.
constexpr int ButtonWidth = 10;
constexpr int ButtonHeight = 60;
// Row 0 is 0x0100 and row 59 is 0x013B, so no row colour is 0, the colour of an undrawn pixel.
Color565 rowColour(int row) { return static_cast<Color565>(0x0100 + row); }

BitmapHandle makeButtonPicture() {
    BitmapHandle bitmap = Bitmap::create(ButtonWidth, ButtonHeight);
    for (int y = 0; y < ButtonHeight; ++y)
        for (int x = 0; x < ButtonWidth; ++x) bitmap->setPixel(x, y, rowColour(y));
    return bitmap;
}

class ButtonTest : public UiTest {
protected:
    // Twenty rows tall against a 60-row picture, so the picture holds three bands of 20 rows;
    // right and bottom are exclusive, as the checks at home.right and home.bottom in expectBand
    // show.
    const Rect home{100, 200, 100 + ButtonWidth, 220};
    Button button;

    void SetUp() override {
        UiTest::SetUp();
        // SetUp stops the test if the button refuses the picture.
        ASSERT_TRUE(button.adoptImage(home, makeButtonPicture(), false));
    }

    // The image row shown at screen row y of the button, or -1 for anything else.
    int shownRow(int y) const {
        // A row counts only if every pixel across the button's width matches its first pixel,
        // which rules out partly drawn rows.
        const Color565 c = at(home.left, y);
        for (int x = home.left; x < home.right; ++x)
            if (at(x, y) != c) return -1;
        // Colour 0x0105, for example, maps back to image row 5; background 0 or any colour outside
        // the 60 row colours gives -1.
        return c >= 0x0100 && c < 0x0100 + ButtonHeight ? c - 0x0100 : -1;
    }
    void expectBand(int band) {
        // For band 1 the 20 screen rows must show image rows 20 to 39 in order.
        for (int y = 0; y < 20; ++y) EXPECT_EQ(shownRow(home.top + y), band * 20 + y) << "row " << y;
        // Two pixels just past the exclusive bottom and right edges must stay 0.
        EXPECT_EQ(at(home.left, home.bottom), 0) << "nothing below the rectangle";
        EXPECT_EQ(at(home.right, home.top), 0) << "nothing right of it";
    }

    // Holds the button from now for `duration` ms in frames of `frameMs`; returns
    // the ticks at which it reported a change.
    std::vector<uint32_t> hold(uint32_t duration, uint32_t frameMs) {
        std::vector<uint32_t> changes;
        const uint32_t start = fake.ticks;
        // Elapsed starts at 0, so the first setState, at the start tick, is the press; with 10 ms
        // frames the calls land at 0, 10, 20 and so on, below duration.
        for (uint32_t elapsed = 0; elapsed < duration; elapsed += frameMs) {
            fake.ticks = start + elapsed;
            button.setState(1, frame());
            if (button.changed) changes.push_back(elapsed);
        }
        // Leaves the clock at the end of the hold, so the next hold starts after it.
        fake.ticks = start + duration;
        return changes;
    }
};

TEST_F(ButtonTest, DrawsTheBandOfItsLook) {
    // The band height is the rectangle's 20 rows, a third of the picture.
    EXPECT_EQ(button.bandHeight(), 20);
    EXPECT_TRUE(button.draw(frame()));
    expectBand(0);

    // pressState 1 selects the second band, image rows 20 to 39.
    button.pressState = 1;
    button.draw(frame());
    expectBand(1);

    // A toggle shows its value, not the stylus.
    button.isToggle = true;
    // toggleValue is still false, so band 0 shows although pressState is 1.
    button.draw(frame());
    expectBand(0);
    button.toggleValue = true;
    button.pressState = 0;
    button.draw(frame());
    expectBand(1);
}

TEST_F(ButtonTest, PushButtonClicksAndRedrawsOnlyWhenItsStateFlips) {
    button.setState(1, frame());
    EXPECT_TRUE(button.changed);
    EXPECT_EQ(button.getState(), 1);
    EXPECT_EQ(button.previousPressState, 0);
    expectBand(1);
    // The click is a single cue, named relative to the data directory with a backslash.
    EXPECT_EQ(fake.cues, (std::vector<std::string>{"Kwix\\Tick1.wav"}));

    clearFrame();
    // Half a second later, well past the auto-repeat spacing of the next test, a held push button
    // still reports no change.
    fake.ticks += 500;
    button.setState(1, frame());
    EXPECT_FALSE(button.changed) << "held without auto-repeat";
    EXPECT_EQ(button.previousPressState, 1);
    EXPECT_EQ(at(home.left, home.top), 0) << "not redrawn";
    EXPECT_EQ(fake.cues.size(), 1u);

    button.setState(0, frame());
    EXPECT_TRUE(button.changed);
    EXPECT_EQ(button.getState(), 0);
    expectBand(0);
    EXPECT_EQ(fake.cues.size(), 1u) << "no click on release";
}

TEST_F(ButtonTest, AutoRepeatPulsesWhileHeld) {
    // Frames of 10 ms for one second: the press, then every change 181 ms or more
    // after the last one.
    button.autoRepeat = true;
    // 190 is the first 10 ms frame at least 181 ms after 0, and each later pulse repeats that
    // step: 380, 570, 760, 950.
    EXPECT_EQ(hold(1000, 10), (std::vector<uint32_t>{0, 190, 380, 570, 760, 950}));
    EXPECT_EQ(fake.cues.size(), 6u) << "one click per pulse";

    button.setState(0, frame());
    fake.cues.clear();
    button.autoRepeat = false;
    // Without auto-repeat the same hold reports only the press.
    EXPECT_EQ(hold(1000, 10), (std::vector<uint32_t>{0}));
    EXPECT_EQ(fake.cues.size(), 1u);
}

TEST_F(ButtonTest, AutoRepeatAcrossTheTickCountWrap) {
    button.autoRepeat = true;
    // The count wraps to 0 at 101 ms into the hold, between the pulses at 0 and 190, and the
    // spacing still comes out at 190.
    fake.ticks = 0xFFFFFFFFu - 100;
    EXPECT_EQ(hold(400, 10), (std::vector<uint32_t>{0, 190, 380}));
}

TEST_F(ButtonTest, ToggleFlipsOncePerPress) {
    button.isToggle = true;
    // The first press flips the value to true and shows band 1.
    button.setState(1, frame());
    EXPECT_TRUE(button.toggleValue);
    EXPECT_TRUE(button.changed);
    expectBand(1);
    for (int i = 0; i < 20; ++i) {
        fake.ticks += 50;
        button.setState(1, frame());
    }
    EXPECT_TRUE(button.toggleValue) << "holding flips it only once";
    EXPECT_EQ(fake.cues.size(), 1u);

    button.setState(0, frame());
    EXPECT_EQ(button.pressState, 0);
    EXPECT_TRUE(button.toggleValue) << "releasing keeps the value";

    clearFrame();
    // After clearFrame the redraw is visible: the second press flips the value back to false,
    // shows band 0 and plays a second click.
    button.setState(1, frame());
    EXPECT_FALSE(button.toggleValue);
    expectBand(0);
    EXPECT_EQ(fake.cues.size(), 2u);

    // Reading a toggle gives its value and marks the previous state as pressed.
    button.previousPressState = 0;
    EXPECT_EQ(button.getState(), 0);
    EXPECT_EQ(button.previousPressState, 1);
    button.toggleValue = true;
    EXPECT_EQ(button.getState(), 1);
}

TEST_F(ButtonTest, ScreenPressTrackingDrivesTheButton) {
    Screen screen;
    ASSERT_TRUE(screen.addControl(&button));
    pen(true, 105, 210);
    // The pen at (105, 210) lies inside home.
    screen.trackPen(frame());
    // A derived screen reads one click per press.
    EXPECT_EQ(button.getState(), 1);
    EXPECT_NE(button.previousPressState, 1);
    expectBand(1);
    screen.trackPen(frame());
    EXPECT_EQ(button.getState(), 1);
    EXPECT_EQ(button.previousPressState, 1);
    pen(false);
    screen.trackPen(frame());
    EXPECT_EQ(button.getState(), 0);
    expectBand(0);
    EXPECT_EQ(fake.cues.size(), 1u);
}

TEST_F(ButtonTest, MissingClickSoundStopsTheProgram) {
    appRunning = true;
    // Pointing the data directory at a subdirectory without the sound makes the click's file
    // missing on the first press.
    fake.setDirectory(dir.at("elsewhere"));
    button.setState(1, frame());
    EXPECT_FALSE(appRunning);
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messages[0].find("Tick1.wav"), std::string::npos);
    // Restored, so later tests run with the program marked as running.
    appRunning = true;
}

TEST_F(ButtonTest, ReleaseClearsTheControl) {
    button.pressState = 1;
    button.previousPressState = 1;
    button.release();
    // release empties both rectangles and drops the picture, so the band height is 0 and draw has
    // nothing to draw.
    EXPECT_EQ(button.rect, Rect{});
    EXPECT_EQ(button.homeRect, Rect{});
    EXPECT_EQ(button.pressState, 0);
    EXPECT_EQ(button.previousPressState, 0);
    EXPECT_FALSE(button.image.loaded());
    EXPECT_EQ(button.bandHeight(), 0);
    EXPECT_FALSE(button.draw(frame()));
}

}  // namespace

}  // namespace vantrel
