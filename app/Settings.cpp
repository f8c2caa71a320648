#include "app/Settings.h"

#include <array>
#include <string>
#include <vector>

#include "app/SettingsStore.h"
#include "play/StarRating.h"

namespace vantrel {

namespace {

constexpr const char* SettingsKey = "Software\\Orvantis";
constexpr const char* BestTimePrefix = "besttime";
constexpr const char* BestTapsPrefix = "besttaps";
constexpr const char* BestStarsPrefix = "beststars";
constexpr const char* DailyTimePrefix = "daytime";
constexpr const char* DailyTapsPrefix = "daytaps";
constexpr const char* DailyStarsPrefix = "daystars";

// "g3time", "g3taps" and "g3stars" for grade 3: grades stay apart in the names so
// that a level keeps its results whatever other grades hold.
std::string generatedPrefix(int32_t grade, const char* part) { return "g" + std::to_string(grade) + part; }
std::string generatedLevelName(int32_t grade) { return "genlevel" + std::to_string(grade); }

bool isGrade(int32_t grade) { return grade >= 1 && grade <= StoredGrades; }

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

// The values of one kind of best results, under its three prefixes.
void addBests(std::vector<NamedSetting>& values, const std::string& number, const BestResult& best,
              const std::string& timePrefix, const std::string& tapsPrefix, const std::string& starsPrefix) {
    if (best.timeMs != BestResult::NoBest) values.push_back({timePrefix + number, static_cast<uint32_t>(best.timeMs)});
    if (best.taps != BestResult::NoBest) values.push_back({tapsPrefix + number, static_cast<uint32_t>(best.taps)});
    if (best.stars > 0) values.push_back({starsPrefix + number, static_cast<uint32_t>(best.stars)});
}

// A stored best read into its place; false when the name is none of the prefixes.
// A time of 0 and stars out of 1 to 3 are damage, and are left out.
template <typename Place>
bool readBest(const std::string& name, int32_t value, const char* timePrefix, const char* tapsPrefix,
              const char* starsPrefix, Place place) {
    if (const int32_t n = levelOfName(name, timePrefix); n > 0) {
        if (value >= 1) place(n).timeMs = value;
        return true;
    }
    if (const int32_t n = levelOfName(name, tapsPrefix); n > 0) {
        place(n).taps = value;
        return true;
    }
    if (const int32_t n = levelOfName(name, starsPrefix); n > 0) {
        if (value >= 1 && value <= MaxStars) place(n).stars = value;
        return true;
    }
    return false;
}

bool improveBest(BestResult& best, int32_t timeMs, int32_t taps) {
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

bool validLevel(const PlayedLevel& level) {
    if (level.number < 1) return false;
    return level.kind != PlayedLevel::Kind::Generated || isGrade(level.grade);
}

}  // namespace

bool Settings::recordWin(int32_t level, int32_t timeMs, int32_t taps) {
    return recordWin(PlayedLevel::maker(level), timeMs, taps);
}

bool Settings::recordWin(const PlayedLevel& level, int32_t timeMs, int32_t taps) {
    if (!validLevel(level) || taps < 0) return false;
    switch (level.kind) {
    case PlayedLevel::Kind::Maker: return improveBest(bestResults[level.number], timeMs, taps);
    case PlayedLevel::Kind::Generated:
        return improveBest(generatedBests[{level.grade, level.number}], timeMs, taps);
    case PlayedLevel::Kind::Daily: return improveBest(dailyBests[level.number], timeMs, taps);
    }
    return false;
}

bool Settings::recordStars(const PlayedLevel& level, int32_t stars) {
    if (!validLevel(level) || stars < 1 || stars > MaxStars) return false;
    BestResult* best = nullptr;
    switch (level.kind) {
    case PlayedLevel::Kind::Maker: best = &bestResults[level.number]; break;
    case PlayedLevel::Kind::Generated: best = &generatedBests[{level.grade, level.number}]; break;
    case PlayedLevel::Kind::Daily: best = &dailyBests[level.number]; break;
    }
    if (best == nullptr || stars <= best->stars) return false;
    best->stars = stars;
    return true;
}

BestResult Settings::bestResult(const PlayedLevel& level) const {
    switch (level.kind) {
    case PlayedLevel::Kind::Maker: return bestResult(level.number);
    case PlayedLevel::Kind::Generated: {
        const auto found = generatedBests.find({level.grade, level.number});
        return found == generatedBests.end() ? BestResult{} : found->second;
    }
    case PlayedLevel::Kind::Daily: {
        const auto found = dailyBests.find(level.number);
        return found == dailyBests.end() ? BestResult{} : found->second;
    }
    }
    return BestResult{};
}

int32_t Settings::generatedDone(int32_t grade) const {
    int32_t done = 0;
    for (auto it = generatedBests.lower_bound({grade, 0}); it != generatedBests.end() && it->first.first == grade; ++it)
        if (it->second.won()) ++done;
    return done;
}

int32_t Settings::highestGeneratedWon(int32_t grade) const {
    int32_t highest = 0;
    for (auto it = generatedBests.lower_bound({grade, 0}); it != generatedBests.end() && it->first.first == grade; ++it)
        if (it->second.won()) highest = it->first.second;
    return highest;
}

int32_t Settings::selectedGeneratedLevel(int32_t grade) const {
    return isGrade(grade) ? generatedLevel[static_cast<size_t>(grade - 1)] : 1;
}

void Settings::selectGeneratedLevel(int32_t grade, int32_t level) {
    if (isGrade(grade) && level >= 1) generatedLevel[static_cast<size_t>(grade - 1)] = level;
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
    for (const auto& [level, best] : bestResults)
        addBests(values, std::to_string(level), best, BestTimePrefix, BestTapsPrefix, BestStarsPrefix);
    bool chosen = generatedCollection || dailyCollection || generatedGrade != 1;
    for (int32_t level : generatedLevel) chosen = chosen || level != 1;
    if (chosen || collectionChoicesStored_) {
        values.push_back({"bgenerated", flag(generatedCollection)});
        values.push_back({"bdaily", flag(dailyCollection)});
        values.push_back({"gengrade", static_cast<uint32_t>(generatedGrade)});
        for (int32_t grade = 1; grade <= StoredGrades; ++grade)
            values.push_back({generatedLevelName(grade), static_cast<uint32_t>(selectedGeneratedLevel(grade))});
    }
    for (const auto& [level, best] : generatedBests)
        addBests(values, std::to_string(level.second), best, generatedPrefix(level.first, "time"),
                 generatedPrefix(level.first, "taps"), generatedPrefix(level.first, "stars"));
    for (const auto& [day, best] : dailyBests)
        addBests(values, std::to_string(day), best, DailyTimePrefix, DailyTapsPrefix, DailyStarsPrefix);
    const bool written = writeSettings(SettingsKey, values, reason);
    if (written && chosen) collectionChoicesStored_ = true;
    return written;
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
    if (read("bgenerated", value)) {
        generatedCollection = value != 0;
        collectionChoicesStored_ = true;
    }
    if (read("bdaily", value)) {
        dailyCollection = value != 0;
        collectionChoicesStored_ = true;
    }
    // Only one collection is selected; a file edited by hand that sets more keeps
    // the first of the user's, the generated and the daily.
    if (userCollection) generatedCollection = false;
    if (userCollection || generatedCollection) dailyCollection = false;
    if (read("gengrade", value)) {
        collectionChoicesStored_ = true;
        if (value >= 1 && value <= uint32_t{StoredGrades}) generatedGrade = static_cast<int32_t>(value);
    }
    for (int32_t grade = 1; grade <= StoredGrades; ++grade) {
        const std::string name = generatedLevelName(grade);
        if (!read(name.c_str(), value)) continue;
        collectionChoicesStored_ = true;
        if (isLevelNumber(value)) generatedLevel[static_cast<size_t>(grade - 1)] = static_cast<int32_t>(value);
    }

    // A best time of 0 or one too large to be read back is damage, and is left
    // out; so are names that do not give a level.
    std::array<std::array<std::string, 3>, StoredGrades> gradePrefixes;
    for (int32_t grade = 1; grade <= StoredGrades; ++grade)
        gradePrefixes[static_cast<size_t>(grade - 1)] = {generatedPrefix(grade, "time"), generatedPrefix(grade, "taps"),
                                                         generatedPrefix(grade, "stars")};
    for (const NamedSetting& setting : stored) {
        if (setting.value > uint32_t{INT32_MAX}) continue;
        const int32_t number = static_cast<int32_t>(setting.value);
        const std::string& name = setting.name;
        if (readBest(name, number, BestTimePrefix, BestTapsPrefix, BestStarsPrefix,
                     [this](int32_t n) -> BestResult& { return bestResults[n]; }))
            continue;
        if (readBest(name, number, DailyTimePrefix, DailyTapsPrefix, DailyStarsPrefix,
                     [this](int32_t n) -> BestResult& { return dailyBests[n]; }))
            continue;
        if (name.size() < 2 || lowerAscii(name[0]) != 'g' || name[1] < '1' || name[1] > '0' + StoredGrades) continue;
        const int32_t grade = name[1] - '0';
        const auto& prefixes = gradePrefixes[static_cast<size_t>(grade - 1)];
        readBest(name, number, prefixes[0].c_str(), prefixes[1].c_str(), prefixes[2].c_str(),
                 [this, grade](int32_t n) -> BestResult& { return generatedBests[{grade, n}]; });
    }
}

}  // namespace vantrel
