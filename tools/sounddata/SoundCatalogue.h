// Every sound effect the game plays: its file in "Kwix", the format it is stored
// in and how it is made. The formats are spread so that between them the sounds
// use every rate, width and channel count the game's reader plays.
#pragma once

#include <vector>

#include "tools/sounddata/Synth.h"

namespace soundcatalogue {

struct Effect {
    const char* file;  // name in Kwix
    int rate;          // 11025, 22050 or 44100
    int bits;          // 8 or 16
    bool stereo;
    synth::Sound (*make)(int rate, bool stereo);
};

const std::vector<Effect>& effects();

}  // namespace soundcatalogue
