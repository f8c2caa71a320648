// The generated collection: thousands of levels beyond the maker's sixty, in the
// five grades of GeneratedGrades.h, made on demand from the recipes of
// GeneratedRecipeTable.h rather than stored as files. Making a level replays its
// blueprint's changes and puts the vehicles where its recipe says; nothing is
// searched, so it takes a millisecond at most (tests/bench measures it).
// Levels keep their numbers: the search's new recipes are only ever appended.
#pragma once

#include <string>
#include <string_view>

#include "play/Blueprint.h"
#include "play/GeneratedGrades.h"
#include "play/GeneratedRecipe.h"
#include "play/LevelDesign.h"

namespace vantrel {

namespace levelgen {

// Levels of the grade; 0 for a grade that is none.
int generatedLevelCount(int grade);

// The recipe of level `number` (from 1) of the grade; false when there is none.
bool generatedRecipe(int grade, int number, GeneratedRecipe& out);

// The blueprint of the recipe's seed (with the plan of its family) and changes,
// its vehicles where the blueprint put them; false with the reason when a
// change cannot be made.
bool replayRecipe(const GeneratedRecipe& recipe, Blueprint& out, std::string& why);

// The level of a recipe: its blueprint with the vehicles at the recipe's start,
// dressed, with the recipe's time limit. False with the reason when the recipe
// does not make a level (a change that cannot be made, a start that does not fit).
bool makeGeneratedLevel(const GeneratedRecipe& recipe, LevelDesign& out, std::string& why);

// Level `number` (from 1) of the grade.
bool makeGeneratedLevel(int grade, int number, LevelDesign& out, std::string& why);

}  // namespace levelgen

}  // namespace vantrel
