/*
 * Rebuilds the header of recipe tables: the current table's recipes come first, then each found
 * climb of the log whose taps fall in a grade and whose seed is new. All are checked in parallel,
 * then failures and boards with an already seen puzzle key are dropped. The rest are written per
 * grade as string arrays. Since table entries precede log ones, a duplicate is settled in the
 * table level's favour.
 */
#include "tools/levelgen/RecipeTable.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>

#include "play/GeneratedLevels.h"
#include "play/GeneratedRecipe.h"
#include "tools/levelgen/RecipeCheck.h"

namespace vantrel {

namespace levelgen {

namespace {

struct Candidate {
    int grade = 0;  // the table's, or the one its taps fall in
    GeneratedRecipe recipe;
    bool inTable = false;
    RecipeCheck check;
};

}  // namespace

bool writeRecipeTable(const std::vector<LoggedClimb>& log, const std::string& path, int threads,
                      TableSummary& summary) {
    std::vector<Candidate> candidates;
    std::set<uint64_t> tabled;
    for (int g = 1; g <= GradeCount; ++g)
        for (int n = 1; n <= generatedLevelCount(g); ++n) {
            Candidate c;
            c.grade = g;
            c.inTable = true;
            if (!generatedRecipe(g, n, c.recipe)) continue;
            // The table's seeds go in first, so the insert below skips a log climb whose seed is
            // already tabled or repeats an earlier log line.
            tabled.insert(c.recipe.seed);
            candidates.push_back(std::move(c));
        }
    for (const LoggedClimb& climb : log) {
        const Grade* grade = climb.found ? gradeOfTaps(climb.taps) : nullptr;
        if (!grade || !tabled.insert(climb.seed).second) continue;
        Candidate c;
        c.grade = grade->number;
        c.recipe.seed = climb.seed;
        c.recipe.steps = climb.steps;
        c.recipe.start = climb.start;
        c.recipe.timeLimitSeconds = climb.timeLimitSeconds;
        candidates.push_back(std::move(c));
    }

    // Threads claim indices from the shared counter, so each candidate is checked by exactly one
    // thread; joining before the results are read makes them visible. A threads value below 1
    // still gives one worker.
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < candidates.size();)
                candidates[i].check = checkRecipe(*gradeNumbered(candidates[i].grade), candidates[i].recipe);
        });
    for (std::thread& t : pool) t.join();

    std::vector<std::string> lines[GradeCount];
    std::set<std::string> seen;
    for (const Candidate& c : candidates) {
        if (!c.check.ok) {
            std::cerr << "vantrel-levelgen: grade " << c.grade << ", seed " << c.recipe.seed << ": " << c.check.why
                      << (c.inTable ? " (a level of the table, left out)" : "") << "\n";
            ++summary.failed;
            continue;
        }
        if (!seen.insert(puzzleKey(c.check.board)).second) {
            ++summary.duplicates;
            continue;
        }
        lines[c.grade - 1].push_back("    \"" + encodeRecipe(c.recipe) + "\",\n");
        ++summary.levels[c.grade - 1];
        if (!c.inTable) ++summary.added[c.grade - 1];
    }

    std::string text =
        "// The recipes of the generated collection, grade by grade (GeneratedLevels.h),\n"
        "// written by `vantrel-levelgen --generated-table LOG` from the log of the\n"
        "// search; new recipes are appended, so that every level keeps its number.\n"
        "#pragma once\n\nnamespace vantrel {\n\nnamespace levelgen {\n\n// clang-format off\n";
    for (int g = 1; g <= GradeCount; ++g) {
        text += "inline constexpr const char* grade" + std::to_string(g) + "Recipes[] = {";
        if (lines[g - 1].empty()) {
            // A grade with no levels gets one empty string, since C++ allows no array of zero
            // length.
            text += "\"\"};\n";
            continue;
        }
        text += "\n";
        for (const std::string& line : lines[g - 1]) text += line;
        text += "};\n";
    }
    text += "// clang-format on\n\n}  // namespace levelgen\n\n}  // namespace vantrel\n";
    // Binary mode keeps the newlines as written on every platform; the stream's state after
    // writing tells whether it failed.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::cerr << "vantrel-levelgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace levelgen

}  // namespace vantrel
