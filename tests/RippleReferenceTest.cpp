// The ripple step against a plain, one-pixel-at-a-time model of the water: after
// long runs with random and stylus drops, from calm water and from heights up to
// the ends of the 32-bit range, over pictures that cover the screen and ones that
// do not, the frame and both height arrays must be exactly the model's, in both
// frame layouts. A fingerprint of a long calm-water run guards the model itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/ProcessState.h"
#include "LayoutScreen.h"
#include "base/InputState.h"
#include "base/Platform.h"
#include "graphics/PixelAccess.h"
#include "graphics/RippleEffect.h"

namespace vantrel {

namespace {

constexpr int W = LayoutScreen::Width;
constexpr int H = LayoutScreen::Height;

// The water as a plain model: two flat arrays with the same zero guard row after
// each, walked pixel by pixel with 64-bit arithmetic where the rule needs it.
class ModelWater {
public:
    ModelWater() : cells_(2, std::vector<int32_t>(W * H + W + 1, 0)) {}

    std::vector<int32_t>& current() { return cells_[current_]; }
    std::vector<int32_t>& other() { return cells_[1 - current_]; }

    void step(const ImageInfo& image, const Rect& area, bool randomDrops, const Stylus& stylus,
              std::vector<uint16_t>& screen) {
        const int32_t x0 = std::max<int32_t>(area.left + 1, 1), y0 = std::max<int32_t>(area.top + 1, 1);
        const int32_t x1 = std::min(area.right - 1, W - 1), y1 = std::min(area.bottom - 1, H - 1);
        std::vector<int32_t>& c = current();
        std::vector<int32_t>& n = other();
        auto splash = [&](int32_t x, int32_t y, int32_t v) {
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t cx = x + dx, cy = y + dy;
                    if (cx >= 0 && cy >= 0 && cx < W && cy < H) c[cy * W + cx] = v + (dx || dy ? 128 : 256);
                }
        };
        if (randomDrops && nextRandom() % 7 == 0 && y1 - y0 - 10 > 0 && x1 - x0 - 10 > 0) {
            const int32_t row = y0 + 5 + nextRandom() % (y1 - y0 - 10);
            const int32_t column = x0 + 5 + nextRandom() % (x1 - x0 - 10);
            splash(column, row, nextRandom() % 250);
        }
        const int32_t px = std::clamp(stylus.x, 2, W - 2), py = std::clamp(stylus.y, 2, H - 2);
        if (stylus.down && px >= area.left && px < area.right && py >= area.top && py < area.bottom)
            splash(px, py, nextRandom() % 250);

        const int64_t rowCells = image.rowBytes / 2;
        const int64_t imageCells = rowCells * image.height;
        for (int32_t y = y0; y < y1 - 1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                const int64_t here = c[y * W + x];
                const int64_t dx = (here - c[y * W + x + 1]) >> 3;
                const int64_t dy = (here - c[(y + 1) * W + x + 1]) >> 3;
                const int64_t cell = (image.height - 1 - (y + dy)) * rowCells + (x + dx);
                if (cell < 0 || cell >= imageCells) continue;
                const int64_t p = image.bits[cell];
                const int64_t scale = 128 - dy;
                const int64_t r = ((p >> 11) * scale >> 7) & 31;
                const int64_t g = (((p >> 5) & 63) * scale >> 7) & 63;
                const int64_t b = ((p & 31) * scale >> 7) & 31;
                screen[y * W + x] = static_cast<uint16_t>(r << 11 | g << 5 | b);
            }

        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) {
                const int32_t i = y * W + x;
                const int64_t sum = int64_t{c[i - 1]} + c[i + 1] + c[i - W] + c[i + W];
                // The heights are 32-bit: the sum and the difference wrap like them.
                const int32_t half = static_cast<int32_t>(static_cast<uint32_t>(sum)) / 2;
                const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(half) - static_cast<uint32_t>(n[i]));
                n[i] = static_cast<int32_t>(static_cast<uint32_t>(t) - static_cast<uint32_t>(t >> 6));
            }
        current_ = 1 - current_;
    }

private:
    std::vector<std::vector<int32_t>> cells_;
    int current_ = 0;
};

uint64_t fingerprint(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211u;
    return h;
}

struct RippleCase {
    const char* name;
    Rect area;
    bool randomDrops;
    int steps;
    uint32_t startAmplitude;  // starting heights drawn from -a .. a - 1 (0: calm; 1 << 31: any)
    int pictureWidth;
    int pictureHeight;
};

