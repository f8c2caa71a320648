// The per-user folders of the freedesktop base directories: where a user's
// configuration and a user's data go, whatever folder the program runs from.
#pragma once

#include <string>

namespace vantrel {

// $HOME, else the home folder of the user's account; empty when none is known.
std::string homeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else HOME/.config; empty when no
// home folder is known.
std::string userConfigFolder();

// $XDG_DATA_HOME when it is an absolute path, else HOME/.local/share; empty when
// no home folder is known.
std::string userDataFolder();

// True when this user may create and replace files in the directory (the
// permissions of the directory for this user, and a file system mounted
// read-only counts as not writable, also for the superuser).
bool canWriteDirectory(const std::string& directory);

// Makes the directory and its missing parents; the folders made are the user's
// alone (mode 0700), as the base directory rules ask. True when it exists.
bool makeUserDirectories(const std::string& directory);

}  // namespace vantrel
