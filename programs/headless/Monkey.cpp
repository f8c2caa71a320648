/*
 * Turns a seeded xorshift64* stream into the monkey's next input. next rolls 0 to 999 against the
 * current view and builds a tap, drag, key, wait or quit. tapTarget picks among weighted
 * rectangles, and anywhere picks any point on the 240 by 320 screen. Every choice draws from the
 * single state_, so the same seed with the same sequence of views gives the same actions.
 */
#include "programs/headless/Monkey.h"

#include "base/WindowMessages.h"

namespace vantrel {

namespace {

constexpr int ScreenW = 240;
constexpr int ScreenH = 320;

// The hardware buttons, the desktop's keys and keys a player may hit by mistake.
constexpr int16_t Keys[] = {VK_UP,  VK_DOWN, VK_LEFT, VK_RIGHT, 'A', 'B', 'C', VK_RETURN, VK_ESCAPE, VK_SPACE,
                            VK_TAB, VK_BACK, 'Q',     'X',      '1', VK_F1, 'P', 'H',       'R',       'M',
                            'S',    'U',     'L',     'N',      VK_DELETE};

}  // namespace

uint64_t Monkey::random() {
    // xorshift64*: small, fast and the same everywhere.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The final multiply scrambles the shifted state; state_ itself keeps the unmultiplied value
    // for the next call.
    return state_ * 0x2545F4914F6CDD1Dull;
}

// Takes the upper 32 bits of the output and reduces them by modulo. A bound of 0 would divide by
// zero, hence the header's bound > 0.
uint32_t Monkey::below(uint32_t bound) { return static_cast<uint32_t>((random() >> 32) % bound); }

// A tap on any pixel of the screen, held for 1 to 20 passes afterwards. It is also the fallback
// when no target has a positive weight.
MonkeyAction Monkey::anywhere() {
    MonkeyAction a;
    a.kind = MonkeyAction::Kind::Tap;
    a.x = static_cast<int>(below(ScreenW));
    a.y = static_cast<int>(below(ScreenH));
    a.frames = 1 + static_cast<int>(below(20));
    return a;
}

// Both lists are joined and one weight is drawn. For weights 12, 4, 1 the total is 17; a pick of
// 14 passes the first (14 - 12 = 2) and lands on the second, since 2 < 4. Zero or negative weights
// never get picked.
MonkeyAction Monkey::tapTarget(const std::vector<MonkeyTarget>& first, const std::vector<MonkeyTarget>& second) {
    std::vector<MonkeyTarget> targets = first;
    targets.insert(targets.end(), second.begin(), second.end());
    uint32_t total = 0;
    for (const MonkeyTarget& t : targets) total += static_cast<uint32_t>(t.weight > 0 ? t.weight : 0);
    if (total == 0) return anywhere();
    uint32_t pick = below(total);
    for (const MonkeyTarget& t : targets) {
        const uint32_t w = static_cast<uint32_t>(t.weight > 0 ? t.weight : 0);
        if (pick >= w) {
            pick -= w;
            continue;
        }
        MonkeyAction a;
        a.kind = MonkeyAction::Kind::Tap;
        const int w2 = t.right - t.left, h2 = t.bottom - t.top;
        // The point is uniform in [left, right) by [top, bottom); a rectangle of zero width or
        // height gives its left or top edge.
        a.x = t.left + (w2 > 0 ? static_cast<int>(below(static_cast<uint32_t>(w2))) : 0);
        a.y = t.top + (h2 > 0 ? static_cast<int>(below(static_cast<uint32_t>(h2))) : 0);
        a.frames = 1 + static_cast<int>(below(12));
        return a;
    }
    return anywhere();
}

// A change of state rerolls patience: 40 of 100 draws make the monkey patient. The first call
// always rerolls, because lastState_ starts at -1.
MonkeyAction Monkey::next(const MonkeyView& view) {
    if (view.state != lastState_) {
        lastState_ = view.state;
        patient_ = below(100) < 40;
    }
    const uint32_t roll = below(1000);

    // A patient monkey in play taps a vehicle on 850 of 1000 rolls (anywhere if there are none)
    // and otherwise waits 1 to 60 passes. So it never quits or presses buttons until the state
    // changes.
    if (view.isPlay && patient_) {
        if (roll < 850) return tapTarget(view.vehicles, {});
        MonkeyAction wait;
        wait.frames = 1 + static_cast<int>(below(60));
        return wait;
    }
    // Otherwise a roll of 0 or 1 quits (2 in 1000), 2 to 599 taps a button or vehicle, 600 to 719
    // taps anywhere, 720 to 819 drags, 820 to 899 presses a key, and the last 100 wait.
    if (roll < 2) {
        MonkeyAction quit;
        quit.kind = MonkeyAction::Kind::Quit;
        quit.frames = 2;
        return quit;
    }
    if (roll < 600) return tapTarget(view.buttons, view.vehicles);
    if (roll < 720) return anywhere();
    if (roll < 820) {
        MonkeyAction a;
        a.kind = MonkeyAction::Kind::Drag;
        a.x = static_cast<int>(below(ScreenW));
        a.y = static_cast<int>(below(ScreenH));
        a.x2 = static_cast<int>(below(ScreenW));
        a.y2 = static_cast<int>(below(ScreenH));
        a.steps = 1 + static_cast<int>(below(12));
        a.frames = 1 + static_cast<int>(below(10));
        return a;
    }
    if (roll < 900) {
        MonkeyAction a;
        a.kind = MonkeyAction::Kind::Key;
        // The index is below the entry count of Keys (25), so every listed key is equally likely.
        a.key = Keys[below(sizeof Keys / sizeof Keys[0])];
        a.frames = 1 + static_cast<int>(below(10));
        return a;
    }
    MonkeyAction wait;
    wait.frames = 1 + static_cast<int>(below(90));
    return wait;
}

}  // namespace vantrel
