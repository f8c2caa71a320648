// Collects, recursively, every file below one root directory that accept() lets
// through. Directory paths are written with backslashes, like all data paths.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "storage/FileEntry.h"

namespace vantrel {

class DirectoryListing {
public:
    // Bit of flags(): the root directory has been set.
    static constexpr int32_t DirectorySet = 1;

    DirectoryListing() = default;

    // Called once for each folder searched, when its search found a first entry.
    virtual bool onFolderOpened() { return true; }
    // Whether a found entry is kept; directories are offered as well.
    virtual bool accept(const fs_platform::DirectoryEntry& findData) {
        (void)findData;
        return true;
    }
    virtual ~DirectoryListing() = default;
    virtual int32_t flags() const { return flags_; }

    // Lists the files below path, replacing the previous entries; subfolders'
    // files come where the subfolder was met. A folder is listed once, however
    // many links lead to it. An empty path changes nothing. A folder that does
    // not exist gives no entries; the result is true either way.
    bool listDirectory(const std::string& path);
    void clearEntries() { entries_.clear(); }
    int entryCount() const { return static_cast<int>(entries_.size()); }
    // False (out untouched) when the index is out of range.
    bool entryPath(int index, std::string& out) const;
    const FileEntry* entry(int index) const;
    // Orders the entries by file name, without regard to case. Entries whose
    // names compare equal keep their listing order.
    void sortByName(bool ascending = true);

    const std::string& directory() const { return directory_; }

    // True when the last four characters of the entry's name equal extension
    // (".lvl") without regard to case, and it is not a directory.
    static bool isFileWithExtension(const fs_platform::DirectoryEntry& findData, const char* extension);

private:
    // visited: the folders listed so far, by identity.
    void listFolder(std::string path, std::set<fs_platform::FileIdentity>& visited);

    std::string directory_;
    std::vector<FileEntry> entries_;
    int32_t flags_ = 0;
};

}  // namespace vantrel
