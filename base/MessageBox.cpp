#include "base/MessageBox.h"

#include "base/Platform.h"

namespace vantrel {

namespace {

uint32_t timeInBoxes = 0;

}  // namespace

void showMessage(const std::string& text) {
    const uint32_t opened = platform().tickCount();
    platform().messageBox(text);
    timeInBoxes += platform().tickCount() - opened;
}

uint32_t messageBoxTime() { return timeInBoxes + platform().timeHeld(); }

std::string formatMessage(const std::string& pattern, const std::string& argument) {
    std::string out = pattern;
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, argument);
    return out;
}

}  // namespace vantrel
