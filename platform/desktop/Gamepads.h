// The game controllers plugged in while the game runs (SDL's game controller
// API): each is opened when it arrives and closed when it goes. Their buttons
// reach the game as the keys of the keyboard, so nothing above the platform
// knows about gamepads: the D-pad as the arrow keys, A as Enter, B as Escape and
// Start as P (the pause).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace vantrel {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts SDL's controller events; false when the system has no support for
    // them (the game then simply has no gamepad).
    bool start();
    // SDL_CONTROLLERDEVICEADDED: opens the device at this index.
    void added(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED: closes the controller of this instance id.
    void removed(SDL_JoystickID instance);
    int openCount() const { return static_cast<int>(open_.size()); }

private:
    void closeAll();

    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

// The virtual-key code a controller button (SDL_GameControllerButton) stands
// for, 0 for the buttons the game does not use.
int16_t virtualKeyOfButton(int button);

}  // namespace vantrel
