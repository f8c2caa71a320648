/*
 * Tests drive SdlPlatform on SDL's dummy video driver by pushing made-up SDL events and reading
 * back the window messages that peekMessage turns them into. The fixture's members are built
 * before SetUp runs, so SDL_VIDEODRIVER is already set when video and events start, and each test
 * gets a scratch folder for its window file. The cases cover four things: full-screen shortcuts
 * the game never sees, how a close differs from a quit, window settings kept from one SdlPlatform
 * object to the next, and mouse positions mapped through the centred picture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "base/WindowMessages.h"
#include "platform/desktop/SdlPlatform.h"
#include "tests/ScopedEnv.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

// The desktop window on SDL's dummy video driver, with its window file in a
// scratch folder.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This only works because video_ was set in the constructor, before this call, so SDL
        // picks the dummy driver rather than a real display.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

    static void key(SDL_EventType type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        // A nonzero repeat marks an auto-repeated key, as SDL sends while a key is held; the F11
        // test relies on it to check that holding the key switches only once.
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // A left-button press at window coordinates, before any mapping to game pixels.
    static void press(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The messages the game gets for what was pushed.
    static std::vector<WindowMessage> messages(SdlPlatform& sdl) {
        // Draining the whole queue is what makes the platform handle the pushed events. Other
        // messages SDL produces on its own are dropped so that only keys and clicks are counted.
        std::vector<WindowMessage> out;
        WindowMessage m;
        while (sdl.peekMessage(m))
            if (m.message == WM_KEYDOWN || m.message == WM_KEYUP || m.message == WM_LBUTTONDOWN) out.push_back(m);
        return out;
    }

    ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
    ScratchDirectory dir_;
};

TEST_F(SdlPlatformTest, F11AndAltEnterSwitchTheFullScreenAndAreNotTheGamesKeys) {
    SdlPlatform sdl(nullptr, 2);
    // The scratch folder holds no window file yet, so the window starts windowed with the default
    // settings.
    sdl.setWindowFile(dir_.at("window"));
    ASSERT_TRUE(sdl.createWindow()) << SDL_GetError();
    EXPECT_FALSE(sdl.fullscreen());

    key(SDL_KEYDOWN, SDLK_F11);
    key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE, true);  // held: no second switch
    key(SDL_KEYUP, SDLK_F11);
    // The messages must be drained before the full-screen check, since the pushed keys are only
    // handled while the queue is read.
    EXPECT_TRUE(messages(sdl).empty());
    EXPECT_TRUE(sdl.fullscreen());

    // Alt is set only on the press; the release without it must still produce no message, so the
    // key-up of a swallowed shortcut is swallowed too.
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    key(SDL_KEYUP, SDLK_RETURN);
    EXPECT_TRUE(messages(sdl).empty());
    EXPECT_FALSE(sdl.fullscreen());

    // Enter alone is the game's Start key, down and up.
    key(SDL_KEYDOWN, SDLK_RETURN);
    key(SDL_KEYUP, SDLK_RETURN);
    const std::vector<WindowMessage> game = messages(sdl);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].message, static_cast<uint32_t>(WM_KEYDOWN));
    EXPECT_EQ(game[0].wParam, static_cast<uint32_t>(VK_RETURN));
    EXPECT_EQ(game[1].message, static_cast<uint32_t>(WM_KEYUP));
    EXPECT_FALSE(sdl.fullscreen());
}

TEST_F(SdlPlatformTest, ClosingTheWindowAsksAndAQuitWithoutItLeavesNow) {
    SdlPlatform sdl(nullptr, 2);
    ASSERT_TRUE(sdl.createWindow()) << SDL_GetError();
    // The lambda takes its own copy of the event so that it can pass an address to SDL_PushEvent.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    push(close);
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // as SDL sends it for SIGTERM or SIGINT
    push(quit);
    std::vector<uint32_t> seen;
    WindowMessage m;
    while (sdl.peekMessage(m))
        if (m.message == WM_CLOSE || m.message == WM_ENDSESSION) seen.push_back(m.message);
    // The close asks the game first; a quit with no window closed has no time to.
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_CLOSE, WM_ENDSESSION}));
}

TEST_F(SdlPlatformTest, TheWindowKeepsItsSizeAndTheFullScreenAcrossRuns) {
    // The nested path does not exist yet, so saving must create its folders.
    const std::string file = dir_.at("config/vantrel/window");
    {
        SdlPlatform sdl(nullptr, 2);
        sdl.setWindowFile(file);
        ASSERT_TRUE(sdl.createWindow());
        sdl.setFullscreen(true);
        ASSERT_TRUE(sdl.fullscreen());
        ASSERT_TRUE(sdl.saveWindowSettings());
    }
    EXPECT_TRUE(WindowSettings::load(file).fullscreen);
    // The width stays 480, the default windowed size, even though the window was full screen when
    // it was saved.
    EXPECT_EQ(WindowSettings::load(file).width, 480);
    {
        // A new object stands in for the next run and reads only the file saved above.
        SdlPlatform sdl(nullptr, 2);
        sdl.setWindowFile(file);
        ASSERT_TRUE(sdl.createWindow());
        EXPECT_TRUE(sdl.fullscreen());
    }
}

TEST_F(SdlPlatformTest, TheMouseIsMappedThroughTheScaledAndCentredPicture) {
    WindowSettings settings;
    settings.width = 1000;  // twice the picture, with bars of 20 and 40 pixels
    settings.height = 720;
    ASSERT_TRUE(settings.save(dir_.at("window")));
    SdlPlatform sdl(nullptr, 2);
    sdl.setWindowFile(dir_.at("window"));
    ASSERT_TRUE(sdl.createWindow());
    // 1000 x 720 holds the picture twice in height only: 480 x 640 at (260, 40).
    press(260 + 2 * 60 + 1, 40 + 2 * 290 + 1);
    // Both corners lie in the bars and are clamped to the nearest game pixels, (0, 0) and (239,
    // 319).
    press(0, 0);
    press(999, 719);
    const std::vector<WindowMessage> game = messages(sdl);
    ASSERT_EQ(game.size(), 3u);
    EXPECT_EQ(game[0].lParam, makeLParam(60, 290));
    EXPECT_EQ(game[1].lParam, makeLParam(0, 0));
    EXPECT_EQ(game[2].lParam, makeLParam(239, 319));
}

}  // namespace

}  // namespace vantrel
