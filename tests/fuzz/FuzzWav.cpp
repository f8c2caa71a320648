// The WAV reader, then some blocks of the sound source on what it found, once
// played through and once looping.
#include <cstdlib>

#include "FuzzTargets.h"
#include "audio/SoundSample.h"
#include "audio/SoundSource.h"

namespace vantrel {

void fuzzWav(const uint8_t* data, size_t size) {
    SoundSample sample;
    sample.filePath = "fuzz.wav";
    sample.fileBytes.assign(data, data + size);
    if (!sample.parseWave()) return;
    if (sample.dataStart > sample.fileBytes.size() || sample.dataLength > sample.fileBytes.size() - sample.dataStart)
        std::abort();  // the data must lie inside the file

    for (uint32_t flags : {0u, SoundSource::Looping}) {
        SoundSource source;
        if (!source.bind(&sample, flags) || !source.start()) continue;
        int16_t left = 0, right = 0;
        for (int frame = 0; frame < 3 * 2400 && source.nextFrame(left, right); ++frame) {
        }
        source.stop();
        source.nextFrame(left, right);
    }
}

}  // namespace vantrel
