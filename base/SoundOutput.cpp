/*
 * Forwards sound requests to the hooks the audio engine installs; with no playFile hook set,
 * playing a file does nothing.
 */
#include "base/SoundOutput.h"

namespace vantrel {

namespace {
SoundOutputHooks installedHooks;
}

void playSoundFile(const std::string& fullPath) {
    if (installedHooks.playFile) installedHooks.playFile(fullPath);
}

void setSoundOutputHooks(const SoundOutputHooks& hooks) { installedHooks = hooks; }

}  // namespace vantrel
