// The generated collection as the game holds it (play/GeneratedRecipeTable.h),
// checked and measured as a whole: every recipe checked the whole way
// (RecipeCheck.h) and no two levels the same, and the report per grade of the
// shortest wins, the random tapper and the time limits, as levels_report.txt
// gives them for the maker's levels.
#pragma once

#include <string>

namespace vantrel {

namespace levelgen {

// Every recipe, or every `every`-th of each grade; the failures on standard
// error. False when one fails.
bool checkGeneratedCollection(int every, int threads);

// A line per level and a summary per grade into the file, the summaries on
// standard output too; false after a message when a level fails or the file
// cannot be written.
bool reportGeneratedCollection(const std::string& path, int threads);

}  // namespace levelgen

}  // namespace vantrel
