/*
 * Keeps one installed pump function; audioPump calls it when one is set and otherwise does
 * nothing.
 */
#include "base/PumpHook.h"

namespace vantrel {

namespace {
AudioPumpFunction installedPump = nullptr;
}

void audioPump() {
    if (installedPump) installedPump();
}

void setAudioPump(AudioPumpFunction pump) { installedPump = pump; }

}  // namespace vantrel
