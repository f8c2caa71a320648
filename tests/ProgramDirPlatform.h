// A platform whose program file sits in a directory chosen by the test and which
// keeps the texts of the message boxes it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "base/Platform.h"

class ProgramDirPlatform : public Platform {
public:
    // programFile() answers directory + "/vantrel"; an empty directory makes it unknown.
    explicit ProgramDirPlatform(std::string directory = {}) : directory_(std::move(directory)) {}

    std::string programFile() override { return directory_.empty() ? std::string() : directory_ + "/vantrel"; }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    void onCue(const std::string& path) override { cues.push_back(path); }

    uint32_t tickCount() override { return 0; }
    LocalTime localTime() override { return {}; }
    bool peekMessage(WindowMessage&) override { return false; }
    bool openDisplay(DisplayProperties&) override { return false; }
    KeyList defaultKeys() override { return {}; }
    uint16_t* beginDraw() override { return nullptr; }
    void endDraw() override {}

    void setDirectory(std::string directory) { directory_ = std::move(directory); }

    std::vector<std::string> messages;
    std::vector<std::string> cues;

private:
    std::string directory_;
};
