/*
 * Each entry is one tap that moved something: beginTap only opens a tap, the first addMoved
 * records it, and takeLast or clear closes the open tap so later vehicles start a new entry.
 */
#include "play/TapHistory.h"

namespace vantrel {

void TapHistory::beginTap() { openTapCounted_ = false; }

void TapHistory::addMoved(const VehicleStand& stand) {
    if (!openTapCounted_) {
        taps_.emplace_back();
        openTapCounted_ = true;
    }
    taps_.back().push_back(stand);
}

bool TapHistory::takeLast(std::vector<VehicleStand>& moved) {
    moved.clear();
    if (taps_.empty()) return false;
    moved = std::move(taps_.back());
    taps_.pop_back();
    openTapCounted_ = false;
    return true;
}

void TapHistory::clear() {
    taps_.clear();
    openTapCounted_ = false;
}

}  // namespace vantrel
