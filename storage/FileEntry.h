// One file found by a directory listing: its find record and its full path.
#pragma once

#include <string>

#include "base/FileSystem.h"

namespace vantrel {

struct FileEntry {
    // The record of the file as the directory search returned it.
    fs_platform::DirectoryEntry findData;
    // The searched folder's path and the file's name, joined by '/'.
    std::string fullPath;
};

}  // namespace vantrel
