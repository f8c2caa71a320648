#include <gtest/gtest.h>

#include <vector>

#include "graphics/ConversionTables.h"

namespace vantrel {

namespace {

ConversionTables builtTables() {
    ConversionTables tables;
    EXPECT_TRUE(tables.build(Rgb565Masks));
    return tables;
}

// A picture in the decoder's layout: bottom-up rows of blue, green, red bytes,
// each row padded to a multiple of 4 bytes.
struct Picture24 {
    int width;
    int height;
    int stride;
    std::vector<uint8_t> bytes;
    Picture24(int w, int h) : width(w), height(h), stride((w * 3 + 3) & ~3), bytes(size_t(stride) * h, 0xEE) {}
    // Pixel at column x of memory row r (counted from the bottom).
    void set(int x, int r, uint8_t red, uint8_t green, uint8_t blue) {
        uint8_t* p = &bytes[size_t(r) * stride + x * 3];
        p[0] = blue;
        p[1] = green;
        p[2] = red;
    }
};

TEST(ConversionTablesTest, TablesFollowTheMasks) {
    ConversionTables t = builtTables();
    EXPECT_EQ(t.red.shift, 11);
    EXPECT_EQ(t.green.shift, 5);
    EXPECT_EQ(t.blue.shift, 0);
    EXPECT_EQ(t.red.maximum, 31u);
    EXPECT_EQ(t.green.maximum, 63u);
    EXPECT_EQ(t.blue.maximum, 31u);

    // Integer division: 128 * 31 / 255 = 15, 128 * 63 / 255 = 31, 8 * 31 / 255 = 0.
    EXPECT_EQ(t.red.entries[128], 15 << 11);
    EXPECT_EQ(t.green.entries[128], 31 << 5);
    EXPECT_EQ(t.blue.entries[8], 0);
    EXPECT_EQ(t.blue.entries[9], 1);
    EXPECT_EQ(t.red.entries[254], 30 << 11);
    EXPECT_EQ(t.red.entries[255], 31 << 11);
    for (int v = 256; v < ConversionTableSize; ++v) {
        EXPECT_EQ(t.red.entries[v], 0xF800) << v;
        EXPECT_EQ(t.green.entries[v], 0x07E0) << v;
        EXPECT_EQ(t.blue.entries[v], 0x001F) << v;
    }
}

TEST(ConversionTablesTest, DitherOffsetsPerPhase) {
    // (column parity, row parity): (even, even), (odd, even), (even, odd), (odd, odd).
    const int phases[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const int fiveBit[4] = {0, 6, 4, 2};
    const int sixBit[4] = {0, 3, 2, 1};
    DitherThresholds d = ditherThresholds(builtTables());
    for (int i = 0; i < 4; ++i) {
        int c = phases[i][0], r = phases[i][1];
        EXPECT_EQ(ditherThreshold(31, c, r), fiveBit[i]);
        EXPECT_EQ(ditherThreshold(63, c, r), sixBit[i]);
        EXPECT_EQ(d.red[r][c], fiveBit[i]);
        EXPECT_EQ(d.blue[r][c], fiveBit[i]);
        EXPECT_EQ(d.green[r][c], sixBit[i]);
    }
}

TEST(ConversionTablesTest, WhiteBlackAndSaturationAtEveryPhase) {
    ConversionTables t = builtTables();
    DitherThresholds d = ditherThresholds(t);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            EXPECT_EQ(convertPixel(t, d, 255, 255, 255, column, row), 0xFFFF);
            EXPECT_EQ(convertPixel(t, d, 0, 0, 0, column, row), 0x0000);
        }
    }
    // Red 250: 250 * 31 / 255 = 30 in the plain phase; the offset 6 of (odd
    // column, even row) reaches entry 256 and saturates at 31.
    EXPECT_EQ(redOf(convertPixel(t, d, 250, 0, 0, 0, 0)), 30);
    EXPECT_EQ(redOf(convertPixel(t, d, 250, 0, 0, 1, 0)), 31);
    EXPECT_EQ(redOf(convertPixel(t, d, 250, 0, 0, 0, 1)), 30);  // 254
    EXPECT_EQ(redOf(convertPixel(t, d, 250, 0, 0, 1, 1)), 30);  // 252
    // Mid grey 128 per phase: red/blue 128, 134, 132, 130 -> 15, 16, 16, 15;
    // green 128, 131, 130, 129 -> 31, 32, 32, 31.
    EXPECT_EQ(convertPixel(t, d, 128, 128, 128, 0, 0), rgb565(15, 31, 15));
    EXPECT_EQ(convertPixel(t, d, 128, 128, 128, 1, 0), rgb565(16, 32, 16));
    EXPECT_EQ(convertPixel(t, d, 128, 128, 128, 0, 1), rgb565(16, 32, 16));
    EXPECT_EQ(convertPixel(t, d, 128, 128, 128, 1, 1), rgb565(15, 31, 15));
}

TEST(ConversionTablesTest, ConvertsRowsInMemoryOrderWithPhaseFromTheBottom) {
    Picture24 picture(3, 2);
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < 3; ++x) picture.set(x, r, 250, 0, 0);
    picture.set(0, 0, 0, 0, 255);  // bottom left: blue
    picture.set(2, 1, 0, 255, 0);  // top right: green

