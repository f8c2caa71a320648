// Every sound effect the game plays: its file in "Kwix", the format it is stored
// in and how it is made. The formats are spread so that between them the sounds
// use every rate, width and channel count the game's reader plays.
#pragma once

#include <vector>

#include "tools/sounddata/Synth.h"

namespace vantrel {

namespace soundcatalogue {

struct Effect {
    const char* file;  // name in Kwix
    int rate;          // 11025, 22050 or 44100
    int bits;          // 8 or 16
    bool stereo;
    synth::Sound (*make)(int rate, bool stereo);
};

const std::vector<Effect>& effects();

// The sound as the effect's file holds it: made at the file's rate and
// low-passed. The game plays every file at 22050 Hz: an 11025 Hz file with each
// frame twice, which mirrors what it holds into the octave above 5.5 kHz, a
// mirror nearly as loud as the original near the top of the file's band; and a
// 44100 Hz file with every other frame dropped, which folds everything above 11
// kHz down into what is heard. So an 11025 Hz sound is low-passed at 4 kHz and a
// 44100 Hz sound at 10 kHz, and each variant of a sound sounds as the 22050 Hz
// ones do, less the top of the band the file cannot hold.
synth::Sound made(const Effect& effect);

}  // namespace soundcatalogue

}  // namespace vantrel
