// The vehicles' sounds: cars and trucks pulling away through an exit, car horns
// and air horns, and the engine and horn voices that the street sounds reuse.
#pragma once

#include <cstdint>
#include <functional>

#include "tools/sounddata/Synth.h"

namespace vantrel {

namespace vehiclesounds {

// An engine: a train of firing pulses at a rate that follows firingHz(t) (t in
// seconds), through an exhaust that opens as the engine revs. roughness 0..1
// adds the knock of a diesel.
synth::Signal engine(int rate, double seconds, const std::function<double(double)>& firingHz,
                     double roughness, uint32_t seed);

// One horn blast of the given tones (Hz), buzzing through a small trumpet; bright
// adds the edge of an air horn. Rises over attack seconds.
synth::Signal hornBlast(int rate, double seconds, const double* tonesHz, int toneCount, double bright,
                        double attack);

// A car pulling away with a tyre squeal; variant 1..5 changes the car.
synth::Sound carExit(int rate, bool stereo, int variant);
// A truck letting off its brakes and pulling away; variant 1..3.
synth::Sound truckExit(int rate, bool stereo, int variant);
// A car horn (two tones); variant 1: one blast, 2: two short ones.
synth::Sound carHorn(int rate, bool stereo, int variant);
// An air horn (three low tones); variant 1..2.
synth::Sound truckHorn(int rate, bool stereo, int variant);

}  // namespace vehiclesounds

}  // namespace vantrel
