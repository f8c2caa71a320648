// Cost per pixel of the drawing primitives on a full 240 x 320 screen, in both
// frame layouts (argument 0: portrait, 1: the rotated landscape panel).
#include <benchmark/benchmark.h>

#include "graphics/Primitives.h"
#include "tests/LayoutScreen.h"

namespace vantrel {

namespace {

// Every benchmark here covers the whole screen once per iteration, so this count, 240 * 320 =
// 76800, turns the iteration count into pixels.
constexpr int64_t ScreenPixels = 240 * 320;

// Any nonzero first argument selects landscape; each benchmark registers only 0 and 1.
Layout layoutOf(const benchmark::State& state) { return state.range(0) ? Layout::Landscape : Layout::Portrait; }

void finish(benchmark::State& state) {
    // Items are pixels, so the reported rate is per pixel: for example, 1000 iterations report
    // 76,800,000 items.
    state.SetItemsProcessed(state.iterations() * ScreenPixels);
    state.SetLabel(layoutName(layoutOf(state)));
}

// A photograph-like picture with a quarter of its pixels transparent.
TestImage spritePicture() {
    // Pixels whose 4 x 4 block satisfies (x/4 + y/4) % 4 == 0 get the key; for example, the block
    // x 0..3, y 0..3 gives 0, while x 4..7 in the same rows gives 1.
    return TestImage(240, 320, [](int x, int y) { return (x / 4 + y / 4) % 4 == 0 ? TransparentKey : noisePixel(1, x, y); });
}

void BM_BlitFullScreen(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    TestImage picture(240, 320, [](int x, int y) { return noisePixel(2, x, y); });
    for (auto _ : state) {
        // The last argument is false here, against true in BM_BlitKeyedFullScreen.
        blit(picture.info, 0, 0, ScreenRect, screen.frame(), false);
        benchmark::ClobberMemory();
    }
    finish(state);
}
BENCHMARK(BM_BlitFullScreen)->Arg(0)->Arg(1);

void BM_BlitKeyedFullScreen(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    TestImage picture = spritePicture();
    for (auto _ : state) {
        blit(picture.info, 0, 0, ScreenRect, screen.frame(), true);
        benchmark::ClobberMemory();
    }
    finish(state);
}
BENCHMARK(BM_BlitKeyedFullScreen)->Arg(0)->Arg(1);

void BM_SpriteKeyedAlphaRestore(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    TestImage picture = spritePicture();
    // The back buffer is filled once, outside the timed loop, with noise indexed by pixel
    // position.
    for (int i = 0; i < ScreenPixels; ++i) backBuffer[i] = noisePixel(3, i, 0);
    const Rect whole{0, 0, 239, 319};
    for (auto _ : state) {
        drawSprite(picture.info, whole, whole, 128, screen.frame(), nullptr, true, 0, true);
        benchmark::ClobberMemory();
    }
    finish(state);
}
BENCHMARK(BM_SpriteKeyedAlphaRestore)->Arg(0)->Arg(1);

void BM_Coverage(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    // Glyph-like coverage: runs of nothing, runs of full and some edge values.
    TestImage mask(240, 320, [](int x, int y) {
        // v runs 0..22: values 0..8 give no coverage, 9..17 give full (31), and 18..22 are kept as
        // edge values; for example, x = 5, y = 1 gives 20.
        const int v = (x * 3 + y * 5) % 23;
        return rgb565(v < 9 ? 0 : v < 18 ? 31 : v, 0, 0);
    });
    for (auto _ : state) {
        drawCoverage(ColorYellow, mask.info, 0, 0, ScreenRect, 255, screen.frame());
        benchmark::ClobberMemory();
    }
    finish(state);
}
BENCHMARK(BM_Coverage)->Arg(0)->Arg(1);

void BM_TintRect(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    // The noise is written once before timing, so every iteration tints the already tinted pixels.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) screen.at(x, y) = noisePixel(4, x, y);
    for (auto _ : state) {
        tintRect(0, 0, 0, ScreenRect, 40, screen.frame());
        benchmark::ClobberMemory();
    }
    finish(state);
}
BENCHMARK(BM_TintRect)->Arg(0)->Arg(1);

}  // namespace

}  // namespace vantrel
