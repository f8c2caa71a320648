#include "play/StarRating.h"

namespace vantrel {

int32_t starsForWin(int32_t taps, std::optional<int32_t> fewest) {
    if (!fewest || *fewest < 0) return 1;
    if (taps <= *fewest) return 3;
    // Half again as many, counted in whole taps: 2 * taps <= 3 * fewest, in 64 bits
    // so that no count can overflow.
    if (2 * int64_t{taps} <= 3 * int64_t{*fewest}) return 2;
    return 1;
}

}  // namespace vantrel
