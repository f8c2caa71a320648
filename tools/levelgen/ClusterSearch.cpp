#include "tools/levelgen/ClusterSearch.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "play/PositionModel.h"
#include "tools/levelgen/LineArranger.h"

namespace vantrel {

namespace levelgen {

namespace {

using solver::PositionModel;
using solver::State;

constexpr uint16_t NoWin = UINT16_MAX;

// A set of positions in one flat table of their codes (open addressing); a
// position's number is its slot, which stays as long as the table does not grow.
class PositionTable {
public:
    static constexpr uint32_t Missing = UINT32_MAX;

    void reset(size_t expected) {
        size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        keys_.assign(capacity, Empty);
        mask_ = capacity - 1;
        shift_ = 64 - std::countr_zero(capacity);
        size_ = 0;
        hasEmpty_ = false;
    }
    size_t capacity() const { return keys_.size(); }
    size_t size() const { return size_; }
    State keyAt(uint32_t slot) const { return slot < keys_.size() ? keys_[slot] : Empty; }
    // Asks for the slot where the position's search begins, and gives it.
    size_t prefetch(State s) const {
        const size_t i = slotOf(s);
        __builtin_prefetch(&keys_[i]);
        return i;
    }

    // The slot of the position, which is put in when it is new (added).
    uint32_t insert(State s, bool& added) {
        added = false;
        if (s == Empty) {
            // Every code set: sixteen vehicles all gone. Kept apart, past the table.
            added = !hasEmpty_;
            size_ += added ? 1 : 0;
            hasEmpty_ = true;
            return static_cast<uint32_t>(keys_.size());
        }
        size_t i = slotOf(s);
        for (; keys_[i] != Empty; i = (i + 1) & mask_)
            if (keys_[i] == s) return static_cast<uint32_t>(i);
        keys_[i] = s;
        ++size_;
        added = true;
        return static_cast<uint32_t>(i);
    }
    uint32_t find(State s) const {
        if (s == Empty) return hasEmpty_ ? static_cast<uint32_t>(keys_.size()) : Missing;
        for (size_t i = slotOf(s);; i = (i + 1) & mask_) {
            if (keys_[i] == s) return static_cast<uint32_t>(i);
            if (keys_[i] == Empty) return Missing;
        }
    }
    // Twice the room when more than half full; the slots change.
    void growIfFull() {
        if (size_ * 2 <= keys_.size()) return;
        std::vector<State> old;
        old.swap(keys_);
        const bool hadEmpty = hasEmpty_;
        reset(old.size());
        for (State s : old) {
            bool added = false;
            if (s != Empty) insert(s, added);
        }
        if (hadEmpty) {
            bool added = false;
            insert(Empty, added);
        }
    }

private:
    static constexpr State Empty = ~State{0};
    size_t slotOf(State s) const { return static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> shift_); }

