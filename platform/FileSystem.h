// File access for the game's paths. Paths are written with backslashes as the
// game's data names them ("Kwix\\Tick.wav"); here they are mapped to the Linux
// file system, and a component whose exact name does not exist is matched
// without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fs_platform {

// The path mapped to a Linux path: backslashes become slashes, and each component
// that does not exist under its exact name is replaced by an entry of the same
// name in another letter case, when there is one.
std::string nativePath(const std::string& path);

bool exists(const std::string& path);  // file or directory
bool isDirectory(const std::string& path);

struct DirectoryEntry {
    std::string name;
    bool directory = false;
    uint64_t size = 0;
    int64_t writeTime = 0;  // seconds since the epoch
};

// The entries of a directory ("." and ".." left out), in name order so that a
// listing is the same on every machine. False when the directory cannot be read.
bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& out);

// The whole file; false when it cannot be opened or read.
bool readFile(const std::string& path, std::vector<uint8_t>& out);

// Writes a file safely: into a temporary file beside it, then renamed over it.
// On failure the old file is left untouched and the temporary file removed.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

bool removeFile(const std::string& path);
bool makeDirectory(const std::string& path);

}  // namespace fs_platform
