#include "app/Settings.h"

#include <string>
#include <vector>

#include "app/SettingsStore.h"

namespace vantrel {

namespace {

constexpr const char* SettingsKey = "Software\\Orvantis";
constexpr const char* BestTimePrefix = "besttime";
constexpr const char* BestTapsPrefix = "besttaps";

uint32_t flag(bool on) { return on ? 1u : 0u; }

// Levels are numbered from 1. A stored 0, or a number too large to be a level
// (it would read back negative), is damage: the menu would offer a level that
// does not exist and its arrows could not bring it back, so the default stays.
bool isLevelNumber(uint32_t value) { return value >= 1 && value <= uint32_t{INT32_MAX}; }

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNameNoCase(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return i == a.size() && b[i] == '\0';
}

// The level of a name made of the prefix (in any letter case) and a level number
// written as the game writes it (no sign, no leading zero); 0 for any other name.
int32_t levelOfName(const std::string& name, const char* prefix) {
    const std::string start(prefix);
    if (name.size() <= start.size() || name.size() > start.size() + 10) return 0;
    for (size_t i = 0; i < start.size(); ++i)
        if (lowerAscii(name[i]) != start[i]) return 0;
    if (name[start.size()] == '0') return 0;
    uint64_t number = 0;
    for (size_t i = start.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + static_cast<uint64_t>(name[i] - '0');
    }
    return number <= uint64_t{INT32_MAX} ? static_cast<int32_t>(number) : 0;
}

}  // namespace

bool Settings::recordWin(int32_t level, int32_t timeMs, int32_t taps) {
    if (level < 1 || taps < 0) return false;
    BestResult& best = bestResults[level];
    const int32_t time = timeMs < 1 ? 1 : timeMs;
    bool improved = false;
    if (best.timeMs == BestResult::NoBest || time < best.timeMs) {
        best.timeMs = time;
        improved = true;
    }
    if (best.taps == BestResult::NoBest || taps < best.taps) {
        best.taps = taps;
        improved = true;
    }
    return improved;
}

BestResult Settings::bestResult(int32_t level) const {
    const auto found = bestResults.find(level);
    return found == bestResults.end() ? BestResult{} : found->second;
}

// All values in one rewrite of the file: a save comes with every arrow press
// and every mission, and each rewrite waits for the disk.
bool Settings::save(std::string* reason) const {
    std::vector<NamedSetting> values{{"currentlevel", static_cast<uint32_t>(currentLevel)},
                                     {"lastlevel", static_cast<uint32_t>(highestLevel)},
                                     {"buserlevel", flag(userCollection)},
                                     {"bmusic", flag(musicOff)},
                                     {"bsound", flag(soundOff)}};
    for (const auto& [level, best] : bestResults) {
        const std::string number = std::to_string(level);
        if (best.timeMs != BestResult::NoBest)
            values.push_back({BestTimePrefix + number, static_cast<uint32_t>(best.timeMs)});
        if (best.taps != BestResult::NoBest) values.push_back({BestTapsPrefix + number, static_cast<uint32_t>(best.taps)});
    }
    return writeSettings(SettingsKey, values, reason);
}

void Settings::load() {
    const std::vector<NamedSetting> stored = readSettings(SettingsKey);
    // The last line of a name is the one that counts.
    auto read = [&stored](const char* name, uint32_t& value) {
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) {
            if (sameNameNoCase(it->name, name)) {
                value = it->value;
                return true;
            }
        }
        return false;
    };
    uint32_t value = 0;
    if (read("currentlevel", value) && isLevelNumber(value)) currentLevel = static_cast<int32_t>(value);
    if (read("lastlevel", value) && isLevelNumber(value)) highestLevel = static_cast<int32_t>(value);
    if (read("buserlevel", value)) userCollection = value != 0;
    if (read("bmusic", value)) musicOff = value != 0;
    if (read("bsound", value)) soundOff = value != 0;

    // A best time of 0 or one too large to be read back is damage, and is left
    // out; so are names that do not give a level.
    for (const NamedSetting& setting : stored) {
        if (setting.value > uint32_t{INT32_MAX}) continue;
        const int32_t number = static_cast<int32_t>(setting.value);
        if (const int32_t level = levelOfName(setting.name, BestTimePrefix); level > 0 && number >= 1)
            bestResults[level].timeMs = number;
        else if (const int32_t level = levelOfName(setting.name, BestTapsPrefix); level > 0)
            bestResults[level].taps = number;
    }
}

}  // namespace vantrel
