// File access for the game's paths: paths of the local file system (see
// base/FilePaths.h for how the game's relative names become such paths), in which
// a component whose exact name does not exist is matched without regard to letter
// case, as the game's data names its files in any case.
#pragma once

#include <compare>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vantrel {

namespace fs_platform {

// The path with each component that does not exist under its exact name replaced
// by an entry of the same name in another letter case, when there is one. Only
// '/' separates components: a backslash belongs to the name it stands in.
std::string nativePath(const std::string& path);

// A path of the local file system made absolute against the current folder;
// unchanged when empty or already absolute.
std::string absolutePath(const std::string& path);

bool exists(const std::string& path);  // file or directory
bool isDirectory(const std::string& path);

// Which file or folder a path leads to, behind every link: two paths of the same
// identity name the same folder.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
    auto operator<=>(const FileIdentity&) const = default;
};
// False when nothing can be found at the path.
bool fileIdentity(const std::string& path, FileIdentity& out);

// The path with every link and "." or ".." resolved, as the system finds the
// file or folder; false when nothing is there.
bool resolvedPath(const std::string& path, std::string& out);

struct DirectoryEntry {
    std::string name;
    bool directory = false;  // a folder, or a link to one
    bool link = false;       // a symbolic link (to whatever it leads to)
};

// The entries of a directory ("." and ".." left out), in name order so that a
// listing is the same on every machine; at most maxEntries of them (a folder of
// more gives the first the system reports). False when the directory cannot be
// read. What an entry is comes with the listing itself where the file system
// tells it: only links (and entries of file systems that do not tell) are looked
// up one by one, so that a listing costs little more than reading the folders.
bool listDirectory(const std::string& path, std::vector<DirectoryEntry>& out, size_t maxEntries = SIZE_MAX);

// Opens an existing regular file for reading. A FIFO, a device or a folder in
// its place (or a link to one) is refused without waiting for a writer, and so is
// a file larger than maxBytes. Null when refused or the file cannot be opened.
std::FILE* openRegularFile(const std::string& path, uint64_t maxBytes);

// The whole of a regular file of at most maxBytes bytes; false when it is refused
// (see openRegularFile), cannot be read, or grows past maxBytes while it is read.
bool readFile(const std::string& path, std::vector<uint8_t>& out, size_t maxBytes);

// Replaces the file at the game's path with bytes through an AtomicFile: the file
// is the old or the new one whatever happens, and a failed write leaves the old
// file untouched and no temporary behind. A failed write gives error the system's
// reason (an errno value), when asked.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes, int* error = nullptr);

// The temporary file of a save (AtomicFile::Naming::ProcessSerial) is named
// after the file it replaces, in the same folder: "<name>.tmp<process id>_<serial>"
// (the serial tells apart several of one process).
std::string temporaryPath(const std::string& target, unsigned serial);
// True when name is a temporary of that form; gives the name of the file it was
// to replace and the process that made it.
bool parseTemporaryName(const std::string& name, std::string& target, int& processId);
// True when the process named by a temporary cannot still be writing it: no
// process of that id exists, or it is this one, whose saves are over when they
// return (so one of its temporaries found between saves is left from an earlier
// process that had the same id).
bool temporaryOrphaned(int processId);

// The system's words for an error number (errno), starting with a small letter as
// they follow a path in a message: "permission denied", "no space left on device".
std::string errorReason(int error);

bool removeFile(const std::string& path);
// Gives the file at from the name to, never over a file already there (errno is
// then EEXIST). Paths are the system's own.
bool moveWithoutReplacing(const std::string& from, const std::string& to);
bool makeDirectory(const std::string& path);

}  // namespace fs_platform

}  // namespace vantrel
