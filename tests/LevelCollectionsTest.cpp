/*
 * Tests that `LevelCollections` finds `.lvl` files in the maker and user folders under the program
 * directory, numbers them from 1 in sorted order and reports them by path. Each test starts from
 * `resetProcessState` with a `ProgramDirPlatform` pointed at a new scratch directory and
 * `appRunning` set. Files are written first and `loadCollections` is called after, since the lists
 * are read only then. The last tests cover a program directory that is unknown, or lost partway
 * through loading, where loading stops the app with one message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/ProcessState.h"
#include "base/InputState.h"
#include "storage/LevelCollections.h"
#include "tests/ProgramDirPlatform.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

class LevelCollectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        platform_.setDirectory(dir_.path());
        setPlatform(&platform_);
        appRunning = true;
    }
    void TearDown() override {
        resetProcessState();
    }

    std::string level(int n) {
        std::string out = "<none>";
        collections_.pathOfLevel(n, out);
        return out;
    }

    ScratchDirectory dir_;
    ProgramDirPlatform platform_;
    LevelCollections collections_;
};

TEST_F(LevelCollectionsTest, BothCollectionsListedSortedAndSelected) {
    // The shipped data names its folder "Kwix_level" in places; any case is found.
    dir_.write("Kwix_level/L0002.lvl", "");
    dir_.write("Kwix_level/L0001.lvl", "");
    dir_.write("Kwix_level/city.pck", "");
    dir_.write("Kwix_level/empty.bmp", "");
    dir_.write("Kwix_UserLevel/L0002.LVL", "");
    dir_.write("Kwix_UserLevel/L0001.lvl", "");
    dir_.write("Kwix_UserLevel/level.lvlx", "");
    // A folder named like a level file must not be counted.
    dir_.makeFolder("Kwix_UserLevel/z.lvl");

    // Only `.lvl` files count, in any case; `.pck`, `.bmp` and `.lvlx` files and the folder are
    // skipped.
    ASSERT_TRUE(collections_.loadCollections());
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_TRUE(appRunning);

    // The maker collection is the one selected after loading.
    EXPECT_FALSE(collections_.userSelected());
    EXPECT_EQ(collections_.levelCount(), 2);
    // Reported paths use "Kwix_Level" whatever case the folder has on disk.
    const std::string maker = dir_.path() + "/Kwix_Level/";
    EXPECT_EQ(level(1), maker + "L0001.lvl");
    EXPECT_EQ(level(2), maker + "L0002.lvl");
    std::string name;
    collections_.collectionDirectory(name);
    EXPECT_EQ(name, "Kwix_Level");

    collections_.selectCollection(true);
    EXPECT_TRUE(collections_.userSelected());
    EXPECT_EQ(collections_.levelCount(), 2);
    const std::string user = dir_.path() + "/Kwix_UserLevel/";
    EXPECT_EQ(level(1), user + "L0001.lvl");
    // Sorted by name, L0001 before L0002, whatever the case of the extension.
    EXPECT_EQ(level(2), user + "L0002.LVL");
    collections_.collectionDirectory(name);
    EXPECT_EQ(name, "Kwix_UserLevel");
}

TEST_F(LevelCollectionsTest, LevelNumbersOutsideTheCollection) {
    dir_.write("Kwix_Level/L0001.lvl", "");
    ASSERT_TRUE(collections_.loadCollections());
    ASSERT_EQ(collections_.levelCount(), 1);
    // Numbers start at 1; zero, one past the count, negatives and the `int` extremes are all
    // refused without touching the output.
    for (int n : {0, 2, -1, INT_MIN, INT_MAX}) {
        std::string out = "untouched";
        EXPECT_FALSE(collections_.pathOfLevel(n, out)) << n;
        EXPECT_EQ(out, "untouched");
    }
}

TEST_F(LevelCollectionsTest, MissingOrEmptyDirectoriesGiveEmptyCollections) {
    // Absent folders are not an error: loading succeeds with empty lists.
    ASSERT_TRUE(collections_.loadCollections());  // neither directory exists
    EXPECT_EQ(collections_.levelCount(), 0);
    collections_.selectCollection(true);
    EXPECT_EQ(collections_.levelCount(), 0);
    std::string out = "untouched";
    EXPECT_FALSE(collections_.pathOfLevel(1, out));
    EXPECT_EQ(out, "untouched");

    dir_.makeFolder("Kwix_UserLevel");
    ASSERT_TRUE(collections_.loadCollections());
    EXPECT_TRUE(collections_.userSelected());  // the selection survives a reload
    EXPECT_EQ(collections_.levelCount(), 0);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(LevelCollectionsTest, ChangesShowAfterTheNextLoadOnly) {
    dir_.write("Kwix_UserLevel/L0001.lvl", "");
    ASSERT_TRUE(collections_.loadCollections());
    collections_.selectCollection(true);
    ASSERT_EQ(collections_.levelCount(), 1);

    dir_.write("Kwix_UserLevel/L0002.lvl", "");  // as the editor saves a level
    // Writing a file changes nothing until the next load.
    EXPECT_EQ(collections_.levelCount(), 1);
    ASSERT_TRUE(collections_.loadCollections());
    EXPECT_EQ(collections_.levelCount(), 2);
    EXPECT_EQ(level(2), dir_.path() + "/Kwix_UserLevel/L0002.lvl");

    std::filesystem::remove(dir_.at("Kwix_UserLevel/L0001.lvl"));  // as a level is deleted
    ASSERT_TRUE(collections_.loadCollections());
    EXPECT_EQ(collections_.levelCount(), 1);
    EXPECT_EQ(level(1), dir_.path() + "/Kwix_UserLevel/L0002.lvl");
    // The maker collection stays empty throughout, as only the user folder has files.
    EXPECT_EQ(collections_.makerCollection().entryCount(), 0);
}

TEST_F(LevelCollectionsTest, UnknownProgramDirectoryStopsWithTheMakersMessage) {
    platform_.setDirectory("");
    // An empty program directory makes loading fail, clear `appRunning` and post exactly one
    // message.
    EXPECT_FALSE(collections_.loadCollections());
    EXPECT_FALSE(appRunning);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0],
              "error: cannot find Orv level collection data path <Kwix_Level>.  please re-install the product.");
}

TEST_F(LevelCollectionsTest, ProgramDirectoryLostBeforeTheUserCollection) {
    // Answers the program file once, then no more.
    struct Vanishing : ProgramDirPlatform {
        using ProgramDirPlatform::ProgramDirPlatform;
        std::string programFile() override {
            // The first call, made for the maker collection, succeeds; every later one returns an
            // empty path.
            return calls++ == 0 ? ProgramDirPlatform::programFile() : std::string();
        }
        int calls = 0;
    };
    Vanishing vanishing(dir_.path());
    setPlatform(&vanishing);
    dir_.write("Kwix_Level/L0001.lvl", "");
    EXPECT_FALSE(collections_.loadCollections());
    EXPECT_FALSE(appRunning);
    ASSERT_EQ(vanishing.messages.size(), 1u);
    EXPECT_EQ(vanishing.messages[0],
              "error: cannot find user level collection data path <Kwix_UserLevel>.  please re-install the product.");
    // The maker collection loaded before the failure keeps its one entry.
    EXPECT_EQ(collections_.makerCollection().entryCount(), 1);
}

}  // namespace

}  // namespace vantrel
