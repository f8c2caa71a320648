// The generator of level designs' draws (splitmix64): the same on every machine and
// in every build, since a level is made again from the numbers it drew.
#pragma once

#include <cstdint>

namespace vantrel {

namespace levelgen {

class DesignRandom {
public:
    explicit DesignRandom(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1; 0 when n is not above 1 (the draw is still made).
    int below(int n) {
        uint64_t r = next();
        return n > 1 ? static_cast<int>(r % static_cast<uint64_t>(n)) : 0;
    }
    // lo .. hi inclusive.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }

private:
    uint64_t state_;
};

}  // namespace levelgen

}  // namespace vantrel