    std::vector<State> keys_;
    size_t mask_ = 0;
    int shift_ = 64;
    size_t size_ = 0;
    bool hasEmpty_ = false;
};

// The arrangements of the vehicles still on the board, with the taps of each
// one's shortest win.
struct Layer {
    uint32_t absent = 0;             // a bit per vehicle off the board
    std::vector<State> states;
    std::vector<uint32_t> slots;     // of each of them in the table
    PositionTable table;
    std::vector<uint16_t> distance;  // by slot, one more for the all-gone position
};

// Kept from one search to the next: a climb runs thousands of them, and fresh
// memory for each costs more than the search.
struct Workspace {
    std::vector<Layer> layers;
    std::vector<int> layerOf;  // by the bits of the vehicles off the board
    std::vector<uint32_t> queue;
    std::vector<std::pair<uint32_t, uint16_t>> sources;
    std::vector<std::pair<uint32_t, uint16_t>> sorted;
    std::vector<uint32_t> sourceCounts;
    PositionTable seen;
    std::vector<State> frontier;
};

thread_local Workspace workspace;

// What a position takes of every line: a bit per column in each row and a bit
// per row in each column (obstacles and the vehicles on the board).
struct Taken {
    uint16_t rows[solver::Rows];
    uint16_t cols[solver::Cols];
};

class Search {
public:
    Search(const solver::Board& board, const ClusterLimits& limits)
        : board_(board), limits_(limits), model_(board), count_(model_.count()), w_(workspace) {
        for (int r = 0; r < solver::Rows; ++r)
            for (int c = 0; c < solver::Cols; ++c) {
                const uint8_t cell = board.cells[r][c];
                if (cell & solver::CellBlocked) {
                    blocked_.rows[r] = static_cast<uint16_t>(blocked_.rows[r] | (1u << c));
                    blocked_.cols[c] = static_cast<uint16_t>(blocked_.cols[c] | (1u << r));
                }
                if (cell & solver::CellExit) {
                    exits_.rows[r] = static_cast<uint16_t>(exits_.rows[r] | (1u << c));
                    exits_.cols[c] = static_cast<uint16_t>(exits_.cols[c] | (1u << r));
                }
            }
        for (int v = 0; v < count_; ++v) {
            const solver::Vehicle& veh = board.vehicles[static_cast<size_t>(v)];
            Line& l = lines_[v];
            l.vertical = model_.vertical(v);
            l.fixed = l.vertical ? veh.col : veh.row;
            l.length = veh.length;
            l.size = l.vertical ? solver::Rows : solver::Cols;
            l.exits = l.vertical ? exits_.cols[l.fixed] : exits_.rows[l.fixed];
            if (veh.stolen) stolen_ |= 1u << v;
        }
    }

    HardestStart run() {
        HardestStart result;
        if (stolen_ == 0 || !findLeavers()) return result;  // nothing can ever be won

        // The layers: every set of vehicles that may have left, except those in
        // which every vehicle to steal has (those positions are won, 0 taps),
        // the sets with more vehicles first.
        std::vector<uint32_t> sets;
        for (uint32_t s = leavers_;; s = (s - 1) & leavers_) {
            if ((s & stolen_) != stolen_) sets.push_back(s);
            if (s == 0) break;
        }
        std::stable_sort(sets.begin(), sets.end(),
                         [](uint32_t a, uint32_t b) { return std::popcount(a) > std::popcount(b); });
        if (w_.layers.size() < sets.size()) w_.layers.resize(sets.size());
        w_.layerOf.assign(size_t{1} << count_, -1);

        uint64_t positions = 0;
        for (size_t k = 0; k < sets.size(); ++k) {
            Layer& layer = w_.layers[k];
            layer.absent = sets[k];
            layer.states.clear();
            // The arrangements of the whole cluster are limited on their own.
            const uint64_t room = sets[k] == 0 ? std::min(limits_.maxArrangements, limits_.maxPositions - positions)
                                               : limits_.maxPositions - positions;
            LineArranger arranger(board_, model_, sets[k]);
            // Counted first: a cluster too large is refused at a fraction of the cost.
            if (arranger.count(room) > room || !arranger.run(layer.states, room)) return result;
            positions += layer.states.size();
            w_.layerOf[sets[k]] = static_cast<int>(k);
        }
        const Layer& whole = w_.layers[sets.size() - 1];
        result.arrangements = whole.states.size();
        result.positions = positions;
        if (whole.states.empty()) return result;

        for (size_t k = 0; k < sets.size(); ++k) solveLayer(w_.layers[k]);

        // The first arrangement, in the order of their codes, of those farthest from a win.
        State start = 0;
        uint64_t startOrder = 0;
        int bestTaps = -1;
        for (size_t i = 0; i < whole.states.size(); ++i) {
            const uint16_t d = whole.distance[whole.slots[i]];
            if (d == NoWin || static_cast<int>(d) < bestTaps) continue;
            const uint64_t order = orderOf(whole.states[i]);
            if (static_cast<int>(d) > bestTaps || order < startOrder) {
                bestTaps = d;
                start = whole.states[i];
                startOrder = order;
            }
        }
        if (bestTaps <= 0) return result;
        result.found = true;
        result.board = model_.boardAt(board_, start);
        result.taps = bestTaps;
        result.reachable = countReachable(start);
        return result;
    }

private:
    struct Line {
        bool vertical = false;
        int fixed = 0;       // its column (vertical) or row (horizontal)
        int length = 2;
        int size = 0;        // cells along it
        uint32_t exits = 0;  // a bit per exit cell along it
    };

