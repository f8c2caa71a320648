// The instruments of the music, synthesised as 8-bit samples. Melodic ones are
// whole cycles of their wave (so that a note plays in tune at any pitch), with a
// short attack in front of a looped part; drums are recorded at the rate of the
// note they are played on.
#pragma once

#include "tools/sounddata/ModWriter.h"

namespace vantrel {

namespace instruments {

// Cycle lengths: a note named C-1 plays the bass two octaves below middle C, and
// C-2 plays the lead and the keys at middle C.
constexpr int BassCycle = 64;
constexpr int LeadCycle = 32;
constexpr int KeysCycle = 32;

// The notes the drums are played on, and their sample rate there.
constexpr int DrumNote = 24;    // C-3
constexpr int CymbalNote = 33;
double playbackRate(int note);

modwriter::Instrument bass();
modwriter::Instrument lead();
modwriter::Instrument keys(const char* name, int volume);
modwriter::Instrument kick();
modwriter::Instrument snare(const char* name, int volume);
modwriter::Instrument hiHat(const char* name, int volume, double seconds);

}  // namespace instruments

}  // namespace vantrel
