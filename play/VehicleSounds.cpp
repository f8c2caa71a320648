/*
 * Turns a tap report into cue names, one per horn or exit and none for driving, each with a
 * variant drawn fresh, and plays them through the platform in report order.
 */
#include "play/VehicleSounds.h"

#include <cstdio>

#include "base/Platform.h"
#include "base/SoundCue.h"

namespace vantrel {

namespace {

constexpr int32_t TruckLength = 3;
constexpr int32_t RandomMax = 32767;

std::string cueName(const char* pattern, int32_t choices) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, static_cast<int>(drawCueVariant(choices)));
    return name;
}

}  // namespace

int32_t drawCueVariant(int32_t choices) {
    // Fewer than one choice needs no draw: variant 1 comes back without using the generator.
    if (choices < 1) return 1;
    for (;;) {
        // With choices 2: r = nextRandom() * 3 / 32767, so small draws give 0 and are drawn again;
        // only results 1 and 2 return.
        const int32_t r = nextRandom() * (choices + 1) / RandomMax;
        if (r >= 1 && r <= choices) return r;
    }
}

std::string exitCueName(int32_t length) {
    // Lengths below 3 count as cars, so a 2-brick vehicle picks among five car exit cues and a
    // 3-brick truck among three.
    if (length < TruckLength) return cueName("Kwix\\CarExit_0%d.wav", 5);
    return cueName("Kwix\\TruckExit_0%d.wav", 3);
}

std::string hornCueName(int32_t length) {
    if (length < TruckLength) return cueName("Kwix\\Carhorn_0%d.wav", 2);
    return cueName("Kwix\\TruckHorn_0%d.wav", 2);
}

std::vector<std::string> tapCueNames(const TapReport& report) {
    std::vector<std::string> names;
    for (const VehicleTap& tap : report) {
        switch (tap.what) {
        case TapHappening::Horn: names.push_back(hornCueName(tap.length)); break;
        case TapHappening::Leaves: names.push_back(exitCueName(tap.length)); break;
        case TapHappening::Drove: break;
        }
    }
    return names;
}

void playTapCues(const TapReport& report) {
    for (const std::string& name : tapCueNames(report)) playCue(name);
}

}  // namespace vantrel
