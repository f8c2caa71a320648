// The window procedure: turns stylus, key, command and focus messages into the
// global InputState and the program's reactions.
#pragma once

#include <cstdint>
#include <functional>

#include "base/Platform.h"

namespace vantrel {

// The hardware keys' virtual-key codes, copied from the display's key list.
extern KeyList gameKeys;

int32_t windowProc(uint32_t message, uint32_t wParam, uint32_t lParam);

// What the window system does with messages the procedure does not handle.
int32_t defaultWindowProc(uint32_t message, uint32_t wParam, uint32_t lParam);

// The GameKey code of a virtual key, 0 when it is none of the eight.
int32_t mapGameKey(uint32_t wParam);

// The GameKey of a desktop key beyond the eight (Escape, Space, P, H, F1, R, M,
// S, U, L, N, Backspace, Delete), 0 for any other; asked after mapGameKey.
int32_t mapDesktopKey(uint32_t wParam);

// Called with every message first while input is being recorded (null: none).
using MessageRecorder = std::function<void(uint32_t message, uint32_t wParam, uint32_t lParam)>;
void setMessageRecorder(MessageRecorder recorder);

}  // namespace vantrel
