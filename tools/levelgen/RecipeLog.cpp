/*
 * Writes and reads the climb log's lines. parseLoggedClimb is strict: each keyword must come in
 * order, numbers are range-checked, and any word after end rejects the line, so a line cut short
 * is dropped. It fills a local record and moves it into out only on success.
 */
#include "tools/levelgen/RecipeLog.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace vantrel {

namespace levelgen {

namespace {

template <typename T>
std::string joined(const std::vector<T>& values, char separator) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += separator;
        out += std::to_string(values[i]);
    }
    return out;
}

// Numbers between separators, each within [0, most]; false for anything else.
template <typename T>
bool splitNumbers(const std::string& text, char separator, unsigned long most, std::vector<T>& out) {
    out.clear();
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        // At most six digits keeps stoul within range; e.g. "13" in a start list with most 12
        // fails. "1,,2" fails on its empty part, while an empty text yields no parts and fails
        // below.
        if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 6) return false;
        const unsigned long value = std::stoul(part);
        if (value > most) return false;
        out.push_back(static_cast<T>(value));
    }
    return !out.empty();
}

bool readWord(std::istringstream& in, const char* expected) {
    std::string word;
    return (in >> word) && word == expected;
}

}  // namespace

std::string formatLoggedClimb(const LoggedClimb& climb) {
    char tail[64];
    // %.2f rounds the seconds, so a parsed line gives hundredths; every written line ends in end,
    // which parsing requires.
    std::snprintf(tail, sizeof tail, "cpu %.2f searches %d end", climb.cpuSeconds, climb.searches);
    std::string line = std::to_string(climb.seed) + " ";
    if (climb.found)
        line += "found " + std::to_string(climb.taps) + " steps " +
                (climb.steps.empty() ? std::string("-") : joined(climb.steps, ',')) + " start " +
                joined(climb.start, '.') + " limit " + std::to_string(climb.timeLimitSeconds) + " ";
    else
        line += "none ";
    return line + tail;
}

bool parseLoggedClimb(const std::string& line, LoggedClimb& out) {
    std::istringstream in(line);
    LoggedClimb c;
    std::string kind;
    std::string seed;
    // At most 18 digits always fits in uint64_t, so stoull cannot overflow.
    if (!(in >> seed >> kind) || seed.empty() || seed.size() > 18 ||
        seed.find_first_not_of("0123456789") != std::string::npos)
        return false;
    c.seed = std::stoull(seed);
    if (kind == "found") {
        c.found = true;
        std::string steps, start;
        if (!(in >> c.taps) || !readWord(in, "steps") || !(in >> steps) || !readWord(in, "start") || !(in >> start) ||
            !readWord(in, "limit") || !(in >> c.timeLimitSeconds))
            return false;
        // A climb that kept no change has the steps "-".
        if (steps != "-" && !splitNumbers(steps, ',', 65535, c.steps)) return false;
        // Each vehicle's place along its line must be within 0..12.
        if (!splitNumbers(start, '.', 12, c.start)) return false;
    } else if (kind != "none") {
        return false;
    }
    if (!readWord(in, "cpu") || !(in >> c.cpuSeconds) || !readWord(in, "searches") || !(in >> c.searches) ||
        !readWord(in, "end"))
        return false;
    std::string rest;
    if (in >> rest) return false;
    out = std::move(c);
    return true;
}

bool readClimbLog(const std::string& path, std::vector<LoggedClimb>& out) {
    std::ifstream in(path);
    // out is appended to and never cleared; lines that fail to parse are skipped without notice.
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        LoggedClimb c;
        if (parseLoggedClimb(line, c)) out.push_back(std::move(c));
    }
    return true;
}

}  // namespace levelgen

}  // namespace vantrel
