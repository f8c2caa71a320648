// The sounds of the street around a mission: the traffic before it starts and
// the police siren when the clock has run out.
#pragma once

#include "tools/sounddata/Synth.h"

namespace vantrel {

namespace streetsounds {

// The city's rumble, a car passing from left to right and a horn far off.
synth::Sound traffic(int rate, bool stereo);
// A police car's wailing siren, coming closer from the left.
synth::Sound siren(int rate, bool stereo);

}  // namespace streetsounds

}  // namespace vantrel
