// How many game steps an animation frame of the browser runs. The game counts
// its time in steps of a sixtieth of a second whatever the display's refresh
// rate: a 120 Hz display runs a step every other frame, a 60 Hz display one a
// frame, a slow one two. The time between two frames is measured from the frames'
// own timestamps; a time within a little of a whole number of half steps is taken
// as exactly that, so that the small unevenness of a display's frames never skips
// or doubles a step. A frame late by more than the catch-up allows (the page was
// hidden, the machine stalled) runs the allowed steps and the rest of the time is
// let go: it is time held, not time to make up.
#pragma once

#include <cstdint>

namespace vantrel {

class FrameClock {
public:
    static constexpr double StepMs = 1000.0 / 60.0;
    // The most steps one frame runs: a display of 15 frames a second still plays
    // at full speed; anything slower slows the game down rather than racing.
    static constexpr int MaxStepsPerFrame = 4;
    // A frame time this close to a whole number of half steps is taken as exactly
    // that (display refresh rates of 60 and 120 Hz jitter by less; 144 Hz frames
    // are 1.4 ms from the nearest half step and are counted as they come).
    static constexpr double SnapMs = 1.0;

    // The steps to run for an animation frame with this timestamp (ms, rising).
    // The first frame runs one step.
    int stepsFor(double timestampMs);

    // The steps of a frame in which the game may not run (a message box is open):
    // none, and the frame's time is held.
    int holdFor(double timestampMs);

    // Milliseconds that frames took beyond what their steps could make up, since
    // the last call.
    double takeHeldMs();

private:
    bool started_ = false;
    double last_ = 0.0;
    // Time not yet turned into steps; starts at a quarter step, so that frames of
    // exactly one or one half step never sit on the boundary of a step.
    double pending_ = StepMs / 4.0;
    double held_ = 0.0;
};

}  // namespace vantrel
