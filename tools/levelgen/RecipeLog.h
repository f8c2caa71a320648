// The log of the generated collection's search: one line per seed tried, in the
// order the climbs ended.
//
//   K found T steps S1,S2,... start C1.C2.... limit L cpu X searches N end
//   K none cpu X searches N end
//
// K the seed (its family: K / SeedsPerFamily), T the taps of the shortest win
// (which say the level's grade), S the numbers of the changes kept ("-" for
// none), C where each vehicle stands along its line at the start, L the time
// limit in seconds, X the processor seconds of the climb, N the hardest starts
// it searched. A line cut short by a stopped search lacks its end and is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

namespace levelgen {

struct LoggedClimb {
    uint64_t seed = 0;
    bool found = false;
    int taps = 0;
    std::vector<uint16_t> steps;
    std::vector<uint8_t> start;
    int timeLimitSeconds = 0;
    double cpuSeconds = 0;
    int searches = 0;
};

std::string formatLoggedClimb(const LoggedClimb& climb);
// False for a line that is not one (cut short, or damaged).
bool parseLoggedClimb(const std::string& line, LoggedClimb& out);
// Every readable line of the log; false when it cannot be opened.
bool readClimbLog(const std::string& path, std::vector<LoggedClimb>& out);

}  // namespace levelgen

}  // namespace vantrel
