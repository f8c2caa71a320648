// The files behind the one level: opens level n of the selected collection (or a
// new level under the first free file name), opens a copy of a level under the
// level's own name, and saves it, listing the collections again after every save.
// It gives the board the resources it is laid out with.
#pragma once

#include <cstdint>
#include <string>

#include "play/Level.h"

namespace vantrel {

// The editor's work is the player's own: a level that cannot be written is said so
// (the editor then stays open with the level), and so is one that the browser's
// store refuses to keep. The second %s is why it failed.
inline constexpr const char* SaveFailedMessage = "error: could not save the level <%s>%s.";

// A failed save's message: the path as the system writes it, and after it why the
// system refused it ("permission denied", "no space left on device"); no reason
// for error 0.
std::string saveFailedText(const char* pattern, const std::string& path, int error);

class BrickImage;
class ItemCollection;
class LevelCollections;
struct ImageInfo;

class LevelFiles {
public:
    LevelFiles(Level& level, LevelCollections& collections, ItemCollection& items, const BrickImage& emptyBrick,
               const ImageInfo& editorBackground, const ImageInfo& stolenMark);

    // What the board needs from its owner.
    LevelResources resources() const;

    // Empties the board and opens level n of the selected collection, or makes a
    // new level with the first free file name from n on. False when the file of
    // level n cannot be read; the board then keeps the file's name.
    bool openNumber(int32_t n);
    // Empties the board and reads the copy at copyPath, which then goes by ownPath.
    bool openCopy(const std::string& copyPath, const std::string& ownPath);
    // A fresh level under the path.
    void create(const std::string& path);
    // Writes the level to the path and lists the level collections again. A failed
    // save gives error the system's reason (see Level::saveAs).
    bool saveAs(const std::string& path, int* error = nullptr);

private:
    Level& level_;
    LevelCollections& collections_;
    ItemCollection& items_;
    const BrickImage& emptyBrick_;
    const ImageInfo& editorBackground_;
    const ImageInfo& stolenMark_;
};

}  // namespace vantrel
