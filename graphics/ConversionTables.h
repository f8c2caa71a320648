// Conversion of 24-bit pictures (8-bit blue, green, red per pixel) to 16-bit
// pixels through per-channel look-up tables, with a 2 x 2 ordered dither.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "graphics/Bitmap.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// Where each channel sits in a pixel.
struct PixelMasks {
    uint32_t red = 0xF800;
    uint32_t green = 0x07E0;
    uint32_t blue = 0x001F;
};

// The pixel format of the display and of every bitmap of the game.
inline constexpr PixelMasks Rgb565Masks{0xF800, 0x07E0, 0x001F};
// The decoder's own 24-bit format: nothing to convert.
inline constexpr PixelMasks Rgb24Masks{0xFF0000, 0x00FF00, 0x0000FF};

// 256 intensities plus 16 entries past the top, so that an intensity plus a
// dither offset never leaves the table.
constexpr int ConversionTableSize = 272;

struct ChannelTable {
    int shift = 0;          // trailing zero bits of the mask
    uint32_t maximum = 0;   // mask >> shift
    std::array<uint16_t, ConversionTableSize> entries{};
    // entries[v] = ((v * maximum) / 255) << shift for v < 256, maximum << shift above.
};

struct ConversionTables {
    ChannelTable red;
    ChannelTable green;
    ChannelTable blue;

    // Builds the three tables. False when a mask is empty, has gaps, does not fit
    // in 16 bits, or is so narrow that its dither offsets would leave the table.
    bool build(const PixelMasks& masks);
};

// Dither offset of a channel with the given maximum at a pixel of the given
// column and row parity: floor(m * (255 / maximum) / 4) with m = 0 (even column,
// even row), 3 (odd, even), 2 (even, odd), 1 (odd, odd).
int ditherThreshold(uint32_t maximum, int columnParity, int rowParity);

// The offsets of the three channels, indexed [row parity][column parity].
struct DitherThresholds {
    uint8_t red[2][2] = {};
    uint8_t green[2][2] = {};
    uint8_t blue[2][2] = {};
};

DitherThresholds ditherThresholds(const ConversionTables& tables);

// One pixel at (column, row) of memory order, row counted from the bottom.
inline Color565 convertPixel(const ConversionTables& tables, const DitherThresholds& dither, uint8_t red,
                             uint8_t green, uint8_t blue, int column, int row) {
    int c = column & 1;
    int r = row & 1;
    return static_cast<Color565>(tables.red.entries[red + dither.red[r][c]] |
                                 tables.green.entries[green + dither.green[r][c]] |
                                 tables.blue.entries[blue + dither.blue[r][c]]);
}

// Converts width x height pixels of 24-bit rows (bytes blue, green, red) into the
// bitmap, which must have the same size. bottomRow is the first byte of the row
// at the bottom of the picture; rowStep is the byte distance from one row to the
// row above it (negative for rows stored top-down). Memory row r of the result
// (from the bottom) comes from source row r, so the picture keeps its
// orientation; the dither phase is taken at (column, r). False when the masks
// are unusable or the sizes differ.
bool convertToRgb565(const uint8_t* bottomRow, ptrdiff_t rowStep, int width, int height, const PixelMasks& masks,
                     bool dither, Bitmap& out);

}  // namespace vantrel
