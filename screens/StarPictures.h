// The stars a win earns, as the data generator draws them and the victory screen
// and the menu cut them: "Kwix\\stars.png", keyed (TransparentKey) around the
// stars. The upper row holds the victory screen's large star, earned then not
// earned, side by side; the row below it the menu's small star the same way.
#pragma once

#include <cstdint>

namespace vantrel {

inline constexpr const char* StarsFile = "Kwix\\stars.png";
constexpr int32_t LargeStarSize = 21;
constexpr int32_t SmallStarSize = 11;
constexpr int32_t StarsPictureWidth = 2 * LargeStarSize;
constexpr int32_t StarsPictureHeight = LargeStarSize + SmallStarSize;
// A row of stars shows this many, earned ones first.
constexpr int32_t MaxShownStars = 3;

}  // namespace vantrel
