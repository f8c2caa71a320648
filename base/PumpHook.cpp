#include "base/PumpHook.h"

namespace {
AudioPumpFunction installedPump = nullptr;
}

void audioPump() {
    if (installedPump) installedPump();
}

void setAudioPump(AudioPumpFunction pump) { installedPump = pump; }
