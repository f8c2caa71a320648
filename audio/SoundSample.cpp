/*
 * Loads a WAV file whole and finds its format fields and its first data chunk. Every offset is
 * checked against the byte count, so a short file is refused and a data chunk longer than the file
 * is cut.
 */
#include "audio/SoundSample.h"

#include <cstring>

#include "base/FileSystem.h"

namespace vantrel {

namespace {

uint16_t read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t read32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

bool tagAt(const std::vector<uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

// The format fields sit at fixed offsets 20..35, behind the "fmt " header.
constexpr size_t FormatEnd = 36;

}  // namespace

bool SoundSample::loadFile(const std::string& path) {
    // On failure fileBytes is emptied, and filePath keeps whatever the last successful load set.
    if (!fs_platform::readFile(path, fileBytes, MaxWaveFileBytes) || fileBytes.empty()) {
        fileBytes.clear();
        return false;
    }
    filePath = path;
    return parseWave();
}

bool SoundSample::parseWave() {
    const std::vector<uint8_t>& b = fileBytes;
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE") || !tagAt(b, 12, "fmt ")) return false;
    // The fields at 16 to 35 are read without bounds checks of their own, so the file must reach
    // FormatEnd first.
    if (b.size() < FormatEnd) return false;
    uint64_t formatSize = read32(b, 16);
    channels = read16(b, 22);
    sampleRate = read32(b, 24);
    bytesPerSecond = read32(b, 28);
    blockAlign = read16(b, 32);
    bitsPerSample = read16(b, 34);

    // Chunks follow one another without pad bytes.
    uint64_t at = 20 + formatSize;
    while (at + 8 <= b.size()) {
        uint32_t size = read32(b, static_cast<size_t>(at) + 4);
        if (tagAt(b, static_cast<size_t>(at), "data")) {
            dataStart = static_cast<size_t>(at + 8);
            uint64_t available = b.size() - dataStart;
            // Size 1000 with 600 bytes left in the file gives 600.
            dataLength = static_cast<uint32_t>(size < available ? size : available);
            return true;
        }
        // A chunk size reaching past the file ends the loop and returns false.
        at += 8 + static_cast<uint64_t>(size);
    }
    return false;
}

}  // namespace vantrel
