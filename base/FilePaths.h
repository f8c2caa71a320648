// Data files live below the program directory and are named by relative paths
// written with backslashes ("Kwix\\Tick.wav"). Making such a path full is the one
// place where a backslash is a separator: the full path is a path of the local
// file system, written as the system writes it ("/opt/vantrel/Kwix/Tick.wav"),
// and from there on a backslash is an ordinary character of a name, as Linux
// allows it to be. No path is cut short: a path too long for the system is
// refused by the system when the file is opened.
#pragma once

#include <string>

namespace vantrel {

// Replaces the relative path (the game's own names, with backslashes) by the full
// path below the program directory; false (string unchanged) when the program
// directory is unknown.
bool toProgramPath(std::string& path);

// The player's own files (the user levels, the recording, the editor's work files)
// live in the program directory when this user can write it, as in an installation
// of one's own. When it cannot be written, as in an installation under /usr shared
// by every user of the machine, they live in $XDG_DATA_HOME/vantrel (by default
// ~/.local/share/vantrel) under the same relative names, while the game's data is
// still read from the program directory.
//
// Replaces the relative path by the full path of the player's file; false (string
// unchanged) when neither directory is known.
bool toPlayerPath(std::string& path);

// Makes the folders of the player's files when they live apart from the program
// directory ("Kwix_UserLevel" and "Kwix" under $XDG_DATA_HOME/vantrel); false
// when they cannot be made. Nothing to do in an installation of one's own.
bool preparePlayerDirectory();

// The path of the file called name directly inside folder. A name is never a
// path: empty when it is none ("", ".", "..", or holding a '/'), so that nothing
// a name holds can lead out of its folder. A backslash is part of the name.
std::string pathInFolder(const std::string& folder, const std::string& name);

// True when a file or directory of that name exists.
bool fileExists(const std::string& path);

// Cuts a full path down to the file's name without its folder and its extension
// (the part from the name's last dot on).
void bareName(std::string& path);

}  // namespace vantrel
