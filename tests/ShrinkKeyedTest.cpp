// Shrinking a picture with see-through pixels: each new pixel averages the area it
// covers, and stays see-through where that area is mostly see-through.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "graphics/Bitmap.h"
#include "graphics/ShrinkKeyed.h"

namespace vantrel {

namespace {

constexpr Color565 Key = TransparentKey;

// A picture from rows of pixels, top first.
BitmapHandle picture(std::initializer_list<std::vector<Color565>> rows) {
    BitmapHandle out = Bitmap::create(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (const auto& row : rows) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) out->setPixel(x, y, row[static_cast<size_t>(x)]);
        ++y;
    }
    return out;
}

Color565 grey(int v) { return rgb565(v, 2 * v, v); }

TEST(ShrinkKeyedTest, AveragesTheAreaEachPixelCovers) {
    struct Case {
        const char* what;
        BitmapHandle source;
        int width, height;
        std::vector<Color565> expected;  // row by row
    };
    Case cases[] = {
        {"one colour stays", picture({{grey(9), grey(9)}, {grey(9), grey(9)}}), 1, 1, {grey(9)}},
        {"halves average", picture({{grey(10), grey(20)}}), 1, 1, {grey(15)}},
        // Three pixels into two: the first new pixel holds all of the first and
        // half of the second.
        {"uneven cover weighs", picture({{grey(0), grey(30), grey(30)}}), 2, 1, {grey(10), grey(30)}},
        {"mostly see-through", picture({{Key, Key}, {Key, grey(20)}}), 1, 1, {Key}},
        {"half see-through", picture({{Key, grey(20)}}), 1, 1, {Key}},
        {"mostly opaque keeps the opaque colour", picture({{Key, grey(20)}, {grey(20), grey(11)}}), 1, 1,
         {grey(17)}},
        {"rows and columns at once", picture({{grey(4), grey(8), Key, Key}, {grey(4), grey(8), Key, Key}}), 2, 1,
         {grey(6), Key}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        BitmapHandle shrunk = shrinkKeyed(c.source->describe(), c.width, c.height);
        ASSERT_NE(shrunk, nullptr);
        ASSERT_EQ(shrunk->width(), c.width);
        ASSERT_EQ(shrunk->height(), c.height);
        std::vector<Color565> got;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) got.push_back(shrunk->pixel(x, y));
        EXPECT_EQ(got, c.expected);
    }
}

TEST(ShrinkKeyedTest, AnAverageNeverTurnsSeeThrough) {
    // Two opaque colours whose mean, rounded, is the key itself.
    BitmapHandle source = picture({{rgb565(31, 0, 30), rgb565(30, 0, 31)}});
    BitmapHandle shrunk = shrinkKeyed(source->describe(), 1, 1);
    ASSERT_NE(shrunk, nullptr);
    EXPECT_NE(shrunk->pixel(0, 0), Key);
}

TEST(ShrinkKeyedTest, RefusesSizesItCannotMake) {
    BitmapHandle source = picture({{grey(1), grey(2)}, {grey(3), grey(4)}});
    for (auto [w, h] : {std::pair{0, 1}, {1, 0}, {3, 2}, {2, 3}, {-1, 1}})
        EXPECT_EQ(shrinkKeyed(source->describe(), w, h), nullptr) << w << " x " << h;
    EXPECT_EQ(shrinkKeyed(ImageInfo{}, 1, 1), nullptr);
    EXPECT_NE(shrinkKeyed(source->describe(), 2, 2), nullptr);
}

}  // namespace

}  // namespace vantrel
