// The pause screen driven by the stylus as the Pause state drives it: only the
// strip at the bottom resumes, the picture above it is water that the stylus
// disturbs, and the button slides in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "GeneratedScreenTest.h"
#include "graphics/Primitives.h"
#include "graphics/RippleEffect.h"
#include "screens/PauseScreen.h"

namespace vantrel {

namespace {

constexpr Rect ResumeRect = placeOf(PauseLayout, PauseControl::Resume).rect;

class PauseScreenTest : public GeneratedScreenTest {
protected:
    PauseScreen pause;
    RippleEffect ripples;

    void SetUp() override {
        GeneratedScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(pause.load());
        ASSERT_TRUE(ripples.allocate());
        enter();
    }

    const ImageInfo& picture() const { return pause.background.info; }
    const ImageInfo& buttonArt() const { return pause.resumeButton.image.info; }

    // The way in, as the Pause state goes: the picture, the slide, the button, still water.
    void enter() {
        blit(picture(), 0, 0, ScreenRect, frame(), false);
        for (int step = 0; step <= 30; ++step) pause.transition(true, step, frame());
        pause.drawControls(frame());
        ripples.clear();
    }

    // Seeds the generator so that the next ripple step makes no random drop.
    static void seedWithoutDrop() {
        for (uint32_t seed = 1;; ++seed) {
            seedRandom(seed);
            if (nextRandom() % 7 != 0) {
                seedRandom(seed);
                return;
            }
        }
    }

    PauseCommand pauseFrame(uint32_t ms = 16) {
        fake.ticks += ms;
        return pause.interactiveFrame(ripples, frame());
    }
};

// Taps on the picture only disturb the water; from row 278 down they resume.
TEST_F(PauseScreenTest, OnlyTheBottomStripResumes) {
    struct Case {
        int x, y;
        PauseCommand command;
        bool splash;  // a drop where the stylus is (clamped 2 pixels inside the screen)
    };
    const Case cases[] = {
        {120, 100, PauseCommand::None, true},
        {5, 277, PauseCommand::None, true},
        {120, 2, PauseCommand::None, true},
        {239, 200, PauseCommand::None, false},   // column 238 is the area's right edge, which is outside
        {120, 278, PauseCommand::Resume, true},  // the area's last row: the tap resumes and splashes
        {0, 278, PauseCommand::Resume, true},
        {120, 279, PauseCommand::Resume, false},
        {239, 319, PauseCommand::Resume, false},
        {120, 300, PauseCommand::Resume, false},
    };
    // Any height within two pixels of the point: the drop's own row may lie on the
    // area's edge, where the water does not spread.
    auto splashedAround = [&](int px, int py) {
        for (int y = py - 2; y <= py + 2; ++y)
            for (int x = px - 2; x <= px + 2; ++x)
                if (ripples.currentHeights()[y * 240 + x] != 0) return true;
        return false;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ripples.clear();
        seedWithoutDrop();
        pen(true, c.x, c.y);
        EXPECT_EQ(pauseFrame(), c.command);
        const int px = std::clamp(c.x, 2, 238), py = std::clamp(c.y, 2, 318);
        EXPECT_EQ(splashedAround(px, py), c.splash);
        EXPECT_TRUE(showsBand(buttonArt(), c.command == PauseCommand::Resume ? 1 : 0, pause.resumeButton.rect));
        pen(false, c.x, c.y);
        EXPECT_EQ(pauseFrame(), PauseCommand::None);
        EXPECT_TRUE(showsBand(buttonArt(), 0, pause.resumeButton.rect));
    }
}

// With random drops the water moves over the picture inside its area only; the
// edges and the button stay as they are.
TEST_F(PauseScreenTest, RipplesRunOverThePictureAboveTheButton) {
    int moved = 0;
    for (int i = 0; i < 150; ++i) pauseFrame();
    for (int y = 3; y < 277; ++y)
        for (int x = 3; x < 238; ++x) moved += at(x, y) != picture().pixel(x, y);
    EXPECT_GT(moved, 100);
    EXPECT_TRUE(showsPicture(picture(), Rect{0, 0, 240, 3}));
    EXPECT_TRUE(showsPicture(picture(), Rect{0, ResumeRect.top - 1, 240, ResumeRect.top}));
    EXPECT_TRUE(showsPicture(picture(), Rect{0, 0, 3, ResumeRect.top}));
    EXPECT_TRUE(showsPicture(picture(), Rect{238, 0, 240, ResumeRect.top}));
    EXPECT_TRUE(showsBand(buttonArt(), 0, ResumeRect));
}

// The button's offset over 250 pixels at a few steps, with the picture drawn
// over the part of the strip it has left.
TEST_F(PauseScreenTest, SlideOffsetsAtAFewSteps) {
    struct Case {
        bool inward;
        int step;
        int offset;
    };
    const Case cases[] = {{false, 0, 66}, {false, 10, 150}, {false, 22, 250}, {false, 30, 250},
                          {true, 0, 250}, {true, 15, 66},   {true, 22, 19},   {true, 30, 0}};
    for (const bool inward : {false, true}) {
        if (inward) blit(picture(), 0, 0, ScreenRect, frame(), false);
        for (int step = 0; step <= 30; ++step) {
            ASSERT_TRUE(pause.transition(inward, step, frame()));
            for (const Case& c : cases) {
                if (c.inward != inward || c.step != step) continue;
                SCOPED_TRACE(std::string(inward ? "in " : "out ") + std::to_string(step));
                const int top = ResumeRect.top, bottom = ResumeRect.bottom;
                EXPECT_EQ(pause.resumeButton.rect, (Rect{-c.offset, top, 240 - c.offset, bottom}));
                if (c.offset < 240) {
                    EXPECT_TRUE(showsBand(buttonArt(), 0, Rect{0, top, 240 - c.offset, bottom}, c.offset));
                }
                EXPECT_TRUE(showsPicture(picture(), Rect{std::max(240 - c.offset, 0), top, 240, bottom}));
            }
        }
    }
}

// The tap that resumed is not held into the next pause: the button comes back in
// its normal look, and the stylus down on the picture does not resume again.
TEST_F(PauseScreenTest, TheResumingTapIsNotCarriedIntoTheNextPause) {
    pen(true, 120, 300);
    ASSERT_EQ(pauseFrame(), PauseCommand::Resume);
    for (int step = 0; step <= 30; ++step) pause.transition(false, step, frame());
    pen(true, 120, 100);  // the stylus is down elsewhere when the level is paused again

    enter();
    EXPECT_TRUE(showsBand(buttonArt(), 0, pause.resumeButton.rect));
    EXPECT_EQ(pauseFrame(), PauseCommand::None);
    pen(false, 120, 100);
    EXPECT_EQ(pauseFrame(), PauseCommand::None);
}

TEST_F(PauseScreenTest, LoadFailsWithTheMessageOfTheMissingPicture) {
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {{"paused.jpg", "Error: could not load bitmap <Kwix\\paused.jpg>"},
                          {"resume.png", "Could not load control bitmap <Kwix\\resume.png>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string relative = std::string("Kwix/") + c.file;
        const std::string saved = dir.read(relative);
        std::filesystem::remove(dir.at(relative));
        fake.messages.clear();
        PauseScreen other;
        EXPECT_FALSE(other.load());
        ASSERT_FALSE(fake.messages.empty());
        EXPECT_EQ(fake.messages.back(), c.message);
        dir.write(relative, saved);
    }
}

}  // namespace

}  // namespace vantrel
