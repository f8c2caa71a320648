/*
 * Wraps the platform's modal boxes and times each one with the tick count, so that messageBoxTime
 * can report how long the frame loop stood still. It also fills the %s placeholders in message
 * patterns.
 */
#include "base/MessageBox.h"

#include "base/Platform.h"

namespace vantrel {

namespace {

uint32_t timeInBoxes = 0;

}  // namespace

void showMessage(const std::string& text) {
    const uint32_t opened = platform().tickCount();
    platform().messageBox(text);
    // Unsigned subtraction gives the right span even when the tick count wraps between the two
    // reads.
    timeInBoxes += platform().tickCount() - opened;
}

std::optional<int> askQuestion(const std::string& text, const std::vector<std::string>& answers) {
    // With no answers the platform is not asked and nothing is returned.
    if (answers.empty()) return std::nullopt;
    const uint32_t opened = platform().tickCount();
    std::optional<int> answer = platform().askQuestion(text, answers);
    timeInBoxes += platform().tickCount() - opened;
    // An answer the box did not offer is the one that goes back.
    if (answer && (*answer < 0 || *answer >= static_cast<int>(answers.size())))
        answer = static_cast<int>(answers.size()) - 1;
    return answer;
}

// The platform's held time is added to the box time; the sum wraps like the tick count, so only
// differences between two calls are meaningful.
uint32_t messageBoxTime() { return timeInBoxes + platform().timeHeld(); }

std::string formatMessage(const std::string& pattern, const std::string& argument) {
    std::string out = pattern;
    size_t at = out.find("%s");
    // Only the first %s is replaced; a pattern without one comes back unchanged.
    if (at != std::string::npos) out.replace(at, 2, argument);
    return out;
}

std::string formatMessage(const std::string& pattern, const std::vector<std::string>& arguments) {
    std::string out;
    size_t from = 0;
    for (const std::string& argument : arguments) {
        const size_t at = pattern.find("%s", from);
        // Arguments beyond the pattern's %s are dropped, and a %s left over stays as written: "%s
        // and %s" with the single argument "a" gives "a and %s".
        if (at == std::string::npos) break;
        out.append(pattern, from, at - from);
        out += argument;
        from = at + 2;
    }
    out.append(pattern, from, std::string::npos);
    return out;
}

}  // namespace vantrel
