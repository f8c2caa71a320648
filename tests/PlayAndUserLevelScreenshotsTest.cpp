// Pictures of the game screen, the editor panel and the user level screen in their
// interactive state, made from the generated data and a maker's level through a
// headless portrait frame, written to <build>/screenshots/ to be looked at. The
// checks here are what a look would catch first: the controls lie on the screen,
// the texts fit their boxes. Skipped when the data has not been generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "ScratchDirectory.h"
#include "UiTestSupport.h"
#include "base/GameState.h"
#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/BitmapFont.h"
#include "graphics/BrickImage.h"
#include "graphics/Display.h"
#include "graphics/Primitives.h"
#include "play/EditorPanel.h"
#include "play/GameScreen.h"
#include "play/Level.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/UserLevelScreen.h"
#include "storage/LevelCollections.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

const std::string BinaryDir = VANTREL_BINARY_DIR;

bool dataGenerated() {
    return fs::exists(BinaryDir + "/Kwix/naaFont13.png") && fs::exists(BinaryDir + "/Kwix_Level");
}

class PlayAndUserLevelScreenshotsTest : public ::testing::Test {
protected:
    // The generated data seen through a program directory of the test's own, with
    // the sound files the screens check for (the pictures are linked, not copied).
    ScratchDirectory dir;
    UiPlatform fake;
    BitmapFont large, small;
    ItemCollection items;
    BrickImage emptyBrick;
    LevelCollections collections;
    std::vector<uint16_t> memory = std::vector<uint16_t>(240 * 320, 0);

    void SetUp() override {
        resetProcessState();
        if (!dataGenerated()) GTEST_SKIP() << "no generated data under " << BinaryDir;
        dir.makeFolder("Kwix");
        dir.makeFolder("Kwix_UserLevel");
        for (const auto& e : fs::directory_iterator(BinaryDir + "/Kwix"))
            fs::create_symlink(e.path(), dir.at("Kwix/" + e.path().filename().string()));
        fs::create_directory_symlink(BinaryDir + "/Kwix_Level", dir.at("Kwix_Level"));
        for (const char* sound : {"Tick1.wav", "Warning.wav", "MenuOpen.wav"})
            if (!fs::exists(dir.at(std::string("Kwix/") + sound))) dir.write(std::string("Kwix/") + sound, "RIFF");

        fake.setDirectory(dir.path());
        fake.ticks = 5000;
        setPlatform(&fake);
        appRunning = true;
        ASSERT_TRUE(setDisplayForTesting(DisplayInfo{240, 320, 2, 480, 16, 0}));
        ASSERT_TRUE(large.loadFont(LargeFontFile));
        ASSERT_TRUE(small.loadFont(SmallFontFile));
        largeFont = &large;
        smallFont = &small;
        ASSERT_TRUE(items.loadPacks());
        ASSERT_TRUE(items.loadBricks());
        ASSERT_TRUE(emptyBrick.load("Kwix_level\\empty.bmp", 0));
        ASSERT_TRUE(collections.loadCollections());
        collections.selectCollection(false);
        ASSERT_GE(collections.levelCount(), 7);
    }
    void TearDown() override {
        resetProcessState();
        appRunning = true;
    }

    FramePtr frame() { return memory.data(); }

    bool openLevel(Level& level, int n, const ImageInfo* editorBackground = nullptr) {
        std::string path;
        if (!collections.pathOfLevel(n, path)) return false;
        LevelResources resources{&items, &emptyBrick, editorBackground};
        return level.loadLevel(path, resources);
    }

    void save(const std::string& name) {
        fs::create_directories(BinaryDir + "/screenshots");
        const std::string path = BinaryDir + "/screenshots/" + name;
        ASSERT_TRUE(writePicturePng(memory, 240, 320, path)) << path;
        EXPECT_TRUE(fake.messages.empty()) << fake.messages.front();
    }

    // The text as drawn (a pixel after every glyph) fits the part of its box
    // that lies on the screen.
    static void expectFits(const TextBox& box) {
        const int visible = std::min(box.rect.right, ScreenWidth) - box.rect.left;
        EXPECT_LE(measureText(*box.font, box.text) + static_cast<int>(box.text.size()) - 1, visible)
            << '"' << box.text << '"';
        EXPECT_LE(box.font->lineHeight(), box.rect.height()) << '"' << box.text << '"';
    }
};

