// The level files (".lvl", any letter case) below one collection directory. Each
// entry is a level stub: the name and path of one level file.
#pragma once

#include "storage/DirectoryListing.h"

namespace vantrel {

using LevelStub = FileEntry;

class LevelCollection : public DirectoryListing {
public:
    explicit LevelCollection(FolderLinks links = FolderLinks::Followed, ListingBounds bounds = {})
        : DirectoryListing(links, bounds) {}
    bool accept(const fs_platform::DirectoryEntry& findData) override;
};

}  // namespace vantrel
