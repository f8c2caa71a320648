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
// so its value keeps the default the caller gave it. When a name appears more
// than once, the last line wins. A file that cannot be read (no right to read
// it, something other than a file, larger than MaxSettingsFileSize) holds no
// values, and no write replaces it: its values are never lost to a file
// without them.
//
// Every write rewrites the whole file once: the readable lines of the old file with
// the written values changed or added, written into a fresh temporary file beside it,
// flushed to the disk and renamed over the old file, so that the file is either
// the old or the new one even when the program or the machine stops half-way.
// Ignored lines of a damaged file are dropped by the next write. The folder of
// the file is created when missing. A settings file that is a link (to a file
// kept with the player's other settings elsewhere) is written where the link
// leads and stays a link; the file written keeps the old file's mode. A file
// without write permission is the player's choice: no write replaces it.
//
// Size: a line takes about 40 bytes ("Software\Orvantis besttime12345 123456"),
// so ten thousand levels with three results each and ten years of a result a day
// come to about 1.5 MB; the cap leaves room for several times that. Reading and
// writing take time in proportion to the file's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

// The largest settings file read, and written: the reader takes every file the
// game writes.
constexpr size_t MaxSettingsFileSize = 8 * 1024 * 1024;

// Stores value under subKey\name. False when the sub-key or name cannot be stored
// (see the format above), the old file exists but cannot be read or may not be
// replaced, or the new file cannot be written; the old file is then left untouched.
bool writeSetting(uint32_t value, const std::string& subKey, const std::string& name);

struct NamedSetting {
    std::string name;
    uint32_t value = 0;
};

// Stores every value under subKey in one rewrite of the file, in the order given
// for names not yet in it. All or nothing: false, the old file untouched, when
// one of the names cannot be stored or the file cannot be read or written; reason
// (when given) then says why, in words for the player ("permission denied", "the
// file is read-only").
bool writeSettings(const std::string& subKey, const std::vector<NamedSetting>& values,
                   std::string* reason = nullptr);

// Reads subKey\name into value. False, value untouched, when the file, the line
// or the name is missing or unreadable.
bool readSetting(uint32_t& value, const std::string& subKey, const std::string& name);

// Every readable value under subKey, in the order of the file (a name written
// more than once appears more than once; the later line is the one that counts).
// Empty when the file is missing or cannot be read.
std::vector<NamedSetting> readSettings(const std::string& subKey);

// What the start of the game found in the settings file.
enum class SettingsFileCheck {
    Usable,     // a file that can be read, or none yet
    SetAside,   // a file that could not be read, now kept under another name
    LeftAlone,  // a file that could not be read and could not be set aside
};

// Before the settings are first read: a settings file that is there but cannot be
// read as one (larger than MaxSettingsFileSize, no right to read it, a read
// error) is renamed to "<file>.unreadable" ("<file>.unreadable-2" and so on when
// that is taken), in the folder the file is in, so that the values it holds stay
// for the player to look at and the game's next save writes a fresh file. reason
// says why it could not be read; keptAs is the new name. Something other than a
// file in its place (a folder, a pipe) is no file to set aside: it is left for the
// saves to report.
SettingsFileCheck setAsideUnreadableSettings(std::string& keptAs, std::string& reason);

// Removes the temporaries that settings saves stopped half-way left beside the
// file in use: regular files named like it with a dot and six letters or digits
// behind, not written for a minute. Nothing else is touched.
void removeStaleSettingsTemporaries();

// The file in use: the one set by setSettingsFile, else defaultSettingsFile().
// Empty while no file is kept (keepNoSettings).
std::string settingsFile();

// Uses another file (the headless runner's --settings FILE); an empty path goes
// back to the default.
void setSettingsFile(const std::string& path);

// Keeps no settings at all (the headless runner without --settings): nothing is
// read, and every write succeeds without storing anything.
void keepNoSettings();

// Back to the default file.
void resetSettingsFile();

// $XDG_CONFIG_HOME/vantrel/settings when XDG_CONFIG_HOME is an absolute path,
// else $HOME/.config/vantrel/settings (the home folder of the user's account when
// HOME is not set); empty when no home folder is known.
std::string defaultSettingsFile();

}  // namespace vantrel
