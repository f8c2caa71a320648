// Names of the level files of a collection directory: "L" and four digits.
#pragma once

#include <string>

namespace vantrel {

// The full path of the directory + "/L" + the number with at least four digits + ".LVL".
std::string levelFileName(const std::string& directory, int number);

// The name of the first level number from n on whose file does not exist yet.
std::string firstFreeLevelFileName(const std::string& directory, int n);

}  // namespace vantrel
