/*
 * Builds per-channel look-up tables that turn an 8-bit intensity into the channel's bits in place,
 * and uses them to convert 24-bit rows into a 16-bit bitmap. The tables come from the masks first;
 * the dither offsets are then derived from each table's maximum and added to the intensity before
 * the lookup, which is why every table runs past 255.
 */
#include "graphics/ConversionTables.h"

#include <cmath>

namespace vantrel {

namespace {

// The dither offset of the last phase must keep 255 + offset inside the table.
constexpr int LargestOffset = ConversionTableSize - 256;

bool buildChannel(uint32_t mask, ChannelTable& table) {
    if (mask == 0 || mask > 0xFFFF) return false;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    uint32_t maximum = mask >> shift;
    // maximum & (maximum + 1) is zero only for 2^n - 1: 31 passes, 5 (binary 101) fails.
    if ((maximum & (maximum + 1)) != 0) return false;  // not one run of bits
    // The odd-column, even-row phase gives the largest offset: a 4-bit field (maximum 15) gives
    // floor(3 * 17 / 4) = 12 and passes, a 3-bit field (maximum 7) gives 27 and fails.
    if (ditherThreshold(maximum, 1, 0) > LargestOffset) return false;
    table.shift = shift;
    table.maximum = maximum;
    for (uint32_t v = 0; v < 256; ++v) table.entries[v] = static_cast<uint16_t>(((v * maximum) / 255) << shift);
    // Entries past 255 saturate, so an intensity plus its offset clamps at the field's top value.
    for (int v = 256; v < ConversionTableSize; ++v) table.entries[v] = static_cast<uint16_t>(maximum << shift);
    return true;
}

void fillOffsets(uint32_t maximum, uint8_t (&offsets)[2][2]) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            offsets[row][column] = static_cast<uint8_t>(ditherThreshold(maximum, column, row));
}

}  // namespace

bool ConversionTables::build(const PixelMasks& masks) {
    return buildChannel(masks.red, red) && buildChannel(masks.green, green) && buildChannel(masks.blue, blue);
}

int ditherThreshold(uint32_t maximum, int columnParity, int rowParity) {
    // A zero maximum would otherwise divide by zero.
    if (maximum == 0) return 0;
    static constexpr int phase[2][2] = {{0, 3}, {2, 1}};  // [row parity][column parity]
    int m = phase[rowParity & 1][columnParity & 1];
    return static_cast<int>(std::floor(m * (255.0 / static_cast<double>(maximum)) / 4.0));
}

DitherThresholds ditherThresholds(const ConversionTables& tables) {
    DitherThresholds d;
    fillOffsets(tables.red.maximum, d.red);
    fillOffsets(tables.green.maximum, d.green);
    fillOffsets(tables.blue.maximum, d.blue);
    return d;
}

bool convertToRgb565(const uint8_t* bottomRow, ptrdiff_t rowStep, int width, int height, const PixelMasks& masks,
                     bool dither, Bitmap& out) {
    if (!bottomRow || width <= 0 || height <= 0 || out.width() != width || out.height() != height) return false;
    ConversionTables tables;
    if (!tables.build(masks)) return false;
    DitherThresholds offsets;  // all zero without dithering
    if (dither) offsets = ditherThresholds(tables);

    const uint16_t* red = tables.red.entries.data();
    const uint16_t* green = tables.green.entries.data();
    const uint16_t* blue = tables.blue.entries.data();
    uint16_t* destination = out.data();
    const ptrdiff_t destinationRow = out.rowPixels();
    for (int r = 0; r < height; ++r) {
        const uint8_t* s = bottomRow + static_cast<ptrdiff_t>(r) * rowStep;
        uint16_t* d = destination + static_cast<ptrdiff_t>(r) * destinationRow;
        const uint8_t* tr = offsets.red[r & 1];
        const uint8_t* tg = offsets.green[r & 1];
        const uint8_t* tb = offsets.blue[r & 1];
        for (int c = 0; c < width; ++c, s += 3) {
            int p = c & 1;
            // Source bytes are blue, green, red. Example: green 100 at an odd column of an even
            // row gets offset 3 and reads entries[103] = 25 << 5, where undithered it would read
            // 24 << 5.
            d[c] = static_cast<uint16_t>(red[s[2] + tr[p]] | green[s[1] + tg[p]] | blue[s[0] + tb[p]]);
        }
    }
    return true;
}

}  // namespace vantrel
