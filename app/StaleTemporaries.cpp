#include "app/StaleTemporaries.h"

#include <strings.h>

#include <functional>
#include <string>
#include <vector>

#include "app/EditorWorkFiles.h"
#include "app/InputRecorder.h"
#include "base/FilePaths.h"
#include "base/FileSystem.h"
#include "storage/DirectoryListing.h"
#include "storage/LevelCollections.h"

namespace vantrel {

namespace {

using TargetTest = std::function<bool(const std::string& target)>;

// A file named as a temporary of a target the test accepts, made by a process
// that has ended.
bool isStaleTemporary(const fs_platform::DirectoryEntry& entry, const TargetTest& isOurTarget) {
    std::string target;
    int processId = 0;
    return !entry.directory && fs_platform::parseTemporaryName(entry.name, target, processId) &&
           isOurTarget(target) && fs_platform::temporaryOrphaned(processId);
}

// A relative data path's folder and name, split at its last backslash.
std::string folderOf(const std::string& relative) {
    const size_t slash = relative.rfind('\\');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}
std::string nameOf(const std::string& relative) { return relative.substr(relative.rfind('\\') + 1); }

bool sameNameNoCase(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

// Removes the stale temporaries directly in one folder among the player's own files
// ("" for the top of them).
void clearFolder(const std::string& relative, const TargetTest& isOurTarget) {
    std::string folder = relative;
    if (!toPlayerPath(folder)) return;
    std::vector<fs_platform::DirectoryEntry> entries;
    if (!fs_platform::listDirectory(folder, entries)) return;
    for (const fs_platform::DirectoryEntry& entry : entries)
        if (isStaleTemporary(entry, isOurTarget)) fs_platform::removeFile(pathInFolder(folder, entry.name));
}

// Finds stale temporaries through a folder and its subfolders, as the user
// collection finds the levels (each folder once, however many links lead to it,
// and none outside the folder).
class StaleTemporaryListing final : public DirectoryListing {
public:
    explicit StaleTemporaryListing(TargetTest isOurTarget)
        : DirectoryListing(FolderLinks::KeptInside), isOurTarget_(std::move(isOurTarget)) {}
    bool accept(const fs_platform::DirectoryEntry& findData) override {
        return isStaleTemporary(findData, isOurTarget_);
    }

private:
    TargetTest isOurTarget_;
};

}  // namespace

void removeStaleSaveTemporaries() {
    // The player's levels: any file the user collection lists (a ".lvl" file
    // anywhere below its folder) may be saved over.
    std::string userLevels = UserLevelDirectory;
    if (toPlayerPath(userLevels)) {
        StaleTemporaryListing listing([](const std::string& target) {
            fs_platform::DirectoryEntry level;
            level.name = target;
            return DirectoryListing::isFileWithExtension(level, ".lvl");
        });
        listing.listDirectory(userLevels);
        std::string path;
        for (int i = 0; listing.entryPath(i, path); ++i) fs_platform::removeFile(path);
    }

    for (const std::string workFile : EditorWorkFiles) {
        clearFolder(folderOf(workFile),
                    [&](const std::string& target) { return sameNameNoCase(target, nameOf(workFile)); });
    }
    clearFolder(folderOf(RecordFile), [](const std::string& target) { return sameNameNoCase(target, RecordFile); });
}

}  // namespace vantrel