    void fill(State s, Taken& t) const {
        t = blocked_;
        for (int v = 0; v < count_; ++v) {
            const uint8_t code = solver::codeOf(s, v);
            if (!solver::onBoard(code)) continue;
            const Line& l = lines_[v];
            const uint16_t crossBit = static_cast<uint16_t>(1u << l.fixed);
            uint16_t* across = l.vertical ? t.rows : t.cols;
            (l.vertical ? t.cols : t.rows)[l.fixed] |= static_cast<uint16_t>(((1u << l.length) - 1u) << code);
            for (int k = 0; k < l.length; ++k) across[code + k] |= crossBit;
        }
    }
    // The cells taken along vehicle v's line, but for its own (it stands at c).
    uint32_t takenBeside(const Taken& t, int v, int c) const {
        const Line& l = lines_[v];
        return (l.vertical ? t.cols : t.rows)[l.fixed] & ~(((1u << l.length) - 1u) << c);
    }

    // Calls f(next, vehicle) for every tap that moves vehicle v, the game's tap
    // rule (play/TapRule.h) over the bits of its line: the vehicle drives to the
    // first taken cell ahead, leaves when it crosses an exit on the way, and
    // drives off the board when nothing stops it.
    template <typename F>
    void forEachMoveOf(State s, const Taken& t, int v, F&& f) const {
        const int c = solver::codeOf(s, v);
        const Line& l = lines_[v];
        const uint32_t taken = takenBeside(t, v, c);
        const int high = c + l.length - 1;
        if (high < l.size - 1) {  // towards the high end
            const uint32_t ahead = ~((2u << high) - 1u);
            const int block = std::countr_zero((taken & ahead) | (1u << l.size));  // size: none
            const int exit = std::countr_zero((l.exits & ahead) | (1u << l.size));
            if (exit < block) f(solver::withCode(s, v, solver::Gone), v);
            else if (block == l.size) f(solver::withCode(s, v, solver::OffHigh), v);
            else if (block > high + 1) f(solver::withCode(s, v, static_cast<uint8_t>(block - l.length)), v);
        }
        if (c > 0) {  // towards the low end
            const uint32_t behind = (1u << c) - 1u;
            const int block = 31 - std::countl_zero((taken & behind) << 1 | 1u) - 1;  // -1: none
            const int exit = 31 - std::countl_zero((l.exits & behind) << 1 | 1u) - 1;
            if (exit > block) f(solver::withCode(s, v, solver::Gone), v);
            else if (block < 0) f(solver::withCode(s, v, solver::OffLow), v);
            else if (block < c - 1) f(solver::withCode(s, v, static_cast<uint8_t>(block + 1)), v);
        }
    }

    // Calls f with every position from which one tap slides a single vehicle
    // into position s (the same vehicles on the board). A vehicle stops only
    // against a taken cell, and it cannot have crossed an exit: it would have left.
    template <typename F>
    void forEachSlideInto(State s, const Taken& t, F&& f) const {
        for (int v = 0; v < count_; ++v) {
            const int c = solver::codeOf(s, v);
            if (!solver::onBoard(static_cast<uint8_t>(c))) continue;
            const Line& l = lines_[v];
            const uint32_t taken = takenBeside(t, v, c);
            const uint32_t closed = taken | l.exits;
            const int end = c + l.length;  // the cell past the high end
            // Driven towards the high end and stopped there by what lies beyond it.
            if (end < l.size && ((taken >> end) & 1u))
                for (int p = c - 1; p >= 0 && !((closed >> p) & 1u); --p)
                    f(solver::withCode(s, v, static_cast<uint8_t>(p)));
            // Driven towards the low end.
            if (c >= 1 && ((taken >> (c - 1)) & 1u))
                for (int p = c + 1; p + l.length - 1 < l.size && !((closed >> (p + l.length - 1)) & 1u); ++p)
                    f(solver::withCode(s, v, static_cast<uint8_t>(p)));
        }
    }

