// Collects, recursively, every file below one root directory that accept() lets
// through. The root is a full path (base/FilePaths.h); an entry's path is its
// folder's and its name joined by '/', the name taken as it is (a backslash in
// it is part of the name).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "storage/FileEntry.h"

namespace vantrel {

// How far a listing goes: however deep or wide a folder tree is (a link to "/"
// among the levels), listing it takes no longer than looking at this much.
struct ListingBounds {
    // Folders below the root that are listed (the root's own subfolders are at 1).
    int depth = 16;
    // Entries (files and folders) looked at in all; thousands of levels fit many
    // times over.
    size_t entries = 65536;
    // Folders opened in all, the root among them: each costs more than an entry.
    size_t folders = 4096;
};

class DirectoryListing {
public:
    // Bit of flags(): the root directory has been set.
    static constexpr int32_t DirectorySet = 1;

    // Which folders reached through links are listed.
    enum class FolderLinks {
        // Every one (each folder once): the game's data may be spread over
        // folders by links.
        Followed,
        // Only those inside the root: what is listed may be changed or deleted,
        // and nothing outside the root may be.
        KeptInside,
    };

    explicit DirectoryListing(FolderLinks links = FolderLinks::Followed, ListingBounds bounds = {})
        : links_(links), bounds_(bounds) {}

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
    // many links lead to it, and the listing stays within its bounds. An empty
    // path changes nothing. A folder that does not exist gives no entries; the
    // result is true either way.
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
    // What one listing keeps track of while it descends.
    struct Walk {
        std::set<fs_platform::FileIdentity> visited;  // the folders listed so far
        std::string resolvedRoot;                     // the root behind every link
        size_t entriesLeft = 0;                       // of the bounds' entries
        size_t foldersLeft = 0;                       // and folders
    };
    void listFolder(const std::string& path, int depth, Walk& walk);
    // Whether a subfolder reached through a link may be listed.
    bool mayFollow(const std::string& folder, const Walk& walk) const;

    FolderLinks links_;
    ListingBounds bounds_;
    std::string directory_;
    std::vector<FileEntry> entries_;
    int32_t flags_ = 0;
};

}  // namespace vantrel
