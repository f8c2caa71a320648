#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/ProgressBar.h"

namespace vantrel {

namespace {

constexpr Color565 BarColour = 0x59FF;  // (200, 200, 255) packed by fillRect
constexpr Color565 Paper = 0x1111;      // what the frame held before

class ProgressBarTest : public UiTest {
protected:
    ProgressBar bar;

    void SetUp() override {
        UiTest::SetUp();
        clearFrame(Paper);
        fake.drawFrame = frame();
    }

    // The frame (60, 4, 180, 18) black, the bar from x = 62 up to (not including) barEnd.
    void expectBar(int barEnd) {
        EXPECT_EQ(runs(3, Paper), Runs{});
        EXPECT_EQ(runs(18, Paper), Runs{});
        for (int y : {4, 5, 16, 17}) EXPECT_EQ(runsOf(y, ColorBlack), (Runs{{60, 120}})) << y;
        for (int y = 6; y < 16; ++y) {
            if (barEnd > 62) {
                EXPECT_EQ(runsOf(y, BarColour), (Runs{{62, barEnd - 62}})) << y;
            } else {
                EXPECT_EQ(runsOf(y, BarColour), Runs{}) << y;
            }
            EXPECT_EQ(at(59, y), Paper);
            EXPECT_EQ(at(60, y), ColorBlack);
            EXPECT_EQ(at(180, y), Paper);
        }
    }
};

TEST_F(ProgressBarTest, StartsWithTheDefaultSizeAndNoSteps) {
    EXPECT_EQ(bar.width, 120);
    EXPECT_EQ(bar.height, 14);
    EXPECT_EQ(bar.stepsDone, 0);
    EXPECT_EQ(bar.totalSteps, 10);
    EXPECT_EQ(bar.outerRect(), (Rect{60, 4, 180, 18}));
    bar.draw(frame());
    expectBar(62);
}

TEST_F(ProgressBarTest, BarGrowsWithTheSteps) {
    ASSERT_TRUE(bar.initProgressBar(10, nullptr, "", 120, 14));
    struct Case {
        int done, end;
    };
    // 116 pixels inside the frame: 62 + 116 * done / 10.
    for (Case k : {Case{0, 62}, Case{1, 73}, Case{5, 120}, Case{9, 166}, Case{10, 178}}) {
        clearFrame(Paper);
        bar.stepsDone = k.done;
        bar.draw(frame());
        SCOPED_TRACE(k.done);
        expectBar(k.end);
    }
    // More steps than announced never draw past the frame.
    clearFrame(Paper);
    bar.stepsDone = 25;
    bar.draw(frame());
    expectBar(178);
}

TEST_F(ProgressBarTest, EachStepBracketsItsOwnFrame) {
    ASSERT_TRUE(bar.initProgressBar(10, nullptr, "", 120, 14));
    for (int i = 0; i < 5; ++i) bar.stepProgress();
    EXPECT_EQ(bar.stepsDone, 5);
    EXPECT_EQ(fake.beginCalls, 5);
    EXPECT_EQ(fake.endCalls, 5);
    expectBar(120);

    // No frame this time: the step counts, nothing is drawn, the bracket is closed.
    clearFrame(Paper);
    fake.drawFrame = nullptr;
    bar.stepProgress();
    EXPECT_EQ(bar.stepsDone, 6);
    EXPECT_EQ(fake.beginCalls, 6) << "one attempt only";
    EXPECT_EQ(fake.endCalls, 6);
    EXPECT_EQ(runs(10, Paper), Runs{});

    // A new loading starts again from no steps.
    ASSERT_TRUE(bar.initProgressBar(10, nullptr, "", 120, 14));
    EXPECT_EQ(bar.stepsDone, 0);
    bar.draw(frame());
    expectBar(62);
}

TEST_F(ProgressBarTest, TheFixedFrameDeviceIsNotBracketed) {
    ASSERT_TRUE(bar.initProgressBar(4, nullptr, "", 120, 14));
    fake.drawFrame = nullptr;
    fake.fixedFrame = frame();
    isH3800 = true;
    bar.stepProgress();
    bar.stepProgress();
    isH3800 = false;
    EXPECT_EQ(fake.beginCalls, 0);
    EXPECT_EQ(fake.endCalls, 0);
    expectBar(62 + 116 * 2 / 4);
}

TEST_F(ProgressBarTest, NoStepsAnnouncedDrawsAnEmptyBar) {
    ASSERT_TRUE(bar.initProgressBar(0, nullptr, "", 120, 14));
    bar.stepProgress();
    expectBar(62);
}

TEST_F(ProgressBarTest, CaptionInTheSmallBox) {
    ASSERT_TRUE(bar.initProgressBar(10, &font, "ab", 120, 14));
    bar.stepsDone = 10;
    bar.draw(frame());
    // The caption box starts at (67, 8); the text is drawn over the full bar at
    // strength 200 in white: a at 67..69, b at 71..73.
    EXPECT_EQ(at(66, 9), BarColour);
    EXPECT_NE(at(67, 9), BarColour);
    EXPECT_NE(at(71, 9), BarColour);
    EXPECT_EQ(at(70, 9), BarColour);
    EXPECT_EQ(at(74, 9), BarColour);
    EXPECT_EQ(at(67, 7), BarColour) << "nothing above the caption box";
    EXPECT_EQ(at(67, 12), BarColour) << "one line of the 4-pixel font";

    // An empty caption, or no font, draws no text.
    clearFrame(Paper);
    bar.stepsDone = 10;
    bar.caption.clear();
    bar.draw(frame());
    expectBar(178);
}

}  // namespace

}  // namespace vantrel
