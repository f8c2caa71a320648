// The maker's levels ("Kwix_Level") and the player's own ("Kwix_UserLevel"),
// each sorted by file name; level n of a collection is its n-th file. The
// player's levels are saved over and deleted where they are listed, so folders
// that links lead to outside their folder are not listed; the maker's levels may
// be spread over folders by links.
#pragma once

#include <string>

#include "storage/LevelCollection.h"

namespace vantrel {

// The two collections' directories, below the program directory.
inline constexpr const char* MakerLevelDirectory = "Kwix_Level";
inline constexpr const char* UserLevelDirectory = "Kwix_UserLevel";

class LevelCollections {
public:
    // Lists and sorts both collections again. False after a message, with the
    // program told to stop.
    bool loadCollections();

    void selectCollection(bool user) { userSelected_ = user; }
    bool userSelected() const { return userSelected_; }

    // Levels of the selected collection.
    int levelCount() const { return selected().entryCount(); }
    // Full path of level n (counted from 1) of the selected collection; false
    // (out untouched) when there is no such level.
    bool pathOfLevel(int n, std::string& out) const;
    // The relative directory of the selected collection.
    void collectionDirectory(std::string& out) const;
    // Its full path: the player's levels among the player's files (base/FilePaths.h),
    // the maker's in the program directory; false when it is not known.
    bool fullCollectionDirectory(std::string& out) const;

    const LevelCollection& makerCollection() const { return maker_; }
    const LevelCollection& userCollection() const { return user_; }

private:
    const LevelCollection& selected() const { return userSelected_ ? user_ : maker_; }

    bool userSelected_ = false;
    LevelCollection maker_;
    LevelCollection user_{DirectoryListing::FolderLinks::KeptInside};
};

}  // namespace vantrel
