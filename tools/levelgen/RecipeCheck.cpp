/*
 * Rebuilds a recipe's level as the game does and checks it stage by stage: replay, hardest-start
 * search, reachable-position cap, solver within the hint budget, grade range and time-limit rule.
 * The first failing stage leaves ok false with its reason in why. puzzleKey flattens a board to a
 * string so that equal puzzles can be found.
 */
#include "tools/levelgen/RecipeCheck.h"

#include <algorithm>
#include <vector>

#include "play/GeneratedLevels.h"
#include "play/Hint.h"
#include "play/TimeLimitRule.h"
#include "tools/levelgen/ClusterSearch.h"

namespace vantrel {

namespace levelgen {

RecipeCheck checkRecipe(const Grade& grade, const GeneratedRecipe& recipe) {
    RecipeCheck check;
    Blueprint bp;
    if (!replayRecipe(recipe, bp, check.why) || !makeGeneratedLevel(recipe, check.design, check.why))
        return check;
    check.board = toBoard(check.design);

    ClusterLimits limits;
    limits.maxArrangements = 150'000;
    limits.maxPositions = 750'000;
    // The search runs on the blueprint's board while the comparison is with the made design;
    // vehicles are matched by index, by row and column only.
    const HardestStart start = findHardestStart(boardOf(bp), limits);
    if (!start.found) {
        check.why = "the search finds no start";
        return check;
    }
    for (size_t v = 0; v < start.board.vehicles.size(); ++v)
        if (start.board.vehicles[v].row != check.board.vehicles[v].row ||
            start.board.vehicles[v].col != check.board.vehicles[v].col) {
            check.why = "the search's hardest start is another (vehicle " + std::to_string(v) + ")";
            return check;
        }
    if (start.reachable > MaxReachable) {
        check.why = std::to_string(start.reachable) + " positions reachable from the start";
        return check;
    }

    solver::Limits budget;
    budget.maxStates = HintPositionBudget;
    budget.maxTotalStates = HintPositionBudget;
    check.shortestWin = solver::solve(check.board, budget);
    const int taps = static_cast<int>(check.shortestWin.taps.size());
    if (check.shortestWin.status != solver::Result::Status::Solved) {
        check.why = "no shortest win within the hint's budget";
    } else if (taps != start.taps) {
        check.why = "the solver wins in " + std::to_string(taps) + " taps, the search said " +
                    std::to_string(start.taps);
    } else if (taps < grade.minTaps || taps > grade.maxTaps) {
        check.why = "a shortest win of " + std::to_string(taps) + " taps, outside the grade";
    } else if (recipe.timeLimitSeconds != timeLimitFor(check.shortestWin)) {
        check.why = "a time limit of " + std::to_string(recipe.timeLimitSeconds) + " s, the rule gives " +
                    std::to_string(timeLimitFor(check.shortestWin));
    } else {
        check.ok = true;
    }
    return check;
}

std::string puzzleKey(const solver::Board& board) {
    std::string key;
    for (const auto& row : board.cells)
        for (uint8_t cell : row) key += static_cast<char>('0' + cell);
    // The vehicles in any order.
    std::vector<std::string> vehicles;
    for (const solver::Vehicle& v : board.vehicles)
        vehicles.push_back(std::to_string(v.length) + "," + std::to_string(v.direction) + "," + std::to_string(v.row) +
                           "," + std::to_string(v.col) + (v.stolen ? "s" : ""));
    // Sorting makes the key independent of vehicle order, so boards that differ only in how their
    // vehicles are numbered share a key; each cell adds one character, '0' plus its value.
    std::sort(vehicles.begin(), vehicles.end());
    for (const std::string& v : vehicles) key += "|" + v;
    return key;
}

}  // namespace levelgen

}  // namespace vantrel
