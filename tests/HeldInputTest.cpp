/*
 * Tests that HeldInput holds input over frames that take none and hands it to the first frame that
 * does. It keeps only the last key pressed and the spot where the stylus went down. Each case
 * drives one HeldInput frame by frame: press, then beginFrame, which returns the key and may
 * rewrite the input, then endFrame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/HeldInput.h"

namespace vantrel {

namespace {

// One frame: the input as the window procedure leaves it, and what the frame's
// handler is to see.
struct Frame {
    bool takesInput;
    bool penDown;
    int32_t penX;
    // KeyNone when nothing was pressed.
    int32_t key;  // pressed since the last frame
    int32_t expectKey;
    bool expectPenDown;
    // Checked only when expectPenDown is true.
    int32_t expectPenX;  // where the handler sees the stylus down
};

TEST(HeldInputTest, TheLastKeyAndTapOfATransitionReachTheFirstFrameThatTakesInput) {
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // In the tap case, the stylus goes down at 50 during a slide and is lifted at 90. The first
    // frame taking input sees it down at 50, and the next frame sees it up.
    const Case cases[] = {
        {"a key during a slide, acted on once",
         {{false, false, 0, KeyHint, KeyNone, false, 0},
          {true, false, 0, KeyNone, KeyHint, false, 0},
          {true, false, 0, KeyNone, KeyNone, false, 0}}},
        {"the last of two keys",
         {{false, false, 0, KeyHint, KeyNone, false, 0},
          {false, false, 0, KeyPause, KeyNone, false, 0},
          {true, false, 0, KeyNone, KeyPause, false, 0}}},
        {"a key where input is taken, at once", {{true, false, 0, KeyStart, KeyStart, false, 0}}},
        {"a tap during a slide, given as the stylus down where it touched, for one frame",
         {{false, true, 50, KeyNone, KeyNone, true, 50},
          {false, false, 90, KeyNone, KeyNone, false, 0},
          {true, false, 90, KeyNone, KeyNone, true, 50},
          {true, false, 90, KeyNone, KeyNone, false, 0}}},
        {"a stylus still down when input is taken is the screen's own",
         {{false, true, 50, KeyNone, KeyNone, true, 50},
          {true, true, 90, KeyNone, KeyNone, true, 90},
          {true, false, 90, KeyNone, KeyNone, false, 0}}},
        {"a press begun where input is taken is not held over a slide",
         {{true, true, 50, KeyNone, KeyNone, true, 50},
          {false, false, 50, KeyNone, KeyNone, false, 0},
          {true, false, 50, KeyNone, KeyNone, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldInput held;
        InputState input;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            const Frame& f = c.frames[i];
            input.penDown = f.penDown;
            input.penX = f.penX;
            // The key is pressed before beginFrame, so a frame that takes input returns its own
            // key at once.
            held.press(f.key);
            EXPECT_EQ(held.beginFrame(f.takesInput, input), f.expectKey);
            EXPECT_EQ(input.penDown, f.expectPenDown);
            if (f.expectPenDown) {
                EXPECT_EQ(input.penX, f.expectPenX);
            }
            held.endFrame(input);
            // endFrame puts the raw stylus state back, whatever beginFrame showed the handler.
            EXPECT_EQ(input.penDown, f.penDown) << "after the frame the stylus is as it was left";
        }
    }
}

}  // namespace

}  // namespace vantrel
