// The browser's frame clock: 60 game steps a second whatever the display's rate,
// none skipped or doubled by the small unevenness of a display's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/web/FrameClock.h"

namespace vantrel {
namespace {

struct Display {
    const char* name;
    double hz;
    double jitterMs;   // each frame's timestamp off by up to this (a frame time by twice)
    int fewestSteps;   // the fewest and most steps a frame may run
    int mostSteps;
};

class FrameClockRates : public ::testing::TestWithParam<Display> {};

TEST_P(FrameClockRates, RunsSixtyStepsASecondWithoutDoublingOrSkipping) {
    const Display d = GetParam();
    FrameClock clock;
    // A minute: long enough for a display a little slower than 60 Hz to drift
    // through a whole step.
    const int frames = static_cast<int>(d.hz * 60);
    int steps = 0, fewest = 100, most = 0;
    for (int i = 0; i <= frames; ++i) {
        const double jitter = (i % 2 ? 1 : -1) * d.jitterMs * ((i * 7) % 5) / 4.0;
        const int n = clock.stepsFor(1000.0 + i * 1000.0 / d.hz + jitter);
        if (i > 0) {
            fewest = std::min(fewest, n);
            most = std::max(most, n);
        }
        steps += n;
    }
    EXPECT_NEAR(steps, 3600, 8) << d.name;
    EXPECT_GE(fewest, d.fewestSteps) << d.name;
    EXPECT_LE(most, d.mostSteps) << d.name;
    EXPECT_EQ(clock.takeHeldMs(), 0.0) << d.name;
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameClockRates,
                         ::testing::Values(Display{"60 Hz", 60.0, 0.0, 1, 1}, Display{"60 Hz jittering", 60.0, 0.9, 1, 1},
                                           Display{"59.94 Hz jittering", 59.94, 0.45, 1, 1},
                                           Display{"120 Hz", 120.0, 0.0, 0, 1},
                                           Display{"120 Hz jittering", 120.0, 0.9, 0, 1},
                                           Display{"144 Hz", 144.0, 0.0, 0, 1}, Display{"90 Hz", 90.0, 0.3, 0, 1},
                                           Display{"75 Hz", 75.0, 0.0, 0, 1}, Display{"30 Hz", 30.0, 0.9, 2, 2}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ' || c == '.') c = '_';
                             return name;
                         });

TEST(FrameClock, TheFirstFrameRunsOneStepAndARepeatedTimestampNone) {
    FrameClock clock;
    EXPECT_EQ(clock.stepsFor(500.0), 1);
    EXPECT_EQ(clock.stepsFor(500.0), 0);
    EXPECT_EQ(clock.stepsFor(400.0), 0);  // a clock that went back runs nothing
}

TEST(FrameClock, ALateFrameCatchesUpAFewStepsAndHoldsTheRest) {
    FrameClock clock;
    clock.stepsFor(0.0);
    EXPECT_EQ(clock.stepsFor(50.0), 3);  // three steps late: made up
    EXPECT_EQ(clock.takeHeldMs(), 0.0);
    const double last = 50.0;
    EXPECT_EQ(clock.stepsFor(last + 5000.0), FrameClock::MaxStepsPerFrame);  // a page hidden for 5 s
    EXPECT_NEAR(clock.takeHeldMs(), 5000.0 - FrameClock::MaxStepsPerFrame * FrameClock::StepMs, 20.0);
    EXPECT_EQ(clock.takeHeldMs(), 0.0);
    // Then the steps go on one a frame.
    EXPECT_EQ(clock.stepsFor(last + 5000.0 + FrameClock::StepMs), 1);
}

TEST(FrameClock, FramesHeldForAMessageBoxRunNothingAndAreTimeHeld) {
    FrameClock clock;
    clock.stepsFor(0.0);
    double held = 0.0;
    for (int i = 1; i <= 60; ++i) {
        EXPECT_EQ(clock.holdFor(i * FrameClock::StepMs), 0);
        held += clock.takeHeldMs();
    }
    EXPECT_NEAR(held, 1000.0, FrameClock::StepMs);
    EXPECT_EQ(clock.stepsFor(61 * FrameClock::StepMs), 1);
}

}  // namespace
}  // namespace vantrel
