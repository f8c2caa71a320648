#include "play/TimeLimitRule.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace levelgen {

int timeLimitFor(const solver::Result& shortestWin) {
    int frames = 0;
    for (const solver::Tap& t : shortestWin.taps) frames += solver::framesForTap(t);
    const double taps = static_cast<double>(shortestWin.taps.size());
    // A little to read the board, and thinking time per tap that grows as the
    // wins get longer: 2.5 s a tap at first, 4 s a tap for a win of 40 taps.
    const double thinking = 12.0 + 2.5 * taps + taps * taps / 25.0;
    const int limit = static_cast<int>(std::ceil((frames / 60.0 + thinking) / 5.0) * 5.0);
    return std::max(20, limit);
}

}  // namespace levelgen

}  // namespace vantrel