    BitmapHandle bitmap = Bitmap::create(3, 2);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(convertToRgb565(picture.bytes.data(), picture.stride, 3, 2, Rgb565Masks, true, *bitmap));
    // Bitmap::pixel counts y from the top: memory row 0 is y = 1.
    EXPECT_EQ(bitmap->pixel(0, 1), 0x001F);
    EXPECT_EQ(bitmap->pixel(2, 0), 0x07E0);
    EXPECT_EQ(redOf(bitmap->pixel(1, 1)), 31);  // odd column, memory row 0 (even)
    EXPECT_EQ(redOf(bitmap->pixel(2, 1)), 30);
    EXPECT_EQ(redOf(bitmap->pixel(1, 0)), 30);  // odd column, memory row 1
    EXPECT_EQ(bitmap->data()[3], 0) << "row padding stays clear";

    // Without dithering every phase uses the plain entry.
    ASSERT_TRUE(convertToRgb565(picture.bytes.data(), picture.stride, 3, 2, Rgb565Masks, false, *bitmap));
    EXPECT_EQ(redOf(bitmap->pixel(1, 1)), 30);

    // Rows stored top-down are walked with a negative step from the last row.
    Picture24 topDown(3, 2);
    for (int r = 0; r < 2; ++r)
        for (int x = 0; x < 3; ++x) topDown.set(x, r, 0, 0, 0);
    topDown.set(0, 0, 255, 255, 255);  // first stored row = top of the picture
    ASSERT_TRUE(convertToRgb565(topDown.bytes.data() + topDown.stride, -topDown.stride, 3, 2, Rgb565Masks, true,
                                *bitmap));
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFFFF);
    EXPECT_EQ(bitmap->pixel(0, 1), 0x0000);
}

TEST(ConversionTablesTest, RefusesUnusableMasksAndSizes) {
    const PixelMasks bad[] = {
        {0, 0x07E0, 0x001F},             // empty
        {0xF800, 0x07E0, 0x0015},        // gaps
        Rgb24Masks,                      // wider than a 16-bit pixel
        {0xF800, 0x07E0, 0x0003},        // two bits: offsets would leave the table
    };
    for (const PixelMasks& masks : bad) {
        ConversionTables t;
        EXPECT_FALSE(t.build(masks)) << std::hex << masks.red << " " << masks.green << " " << masks.blue;
    }
    ConversionTables narrowest;
    EXPECT_TRUE(narrowest.build({0xF000, 0x0F00, 0x00F0})) << "four-bit channels still fit";

    Picture24 picture(2, 2);
    BitmapHandle wrongSize = Bitmap::create(2, 3);
    ASSERT_TRUE(wrongSize);
    EXPECT_FALSE(convertToRgb565(picture.bytes.data(), picture.stride, 2, 2, Rgb565Masks, true, *wrongSize));
    BitmapHandle right = Bitmap::create(2, 2);
    EXPECT_FALSE(convertToRgb565(picture.bytes.data(), picture.stride, 2, 2, Rgb24Masks, true, *right));
}

}  // namespace

}  // namespace vantrel
