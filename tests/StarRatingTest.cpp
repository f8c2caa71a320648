// Stars of a win: three for the fewest taps, two up to half again as many, one
// for any other win, and one when the fewest are not known.
#include <gtest/gtest.h>

#include <optional>

#include "play/StarRating.h"

namespace vantrel {

namespace {

TEST(StarRatingTest, StarsFollowTheTapsAgainstTheFewest) {
    struct Case {
        int32_t taps;
        std::optional<int32_t> fewest;
        int32_t stars;
    };
    const Case cases[] = {
        {5, 5, 3},   {4, 5, 3},    // the fewest, or fewer than the solver's count claims
        {6, 5, 2},   {7, 5, 2},    // 7.5 is half again as many: 7 is within
        {8, 5, 1},   {9, 6, 2},    // 9 is exactly half again 6
        {10, 6, 1},  {1, 0, 1},    // a level won at its start: any tap is one too many
        {0, 0, 3},   {12, std::nullopt, 1},
        {2147483647, 2147483647, 3}, {2147483647, 1431655764, 1},  // no overflow at the edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(starsForWin(c.taps, c.fewest), c.stars)
            << c.taps << " taps, fewest " << (c.fewest ? *c.fewest : -1);
}

}  // namespace

}  // namespace vantrel
