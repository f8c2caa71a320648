// The level files (".lvl", any letter case) below one collection directory. Each
// entry is a level stub: the name and path of one level file.
#pragma once

#include "storage/DirectoryListing.h"

namespace vantrel {

using LevelStub = FileEntry;

class LevelCollection : public DirectoryListing {
public:
    bool accept(const fs_platform::DirectoryEntry& findData) override;
};

}  // namespace vantrel
