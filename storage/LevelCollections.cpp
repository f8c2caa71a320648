#include "storage/LevelCollections.h"

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"

namespace {

// Lists one collection afresh; false when its directory cannot be made absolute.
bool listCollection(LevelCollection& collection, const char* relative) {
    collection.clearEntries();
    std::string path = relative;
    if (!toProgramPath(path)) return false;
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
    bool wasUserSelected = userSelected_;
    if (!listCollection(maker_, MakerLevelDirectory))
        return fail("error: cannot find Orv level collection data path <%s>.  please re-install the product.",
                    MakerLevelDirectory);
    if (!listCollection(user_, UserLevelDirectory))
        return fail("error: cannot find user level collection data path <%s>.  please re-install the product.",
                    UserLevelDirectory);
    userSelected_ = wasUserSelected;
    return true;
}

bool LevelCollections::pathOfLevel(int n, std::string& out) const {
    if (n < 1) return false;
    return selected().entryPath(n - 1, out);
}

void LevelCollections::collectionDirectory(std::string& out) const {
    out = userSelected_ ? UserLevelDirectory : MakerLevelDirectory;
}
