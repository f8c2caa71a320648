/*
 * Runs a HintSearch to its end in a single call.
 */
#include "play/Hint.h"

#include "play/HintSearch.h"

namespace vantrel {

Hint hintFor(const Level& level) {
    HintSearch search;
    search.startHint(level);
    // An unlimited step count lets the search run until it finishes.
    search.step(UINT64_MAX);
    return search.hint();
}

std::optional<int32_t> shortestWinTaps(const Level& level) {
    HintSearch search;
    search.startShortestWin(level);
    search.step(UINT64_MAX);
    return search.shortestWinTaps();
}

}  // namespace vantrel
