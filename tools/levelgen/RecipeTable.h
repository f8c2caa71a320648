// The game's table of generated recipes (play/GeneratedRecipeTable.h): the table
// this program was built with, in its order, and after it every level of the
// search's log that it does not hold yet, in the order of the log, each checked
// the whole way (RecipeCheck.h), in the grade its shortest win falls in, and
// none the same as another. So a new table only appends, and every level keeps
// its number.
#pragma once

#include <string>
#include <vector>

#include "play/GeneratedGrades.h"
#include "tools/levelgen/RecipeLog.h"

namespace vantrel {

namespace levelgen {

struct TableSummary {
    int levels[GradeCount] = {};
    int added[GradeCount] = {};
    int failed = 0;      // recipes that did not check out (reported on standard error)
    int duplicates = 0;  // the same level as another
};

// Writes the header; false after a message when it cannot be written.
bool writeRecipeTable(const std::vector<LoggedClimb>& log, const std::string& path, int threads,
                      TableSummary& summary);

}  // namespace levelgen

}  // namespace vantrel