TEST_F(PlayAndUserLevelScreenshotsTest, GameScreenWhilePlaying) {
    GameScreen game;
    ASSERT_TRUE(game.load());
    Level level;
    ASSERT_TRUE(openLevel(level, 7));

    // As the play state enters: the background uncovered, the screen slid in, the
    // board faded in and saved, the vehicles faded in; then a play frame 12.3 s on.
    blit(game.background.info, 0, 0, ScreenRect, frame(), false);
    game.setTimeLimit(level.timeLimit());
    game.setSoundOff(true);
    game.restartClock();
    for (int step = 0; step <= 29; ++step) ASSERT_TRUE(game.transition(true, step, frame()));
    ASSERT_TRUE(level.draw(frame(), DrawBackgroundOnly, 255, false));
    saveScreen(frame());
    for (int v = 0; v < level.vehicleCount(); ++v) level.vehicleAt(v)->setAlpha(255);
    ASSERT_TRUE(level.draw(frame(), DrawVehiclesOnly, 255, false));
    fake.ticks += 12300;
    game.drawClock(frame());
    ASSERT_EQ(game.update(frame()), GameCommand::None);
    ASSERT_TRUE(level.draw(frame(), DrawDirtyBackgroundAndVehicles, 255, true));
    save("game_screen.png");

    EXPECT_EQ(game.clock.text.substr(0, 6), "00:00:") << game.clock.text;
    expectFits(game.clock);
}

TEST_F(PlayAndUserLevelScreenshotsTest, EditorPanelWithALevelAndAnItemName) {
    EditorPanel panel;
    ASSERT_TRUE(panel.load());
    Level level;
    ASSERT_TRUE(openLevel(level, 7, &panel.background.info));
    ASSERT_GT(level.vehicleCount(), 0);

    blit(panel.background.info, 0, 0, ScreenRect, frame(), false);
    for (int step = 0; step <= 30; ++step) ASSERT_TRUE(panel.transition(true, step, frame()));
    level.setEditorMode(true);
    level.setCursor(0, 0);
    for (int v = 0; v < level.vehicleCount(); ++v) level.vehicleAt(v)->setAlpha(255);
    ASSERT_TRUE(level.draw(frame(), DrawAll, 255, false));
    panel.setClockValue(level.timeLimit());
    panel.drawClock(frame());
    // The longest name of the catalogue is the one to fit.
    std::string longest;
    for (int i = 0; i < items.itemCount(); ++i) {
        const Item* item = items.itemAt(i);
        if (item && item->name().size() > longest.size()) longest = item->name();
    }
    panel.setItemName(longest, frame());
    expectFits(panel.itemName);
    panel.setItemName(level.vehicleAt(0)->item->name(), frame());
    expectFits(panel.itemName);
    expectFits(panel.clock);
    ASSERT_EQ(panel.update(frame()), EditorCommand::None);
    save("editor_panel.png");
}

TEST_F(PlayAndUserLevelScreenshotsTest, UserLevelScreenWithAPreview) {
    UserLevelScreen screen;
    ASSERT_TRUE(screen.load());
    const int count = collections.levelCount();
    Level level;
    std::string path;
    ASSERT_TRUE(collections.pathOfLevel(count, path));
    ASSERT_TRUE(openLevel(level, count));

    // As the user level state shows it: background, slide in, then the number,
    // everything drawn, the level as a preview and its name.
    blit(screen.background.info, 0, 0, ScreenRect, frame(), false);
    for (int step = 0; step <= 29; ++step) ASSERT_TRUE(screen.transition(true, step, frame()));
    screen.setLevelRange(1, count);
    screen.setLevel(count, false, nullptr);
    screen.drawAll(frame());
    for (int v = 0; v < level.vehicleCount(); ++v) level.vehicleAt(v)->setAlpha(255);
    ASSERT_TRUE(level.draw(frame(), DrawAll, 255, false));
    screen.setNameFromPath(path, true, frame());
    ASSERT_EQ(screen.update(frame()), UserLevelCommand::None);
    save("user_level_screen.png");

    EXPECT_EQ(screen.nameBox.text, path.substr(path.rfind('/') + 1, 5));
    expectFits(screen.nameBox);
    expectFits(screen.numberBox);
}

}  // namespace

}  // namespace vantrel
