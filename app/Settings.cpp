#include "app/Settings.h"

#include "app/SettingsStore.h"

namespace vantrel {

namespace {

constexpr const char* SettingsKey = "Software\\Orvantis";

uint32_t flag(bool on) { return on ? 1u : 0u; }

// Levels are numbered from 1. A stored 0, or a number too large to be a level
// (it would read back negative), is damage: the menu would offer a level that
// does not exist and its arrows could not bring it back, so the default stays.
bool isLevelNumber(uint32_t value) { return value >= 1 && value <= uint32_t{INT32_MAX}; }

}  // namespace

// The five values in one rewrite of the file: a save comes with every arrow press
// and every mission, and each rewrite waits for the disk.
void Settings::save() const {
    writeSettings(SettingsKey, {{"currentlevel", static_cast<uint32_t>(currentLevel)},
                                {"lastlevel", static_cast<uint32_t>(highestLevel)},
                                {"buserlevel", flag(userCollection)},
                                {"bmusic", flag(musicOff)},
                                {"bsound", flag(soundOff)}});
}

void Settings::load() {
    uint32_t value = 0;
    if (readSetting(value, SettingsKey, "currentlevel") && isLevelNumber(value))
        currentLevel = static_cast<int32_t>(value);
    if (readSetting(value, SettingsKey, "lastlevel") && isLevelNumber(value))
        highestLevel = static_cast<int32_t>(value);
    if (readSetting(value, SettingsKey, "buserlevel")) userCollection = value != 0;
    if (readSetting(value, SettingsKey, "bmusic")) musicOff = value != 0;
    if (readSetting(value, SettingsKey, "bsound")) soundOff = value != 0;
}

}  // namespace vantrel
