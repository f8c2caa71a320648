/*
 * Holds the shared input state and run flag; currentStylus copies the pen fields, and
 * resetInputState restores the load-time values.
 */
#include "base/InputState.h"

namespace vantrel {

InputState inputState;
bool appRunning = false;

Stylus currentStylus() { return Stylus{inputState.penDown, inputState.penX, inputState.penY}; }

void resetInputState() {
    inputState = InputState{};
    appRunning = false;
}

}  // namespace vantrel