const RippleCase rippleCases[] = {
    {"SplashAreaLongRun", IntroRippleArea, true, 400, 0, 240, 320},
    {"PauseAreaLongRun", ShortRippleArea, true, 400, 0, 240, 320},
    {"RoughWater", ShortRippleArea, true, 40, 4000, 240, 320},
    {"TallWaves", IntroRippleArea, false, 12, 1u << 22, 240, 320},
    {"AnyHeights", IntroRippleArea, true, 6, 1u << 31, 240, 320},
    {"WholeScreen", Rect{-1, -1, 240, 320}, true, 60, 3000, 240, 320},
    {"SmallPicture", ShortRippleArea, true, 60, 2000, 201, 250},
    {"NarrowArea", Rect{50, 40, 61, 200}, true, 80, 600, 240, 320},
};

class RippleReferenceTest : public ::testing::TestWithParam<std::tuple<Layout, RippleCase>> {
protected:
    void TearDown() override { resetProcessState(); }
};

TEST_P(RippleReferenceTest, StepsMatchThePlainModel) {
    const auto& [layout, rc] = GetParam();
    LayoutScreen screen(layout);
    TestImage picture(rc.pictureWidth, rc.pictureHeight, [](int x, int y) { return noisePixel(31, x, y); });
    RippleEffect ripple;
    ASSERT_TRUE(ripple.allocate());
    ModelWater model;

    // The same starting water for both.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    if (rc.startAmplitude) {
        for (int which = 0; which < 2; ++which) {
            int32_t* real = which ? ripple.otherHeights() : ripple.currentHeights();
            std::vector<int32_t>& mine = which ? model.other() : model.current();
            for (int i = 0; i < W * H; ++i) {
                const int64_t v = int64_t(next() % (2 * uint64_t{rc.startAmplitude})) - rc.startAmplitude;
                real[i] = mine[i] = static_cast<int32_t>(v);
            }
        }
    }
    std::vector<uint16_t> expected(W * H);
    for (int i = 0; i < W * H; ++i) expected[i] = static_cast<uint16_t>(next());
    screen.setUpright(expected);

    // The stylus wanders in and out of the area, sometimes lifted.
    auto movedStylus = [](int i) { return Stylus{i % 5 != 0, (i * 37) % 250 - 5, (i * 53) % 330 - 5}; };
    seedRandom(77);
    for (int i = 0; i < rc.steps; ++i) {
        ripple.step(picture.info, rc.area, rc.randomDrops, movedStylus(i), screen.frame());
    }
    seedRandom(77);
    for (int i = 0; i < rc.steps; ++i) {
        model.step(picture.info, rc.area, rc.randomDrops, movedStylus(i), expected);
    }
    ASSERT_TRUE(screen.upright() == expected);
    ASSERT_TRUE(std::equal(model.current().begin(), model.current().end(), ripple.currentHeights()));
    ASSERT_TRUE(std::equal(model.other().begin(), model.other().end(), ripple.otherHeights()));
}

INSTANTIATE_TEST_SUITE_P(Cases, RippleReferenceTest,
                         ::testing::Combine(::testing::Values(Layout::Portrait, Layout::Landscape),
                                            ::testing::ValuesIn(rippleCases)),
                         [](const auto& info) {
                             return std::string(layoutName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A long run of random drops on the pause picture's area, fingerprinted: the frame
// as the upright screen and both height arrays.
TEST(RippleFingerprint, LongRunOfDropsIsUnchanged) {
    for (Layout layout : {Layout::Portrait, Layout::Landscape}) {
        LayoutScreen screen(layout);
        TestImage picture(240, 320, [](int x, int y) { return noisePixel(11, x, y); });
        RippleEffect ripple;
        ASSERT_TRUE(ripple.allocate());
        seedRandom(1);
        for (int i = 0; i < 1500; ++i)
            ripple.step(picture.info, i < 900 ? ShortRippleArea : IntroRippleArea, true, Stylus{}, screen.frame());
        const std::vector<uint16_t> frame = screen.upright();
        uint64_t h = fingerprint(14695981039346656037u, frame.data(), frame.size() * 2);
        h = fingerprint(h, ripple.currentHeights(), W * H * 4);
        h = fingerprint(h, ripple.otherHeights(), W * H * 4);
        EXPECT_EQ(h, 11395210130966262669u) << layoutName(layout);
    }
}

}  // namespace

}  // namespace vantrel
