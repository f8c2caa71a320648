// Cost of one frame of the screens' animations, in both frame layouts (argument
// 0: portrait, 1: the rotated landscape panel): a ripple step over the pause
// picture, a flame step over the menu's flame area, a full-screen reveal step, a
// step of a typed text box, and a whole interactive frame of the main menu.
//
// The text box and the menu use the pictures and fonts the build generates
// (target vantrel-data), copied into a scratch program directory with silent
// sounds; without them those two benchmarks report an error.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "base/GameState.h"
#include "base/InputState.h"
#include "graphics/BitmapFont.h"
#include "graphics/FlameEffect.h"
#include "graphics/LoadedImage.h"
#include "graphics/Primitives.h"
#include "graphics/RevealWipe.h"
#include "graphics/RippleEffect.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "tests/LayoutScreen.h"
#include "tests/ProgramDirPlatform.h"
#include "tests/ScratchDirectory.h"
#include "ui/TextBox.h"

namespace vantrel {

namespace {

Layout layoutOf(const benchmark::State& state) { return state.range(0) ? Layout::Landscape : Layout::Portrait; }

// A program directory whose clock the benchmark moves.
class BenchPlatform : public ProgramDirPlatform {
public:
    using ProgramDirPlatform::ProgramDirPlatform;
    uint32_t tickCount() override { return ticks; }
    LocalTime localTime() override { return LocalTime{21, 47, 5, 0}; }
    uint32_t ticks = 1000;
};

// The generated pictures and fonts in a scratch program directory, the fonts
// installed. `ready` is false (after reporting the error) when the data is missing.
class GeneratedData {
public:
    explicit GeneratedData(benchmark::State& state) {
        namespace fs = std::filesystem;
        const std::string kwix = std::string(VANTREL_BINARY_DIR) + "/Kwix";
        if (!fs::exists(kwix + "/level.jpg")) {
            state.SkipWithError("no generated data (build the vantrel-data target)");
            return;
        }
        dir_.write("Kwix/Tick1.wav", "RIFF");
        dir_.write("Kwix/Warning.wav", "RIFF");
        for (const auto& entry : fs::directory_iterator(kwix))
            fs::copy_file(entry.path(), dir_.at("Kwix/" + entry.path().filename().string()),
                          fs::copy_options::overwrite_existing);
        platform.setDirectory(dir_.path());
        setPlatform(&platform);
        ready = large.loadFont(LargeFontFile) && small.loadFont(SmallFontFile);
        if (!ready) {
            state.SkipWithError("the generated fonts do not load");
            return;
        }
        largeFont = &large;
        smallFont = &small;
    }
    ~GeneratedData() {
        resetFonts();
        setPlatform(nullptr);
    }

