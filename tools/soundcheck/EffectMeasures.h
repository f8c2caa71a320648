// Measurements of the sound effects as the game plays them: each file goes
// through the game's own WAV reader and sound source to the 22050 Hz output.
// A sound stored at 11025 Hz is played with every frame twice, which mirrors
// what lies below 5512 Hz into the band above it (images); one stored at 44100
// Hz is played with every other frame dropped, which folds what lies above
// 11025 Hz down into the band below it (aliases). Both are measured against
// the same sound made at 22050 Hz, its sibling, which the game plays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundcheck/Spectrum.h"

namespace vantrel {

namespace effectmeasures {

constexpr int OutputRate = 22050;

// The frames the game's sound source hands the mixer, left and right.
struct Played {
    std::vector<double> left, right;
    std::vector<double> mix() const;
};
// False when the game's reader refuses the bytes.
bool play(const std::vector<uint8_t>& wavBytes, Played& out);

// The samples of a WAV file at its own rate, the channels mixed.
bool decodeAtFileRate(const std::vector<uint8_t>& wavBytes, int& rate, std::vector<double>& mixed);

struct ImageLevel {
    int rate = 0;
    // 11025 Hz: the share of the played sound's power above 5512.5 Hz. 44100
    // Hz: the share of the file's power above 11025 Hz, all of which the
    // game's playback folds into the band below. dB; -200 for none.
    double bandDb = -200;
    // The same band's share in the played sibling.
    double siblingBandDb = -200;
    double excessDb() const { return bandDb - siblingBandDb; }
    // 11025 Hz: the share of the played sound between 5512.5 and 7000 Hz, the
    // mirror of what the file holds near its limit, which comes back nearly as
    // loud as itself; and of the sibling.
    double foldDb = -200, siblingFoldDb = -200;
    // How far the played sound's spectrum lies from the played sibling's
    // (thirds of an octave, see spectrum::thirdOctaveDistanceDb).
    double distanceDb = 0;
    // Brightness of the played sound and of the played sibling.
    double centroidHz = 0, siblingCentroidHz = 0;
    // The strongest components the playback makes that the sound does not
    // have: images (11025 Hz) or folded aliases (44100 Hz), at the frequency
    // they are heard, against the strongest component of the played sound.
    std::vector<spectrum::Peak> strays;
};

// Measures a sound file against its sibling at 22050 Hz (both WAV bytes).
// False when either cannot be read or the file is stored at 22050 Hz.
bool imageLevel(const std::vector<uint8_t>& fileBytes, const std::vector<uint8_t>& siblingBytes, ImageLevel& out);

}  // namespace effectmeasures

}  // namespace vantrel
