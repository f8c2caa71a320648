/*
 * Admits only files with the ".pck" extension into the pack listing.
 */
#include "storage/PackFileListing.h"

namespace vantrel {

bool PackFileListing::accept(const fs_platform::DirectoryEntry& findData) {
    return isFileWithExtension(findData, ".pck");
}

}  // namespace vantrel
