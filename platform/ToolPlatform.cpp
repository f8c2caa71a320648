/*
 * Platform for command-line tools that stores an absolute program path and prints message boxes on
 * standard error as "name: text".
 */
#include "platform/ToolPlatform.h"

#include <iostream>

#include "base/FileSystem.h"

namespace vantrel {

ToolPlatform::ToolPlatform(std::string name, const std::string& programFile)
    : name_(std::move(name)), programFile_(fs_platform::absolutePath(programFile)) {}

void ToolPlatform::messageBox(const std::string& text) { std::cerr << name_ << ": " << text << '\n'; }

}  // namespace vantrel
