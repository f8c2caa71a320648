// Failures are told to the player in a modal box with an OK button and no caption.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

void showMessage(const std::string& text);

// Milliseconds of the tick count spent with a message box open, summed since the
// program started (wrapping around like the tick count; only differences count).
// The frame loop stands still while a box waits for its answer, which is no clock
// jump; so does the time the platform held the loop (Platform::timeHeld), which
// is counted in.
uint32_t messageBoxTime();

// The text with its single %s replaced by the argument.
std::string formatMessage(const std::string& pattern, const std::string& argument);

}  // namespace vantrel
