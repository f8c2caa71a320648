// The browser's keys and gamepad buttons as the virtual keys of the desktop game:
// the same keys do the same things in the browser and in the desktop window.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// The virtual key of a keyboard event's key value ("a", "ArrowUp", "Enter", " ")
// and, for keys whose value names no key the game knows (a dead key, a letter of
// another alphabet), its physical code ("KeyA", "Digit1"). 0 for keys the game
// does not use, which are left to the browser.
int16_t virtualKeyOfWebKey(const std::string& key, const std::string& code);

// The virtual key a button of a gamepad in the browser's standard mapping stands
// for, as the desktop maps a controller: the D-pad as the arrow keys, A (0) as
// Enter, B (1) as Escape, Y (3) as the hint, the left shoulder (4) as Z and Start
// (9) as P. 0 for the buttons the game does not use.
int16_t virtualKeyOfStandardButton(int button);

// Standard-mapping buttons that can stand for a key (0 up to this count).
constexpr int StandardButtons = 16;

}  // namespace vantrel
