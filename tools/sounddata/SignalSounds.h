// The game's signals: clicks of state changes and toggles, the clock's warning
// beep, the sliding menu, the chime and fanfare of a completed level and the
// lament of a busted one.
#pragma once

#include "tools/sounddata/Synth.h"

namespace vantrel {

namespace signalsounds {

synth::Sound tick(int rate, bool stereo);
synth::Sound toggleTick(int rate, bool stereo);
synth::Sound warningBeep(int rate, bool stereo);
synth::Sound menuWhoosh(int rate, bool stereo);
synth::Sound chime(int rate, bool stereo);
synth::Sound fanfare(int rate, bool stereo);
synth::Sound lament(int rate, bool stereo);

}  // namespace signalsounds

}  // namespace vantrel
