// Data files live below the program directory and are named by relative paths
// written with backslashes ("Kwix\\Tick.wav").
#pragma once

#include <string>

// Longest full path, without the terminator.
constexpr size_t MaxPathLength = 259;

// Replaces the relative path by the full path below the program directory; false
// (string unchanged) when the program directory is unknown.
bool toProgramPath(std::string& path);

// True when a file or directory of that name exists.
bool fileExists(const std::string& path);

// Cuts the path down to the name without directory, drive and extension.
void bareName(std::string& path);

// Plays a sound effect by relative file name, or stops the program with a message
// when the file is missing.
void playCue(const std::string& relativePath);
