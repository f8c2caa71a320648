/*
 * Keeps SDL game controllers open while they are plugged in and maps their buttons to the virtual
 * keys the keyboard gives. start must succeed before added opens anything; removed closes the
 * matching controller, and the destructor closes them all and quits the controller subsystem only
 * if start had succeeded.
 */
#include "platform/desktop/Gamepads.h"

#include <algorithm>

#include "base/WindowMessages.h"

namespace vantrel {

int16_t virtualKeyOfButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A: return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return VK_ESCAPE;
    // Start gives the key code of 'P', the left shoulder that of 'Z'.
    case SDL_CONTROLLER_BUTTON_START: return 'P';
    case SDL_CONTROLLER_BUTTON_Y: return VK_GAMEPAD_Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 'Z';
    // Callers drop buttons that map to 0.
    default: return 0;
    }
}

Gamepads::~Gamepads() {
    closeAll();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
    // A second call does not start the subsystem again, so the destructor quits it once.
    if (started_) return true;
    // The controllers already plugged in arrive as added events once this runs.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return started_;
}

void Gamepads::added(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    // A device already open is announced again when the subsystem starts.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : open_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    // A controller that fails to open is simply not tracked.
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) open_.push_back(controller);
}

void Gamepads::removed(SDL_JoystickID instance) {
    auto gone = std::find_if(open_.begin(), open_.end(), [instance](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    // An instance id that is not open, such as a joystick that is not a controller, is ignored.
    if (gone == open_.end()) return;
    SDL_GameControllerClose(*gone);
    open_.erase(gone);
}

void Gamepads::closeAll() {
    for (SDL_GameController* c : open_) SDL_GameControllerClose(c);
    open_.clear();
}

}  // namespace vantrel
