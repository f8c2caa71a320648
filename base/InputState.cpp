#include "base/InputState.h"

InputState inputState;
bool appRunning = false;

void resetInputState() {
    inputState = InputState{};
    appRunning = false;
}
