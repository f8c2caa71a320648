/*
 * Admits only files with the ".lvl" extension into a level collection.
 */
#include "storage/LevelCollection.h"

namespace vantrel {

bool LevelCollection::accept(const fs_platform::DirectoryEntry& findData) {
    return isFileWithExtension(findData, ".lvl");
}

}  // namespace vantrel
