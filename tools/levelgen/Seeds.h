// How each of the maker's levels is made: the seed of its first design and the
// numbers of the changes that the search kept. Found by `vantrel-levelgen OUTDIR
// --search`, which prints a new table after the generator has changed; a level
// whose recipe no longer fits is searched for again at build time, only slowly.
#pragma once

#include "tools/levelgen/Generator.h"

namespace levelgen {

inline const LevelRecipe levelRecipes[] = {
    {0, {}},  // the tutorial
};

}  // namespace levelgen
