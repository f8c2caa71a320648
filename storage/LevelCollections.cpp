/*
 * Lists the maker's and the player's level collections and turns the selected collection's level
 * numbers and directory into paths. Level lookups read the listings built by loadCollections. If
 * either directory cannot be resolved, a message is shown and the program is told to stop.
 */
#include "storage/LevelCollections.h"

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"

namespace vantrel {

namespace {

// Lists one collection afresh; false when its directory cannot be made absolute.
// The player's levels are among the player's own files, the maker's are data.
bool listCollection(LevelCollection& collection, const char* relative, bool player) {
    // Old entries are cleared first, so a reload replaces the earlier listing rather than adding
    // to it.
    collection.clearEntries();
    std::string path = relative;
    if (!(player ? toPlayerPath(path) : toProgramPath(path))) return false;
    collection.listDirectory(path);
    collection.sortByName(true);
    return true;
}

bool fail(const char* pattern, const char* relative) {
    showMessage(formatMessage(pattern, relative));
    appRunning = false;
    return false;
}

}  // namespace

bool LevelCollections::loadCollections() {
    // The chosen collection is saved here and restored after both listings succeed, so a reload
    // keeps the selection.
    bool wasUserSelected = userSelected_;
    if (!listCollection(maker_, MakerLevelDirectory, false))
        return fail("error: cannot find Orv level collection data path <%s>.  please re-install the product.",
                    MakerLevelDirectory);
    if (!listCollection(user_, UserLevelDirectory, true))
        return fail("error: cannot find user level collection data path <%s>.  please re-install the product.",
                    UserLevelDirectory);
    userSelected_ = wasUserSelected;
    return true;
}

bool LevelCollections::pathOfLevel(int n, std::string& out) const {
    // Levels count from 1, so level 1 is entry 0, and any n below 1 is refused before the entry is
    // looked up.
    if (n < 1) return false;
    return selected().entryPath(n - 1, out);
}

void LevelCollections::collectionDirectory(std::string& out) const {
    out = userSelected_ ? UserLevelDirectory : MakerLevelDirectory;
}

bool LevelCollections::fullCollectionDirectory(std::string& out) const {
    collectionDirectory(out);
    return userSelected_ ? toPlayerPath(out) : toProgramPath(out);
}

}  // namespace vantrel
