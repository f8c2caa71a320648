/*
 * Builds the period table at run time and defines the vibrato wave and the conversion from a
 * pattern period to a note index; buildPeriodTable returns a fresh array each call.
 */
#include "audio/ModTables.h"

#include <cmath>

namespace vantrel {

PeriodTableArray buildPeriodTable() {
    PeriodTableArray table{};
    for (int32_t i = 0; i < PeriodTableSize; ++i) {
        double semitones = 98.0 + static_cast<double>(i) / 8.0;
        // Entry 0 comes to about 907. Every 8 entries is one semitone, so entry 8 is that divided
        // by 2^(1/12).
        double value = static_cast<double>(PeriodClock) / (13.75 * std::pow(2.0, semitones / 12.0));
        table[static_cast<size_t>(i)] = static_cast<float>(value);
    }
    return table;
}

const std::array<int32_t, 32> VibratoSine = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                                             224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                                             212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

int32_t noteIndexForPeriod(int32_t period) {
    if (period == 0) return -1;
    // The divisor is ln 2^(1/96), so each step is an eighth of a semitone; period 856 gives
    // exactly 8.
    double steps = (std::log(856.0) - std::log(static_cast<double>(period))) / std::log(1.007246412224) + 8.0;
    return static_cast<int32_t>(steps);
}

}  // namespace vantrel
