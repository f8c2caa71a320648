// A WAV file read whole into memory: its format fields and where its PCM data
// lies. The audio engine keeps every sample it loaded for the rest of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

class SoundSample {
public:
    // The game's sound effects last a few seconds (the longest file is under
    // 500 KB); 16 MB is over a minute and a half of 44100 Hz 16-bit stereo.
    static constexpr size_t MaxWaveFileBytes = 16 * 1024 * 1024;

    // Reads the whole file and parses it; false when the file is missing, empty,
    // unreadable, not a regular file, larger than MaxWaveFileBytes, or not a RIFF
    // WAVE file with a "data" chunk.
    bool loadFile(const std::string& path);
    // Parses fileBytes: the format chunk's fields and the first "data" chunk.
    // Never reads outside fileBytes; a data chunk longer than the file is cut.
    bool parseWave();

    std::string filePath;
    uint16_t channels = 0;
    uint16_t blockAlign = 0;
    uint32_t sampleRate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t bitsPerSample = 0;
    std::vector<uint8_t> fileBytes;
    size_t dataStart = 0;     // offset in fileBytes
    uint32_t dataLength = 0;  // bytes
};

}  // namespace vantrel
