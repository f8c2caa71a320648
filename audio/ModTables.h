// The fixed tables of the MOD player: note periods in eighth-semitone steps, the
// vibrato and tremolo wave, and the note index of a pattern period.
#pragma once

#include <array>
#include <cstdint>

namespace vantrel {

inline constexpr float PeriodClock = 3583617.25f;
inline constexpr int32_t PeriodTableSize = 592;  // 74 semitones of 8 steps

using PeriodTableArray = std::array<float, PeriodTableSize>;

// Entry i = PeriodClock / (13.75 x 2^((98 + i/8) / 12)).
PeriodTableArray buildPeriodTable();

// Half a wave of the tracker vibrato: 0 up to 255 (entry 16) and back.
extern const std::array<int32_t, 32> VibratoSine;

// The note index of a pattern period: -1 for period 0, otherwise
// (ln 856 - ln period) / ln 2^(1/96) + 8, truncated toward zero.
int32_t noteIndexForPeriod(int32_t period);

}  // namespace vantrel
