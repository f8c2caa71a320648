// The per-user settings store: 32-bit values by name under a sub-key, kept in
// one small text file.
//
// File format (UTF-8 or ASCII text, one value per line, each line ended by '\n';
// the last line is read also without its '\n', as a hand-edited file may leave it):
//
//     # comment lines start with '#'
//     Software\Orvantis currentlevel 3
//     Software\Orvantis bmusic 0
//
// Each line holds the sub-key, the value name and the value, separated by spaces
// or tabs. Sub-keys and names are non-empty, do not start with '#' and contain no
// spaces, tabs or control characters; they are compared without regard to ASCII
// letter case. The value is an unsigned decimal number from 0 to 4294967295.
//
// A damaged file never stops the game: a line that does not follow the format
// (garbage, a value out of range, a line cut off before its value) is ignored,
// so its value keeps the default the caller gave it. A file that cannot be read,
// or that is larger than MaxSettingsFileSize, holds no values. When a name
// appears more than once, the last line wins.
//
// Every write rewrites the whole file once: the readable lines of the old file with
// the written values changed or added, written into a fresh temporary file beside it,
// flushed to the disk and renamed over the old file, so that the file is either
// the old or the new one even when the program or the machine stops half-way.
// Ignored lines of a damaged file are dropped by the next write. The folder of
// the file is created when missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

// Larger files are treated as unreadable.
constexpr size_t MaxSettingsFileSize = 64 * 1024;

// Stores value under subKey\name. False when the sub-key or name cannot be stored
// (see the format above), the old file exists but cannot be read, or the new file
// cannot be written; the old file is then left untouched.
bool writeSetting(uint32_t value, const std::string& subKey, const std::string& name);

struct NamedSetting {
    std::string name;
    uint32_t value = 0;
};

// Stores every value under subKey in one rewrite of the file, in the order given
// for names not yet in it. All or nothing: false, the old file untouched, when
// one of the names cannot be stored or the file cannot be read or written.
bool writeSettings(const std::string& subKey, const std::vector<NamedSetting>& values);

// Reads subKey\name into value. False, value untouched, when the file, the line
// or the name is missing or unreadable.
bool readSetting(uint32_t& value, const std::string& subKey, const std::string& name);

// Every readable value under subKey, in the order of the file (a name written
// more than once appears more than once; the later line is the one that counts).
// Empty when the file is missing or cannot be read.
std::vector<NamedSetting> readSettings(const std::string& subKey);

// Removes the temporaries that settings saves stopped half-way left beside the
// file in use: regular files named like it with a dot and six letters or digits
// behind, not written for a minute. Nothing else is touched.
void removeStaleSettingsTemporaries();

// The file in use: the one set by setSettingsFile, else defaultSettingsFile().
std::string settingsFile();

// Uses another file (the headless runner's --settings FILE); an empty path goes
// back to the default.
void setSettingsFile(const std::string& path);

// Back to the default file.
void resetSettingsFile();

// $XDG_CONFIG_HOME/vantrel/settings when XDG_CONFIG_HOME is an absolute path,
// else $HOME/.config/vantrel/settings (the home folder of the user's account when
// HOME is not set); empty when no home folder is known.
std::string defaultSettingsFile();

}  // namespace vantrel
