// A platform that does nothing: no messages, no display, the clock standing at 0,
// no program file, message boxes unseen. It stands in while no real platform is
// set, and fake platforms derive from it and override only what they feed or watch.
#pragma once

#include <cstdint>
#include <string>

#include "base/Platform.h"

namespace vantrel {

class NullPlatform : public Platform {
public:
    uint32_t tickCount() override { return 0; }
    LocalTime localTime() override { return {}; }
    std::string programFile() override { return {}; }
    void messageBox(const std::string&) override {}
    bool peekMessage(WindowMessage&) override { return false; }
    bool openDisplay(DisplayProperties&) override { return false; }
    KeyList defaultKeys() override { return {}; }
    uint16_t* beginDraw() override { return nullptr; }
    void endDraw() override {}
};

}  // namespace vantrel
