// What one tap did on the board, vehicle by vehicle, in the order the vehicles
// were looked at: the board's rules report it and the game turns it into sounds
// (play/VehicleSounds.h), so the rules hear nothing and play nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel {

enum class TapHappening {
    // The vehicle cannot go: at the board's edge, or the first cell ahead is blocked.
    Horn,
    // It drives to a cell on the board (an exit on its way or not).
    Drove,
    // Its way is free to the board's edge: it drives off the board there.
    Leaves,
};

struct VehicleTap {
    TapHappening what = TapHappening::Horn;
    // The vehicle's index on the board and its length in cells (cars are shorter
    // than trucks and sound like it).
    int32_t vehicle = 0;
    int32_t length = 0;
    friend constexpr bool operator==(const VehicleTap&, const VehicleTap&) = default;
};

// Empty when the tap touched no vehicle that has an end there.
using TapReport = std::vector<VehicleTap>;

}  // namespace vantrel
