#include "storage/LevelCollection.h"

bool LevelCollection::accept(const fs_platform::DirectoryEntry& findData) {
    return isFileWithExtension(findData, ".lvl");
}
