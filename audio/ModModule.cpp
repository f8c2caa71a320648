/*
 * Reads a MOD module into a ModModule in the file's own order: title, sample headers, order table,
 * patterns, then sample data. The four bytes at offset 1080 select 31 samples and 4, 6 or 8
 * channels. Any other tag, or a file shorter than 1084 bytes, reads as 15 samples and 4 channels.
 * The pump callback runs between steps so that the caller's audio can go on while a large module
 * is read.
 */
#include "audio/ModModule.h"

#include <algorithm>
#include <cstring>

#include "audio/ModTables.h"

namespace vantrel {

namespace {

// Reads bytes in order; past the end of the file every byte is 0.
class ByteReader {
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint8_t byte() {
        uint8_t b = pos_ < bytes_.size() ? bytes_[pos_] : 0;
        ++pos_;
        return b;
    }
    int32_t wordBigEndian() {
        // Big-endian: the first byte read is the high one.
        int32_t high = byte();
        return (high << 8) | byte();
    }
    // Skipping may pass the end; every later byte then reads as 0.
    void skip(size_t n) { pos_ += n; }
    size_t position() const { return pos_; }

private:
    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

// The caller checks that the file has at least 1084 bytes, so all four bytes exist.
bool tagIs(const std::vector<uint8_t>& bytes, const char* tag) {
    return std::memcmp(bytes.data() + 1080, tag, 4) == 0;
}

}  // namespace

ModModule parseModule(const std::vector<uint8_t>& bytes, const std::function<void()>& pump) {
    ModModule module;
    bool tagged = false;
    if (bytes.size() >= 1084) {
        tagged = true;
        module.sampleCount = 31;
        if (tagIs(bytes, "M.K.") || tagIs(bytes, "FLT4"))
            module.channelCount = 4;
        else if (tagIs(bytes, "6CHN"))
            module.channelCount = 6;
        else if (tagIs(bytes, "FLT8") || tagIs(bytes, "8CHN"))
            module.channelCount = 8;
        else
            tagged = false;
    }
    if (!tagged) {
        module.channelCount = 4;
        module.sampleCount = 15;
    }

    ByteReader in(bytes);
    for (int32_t i = 0; i < 20; ++i) {
        char c = static_cast<char>(in.byte());
        // All 20 bytes are read, and zero bytes are dropped wherever they occur.
        if (c) module.title.push_back(c);
    }
    for (int32_t s = 1; s <= module.sampleCount; ++s) {
        ModSample& sample = module.samples[static_cast<size_t>(s)];
        for (int32_t i = 0; i < 22; ++i) {
            char c = static_cast<char>(in.byte());
            if (c) sample.name.push_back(c);
        }
        // Lengths and loop values are stored in words, so 500 becomes 1000 bytes.
        sample.length = in.wordBigEndian() * 2;
        int32_t nibble = in.byte() & 15;
        // A 4-bit signed value: 15 reads as -1 and 8 as -8.
        sample.finetune = nibble > 7 ? nibble - 16 : nibble;
        sample.volume = std::min<int32_t>(in.byte(), 64);
        sample.loopStart = in.wordBigEndian() * 2;
        sample.loopLength = in.wordBigEndian() * 2;
        // Example: length 1000, loop start 1200 and loop length 100 give loopEnd 1000 and span
        // -200, so the span becomes 1000, the whole sample. Loop start 800 and length 400 give end
        // 1000 and span 200.
        sample.loopEnd = std::min(sample.loopStart + sample.loopLength, sample.length);
        sample.loopSpan = std::min(sample.loopLength, sample.loopEnd - sample.loopStart);
        if (sample.loopSpan <= 0) sample.loopSpan = sample.loopEnd;
        if (pump) pump();
    }

    // A song length of 0, or above 128, is brought into 1..128; the byte after it is skipped.
    module.songLength = std::clamp<int32_t>(in.byte(), 1, ModModule::OrderCount);
    in.skip(1);
    int32_t highest = 0;
    for (uint8_t& order : module.orders) {
        order = in.byte();
        // The highest pattern is taken over all 128 entries, not only the song's, so every listed
        // pattern is read.
        highest = std::max<int32_t>(highest, order);
    }
    // This skips the tag. The headers then end at 1084 bytes with 31 samples (20 + 31 x 30 + 2 +
    // 128 + 4) and at 600 bytes with 15.
    if (tagged) in.skip(4);

    module.patternCount = highest + 1;
    module.cells.resize(static_cast<size_t>(module.patternCount) * ModModule::RowsPerPattern *
                        static_cast<size_t>(module.channelCount));
    size_t at = 0;
    for (int32_t p = 0; p < module.patternCount; ++p) {
        for (int32_t cell = 0; cell < ModModule::RowsPerPattern * module.channelCount; ++cell, ++at) {
            uint8_t b0 = in.byte(), b1 = in.byte(), b2 = in.byte(), b3 = in.byte();
            PatternCell& c = module.cells[at];
            int32_t period = (b0 & 15) * 256 + b1;
            // The sample number takes its high nibble from byte 0 and its low nibble from byte 2,
            // so it can reach 255; the period is the low 12 bits of bytes 0 and 1.
            c.sample = (b0 & 240) + (b2 >> 4);
            c.effect = b2 & 15;
            c.parameter = b3;
            c.noteIndex = noteIndexForPeriod(period);
        }
        if (pump) pump();
    }

    for (int32_t s = 1; s <= module.sampleCount; ++s) {
        ModSample& sample = module.samples[static_cast<size_t>(s)];
        sample.data.resize(static_cast<size_t>(sample.length));
        for (int8_t& value : sample.data) value = static_cast<int8_t>(in.byte());
        if (sample.length > 0) {
            // The guard byte repeats the last value, so interpolation at the last position reads a
            // defined byte. With a loop, the byte at loopEnd takes the loop's first value, so
            // interpolation across the loop end leads into the loop start.
            sample.data.push_back(sample.data.back());
            if (sample.loopLength > 2)
                sample.data[static_cast<size_t>(sample.loopEnd)] =
                    sample.data[static_cast<size_t>(sample.loopEnd - sample.loopSpan)];
        }
        if (pump) pump();
    }
    return module;
}

}  // namespace vantrel
