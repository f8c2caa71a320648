/*
 * Tests the base Screen's control list, how it tracks the stylus, its slide offsets and its
 * loading of pictures. RecordingControl logs each setState call it gets, so a test can compare
 * what one frame reported with what it expects. The fixture adds three controls: a and b overlap,
 * and c stands apart. step clears the log, sets the pen, runs trackPen on one frame and returns
 * that frame's log. The last tests write BMP files into the scratch directory and check both a
 * successful load and the messages of a failed one.
 */
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/PictureWriter.h"
#include "ui/Control.h"
#include "ui/Screen.h"

namespace vantrel {

namespace {

// A control that writes down every notification it gets.
class RecordingControl : public Control {
public:
    explicit RecordingControl(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    // The call is logged and then passed to the base, so pressState, changed and
    // previousPressState, which the tests read, are still set by Control.
    void setState(int32_t state, FramePtr frame) override {
        log_->push_back(name_ + (state ? " pressed" : " released"));
        Control::setState(state, frame);
    }

private:
    std::string name_;
    // Not owned. It points at the fixture's log, which is declared before the controls that use
    // it.
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

class ScreenTest : public UiTest {
protected:
    Log log;
    RecordingControl a{"a", &log};
    RecordingControl b{"b", &log};
    RecordingControl c{"c", &log};
    Screen screen;

    void SetUp() override {
        UiTest::SetUp();
        a.rect = {10, 10, 50, 30};  // b overlaps a's right half
        b.rect = {30, 10, 80, 30};
        c.rect = {10, 100, 50, 120};
        ASSERT_TRUE(screen.addControl(&a));
        ASSERT_TRUE(screen.addControl(&b));
        ASSERT_TRUE(screen.addControl(&c));
    }

    // Clearing first makes the returned log cover this frame only. x and y default to 0, which is
    // what a lift uses.
    Log step(bool down, int x = 0, int y = 0) {
        log.clear();
        pen(down, x, y);
        screen.trackPen(frame());
        return log;
    }
};

TEST_F(ScreenTest, ControlsAreKeptInInsertionOrder) {
    EXPECT_EQ(screen.count, 3);
    EXPECT_EQ(screen.controls, &a);
    EXPECT_EQ(a.next, &b);
    EXPECT_EQ(b.next, &c);
    EXPECT_EQ(c.next, nullptr);

    // A null control is refused and does not change the count.
    EXPECT_FALSE(screen.addControl(nullptr));
    EXPECT_FALSE(screen.addControl(&b)) << "twice in the list would close it into a ring";
    EXPECT_EQ(screen.count, 3);
    EXPECT_EQ(c.next, nullptr);

    screen.clearControls();
    EXPECT_EQ(screen.controls, nullptr);
    EXPECT_EQ(screen.count, 0);
    EXPECT_EQ(a.rect, (Rect{10, 10, 50, 30})) << "the controls themselves are untouched";

    // Added again after clearing: the old links do not come along.
    ASSERT_TRUE(screen.addControl(&c));
    ASSERT_TRUE(screen.addControl(&a));
    // Both links are checked. Without the reset, a's old link to b would rebuild the list as c, a,
    // b, c.
    EXPECT_EQ(c.next, &a);
    EXPECT_EQ(a.next, nullptr);
    EXPECT_EQ(screen.count, 2);
}

TEST_F(ScreenTest, FirstControlAddedWinsWhereTheyOverlap) {
    // (40, 20) lies inside both a (x 10..49) and b (x 30..79). a is earlier in the list, so it
    // takes the press and b is never told.
    EXPECT_EQ(step(true, 40, 20), (Log{"a pressed"}));
    EXPECT_EQ(screen.pressedControl, &a);
    EXPECT_EQ(step(true, 40, 20), (Log{"a pressed"})) << "repeated every frame while held";
    EXPECT_EQ(a.pressState, 1);
    EXPECT_EQ(b.pressState, 0);
}

TEST_F(ScreenTest, HitAreaHasLeftAndTopInsideRightAndBottomOutside) {
    struct Case {
        int x, y;
        const char* hit;
    };
    // Each case tests one edge of c {10, 100, 50, 120}. (49, 119) is its last pixel inside; x 50,
    // y 120, x 9 and y 99 each fall just outside.
    const Case cases[] = {
        {10, 100, "c"}, {49, 119, "c"}, {50, 110, nullptr}, {20, 120, nullptr}, {9, 110, nullptr}, {20, 99, nullptr},
    };
    for (const Case& k : cases) {
        // A lift comes first so that no control is still held from the last case. A held control
        // would keep the press even off itself.
        step(false);
        Log got = step(true, k.x, k.y);
        if (k.hit)
            EXPECT_EQ(got, Log{std::string(k.hit) + " pressed"}) << k.x << "," << k.y;
        else
            EXPECT_TRUE(got.empty()) << k.x << "," << k.y;
    }
}

TEST_F(ScreenTest, PressedControlStaysPressedOffItUntilTheLift) {
    step(true, 20, 110);
    EXPECT_EQ(step(true, 200, 200), Log{}) << "background: nothing changes";
    EXPECT_EQ(screen.pressedControl, &c);
    EXPECT_EQ(c.pressState, 1);
    EXPECT_EQ(step(false), (Log{"c released"}));
    EXPECT_EQ(screen.pressedControl, nullptr);
    EXPECT_EQ(c.pressState, 0);
    EXPECT_EQ(step(false), Log{}) << "no second release";
}

TEST_F(ScreenTest, SlidingOntoAnotherControlSwitchesInOneFrame) {
    step(true, 20, 110);
    // Sliding from c onto b releases c before pressing b, and both happen in the same frame.
    EXPECT_EQ(step(true, 60, 20), (Log{"c released", "b pressed"}));
    EXPECT_EQ(screen.pressedControl, &b);
    EXPECT_EQ(c.pressState, 0);
    EXPECT_EQ(b.pressState, 1);
    // The switch leaves its mark on c: it is flagged changed, and its previous state is the press.
    EXPECT_TRUE(c.changed);
    EXPECT_EQ(c.previousPressState, 1);
}

TEST_F(ScreenTest, ScreenWithoutControlsAcceptsUpdates) {
    Screen empty;
    pen(true, 10, 10);
    empty.trackPen(frame());
    pen(false);
    empty.trackPen(frame());
    EXPECT_TRUE(empty.transition(true, 0, frame()));
    EXPECT_TRUE(empty.load());
    EXPECT_EQ(runs(10), Runs{}) << "the base draws nothing";
}

TEST_F(ScreenTest, ReleaseForgetsControlsPressAndBackground) {
    ASSERT_TRUE(screen.background.adopt(Bitmap::create(240, 320)));
    step(true, 20, 110);
    screen.release();
    EXPECT_EQ(screen.controls, nullptr);
    EXPECT_EQ(screen.count, 0);
    EXPECT_EQ(screen.pressedControl, nullptr);
    EXPECT_FALSE(screen.background.loaded());
    EXPECT_EQ(step(false), Log{}) << "a released screen tells its old control nothing";
}

TEST_F(ScreenTest, SlideOffsets) {
    struct Case {
        bool inward;
        int step, distance, offset;
    };
    // Inward offsets fall from the full distance to 0 by step 29. Outward offsets rise from 66 at
    // step 0 to the full distance by step 22. A distance of zero or below always gives 0.
    const Case cases[] = {
        {true, 0, 250, 250},  // 900 * 250 / 841 = 267, kept within the distance
        {true, 1, 250, 250}, {true, 29, 250, 0},  {true, 30, 250, 0},
        {true, 15, 100, 26}, {false, 0, 250, 66}, {false, 22, 250, 250},
        {false, 30, 250, 250},             {true, 10, 0, 0},               {false, 10, -5, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Screen::slideOffset(k.inward, k.step, k.distance), k.offset)
            << (k.inward ? "in " : "out ") << k.step << " " << k.distance;
}

// Pictures written as files below the program directory.
bool writeBmp(const std::string& path, int width, int height, uint8_t red) {
    // Each pixel has only its red channel set. Rows are packed at width * 3 bytes with no padding.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = red;
    return writePictureFile(path, ImageKind::Bmp, width, height, rgb.data(), width * 3);
}

TEST_F(ScreenTest, BackgroundAndControlPicturesFromFiles) {
    dir.makeFolder("Kwix");
    ASSERT_TRUE(writeBmp(dir.at("Kwix/back.bmp"), 240, 320, 255));
    ASSERT_TRUE(writeBmp(dir.at("Kwix/but.bmp"), 12, 30, 255));

    Screen s;
    EXPECT_TRUE(s.loadBackground("Kwix\\back.bmp"));
    EXPECT_EQ(s.background.info.width, 240);
    EXPECT_EQ(s.background.info.height, 320);

    Control control;
    // The rectangle is 12 wide and 10 tall. The flag passed as true is read back as autoRepeat.
    ASSERT_TRUE(control.load(Rect{5, 6, 17, 16}, "Kwix\\but.bmp", true));
    EXPECT_EQ(control.homeRect, (Rect{5, 6, 17, 16}));
    EXPECT_EQ(control.rect, control.homeRect);
    EXPECT_EQ(control.path, "Kwix\\but.bmp");
    EXPECT_TRUE(control.autoRepeat);
    EXPECT_TRUE(control.draw(frame()));
    // Rows 6 and 15 are the first and last rows of the rectangle; row 16, its bottom edge, stays
    // bare.
    EXPECT_EQ(runs(6), (Runs{{5, 12}}));
    EXPECT_EQ(runs(15), (Runs{{5, 12}}));
    EXPECT_EQ(runs(16), Runs{});
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(ScreenTest, MissingPicturesFailWithTheirMessages) {
    Screen s;
    EXPECT_FALSE(s.loadBackground("Kwix\\none.png"));
    // The failure gives two messages, and the second one names the path.
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1], "Error: could not load bitmap <Kwix\\none.png>");
    EXPECT_FALSE(s.background.loaded());

    // appRunning and the messages are reset, so the control's failure is judged on its own.
    appRunning = true;
    fake.messages.clear();
    Control control;
    // pressState is set to 1 first, to show that a failed load clears it back to 0.
    control.pressState = 1;
    EXPECT_FALSE(control.load(Rect{1, 2, 3, 4}, "Kwix\\but_99.png", false));
    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[0].rfind("error: cannot load file <", 0), 0u) << fake.messages[0];
    EXPECT_EQ(fake.messages[1], "Could not load control bitmap <Kwix\\but_99.png>");
    EXPECT_EQ(control.rect, Rect{}) << "released";
    EXPECT_EQ(control.homeRect, Rect{});
    EXPECT_EQ(control.pressState, 0);
    EXPECT_FALSE(control.image.loaded());
    EXPECT_FALSE(control.draw(frame()));
}

}  // namespace

}  // namespace vantrel
