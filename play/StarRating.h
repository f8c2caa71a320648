// How well a level was won, in stars: three for a win in the fewest taps the
// solver knows, two for at most half again as many, one for any other win.
#pragma once

#include <cstdint>
#include <optional>

namespace vantrel {

constexpr int32_t MaxStars = 3;

// The stars of a win in `taps`, when the fewest taps that win the level are
// `fewest` (none when the solver does not know them: a win still earns one).
int32_t starsForWin(int32_t taps, std::optional<int32_t> fewest);

}  // namespace vantrel
