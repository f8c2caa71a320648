// Pictures of the main menu and the pause screen in their interactive states, drawn
// with the generated data through a portrait frame, written to
// <build>/screenshots/ to be looked at:
//   menu.png          the menu after a few seconds, flames burning
//   menu_credits.png  the hidden credits line running, the flames turned green
//   menu_user.png     the user collection selected (user-levels button shown), sound off
//   pause.png         the pause screen with ripples running and a stylus drop
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GeneratedScreenTest.h"
#include "graphics/Primitives.h"
#include "graphics/RippleEffect.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"

namespace vantrel {

namespace {

class MenuPauseScreenshotTest : public GeneratedScreenTest {
protected:
    static std::string shotPath(const std::string& name) {
        const std::string folder = std::string(VANTREL_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(folder);
        return folder + "/" + name;
    }
    void shoot(const std::string& name) {
        EXPECT_TRUE(writePicturePng(frameMemory, 240, 320, shotPath(name))) << name;
    }
};

TEST_F(MenuPauseScreenshotTest, MenuWithFlamesAndTheCreditsLine) {
    fake.time = LocalTime{21, 47, 5, 0};
    MenuScreen menu;
    ASSERT_TRUE(menu.load());
    LoadedImage tyres;
    ASSERT_TRUE(tyres.loadImage("Kwix\\atires.png"));

    bool seenCollection = false;
    auto menuFrame = [&] {
        fake.ticks += 17;
        menu.interactiveFrame(tyres.info, frame());
        if (menu.collectionToggleOn() != seenCollection) {
            seenCollection = menu.collectionToggleOn();
            menu.showUserLevelsButton(seenCollection, frame());
        }
    };
    auto enter = [&] {
        blit(menu.background.info, 0, 0, ScreenRect, frame(), false);
        for (int step = 0; step <= 30; ++step) menu.transition(true, step, frame());
        menu.drawAll(frame());
        clearBackBuffer();
        menu.setLevel(12, true, frame());
    };

    enter();
    for (int i = 0; i < 180; ++i) menuFrame();
    EXPECT_NE(at(120, 250), ColorBlack) << "flames burn";
    shoot("menu.png");

    inputState.prevPenX = 10;
    inputState.prevPenY = 230;
    pen(true, 200, 230);
    menuFrame();
    pen(false, 200, 230);
    ASSERT_TRUE(menu.credits.active());
    for (int i = 0; i < 200; ++i) menuFrame();
    shoot("menu_credits.png");

    menu.stopCredits(frame());
    menu.setSoundToggle(true, frame());
    pen(true, 65, 50);  // the collection toggle
    menuFrame();
    pen(false, 65, 50);
    for (int i = 0; i < 30; ++i) menuFrame();
    ASSERT_TRUE(menu.userLevelsButtonShown());
    shoot("menu_user.png");
}

TEST_F(MenuPauseScreenshotTest, PauseWithRipples) {
    PauseScreen pause;
    ASSERT_TRUE(pause.load());
    RippleEffect ripples;
    ASSERT_TRUE(ripples.allocate());
    blit(pause.background.info, 0, 0, ScreenRect, frame(), false);
    for (int step = 0; step <= 30; ++step) pause.transition(true, step, frame());
    pause.drawControls(frame());
    ripples.clear();
    for (int i = 0; i < 90; ++i) {
        pen(i >= 70 && i < 74, 150, 200);
        fake.ticks += 17;
        EXPECT_EQ(pause.interactiveFrame(ripples, frame()), PauseCommand::None);
    }
    shoot("pause.png");
}

}  // namespace

}  // namespace vantrel
