#include "app/LevelFiles.h"

#include "base/FilePaths.h"
#include "base/FileSystem.h"
#include "base/MessageBox.h"
#include "play/LevelFileNames.h"
#include "storage/LevelCollections.h"

namespace vantrel {

// Error 0 gives an empty reason; formatMessage fills the pattern's two %s with the path and the
// reason.
std::string saveFailedText(const char* pattern, const std::string& path, int error) {
    const std::string reason = error != 0 ? " (" + fs_platform::errorReason(error) + ")" : std::string();
    return formatMessage(pattern, std::vector<std::string>{path, reason});
}

LevelFiles::LevelFiles(Level& level, LevelCollections& collections, ItemCollection& items, const BrickImage& emptyBrick,
                       const ImageInfo& editorBackground, const ImageInfo& stolenMark)
    : level_(level),
      collections_(collections),
      items_(items),
      emptyBrick_(emptyBrick),
      editorBackground_(editorBackground),
      stolenMark_(stolenMark) {}

// The stolen mark is only handed on while its picture has bits.
LevelResources LevelFiles::resources() const {
    LevelResources resources;
    resources.items = &items_;
    resources.emptyBrick = &emptyBrick_;
    resources.editorBackground = &editorBackground_;
    // Without its picture (not loaded yet, or released) the board draws no tag.
    resources.stolenMark = stolenMark_.bits ? &stolenMark_ : nullptr;
    return resources;
}

bool LevelFiles::openNumber(int32_t n) {
    // Emptied first, so a failed load never leaves the previous level on the board.
    level_.clear();
    std::string path;
    if (collections_.pathOfLevel(n, path)) {
        // The existence check comes first, so a listed but missing file is not handed to loadLevel
        // and counts as not loaded.
        const bool loaded = fileExists(path) && level_.loadLevel(path, resources());
        // A damaged file keeps its name: the user level screen shows it, and the
        // player can save the editor's repair over it or delete it.
        if (!loaded) level_.setLevelPath(path);
        return loaded;
    }
    std::string directory;
    collections_.fullCollectionDirectory(directory);
    // Level n has no file in the collection: a new level is made under the first free name from n
    // on, and this counts as success.
    level_.createLevel(firstFreeLevelFileName(directory, n), resources());
    return true;
}

bool LevelFiles::openCopy(const std::string& copyPath, const std::string& ownPath) {
    level_.clear();
    const bool loaded = level_.loadLevel(copyPath, resources());
    // The name is set even when the copy fails to load, so a later save writes to ownPath.
    level_.setLevelPath(ownPath);
    return loaded;
}

void LevelFiles::create(const std::string& path) { level_.createLevel(path, resources()); }

bool LevelFiles::saveAs(const std::string& path, int* error) {
    const bool saved = level_.saveAs(path, false, error);
    // The collections are listed again even after a failed save.
    collections_.loadCollections();
    return saved;
}

}  // namespace vantrel
