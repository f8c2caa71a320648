/*
 * Builds a complete WAVE file in memory: a 44-byte header (the RIFF tag and size, a 16-byte PCM
 * fmt chunk, and the data chunk header), then the samples. Samples are interleaved one frame at a
 * time, left before right. Each sample is clamped and rounded by quantise to the chosen width. An
 * odd-length data chunk gets one extra pad byte.
 */
#include "tools/sounddata/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/LittleEndian.h"

namespace vantrel {

namespace wavwriter {

namespace {

// Rounds half up after clamping, so the result lies in -top..top. For example, 0.5 with top 32767
// gives floor(16383.5 + 0.5) = 16384, and -1.0 gives -32767.
int32_t quantise(double v, int32_t top) {
    return static_cast<int32_t>(std::floor(std::clamp(v, -1.0, 1.0) * top + 0.5));
}

}  // namespace

std::vector<uint8_t> encode(const synth::Sound& sound, int bitsPerSample) {
    const uint32_t channels = sound.stereo() ? 2 : 1;
    const uint32_t bytesPerSample = bitsPerSample == 8 ? 1 : 2;
    const uint32_t blockAlign = channels * bytesPerSample;
    const uint32_t dataBytes = static_cast<uint32_t>(sound.frames()) * blockAlign;
    const uint32_t pad = dataBytes % 2;  // chunks keep to even offsets

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes + pad);
    putTag(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the fmt chunk, and
    // 8 for the data header make 36, plus the data and the pad.
    putLittleEndian32(out, 36 + dataBytes + pad);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian32(out, 16);
    putLittleEndian16(out, 1);  // PCM
    putLittleEndian16(out, channels);
    putLittleEndian32(out, static_cast<uint32_t>(sound.rate));
    // Byte rate is frames per second times bytes per frame; for example, 11025 Hz, stereo, 16-bit
    // gives 11025 * 4 = 44100.
    putLittleEndian32(out, static_cast<uint32_t>(sound.rate) * blockAlign);
    putLittleEndian16(out, blockAlign);
    putLittleEndian16(out, static_cast<uint32_t>(bitsPerSample));
    putTag(out, "data");
    putLittleEndian32(out, dataBytes);
    // The game plays an 11025 Hz frame twice, but takes a left value of exactly
    // -1 for "nothing held" and plays that frame once; 0 keeps the timing.
    const bool avoidMinusOne = sound.rate == 11025 && bytesPerSample == 2;
    for (size_t i = 0; i < sound.frames(); ++i) {
        for (uint32_t c = 0; c < channels; ++c) {
            const double v = c == 0 ? sound.left[i] : sound.right[i];
            if (bytesPerSample == 1) {
                // 8-bit samples are offset by 128, so -127..127 becomes 1..255.
                out.push_back(static_cast<uint8_t>(128 + std::clamp(quantise(v, 127), -127, 127)));
            } else {
                int32_t q = quantise(v, 32767);
                // Only the left channel changes, and only when the rounding gave exactly -1. That
                // happens for inputs from about -1.5/32767 to -0.5/32767.
                if (avoidMinusOne && c == 0 && q == -1) q = 0;
                // The 16-bit cast keeps the two's-complement bits, so -2 is written as 0xFFFE.
                putLittleEndian16(out, static_cast<uint32_t>(static_cast<uint16_t>(q)));
            }
        }
    }
    // The pad byte is the 8-bit rest value and is not counted in the data chunk size, only in the
    // RIFF size.
    if (pad) out.push_back(128);
    return out;
}

}  // namespace wavwriter

}  // namespace vantrel
