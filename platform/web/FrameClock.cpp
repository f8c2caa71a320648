/*
 * Turns animation-frame timestamps into step counts: the time not yet stepped carries over in
 * pending_, and time beyond the catch-up limit gathers in held_ until takeHeldMs collects it.
 */
#include "platform/web/FrameClock.h"

#include <cmath>

namespace vantrel {

namespace {

constexpr double HalfStepMs = FrameClock::StepMs / 2.0;

}  // namespace

int FrameClock::stepsFor(double timestampMs) {
    if (!started_) {
        started_ = true;
        last_ = timestampMs;
        return 1;
    }
    double elapsed = timestampMs - last_;
    last_ = timestampMs;
    if (!(elapsed > 0.0)) return 0;  // the same frame twice, or a clock gone back
    // Example: a frame 16.9 ms apart is 2.03 half steps, rounds to 2, lies 0.23 ms off, so it
    // counts as exactly 16.667.
    const double halves = std::round(elapsed / HalfStepMs);
    if (halves >= 1.0 && std::fabs(elapsed - halves * HalfStepMs) < SnapMs) elapsed = halves * HalfStepMs;

    pending_ += elapsed;
    int steps = static_cast<int>(pending_ / StepMs);
    if (steps > MaxStepsPerFrame) {
        held_ += pending_ - MaxStepsPerFrame * StepMs - StepMs / 4.0;
        pending_ = StepMs / 4.0;
        return MaxStepsPerFrame;
    }
    pending_ -= steps * StepMs;
    return steps;
}

int FrameClock::holdFor(double timestampMs) {
    const int steps = stepsFor(timestampMs);
    held_ += steps * StepMs;
    return 0;
}

double FrameClock::takeHeldMs() {
    const double held = held_;
    held_ = 0.0;
    return held;
}

}  // namespace vantrel
