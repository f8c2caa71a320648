#include "play/StateGraph.h"

namespace vantrel {

namespace solver {

StateGraph::StateGraph(const PositionModel& model, const std::vector<State>& starts, uint64_t maxStates,
                       AfterWin afterWin)
    : index_(starts.size() * 2 + 64) {
    bool added = false;
    for (State s : starts) index_.insert(s, added);

    // Forward, in the order of numbering: the moves of position i are stored
    // before those of i + 1, which makes the lists of moves one flat array.
    offsets_.push_back(0);
    for (uint32_t i = 0; i < index_.size(); ++i) {
        const State s = index_.state(i);
        const bool isWon = model.won(s);
        won_.push_back(isWon ? 1 : 0);
        if (!isWon || afterWin == AfterWin::GoesOn) {
            State moves[2 * MaxVehicles];
            int count = 0;
            model.forEachMove(s, [&](State next, int vehicle, bool front) {
                index_.prefetch(next);
                moves[count++] = next;
                taps_.push_back(static_cast<uint8_t>(vehicle * 2 + (front ? 0 : 1)));
            });
            for (int k = 0; k < count; ++k) targets_.push_back(index_.insert(moves[k], added));
        }
        offsets_.push_back(static_cast<uint32_t>(targets_.size()));
        if (index_.size() > maxStates) return;
    }

    // Backwards from every won position: the incoming moves of each position.
    const uint32_t n = static_cast<uint32_t>(index_.size());
    std::vector<uint32_t> inOffsets(n + 1, 0);
    for (uint32_t t : targets_) ++inOffsets[t + 1];
    for (uint32_t i = 0; i < n; ++i) inOffsets[i + 1] += inOffsets[i];
    std::vector<uint32_t> sources(targets_.size());
    std::vector<uint32_t> fill(inOffsets.begin(), inOffsets.end() - 1);
    for (uint32_t i = 0; i < n; ++i)
        for (uint32_t m = offsets_[i]; m < offsets_[i + 1]; ++m) sources[fill[targets_[m]]++] = i;

    distance_.assign(n, NoWin);
    std::vector<uint32_t> queue;
    queue.reserve(n);
    for (uint32_t i = 0; i < n; ++i)
        if (won_[i]) {
            distance_[i] = 0;
            queue.push_back(i);
        }
    for (size_t head = 0; head < queue.size(); ++head) {
        const uint32_t i = queue[head];
        for (uint32_t k = inOffsets[i]; k < inOffsets[i + 1]; ++k) {
            const uint32_t from = sources[k];
            if (distance_[from] != NoWin) continue;  // also every won position
            distance_[from] = distance_[i] + 1;
            queue.push_back(from);
        }
    }
    complete_ = true;
}

}  // namespace solver

}  // namespace vantrel
