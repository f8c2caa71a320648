// The taps of a level that moved something, newest last, with where each moved
// vehicle stood before the tap: what undo takes back, one tap at a time, and what
// the tap count of a level counts (the taps that stand).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// A vehicle of the level's list, by its index, as it stood at rest before a tap:
// where, and whether it was leaving and how far it had faded.
struct VehicleStand {
    int32_t vehicle = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool leaving = false;
    int32_t alpha = 255;
    friend constexpr bool operator==(const VehicleStand&, const VehicleStand&) = default;
};

class TapHistory {
public:
    // A new tap, with no vehicle yet; it counts once a vehicle is added.
    void beginTap();
    // A vehicle that the tap begun last sets moving, where it stood.
    void addMoved(const VehicleStand& stand);
    // Takes the newest tap that moved something off the history; false (and the
    // list left empty) when there is none.
    bool takeLast(std::vector<VehicleStand>& moved);
    // Forgets every tap (a level's start or restart).
    void clear();

    // The taps that moved something and stand (not taken back).
    int32_t tapsUsed() const { return static_cast<int32_t>(taps_.size()); }
    bool empty() const { return taps_.empty(); }

private:
    std::vector<std::vector<VehicleStand>> taps_;
    // The tap begun last has put its entry on the history.
    bool openTapCounted_ = false;
};

}  // namespace vantrel
