#include "storage/PackFileListing.h"

bool PackFileListing::accept(const fs_platform::DirectoryEntry& findData) {
    return isFileWithExtension(findData, ".pck");
}
