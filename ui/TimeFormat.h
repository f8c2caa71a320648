// The two ways a time is written: the clock text and the duration in words.
#pragma once

#include <cstdint>
#include <string>

namespace vantrel {

// "hh:mm:ss" when the resolution is 1000 ms or more, else "hh:mm:ss.t" with the
// rest of the second divided by the resolution ("00:00:49.7" at 100). The hours
// are not wrapped at 24.
std::string formatClockTime(uint32_t valueMs, uint32_t resolution);

// "1 hour, 2 minutes and 3 seconds"; parts that are 0 are left out, and a duration
// under one second gives an empty text.
std::string timePhrase(uint32_t durationMs);

}  // namespace vantrel
