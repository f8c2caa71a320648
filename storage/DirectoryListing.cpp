/*
 * Walks a folder tree depth first, keeping a FileEntry for each entry accept() lets through. A
 * per-listing Walk carries the shared entry and folder budgets, the identities of folders already
 * listed, and in KeptInside mode the resolved root that linked folders must stay under.
 */
#include "storage/DirectoryListing.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <set>

#include "base/FilePaths.h"
#include "base/MessageBox.h"

namespace vantrel {

namespace {

// Case-insensitive order of two names (letters compared as lower case).
int compareNoCase(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

bool DirectoryListing::listDirectory(const std::string& path) {
    if (path.empty()) return true;
    directory_ = path;
    flags_ |= DirectorySet;
    entries_.clear();
    Walk walk;
    walk.entriesLeft = bounds_.entries;
    walk.foldersLeft = bounds_.folders;
    // If the root cannot be resolved in KeptInside mode, the listing stays empty, because no
    // linked folder could be checked against it.
    if (links_ == FolderLinks::KeptInside && !fs_platform::resolvedPath(directory_, walk.resolvedRoot)) return true;
    listFolder(directory_, 0, walk);
    return true;
}

bool DirectoryListing::mayFollow(const std::string& folder, const Walk& walk) const {
    if (links_ == FolderLinks::Followed) return true;
    std::string resolved;
    if (!fs_platform::resolvedPath(folder, resolved)) return false;
    const std::string& root = walk.resolvedRoot;
    // The resolved path must be longer than the root and continue with a separator: root /a/lv
    // admits /a/lv/x but not /a/lvl or /a/lv itself.
    return resolved.size() > root.size() && resolved.compare(0, root.size(), root) == 0 &&
           (root.back() == '/' || resolved[root.size()] == '/');
}

void DirectoryListing::listFolder(const std::string& path, int depth, Walk& walk) {
    // A folder reached a second time, through a link back to a folder above or
    // beside it, is not listed again: a loop of links does not list the same
    // files over and over (two links back to their own folder would double the
    // work at every level).
    fs_platform::FileIdentity identity;
    // Budgets are checked first; a folder whose identity cannot be read, or whose identity was
    // already inserted, is skipped.
    if (walk.entriesLeft == 0 || walk.foldersLeft == 0 || !fs_platform::fileIdentity(path, identity) ||
        !walk.visited.insert(identity).second)
        return;

    --walk.foldersLeft;
    std::vector<fs_platform::DirectoryEntry> found;
    // An empty folder returns before onFolderOpened, so that hook only sees folders with at least
    // one entry.
    if (!fs_platform::listDirectory(path, found, walk.entriesLeft) || found.empty()) return;
    walk.entriesLeft -= found.size();
    onFolderOpened();
    for (const fs_platform::DirectoryEntry& e : found) {
        const std::string entryPath = pathInFolder(path, e.name);
        if (entryPath.empty()) continue;
        // A subfolder is listed before its own entry is kept, so its files come ahead of it. The
        // root's children are tested at depth 0, so recursion reaches subfolders down to
        // bounds_.depth.
        if (e.directory && depth < bounds_.depth && (!e.link || mayFollow(entryPath, walk)))
            listFolder(entryPath, depth + 1, walk);
        if (!accept(e)) continue;
        try {
            entries_.push_back(FileEntry{e, entryPath});
        } catch (const std::bad_alloc&) {
            showMessage("Error: could not add a fileinfo to the directory");
        }
    }
}

bool DirectoryListing::entryPath(int index, std::string& out) const {
    const FileEntry* e = entry(index);
    if (!e) return false;
    out = e->fullPath;
    return true;
}

const FileEntry* DirectoryListing::entry(int index) const {
    if (index < 0 || index >= entryCount()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

void DirectoryListing::sortByName(bool ascending) {
    // Descending uses c > 0 rather than negating c < 0, so equal names compare false both ways and
    // keep their listing order.
    std::stable_sort(entries_.begin(), entries_.end(), [ascending](const FileEntry& a, const FileEntry& b) {
        int c = compareNoCase(a.findData.name, b.findData.name);
        return ascending ? c < 0 : c > 0;
    });
}

bool DirectoryListing::isFileWithExtension(const fs_platform::DirectoryEntry& findData, const char* extension) {
    size_t n = std::strlen(extension);
    // A name shorter than the extension returns here, before the pointer below could point ahead
    // of the name.
    if (findData.directory || findData.name.size() < n) return false;
    return ::strcasecmp(findData.name.c_str() + findData.name.size() - n, extension) == 0;
}

}  // namespace vantrel
