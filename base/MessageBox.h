// Failures are told to the player in a modal box with an OK button and no caption.
#pragma once

#include <string>

void showMessage(const std::string& text);

// The text with its single %s replaced by the argument.
std::string formatMessage(const std::string& pattern, const std::string& argument);
