/*
 * Finds a grade's recipe table, decodes a recipe from it, and rebuilds the level without
 * searching. The plan comes from the seed, the first blueprint is made, and each recorded change
 * is applied in order. Then the recipe's start positions are written into the vehicles and checked
 * against the board before the design is dressed. Every failure leaves the output alone and gives
 * a reason in why.
 */
#include "play/GeneratedLevels.h"

#include <iterator>

#include "play/GeneratedRecipeTable.h"

namespace vantrel {

namespace levelgen {

namespace {

// A grade's recipe texts and how many of them count as levels.
struct Table {
    const char* const* recipes;
    int count;
};

// N comes from the array's size, so each grade's table needs no separate count.
template <size_t N>
constexpr Table tableOf(const char* const (&recipes)[N]) {
    // A grade without recipes holds one empty text.
    return Table{recipes, recipes[0][0] == '\0' ? 0 : static_cast<int>(N)};
}

// Any grade outside 1..5 has no table and count 0.
Table tableOfGrade(int grade) {
    switch (grade) {
    case 1: return tableOf(grade1Recipes);
    case 2: return tableOf(grade2Recipes);
    case 3: return tableOf(grade3Recipes);
    case 4: return tableOf(grade4Recipes);
    case 5: return tableOf(grade5Recipes);
    default: return Table{nullptr, 0};
    }
}

}  // namespace

int generatedLevelCount(int grade) { return tableOfGrade(grade).count; }

bool generatedRecipe(int grade, int number, GeneratedRecipe& out) {
    const Table table = tableOfGrade(grade);
    // Level numbers start at 1; this check also covers empty tables and the null table.
    if (number < 1 || number > table.count) return false;
    return decodeRecipe(table.recipes[number - 1], out);
}

// The result is written to out only when every change succeeds.
bool replayRecipe(const GeneratedRecipe& recipe, Blueprint& out, std::string& why) {
    const LevelPlan plan = planForSeed(recipe.seed);
    Blueprint bp;
    if (!firstBlueprint(plan, recipe.seed, bp)) {
        why = "no first blueprint";
        return false;
    }
    // Changes are applied in the recipe's order, each with the same plan and seed.
    for (uint16_t step : recipe.steps)
        if (!changeBlueprint(plan, recipe.seed, step, bp)) {
            why = "change " + std::to_string(step) + " cannot be made";
            return false;
        }
    out = std::move(bp);
    return true;
}

bool makeGeneratedLevel(const GeneratedRecipe& recipe, LevelDesign& out, std::string& why) {
    Blueprint bp;
    if (!replayRecipe(recipe, bp, why)) return false;
    // The recipe must hold one start for each vehicle, in blueprint order.
    if (recipe.start.size() != bp.vehicles.size()) {
        why = "a start for " + std::to_string(recipe.start.size()) + " vehicles, not " +
              std::to_string(bp.vehicles.size());
        return false;
    }
    for (size_t i = 0; i < bp.vehicles.size(); ++i) {
        // Directions 0 and 2 move along a column, so their start fixes the row; other directions
        // fix the column.
        PlacedVehicle& v = bp.vehicles[i];
        (v.direction == 0 || v.direction == 2 ? v.row : v.col) = recipe.start[i];
    }
    // Every vehicle on open ground of its own line, none on another or on an exit.
    const solver::Board board = boardOf(bp);
    // An empty list from checkSupported means no problems. Then each cell each vehicle covers is
    // checked so that none lies on an exit; the board's vehicles are taken in the blueprint's
    // order.
    bool fits = solver::checkSupported(board).empty();
    for (size_t i = 0; fits && i < bp.vehicles.size(); ++i) {
        const solver::Vehicle& v = board.vehicles[i];
        const bool vertical = v.direction == 0 || v.direction == 2;
        for (int k = 0; k < v.length; ++k)
            if (board.cells[v.row + (vertical ? k : 0)][v.col + (vertical ? 0 : k)] == solver::CellExit) fits = false;
    }
    if (!fits) {
        why = "the start does not fit the blueprint";
        return false;
    }
    // The recipe's time limit replaces whatever the dressing set.
    out = dress(planForSeed(recipe.seed), bp, recipe.seed);
    out.timeLimitSeconds = recipe.timeLimitSeconds;
    return true;
}

bool makeGeneratedLevel(int grade, int number, LevelDesign& out, std::string& why) {
    GeneratedRecipe recipe;
    if (!generatedRecipe(grade, number, recipe)) {
        why = "there is no level " + std::to_string(number) + " of grade " + std::to_string(grade);
        return false;
    }
    return makeGeneratedLevel(recipe, out, why);
}

}  // namespace levelgen

}  // namespace vantrel
