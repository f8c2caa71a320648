// A generated level checked the whole way from its recipe: made as the game makes
// it, then the search of its blueprint's hardest start run again and compared
// with the recipe's start, the solver's shortest win within the grade and within
// the hint's budget, and the time limit by the rule.
#pragma once

#include <string>

#include "play/GeneratedGrades.h"
#include "play/GeneratedRecipe.h"
#include "play/LevelDesign.h"
#include "play/Solver.h"

namespace vantrel {

namespace levelgen {

struct RecipeCheck {
    bool ok = false;
    std::string why;  // when not
    LevelDesign design;
    solver::Board board;
    solver::Result shortestWin;
};

RecipeCheck checkRecipe(const Grade& grade, const GeneratedRecipe& recipe);

// The level as a puzzle, without its dressing: two levels with the same key are
// the same level.
std::string puzzleKey(const solver::Board& board);

}  // namespace levelgen

}  // namespace vantrel
