/*
 * Builds the paths of a collection's level files and finds the first numbered path that does not
 * exist yet.
 */
#include "play/LevelFileNames.h"

#include <climits>
#include <cstdio>

#include "base/FilePaths.h"

namespace vantrel {

std::string levelFileName(const std::string& directory, int number) {
    char name[32];
    // Precision 4 pads with zeros, so 7 gives /L0007.LVL while 12345 stays /L12345.LVL.
    std::snprintf(name, sizeof name, "/L%.4d.LVL", number);
    return directory + name;
}

std::string firstFreeLevelFileName(const std::string& directory, int n) {
    std::string name = levelFileName(directory, n);
    while (fileExists(name) && n < INT_MAX) name = levelFileName(directory, ++n);
    return name;
}

}  // namespace vantrel
