// The monkey: random input for long unattended play. It is told what the current
// screen offers (the state and the rectangles worth tapping) and picks the next
// thing a restless player would do: a tap, mostly on those rectangles, a drag, a
// hardware key, a pause, now and then Ctrl+Q. The same seed gives the same play.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

// Something on the screen worth tapping, with its share of the taps.
struct MonkeyTarget {
    int left = 0, top = 0, right = 0, bottom = 0;
    int weight = 1;
};

struct MonkeyView {
    int32_t state = 0;
    bool isPlay = false;  // a level is being played: the vehicles can be tapped
    std::vector<MonkeyTarget> buttons;
    std::vector<MonkeyTarget> vehicles;
};

struct MonkeyAction {
    enum class Kind { Tap, Drag, Key, Wait, Quit };
    Kind kind = Kind::Wait;
    int x = 0, y = 0;    // tap, drag start
    int x2 = 0, y2 = 0;  // drag end
    int steps = 0;       // drag moves
    int16_t key = 0;
    int frames = 1;      // waited after the action
};

class Monkey {
public:
    explicit Monkey(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    MonkeyAction next(const MonkeyView& view);
    // Uniform in [0, bound); bound > 0.
    uint32_t below(uint32_t bound);

private:
    uint64_t random();
    MonkeyAction tapTarget(const std::vector<MonkeyTarget>& first, const std::vector<MonkeyTarget>& second);
    MonkeyAction anywhere();

    uint64_t state_;
    int32_t lastState_ = -1;
    // In play: a patient monkey only taps vehicles and waits, so that levels are
    // won or the clock runs out; a restless one also uses the buttons.
    bool patient_ = false;
};

}  // namespace vantrel
