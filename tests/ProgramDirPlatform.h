// A platform whose program file sits in a directory chosen by the test and which
// keeps the texts of the message boxes it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "base/Platform.h"
#include "base/NullPlatform.h"

namespace vantrel {

class ProgramDirPlatform : public NullPlatform {
public:
    // programFile() answers directory + "/vantrel"; an empty directory makes it unknown.
    explicit ProgramDirPlatform(std::string directory = {}) : directory_(std::move(directory)) {}

    std::string programFile() override { return directory_.empty() ? std::string() : directory_ + "/vantrel"; }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    void onCue(const std::string& path) override { cues.push_back(path); }


    void setDirectory(std::string directory) { directory_ = std::move(directory); }

    std::vector<std::string> messages;
    std::vector<std::string> cues;

private:
    std::string directory_;
};

}  // namespace vantrel
