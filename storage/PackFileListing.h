// The item pack files (".pck", any letter case) below the level data directory.
#pragma once

#include "storage/DirectoryListing.h"

namespace vantrel {

class PackFileListing : public DirectoryListing {
public:
    bool accept(const fs_platform::DirectoryEntry& findData) override;
};

}  // namespace vantrel
