// Encodes a finished sound as the bytes of a RIFF WAVE file: PCM at the sound's
// rate, 8 or 16 bits, one or two channels.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sounddata/Synth.h"

namespace vantrel {

namespace wavwriter {

// The sound's samples (-1..1) rounded to the width: 8-bit data is unsigned with
// 128 as rest, 16-bit data signed. Values outside the range are held at its ends.
std::vector<uint8_t> encode(const synth::Sound& sound, int bitsPerSample);

}  // namespace wavwriter

}  // namespace vantrel