    // The vehicles that can ever leave the board, found on the board without the
    // other vehicles; false when a vehicle to steal cannot (nothing can be won).
    bool findLeavers() {
        State nobody = 0;
        for (int v = 0; v < count_; ++v) nobody = solver::withCode(nobody, v, solver::Gone);
        for (int v = 0; v < count_; ++v) {
            const bool isStolen = (stolen_ >> v) & 1u;
            for (int p = model_.spanLow(v); p + model_.length(v) - 1 <= model_.spanHigh(v); ++p) {
                const State alone = solver::withCode(nobody, v, static_cast<uint8_t>(p));
                Taken t;
                fill(alone, t);
                forEachMoveOf(alone, t, v, [&](State next, int) {
                    const uint8_t code = solver::codeOf(next, v);
                    if (!solver::onBoard(code) && (!isStolen || code == solver::Gone)) leavers_ |= 1u << v;
                });
            }
            if (isStolen && !((leavers_ >> v) & 1u)) return false;
        }
        return true;
    }

    // Distances of the layer's positions: a tap that takes a vehicle off the
    // board leads into a layer already solved; from those the distances spread
    // backwards over the slides within the layer, nearest first.
    void solveLayer(Layer& layer) {
        layer.table.reset(layer.states.size());
        layer.slots.resize(layer.states.size());
        bool added = false;
        for (size_t i = 0; i < layer.states.size(); ++i) layer.slots[i] = layer.table.insert(layer.states[i], added);
        layer.distance.assign(layer.table.capacity() + 1, NoWin);

        // One tap from a layer with one more vehicle gone, or from a win.
        std::vector<std::pair<uint32_t, uint16_t>>& sources = w_.sources;
        sources.clear();
        const uint32_t onBoardLeavers = leavers_ & ~layer.absent;
        uint16_t farthest = 0;
        for (size_t i = 0; i < layer.states.size() && onBoardLeavers; ++i) {
            const State s = layer.states[i];
            Taken t;
            fill(s, t);
            uint16_t best = NoWin;
            for (uint32_t bits = onBoardLeavers; bits; bits &= bits - 1) {
                const int v = std::countr_zero(bits);
                forEachMoveOf(s, t, v, [&](State next, int) {
                    const uint8_t code = solver::codeOf(next, v);
                    if (solver::onBoard(code)) return;
                    if (((stolen_ >> v) & 1u) && code != solver::Gone) return;  // lost for good
                    const uint32_t absent = layer.absent | (1u << v);
                    uint16_t after = 0;
                    if ((absent & stolen_) != stolen_) {
                        const Layer& there = w_.layers[static_cast<size_t>(w_.layerOf[absent])];
                        after = there.distance[there.table.find(solver::withCode(next, v, solver::Gone))];
                    }
                    if (after != NoWin && after + 1 < best) best = static_cast<uint16_t>(after + 1);
                });
            }
            if (best == NoWin) continue;
            sources.push_back({layer.slots[i], best});
            layer.distance[layer.slots[i]] = best;
            farthest = std::max(farthest, best);
        }
        // Nearest first (a counting sort: the distances are small).
        std::vector<uint32_t>& counts = w_.sourceCounts;
        counts.assign(static_cast<size_t>(farthest) + 2, 0);
        for (const auto& src : sources) ++counts[src.second + 1u];
        for (size_t d = 1; d < counts.size(); ++d) counts[d] += counts[d - 1];
        std::vector<std::pair<uint32_t, uint16_t>>& sorted = w_.sorted;
        sorted.resize(sources.size());
        for (const auto& src : sources) sorted[counts[src.second]++] = src;

        // Breadth first, the positions one tap from leaving taken in as the
        // front reaches their distance.
        std::vector<uint32_t>& queue = w_.queue;
        queue.clear();
        size_t head = 0, next = 0;
        State before[2 * solver::MaxVehicles * solver::Rows];
        for (;;) {
            uint32_t slot;
            uint16_t d;
            if (next < sorted.size() && (head == queue.size() || sorted[next].second <= layer.distance[queue[head]])) {
                slot = sorted[next].first;
                d = sorted[next].second;
                ++next;
                if (layer.distance[slot] < d) continue;  // nearer through a slide, and spread from there
            } else if (head < queue.size()) {
                slot = queue[head++];
                d = layer.distance[slot];
            } else {
                break;
            }
            const State s = layer.table.keyAt(slot);
            Taken t;
            fill(s, t);
            int count = 0;
            forEachSlideInto(s, t, [&](State from) { before[count++] = from; });
            // The table is larger than the caches: ask for every slot first.
            for (int k = 0; k < count; ++k) __builtin_prefetch(&layer.distance[layer.table.prefetch(before[k])]);
            const uint16_t further = static_cast<uint16_t>(d + 1);
            for (int k = 0; k < count; ++k) {
                const uint32_t at = layer.table.find(before[k]);
                if (at == PositionTable::Missing || layer.distance[at] <= further) continue;
                layer.distance[at] = further;
                queue.push_back(at);
            }
        }
    }

