#include "base/MessageBox.h"

#include "platform/Platform.h"

void showMessage(const std::string& text) { platform().messageBox(text); }

std::string formatMessage(const std::string& pattern, const std::string& argument) {
    std::string out = pattern;
    size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, argument);
    return out;
}
