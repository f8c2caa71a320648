// Failures are told to the player in a modal box with an OK button and no caption;
// a question that cannot wait for the next frame is asked in one with its answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

void showMessage(const std::string& text);

// Asks the player in a modal box with a button for each answer (the first the one
// Enter gives, the last the one that goes back). The index of the answer, or
// nothing where the platform cannot ask.
std::optional<int> askQuestion(const std::string& text, const std::vector<std::string>& answers);

// Milliseconds of the tick count spent with a message box open, summed since the
// program started (wrapping around like the tick count; only differences count).
// The frame loop stands still while a box waits for its answer, which is no clock
// jump; so does the time the platform held the loop (Platform::timeHeld), which
// is counted in.
uint32_t messageBoxTime();

// The text with its single %s replaced by the argument.
std::string formatMessage(const std::string& pattern, const std::string& argument);
// The text with its %s replaced by the arguments in order; what an argument holds
// (a "%s" in a file's name) is never replaced in turn.
std::string formatMessage(const std::string& pattern, const std::vector<std::string>& arguments);

}  // namespace vantrel
