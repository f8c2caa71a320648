// The entry points through which the rest of the game starts sounds. The audio
// engine installs itself behind them; without it they do nothing.
#pragma once

#include <string>

namespace vantrel {

struct SoundOutputHooks {
    void (*playFile)(const std::string& fullPath) = nullptr;
};

void playSoundFile(const std::string& fullPath);
void setSoundOutputHooks(const SoundOutputHooks& hooks);

}  // namespace vantrel
