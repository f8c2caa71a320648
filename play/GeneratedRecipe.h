// How one generated level is made: the seed of its first blueprint, the numbers
// of the changes the search kept, where each vehicle stands along its line at
// the start (the hardest arrangement, which the search found, so that making
// the level searches nothing), and its time limit.
//
// In the game's table a recipe is a short text of letters and digits:
//   SEED:STEPS:START:LIMIT
// SEED and LIMIT (seconds) in decimal; STEPS the differences between the
// numbers of successive changes (the first from 0), each one digit of base 62
// (0-9, A-Z, a-z) for 1 to 61, or '~' and three such digits for more; START one
// digit of base 62 per vehicle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

namespace levelgen {

struct GeneratedRecipe {
    uint64_t seed = 0;
    std::vector<uint16_t> steps;  // rising
    std::vector<uint8_t> start;   // per vehicle, in the blueprint's order
    int timeLimitSeconds = 0;

    bool operator==(const GeneratedRecipe&) const = default;
};

std::string encodeRecipe(const GeneratedRecipe& recipe);
// False for a text that is not a recipe.
bool decodeRecipe(std::string_view text, GeneratedRecipe& out);

}  // namespace levelgen

}  // namespace vantrel
