// The search for the generated collection's recipes: climbs from seed after seed
// of the grades' families (GeneratedGrades.h), the family of the grade with the
// fewest levels first, niced in the background for hours, writing a line per
// seed tried into a log as soon as its climb ends (appended and flushed, so that
// a search that is stopped keeps all it found and resumes after the last seed
// tried, trying again any it left unfinished). RecipeTable.h turns the log into
// the game's table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/GeneratedGrades.h"

namespace vantrel {

namespace levelgen {

struct GradeSearchOptions {
    std::string logPath;          // appended to; a search resumes after the seeds it holds
    std::vector<int> families;    // of these grades
    int wanted = 1000;            // levels per grade; a family whose grade has them is left alone
    int threads = 1;
    uint64_t firstSeed = 0;       // seeds of each family from here, counted within the family
    uint64_t lastSeed = SeedsPerFamily - 1;  // and no further (a fixed set, to measure)
    // The search as it was, to measure against: the plain search of hardest
    // starts, and climbs that never give up and give nothing when they fall short.
    bool plain = false;
    bool traceClimbs = false;     // each kept change of every climb on standard error
};

// Runs until every family's grade has its levels or its seeds are used up; false after a
// message when the log cannot be read or written.
bool runGradeSearch(const GradeSearchOptions& options);

}  // namespace levelgen

}  // namespace vantrel
