// Colour arithmetic on Color565 pixels: blending with an alpha of 0..255, where the
// weights are a and 255 - a and the sum is shifted right by 8 (so even a = 255 is
// one step short of the source). One scalar form for any alpha, and an 8-pixel form
// for the contiguous fast paths, exact whenever alpha lies in 0..255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/SharedConstants.h"

namespace vantrel {

// s over d with alpha a, per channel (s * a + d * (255 - a)) >> 8, each result masked
// to its field width. Any alpha is accepted; outside 0..255 the masks decide.
inline Color565 blend565(Color565 s, Color565 d, int64_t a) {
    const int64_t ia = 255 - a;
    const int64_t r = ((s >> 11) * a + (d >> 11) * ia) >> 8;
    const int64_t g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * ia) >> 8;
    const int64_t b = ((s & 31) * a + (d & 31) * ia) >> 8;
    return static_cast<Color565>(((r & 31) << 11) | ((g & 63) << 5) | (b & 31));
}

// Eight pixels at once. With 0 <= a <= 255 every channel sum stays below 63 * 255 + 1,
// so 16-bit lanes hold it exactly.
using Pixels8 = uint16_t __attribute__((vector_size(16)));
constexpr int PixelsPerVector = 8;

inline Pixels8 loadPixels(const uint16_t* p) {
    Pixels8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void storePixels(uint16_t* p, Pixels8 v) { std::memcpy(p, &v, sizeof v); }

// Eight pixels `step` cells apart; a plain load when they are adjacent.
inline Pixels8 loadPixels(const uint16_t* p, ptrdiff_t step) {
    if (step == 1) return loadPixels(p);
    return Pixels8{p[0], p[step], p[2 * step], p[3 * step], p[4 * step], p[5 * step], p[6 * step], p[7 * step]};
}

inline Pixels8 splatPixels(uint16_t value) { return Pixels8{} + value; }

// Lane-wise select: where mask lanes are all ones take a, elsewhere b.
inline Pixels8 selectPixels(Pixels8 mask, Pixels8 a, Pixels8 b) { return (a & mask) | (b & ~mask); }

// s over d with per-lane alpha a and its complement ia = 255 - a (both 0..255).
inline Pixels8 blendPixels(Pixels8 s, Pixels8 d, Pixels8 a, Pixels8 ia) {
    const Pixels8 r = ((s >> 11) * a + (d >> 11) * ia) >> 8;
    const Pixels8 g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * ia) >> 8;
    const Pixels8 b = ((s & 31) * a + (d & 31) * ia) >> 8;
    return (r << 11) | (g << 5) | b;
}

// The mask of lanes equal to value.
inline Pixels8 equalPixels(Pixels8 v, uint16_t value) { return reinterpret_cast<Pixels8>(v == splatPixels(value)); }

}  // namespace vantrel
