// Numbers positions in the order they are first met: a hash table with open
// addressing over the packed positions, and the list of positions by number.
// Searches spend most of their time here, so it stays small and flat.
#pragma once

#include <cstdint>
#include <vector>

#include "play/PositionModel.h"

namespace vantrel {

namespace solver {

class StateIndex {
public:
    static constexpr uint32_t Missing = UINT32_MAX;

    explicit StateIndex(size_t expected = 1024) { rebuild(capacityFor(expected)); }

    // The number of the position, or Missing.
    uint32_t find(State s) const {
        if (s == EmptyKey) return hasEmptyKey_ ? emptyKeyNumber_ : Missing;
        for (size_t i = slotOf(s);; i = (i + 1) & mask_) {
            if (slots_[i].key == s) return slots_[i].number;
            if (slots_[i].key == EmptyKey) return Missing;
        }
    }

    // The number of the position, which gets the next number when it is new.
    uint32_t insert(State s, bool& added) {
        added = false;
        if (s == EmptyKey) {
            if (!hasEmptyKey_) {
                hasEmptyKey_ = true;
                emptyKeyNumber_ = append(s);
                added = true;
            }
            return emptyKeyNumber_;
        }
        size_t i = slotOf(s);
        for (; slots_[i].key != EmptyKey; i = (i + 1) & mask_)
            if (slots_[i].key == s) return slots_[i].number;
        added = true;
        const uint32_t number = append(s);
        slots_[i] = Slot{s, number};
        if (states_.size() * 2 > slots_.size()) rebuild(slots_.size() * 2);
        return number;
    }

    // Asks the processor to fetch the slot of a position that is about to be
    // looked up: the table is larger than the caches, so lookups wait on memory.
    void prefetch(State s) const { __builtin_prefetch(&slots_[slotOf(s)]); }

    size_t size() const { return states_.size(); }
    State state(uint32_t number) const { return states_[number]; }
    const std::vector<State>& states() const { return states_; }

private:
    // No position of fewer than 16 vehicles has every bit set; the one of 16 that
    // does is kept apart.
    static constexpr State EmptyKey = ~State{0};

    static size_t capacityFor(size_t expected) {
        size_t capacity = 16;
        while (capacity < expected * 2) capacity *= 2;
        return capacity;
    }
    // Multiplicative hashing: the top bits of the product depend on every bit
    // of the position.
    size_t slotOf(State s) const { return static_cast<size_t>((s * 0x9E3779B97F4A7C15ull) >> shift_); }
    uint32_t append(State s) {
        states_.push_back(s);
        return static_cast<uint32_t>(states_.size() - 1);
    }
    void rebuild(size_t capacity) {
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64;
        for (size_t c = capacity; c > 1; c >>= 1) --shift_;
        for (uint32_t n = 0; n < states_.size(); ++n) {
            if (states_[n] == EmptyKey) continue;
            size_t i = slotOf(states_[n]);
            while (slots_[i].key != EmptyKey) i = (i + 1) & mask_;
            slots_[i] = Slot{states_[n], n};
        }
    }

    struct Slot {
        State key = EmptyKey;
        uint32_t number = 0;
    };
    std::vector<Slot> slots_;
    std::vector<State> states_;
    size_t mask_ = 0;
    int shift_ = 64;
    bool hasEmptyKey_ = false;
    uint32_t emptyKeyNumber_ = 0;
};

}  // namespace solver

}  // namespace vantrel