    // Positions reachable from the start, a won one ending the game, counted to
    // just past the limit.
    uint64_t countReachable(State start) {
        PositionTable& seen = w_.seen;
        std::vector<State>& frontier = w_.frontier;
        seen.reset(1024);
        frontier.clear();
        bool added = false;
        seen.insert(start, added);
        frontier.push_back(start);
        const uint64_t stop = limits_.maxReachable == UINT64_MAX ? UINT64_MAX : limits_.maxReachable + 1;
        const State wonMask = stolenCodes();
        for (size_t head = 0; head < frontier.size() && frontier.size() < stop; ++head) {
            const State s = frontier[head];
            if ((s & wonMask) == wonMask) continue;
            Taken t;
            fill(s, t);
            for (int v = 0; v < count_; ++v) {
                if (!solver::onBoard(solver::codeOf(s, v))) continue;
                forEachMoveOf(s, t, v, [&](State next, int) {
                    seen.insert(next, added);
                    if (!added) return;
                    frontier.push_back(next);
                    seen.growIfFull();
                });
            }
        }
        return std::min<uint64_t>(frontier.size(), stop);
    }

    // The first vehicle's code counts most.
    uint64_t orderOf(State s) const {
        uint64_t order = 0;
        for (int v = 0; v < count_; ++v) order = (order << 4) | solver::codeOf(s, v);
        return order;
    }

    State stolenCodes() const {
        State mask = 0;
        for (int v = 0; v < count_; ++v)
            if ((stolen_ >> v) & 1u) mask = solver::withCode(mask, v, 15);
        return mask;
    }

    const solver::Board& board_;
    const ClusterLimits& limits_;
    PositionModel model_;
    int count_;
    Workspace& w_;
    Line lines_[solver::MaxVehicles];
    Taken blocked_ = {};
    Taken exits_ = {};
    uint32_t stolen_ = 0;
    uint32_t leavers_ = 0;
};

}  // namespace

HardestStart findHardestStart(const solver::Board& board, const ClusterLimits& limits) {
    if (!solver::checkSupported(board).empty() || board.vehicles.size() > solver::MaxVehicles) return {};
    return Search(board, limits).run();
}

}  // namespace levelgen

}  // namespace vantrel
