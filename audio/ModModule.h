// A MOD module in memory: samples, order table and patterns, as read from the
// file by parseModule.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vantrel {

struct ModSample {
    std::string name;
    int32_t length = 0;  // bytes
    int32_t finetune = 0;  // -8..7
    int32_t volume = 0;    // 0..64
    int32_t loopStart = 0;
    int32_t loopLength = 0;
    int32_t loopEnd = 0;  // loop start + loop length, at most the length
    // The part of the sample that the loop repeats: the loop length, cut so that
    // a damaged loop never reaches before the sample's start.
    int32_t loopSpan = 0;
    std::vector<int8_t> data;  // length values and a guard byte
};

struct PatternCell {
    int32_t sample = 0;      // 0 = none
    int32_t noteIndex = -1;  // -1 = none
    int32_t effect = 0;
    int32_t parameter = 0;
};

struct ModModule {
    static constexpr int32_t RowsPerPattern = 64;
    static constexpr int32_t OrderCount = 128;
    // Sample numbers in patterns reach 255; slots beyond the file's samples stay
    // empty so that any number can be looked up.
    static constexpr int32_t SampleSlots = 256;

    std::string title;
    int32_t channelCount = 4;
    int32_t sampleCount = 15;
    std::vector<ModSample> samples = std::vector<ModSample>(SampleSlots);
    int32_t songLength = 1;  // 1..128
    uint8_t orders[OrderCount] = {};
    int32_t patternCount = 0;
    std::vector<PatternCell> cells;  // pattern, row, channel

    const PatternCell& cell(int32_t pattern, int32_t row, int32_t channel) const {
        return cells[(static_cast<size_t>(pattern) * RowsPerPattern + static_cast<size_t>(row)) *
                         static_cast<size_t>(channelCount) +
                     static_cast<size_t>(channel)];
    }
};

// Reads a module from the file's bytes. Every file is accepted: an unknown
// format tag reads as 15 samples and 4 channels, bytes missing at the end read
// as 0, and damaged values are limited to what the player can play. pump runs
// after each sample header, each pattern and each sample's data.
ModModule parseModule(const std::vector<uint8_t>& bytes, const std::function<void()>& pump);

}  // namespace vantrel
