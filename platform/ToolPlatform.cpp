#include "platform/ToolPlatform.h"

#include <iostream>

void ToolPlatform::messageBox(const std::string& text) { std::cerr << name_ << ": " << text << '\n'; }
