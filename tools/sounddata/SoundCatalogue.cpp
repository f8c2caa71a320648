#include "tools/sounddata/SoundCatalogue.h"

#include <algorithm>
#include <cmath>

#include "tools/sounddata/SignalSounds.h"
#include "tools/sounddata/StreetSounds.h"
#include "tools/sounddata/VehicleSounds.h"

namespace vantrel {

namespace soundcatalogue {

namespace {

template <int Variant>
synth::Sound carExit(int rate, bool stereo) { return vehiclesounds::carExit(rate, stereo, Variant); }
template <int Variant>
synth::Sound truckExit(int rate, bool stereo) { return vehiclesounds::truckExit(rate, stereo, Variant); }
template <int Variant>
synth::Sound carHorn(int rate, bool stereo) { return vehiclesounds::carHorn(rate, stereo, Variant); }
template <int Variant>
synth::Sound truckHorn(int rate, bool stereo) { return vehiclesounds::truckHorn(rate, stereo, Variant); }

// The low-pass of a sound for an 11025 Hz file: above 4 kHz the mirror image
// would come back within 4.4 dB of what it mirrors. Flat to 3.7 kHz, 70 dB down
// from 4.3 kHz.
constexpr double LowRateCutoffHz = 4000.0;
constexpr int LowRateTaps = 95;
// And of a 44100 Hz file: flat to 9 kHz, 70 dB down from 10.97 kHz, short of
// the 11025 Hz about which the game's playback folds.
constexpr double HighRateCutoffHz = 10000.0;
constexpr int HighRateTaps = 127;

// Low-passes both channels, keeping the loudest value where it was: the filter
// may ring a little above it.
void lowPass(synth::Sound& sound, double cutoffHz, int taps) {
    auto peak = [&sound] {
        double p = 0;
        for (double v : sound.left) p = std::max(p, std::fabs(v));
        for (double v : sound.right) p = std::max(p, std::fabs(v));
        return p;
    };
    const double before = peak();
    synth::lowPass(sound.left, sound.rate, cutoffHz, taps);
    if (sound.stereo()) synth::lowPass(sound.right, sound.rate, cutoffHz, taps);
    const double after = peak();
    if (after > before && after > 0) {
        for (double& v : sound.left) v *= before / after;
        for (double& v : sound.right) v *= before / after;
    }
}

}  // namespace

synth::Sound made(const Effect& effect) {
    synth::Sound sound = effect.make(effect.rate, effect.stereo);
    if (effect.rate < 22050) lowPass(sound, LowRateCutoffHz, LowRateTaps);
    if (effect.rate > 22050) lowPass(sound, HighRateCutoffHz, HighRateTaps);
    return sound;
}

const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"Tick.wav", 22050, 16, false, &signalsounds::tick},
        {"Tick1.wav", 44100, 16, false, &signalsounds::toggleTick},
        {"Warning.wav", 11025, 8, false, &signalsounds::warningBeep},
        {"MenuOpen.wav", 22050, 8, false, &signalsounds::menuWhoosh},
        {"Notify.wav", 22050, 8, true, &signalsounds::chime},
        {"victory.wav", 44100, 8, true, &signalsounds::fanfare},
        {"busted.wav", 11025, 16, true, &signalsounds::lament},
        {"Traffic.wav", 22050, 16, true, &streetsounds::traffic},
        {"Cop.wav", 44100, 16, true, &streetsounds::siren},
        {"CarExit_01.wav", 22050, 16, false, &carExit<1>},
        {"CarExit_02.wav", 11025, 8, true, &carExit<2>},
        {"CarExit_03.wav", 22050, 16, true, &carExit<3>},
        {"CarExit_04.wav", 44100, 8, false, &carExit<4>},
        {"CarExit_05.wav", 11025, 16, false, &carExit<5>},
        {"TruckExit_01.wav", 11025, 16, true, &truckExit<1>},
        {"TruckExit_02.wav", 11025, 16, false, &truckExit<2>},
        {"TruckExit_03.wav", 22050, 16, true, &truckExit<3>},
        {"Carhorn_01.wav", 22050, 8, false, &carHorn<1>},
        {"Carhorn_02.wav", 44100, 16, false, &carHorn<2>},
        {"TruckHorn_01.wav", 11025, 8, false, &truckHorn<1>},
        {"TruckHorn_02.wav", 11025, 8, true, &truckHorn<2>},
    };
    return list;
}

}  // namespace soundcatalogue

}  // namespace vantrel
