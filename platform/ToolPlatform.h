// Just enough platform for the command-line tools that use the game's readers:
// the program directory, and message boxes printed on standard error.
#pragma once

#include <string>

#include "base/Platform.h"

namespace vantrel {

class ToolPlatform : public Platform {
public:
    // name: the tool's name, put in front of its messages; programFile: the file
    // whose folder is the program directory (made absolute, as HeadlessPlatform does).
    ToolPlatform(std::string name, const std::string& programFile);

    uint32_t tickCount() override { return 0; }
    LocalTime localTime() override { return {}; }
    std::string programFile() override { return programFile_; }
    void messageBox(const std::string& text) override;
    bool peekMessage(WindowMessage&) override { return false; }
    bool openDisplay(DisplayProperties&) override { return false; }
    KeyList defaultKeys() override { return {}; }
    uint16_t* beginDraw() override { return nullptr; }
    void endDraw() override {}

private:
    std::string name_;
    std::string programFile_;
};

}  // namespace vantrel