    BenchPlatform platform;
    BitmapFont large;
    BitmapFont small;
    bool ready = false;

private:
    ScratchDirectory dir_;
};

// The timed calls only, for callgrind: --toggle-collect='timed*'.
__attribute__((noinline)) void timedRippleStep(RippleEffect& ripples, const ImageInfo& picture, const Rect& area,
                                               bool drops, FramePtr frame) {
    ripples.step(picture, area, drops, Stylus{}, frame);
}
__attribute__((noinline)) void timedPauseFrame(PauseScreen& pause, RippleEffect& ripples, FramePtr frame) {
    pause.interactiveFrame(ripples, frame);
}

// Water that has been moving for a while (frames of random drops before the timed
// ones), as in a pause of some seconds, or still water (none).
void rippleSteps(benchmark::State& state, const Rect& area) {
    LayoutScreen screen(layoutOf(state));
    TestImage picture(240, 320, [](int x, int y) { return noisePixel(11, x, y); });
    RippleEffect ripples;
    if (!ripples.allocate()) {
        state.SkipWithError("no memory for the ripples");
        return;
    }
    resetInputState();
    seedRandom(1);
    const bool moving = state.range(1) != 0;
    for (int i = 0; moving && i < 1000; ++i) ripples.step(picture.info, area, true, Stylus{}, screen.frame());
    for (auto _ : state) {
        timedRippleStep(ripples, picture.info, area, moving, screen.frame());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(layoutName(layoutOf(state))) + (moving ? " moving" : " still"));
}
void BM_RippleStepPauseArea(benchmark::State& state) { rippleSteps(state, ShortRippleArea); }
void BM_RippleStepSplashArea(benchmark::State& state) { rippleSteps(state, IntroRippleArea); }
BENCHMARK(BM_RippleStepPauseArea)->ArgsProduct({{0, 1}, {0, 1}});
BENCHMARK(BM_RippleStepSplashArea)->ArgsProduct({{0, 1}, {0, 1}});

// A whole interactive frame of the pause screen (update, then the water) on the
// generated pause picture, from calm water or after 1000 frames of drops.
void BM_PauseFrame(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    GeneratedData data(state);
    if (!data.ready) return;
    PauseScreen pause;
    RippleEffect ripples;
    if (!pause.load() || !ripples.allocate()) {
        state.SkipWithError("the pause screen does not load");
        return;
    }
    resetInputState();
    resetGameStateGlobals();
    seedRandom(5);
    pause.drawControls(screen.frame());
    const bool moving = state.range(1) != 0;
    for (int i = 0; moving && i < 1000; ++i) pause.interactiveFrame(ripples, screen.frame());
    for (auto _ : state) {
        timedPauseFrame(pause, ripples, screen.frame());
        benchmark::ClobberMemory();
    }
    resetInputState();
    state.SetLabel(std::string(layoutName(layoutOf(state))) + (moving ? " moving" : " calm start"));
}
BENCHMARK(BM_PauseFrame)->ArgsProduct({{0, 1}, {0, 1}});

void BM_FlameStepMenuArea(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    BenchPlatform clock;
    setPlatform(&clock);
    // A mask like the tyres: bands of hidden and burning columns.
    TestImage mask(240, 18, [](int x, int y) { return (x / 20 + y / 6) % 3 == 0 ? rgb565(31, 63, 31) : ColorBlack; });
    resetInputState();
    seedRandom(2);
    initFlames();
    std::copy_n(flameTarget, FlamePaletteSize, flamePalette);
    for (int i = 0; i < 100; ++i) {
        clock.ticks += FlameThrottle;
        FlameEffect::step(FlameArea, true, Stylus{}, screen.frame(), mask.info, FlameMaskPlacement);
    }
    for (auto _ : state) {
        clock.ticks += FlameThrottle;  // every call burns
        FlameEffect::step(FlameArea, true, Stylus{}, screen.frame(), mask.info, FlameMaskPlacement);
        benchmark::ClobberMemory();
    }
    resetFlames();
    setPlatform(nullptr);
    state.SetLabel(layoutName(layoutOf(state)));
}
BENCHMARK(BM_FlameStepMenuArea)->Arg(0)->Arg(1);

void BM_RevealWipeFullScreen(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    TestImage picture(240, 320, [](int x, int y) { return noisePixel(12, x, y); });
    seedRandom(3);
    int progress = 0;
    for (auto _ : state) {
        // The steps of a whole wipe in turn: 0..64.
        revealWipe(picture.info, 0, 0, ScreenRect, progress, 1, screen.frame());
        progress = progress == 64 ? 0 : progress + 1;
        benchmark::ClobberMemory();
    }
    state.SetLabel(layoutName(layoutOf(state)));
}
BENCHMARK(BM_RevealWipeFullScreen)->Arg(0)->Arg(1);

void BM_TypedTextBoxStep(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    GeneratedData data(state);
    if (!data.ready) return;
    LoadedImage paper;
    if (!paper.loadImage("Kwix\\textscreen.png")) {
        state.SkipWithError("no text screen picture");
        return;
    }
    TextBox box;
    const std::string text =
        "Read the mission description before each level.\n\nTap the front part of the vehicles to move them "
        "forward, tap the rear part to move them backwards and drive them through the exits.  Keep your eye on "
        "the #rtime#l!\n\nYou can always replay levels you completed or make your own user levels.";
    box.initTextBox(Rect{39, 90, 203, 375}, text, &data.large, &paper.info, ColorBlack, AlignLeft, 1);
    box.drawText(255, TypeRestart, screen.frame());
    for (auto _ : state) {
        if (box.drawText(255, TypeStep, screen.frame()) == 1) box.drawText(255, TypeRestart, screen.frame());
        benchmark::ClobberMemory();
    }
    state.SetLabel(layoutName(layoutOf(state)));
}
BENCHMARK(BM_TypedTextBoxStep)->Arg(0)->Arg(1);

// The heaviest interactive menu frame: a second has passed (the clock redraws),
// the flames burn with the stylus stirring them, and the credits line scrolls.
void BM_MenuFrame(benchmark::State& state) {
    LayoutScreen screen(layoutOf(state));
    GeneratedData data(state);
    if (!data.ready) return;
    MenuScreen menu;
    LoadedImage tyres;
    if (!menu.load() || !tyres.loadImage("Kwix\\atires.png")) {
        state.SkipWithError("the menu does not load");
        return;
    }
    resetInputState();
    resetGameStateGlobals();
    seedRandom(4);
    initFlames();
    blit(menu.background.info, 0, 0, ScreenRect, screen.frame(), false);
    for (int step = 0; step <= 30; ++step) menu.transition(true, step, screen.frame());
    menu.drawAll(screen.frame());
    clearBackBuffer();
    inputState.penDown = true;
    inputState.penX = inputState.prevPenX = 120;
    inputState.penY = inputState.prevPenY = 240;
    for (int i = 0; i < 100; ++i) {
        data.platform.ticks += 1000;
        menu.interactiveFrame(tyres.info, screen.frame());
    }
    for (auto _ : state) {
        data.platform.ticks += 1000;
        if (!menu.credits.active()) menu.credits.start();
        menu.interactiveFrame(tyres.info, screen.frame());
        benchmark::ClobberMemory();
    }
    resetInputState();
    resetFlames();
    state.SetLabel(layoutName(layoutOf(state)));
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1);

}  // namespace

}  // namespace vantrel
