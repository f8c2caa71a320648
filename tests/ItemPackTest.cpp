/*
 * Tests how ItemPack parses pack text made of whitespace-separated words, with quotes allowed. The
 * text holds a pack name, then a background section with its first brick id and items of name,
 * surface, file count and files, then an optional vehicles section with its own first id and items
 * of name, count and files. Brick ids run on, one per file, from each section's first id. Tests
 * also cover ItemCollection lookups across packs, and loading packs and brick pictures from a
 * Kwix_Level folder under the program directory. Loading tests install ProgramDirPlatform, so
 * error messages land in platform_.messages and failures clear appRunning. loadPacks runs before
 * loadBricks, which sets first brick ids and images. bmpPicture writes small, readable BMP files
 * for the brick pass.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "base/InputState.h"
#include "data/DataFile.h"
#include "data/ItemCollection.h"
#include "data/ItemPack.h"
#include "tests/ProgramDirPlatform.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

// The text's characters as bytes, with no terminator.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Pack "city": road (surface 0) and wall (surface 1) take background ids 100 and 101. In the
// vehicles section starting at 500, van has two files, taking 500 and 501.
const char WorkedExample[] =
    "city background 100\n"
    "road 0 1 road.bmp\n"
    "wall 1 1 wall.bmp\n"
    "vehicles 500\n"
    "van 2 van1.bmp van2.bmp\n";

// A 24-bit BMP picture of width x height pixels in one colour.
std::string bmpPicture(int width, int height) {
    // Each BMP pixel row is padded to a multiple of four bytes: width 20 gives 60 bytes, and width
    // 5 gives 15 rounded up to 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    const int pixelBytes = rowBytes * height;
    std::string out;
    // Writes v as two bytes, low byte first. put32 joins two of these, so every header field is
    // little-endian.
    auto put16 = [&](int v) { out += static_cast<char>(v & 255), out += static_cast<char>((v >> 8) & 255); };
    auto put32 = [&](int v) { put16(v & 0xFFFF), put16((v >> 16) & 0xFFFF); };
    // The header holds the total size (the 54-byte header plus pixels), the pixel offset 54, the
    // 40-byte info header size, width, height, one plane and 24 bits per pixel.
    out += "BM";
    put32(54 + pixelBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(width);
    put32(height);
    put16(1);
    put16(24);
    put32(0);
    put32(pixelBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // Every pixel of a row gets the same three bytes, then the row is padded with zeros.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) out += "\x40\x80\xC0";
        out.append(static_cast<size_t>(rowBytes - width * 3), '\0');
    }
    return out;
}

// Expected content of one parsed item: full file paths, and one brick id per file.
struct Expected {
    std::string name;
    bool vehicle;
    int32_t surface;
    std::vector<std::string> files;
    std::vector<int32_t> ids;
};

// Each file index must yield both a path and an id. Parsing alone must leave the first brick id
// and the image count at zero.
void expectItem(const Item* item, const Expected& e) {
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(e.name);
    EXPECT_EQ(item->name(), e.name);
    EXPECT_EQ(item->isVehicleSection(), e.vehicle);
    EXPECT_EQ(item->surface(), e.surface);
    // Stops on a count mismatch, so the loop cannot index past the end of e.files.
    ASSERT_EQ(item->fileCount(), static_cast<int>(e.files.size()));
    for (int k = 0; k < item->fileCount(); ++k) {
        std::string path;
        int32_t id = -1;
        EXPECT_TRUE(item->filePath(k, path));
        EXPECT_TRUE(item->brickId(k, id));
        EXPECT_EQ(path, e.files[static_cast<size_t>(k)]);
        EXPECT_EQ(id, e.ids[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(item->firstBrickId(), 0);  // set only when the bricks are loaded
    EXPECT_EQ(item->imageCount(), 0);
}

TEST(ItemPackParse, WorkedExample) {
    ItemPack pack;
    // The second argument becomes path(), while the name comes from the text's first word.
    pack.parseBytes(bytesOf(WorkedExample), "somewhere\\city.pck");
    EXPECT_EQ(pack.name(), "city");
    EXPECT_EQ(pack.path(), "somewhere\\city.pck");
    ASSERT_EQ(pack.itemCount(), 3);
    expectItem(pack.item(0), {"road", false, 0, {"Kwix_Level\\road.bmp"}, {100}});
    expectItem(pack.item(1), {"wall", false, 1, {"Kwix_Level\\wall.bmp"}, {101}});
    // Vehicle items report surface 1, and their ids restart from the vehicles section's 500.
    expectItem(pack.item(2), {"van", true, 1, {"Kwix_Level\\van1.bmp", "Kwix_Level\\van2.bmp"}, {500, 501}});
    // Files summed over all items: 1 + 1 + 2.
    EXPECT_EQ(pack.brickFileCount(), 4);
    // Indexes outside 0 to itemCount - 1, at either end, give nullptr.
    EXPECT_EQ(pack.item(3), nullptr);
    EXPECT_EQ(pack.item(-1), nullptr);
}

TEST(ItemPackParse, BrickIdsCountOnOverItemsAndRestartPerSection) {
    ItemPack pack;
    // There is no path argument here, and the section words match in any letter case. Within a
    // section, ids run across items: twin takes 100 and 101, so one gets 102.
    pack.parseBytes(bytesOf("p BACKGROUND 100 twin 3 2 t1 t2 one 0 1 o1 Vehicles 7 car 2 c1 c2 bus 3 b1 b2 b3"));
    ASSERT_EQ(pack.itemCount(), 4);
    expectItem(pack.item(0), {"twin", false, 3, {"Kwix_Level\\t1", "Kwix_Level\\t2"}, {100, 101}});
    expectItem(pack.item(1), {"one", false, 0, {"Kwix_Level\\o1"}, {102}});
    // Vehicles restart at 7: car gets 7 and 8, and bus gets 9 to 11.
    expectItem(pack.item(2), {"car", true, 1, {"Kwix_Level\\c1", "Kwix_Level\\c2"}, {7, 8}});
    expectItem(pack.item(3), {"bus", true, 1, {"Kwix_Level\\b1", "Kwix_Level\\b2", "Kwix_Level\\b3"}, {9, 10, 11}});
}

TEST(ItemPackParse, CutShortOrMalformedPacksKeepWhatWasRead) {
    struct Case {
        const char* text;
        const char* name;
        std::vector<std::string> items;  // "name:files"
    };
    // An item exists as soon as its name is read, and only the files actually present are kept: a
    // count of 3 with one name gives one file. An unknown section word gives no items, a vehicle
    // item needs its count before it is made, and a negative count gives no files. Quoted words
    // may hold spaces.
    const std::vector<Case> cases = {
        {"", "", {}},
        {"city", "city", {}},
        {"city foreground 100 road 0 1 r.bmp", "city", {}},
        {"city background", "city", {}},
        {"city background 100", "city", {}},
        {"city background 100 road", "city", {"road:0"}},  // made as soon as its name is read
        {"city background 100 road 0", "city", {"road:0"}},
        {"city background 100 road 0 3 a.bmp", "city", {"road:1"}},
        {"city background 100 road 0 1 a.bmp", "city", {"road:1"}},  // no vehicles section
        {"city background 100 road 0 1 a.bmp vehicles", "city", {"road:1"}},
        {"city background 100 road 0 1 a.bmp vehicles 500 van", "city", {"road:1"}},  // count first
        {"city background 100 road 0 1 a.bmp vehicles 500 van 2 v1", "city", {"road:1", "van:1"}},
        {"city background 100 road 0 0 vehicles 500 van 0", "city", {"road:0", "van:0"}},
        {"city background 100 road 0 -2 vehicles 500", "city", {"road:0"}},
        {"\"big city\" background 1 \"quiet road\" 0 1 \"r 1.bmp\"", "big city", {"quiet road:1"}},
    };
    // Each case parses into a new pack, so nothing carries over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ItemPack pack;
        pack.parseBytes(bytesOf(c.text));
        EXPECT_EQ(pack.name(), c.name);
        std::vector<std::string> items;
        // Items are listed as name:fileCount to compare with the case.
        for (int i = 0; i < pack.itemCount(); ++i)
            items.push_back(pack.item(i)->name() + ":" + std::to_string(pack.item(i)->fileCount()));
        EXPECT_EQ(items, c.items);
    }
}

TEST(ItemPackParse, EveryTruncationAndGarbageIsSafe) {
    // A prefix cut inside "vehicles" reads as one more background item.
    const std::string full = WorkedExample;
    // Every prefix of the worked example, from empty to whole, must parse without going past the
    // full result's 3 items and 4 files.
    for (size_t n = 0; n <= full.size(); ++n) {
        ItemPack pack;
        pack.parseBytes(bytesOf(full.substr(0, n)));
        ASSERT_LE(pack.itemCount(), 3);
        ASSERT_LE(pack.brickFileCount(), 4);
    }
    ItemPack cut;
    // The cut leaves "ve" where "vehicles" stood. It is read as an item name in the background
    // section, giving a third item that is not a vehicle.
    cut.parseBytes(bytesOf(full.substr(0, full.find("hicles"))));
    ASSERT_EQ(cut.itemCount(), 3);
    EXPECT_EQ(cut.item(2)->name(), "ve");
    EXPECT_FALSE(cut.item(2)->isVehicleSection());

    // A fixed seed and linear congruential step give the same bytes on every run. Each round
    // appends 40 + round of them after a valid header.
    uint32_t state = 99;
    for (int round = 0; round < 100; ++round) {
        std::string bytes = "p background 1 ";
        for (int i = 0; i < 40 + round; ++i) {
            state = state * 1103515245u + 12345u;
            // The char keeps the low 8 bits of state >> 16, that is bits 16 to 23 of the state.
            bytes += static_cast<char>(state >> 16);
        }
        ItemPack pack;
        pack.parseBytes(bytesOf(bytes));
        EXPECT_EQ(pack.name(), "p");
        // Whatever the garbage, the name stays, and no more files are counted than there are
        // bytes.
        EXPECT_LE(pack.brickFileCount(), static_cast<int>(bytes.size()));
    }
}

TEST(ItemPackParse, ReadsAFileFoundInAnyLetterCase) {
    ScratchDirectory dir;
    // The file is stored with mixed case, and parse is given an all-lower-case path to it.
    dir.write("Kwix_Level/City.PCK", WorkedExample);
    ItemPack pack;
    const std::string path = dir.path() + "/kwix_level/city.pck";
    pack.parse(path);
    EXPECT_EQ(pack.name(), "city");
    // path() keeps the path as passed in.
    EXPECT_EQ(pack.path(), path);
    EXPECT_EQ(pack.itemCount(), 3);

    ItemPack missing;
    // A missing file leaves the pack empty but still records its path.
    missing.parse(dir.path() + "/Kwix_Level/none.pck");
    EXPECT_EQ(missing.itemCount(), 0);
    EXPECT_EQ(missing.path(), dir.path() + "/Kwix_Level/none.pck");

    // A pack larger than any the game could have is taken as an empty one.
    const std::string text = std::string(WorkedExample) + " ";
    // Padded to exactly MaxDataFileBytes, the pack still parses. One byte more and nothing of it
    // is kept.
    dir.write("Kwix_Level/City.PCK", text + std::string(MaxDataFileBytes - text.size(), ' '));
    pack.parse(path);
    EXPECT_EQ(pack.itemCount(), 3);
    dir.write("Kwix_Level/City.PCK", text + std::string(MaxDataFileBytes - text.size() + 1, ' '));
    pack.parse(path);
    EXPECT_EQ(pack.itemCount(), 0);
}

// Packs made in memory, with first brick ids as loading would set them.
class ItemLookupTest : public ::testing::Test {
protected:
    // Sets each item's first brick id to the id of its file 0. An item with no files is skipped
    // because brickId then fails.
    ItemPack* addPack(const std::string& text) {
        auto pack = std::make_unique<ItemPack>();
        pack->parseBytes(bytesOf(text));
        for (int i = 0; i < pack->itemCount(); ++i) {
            int32_t id = 0;
            if (pack->item(i)->brickId(0, id)) pack->item(i)->setFirstBrickId(id);
        }
        // The collection takes ownership of the pack, and the pointer it returns is handed to the
        // test.
        return collection.addPack(std::move(pack));
    }
    ItemCollection collection;
};

TEST_F(ItemLookupTest, ItemsCountAcrossPacksInOrder) {
    addPack("one background 100 a 0 1 a.bmp b 0 1 b.bmp vehicles 500 v 2 v1 v2");
    addPack("two background 200 c 1 1 c.bmp");
    // Items count across packs in order: a, b and v from pack one, then c from pack two. Bricks
    // are 1 + 1 + 2 + 1 = 5.
    EXPECT_EQ(collection.itemCount(), 4);
    EXPECT_EQ(collection.brickCount(), 5);
    const std::vector<std::pair<int, const char*>> cases = {{0, "a"}, {2, "v"}, {3, "c"}};
    for (const auto& [index, name] : cases) {
        ASSERT_NE(collection.itemAt(index), nullptr) << index;
        EXPECT_EQ(collection.itemAt(index)->name(), name);
    }
    EXPECT_EQ(collection.itemAt(collection.itemCount()), nullptr);
    EXPECT_EQ(collection.itemAt(-1), nullptr);
    // c is found at collection index 3 through its first brick id 200.
    EXPECT_EQ(collection.indexOfBrickId(200), 3);
    EXPECT_EQ(collection.indexOfBrickId(500), 2);
    EXPECT_EQ(collection.itemByBrickId(500)->name(), "v");
    EXPECT_EQ(collection.itemByBrickId(501), nullptr);  // only first bricks identify items
    EXPECT_EQ(collection.indexOfBrickId(501), -1);
    EXPECT_EQ(collection.indexOfBrickId(-1), -1);
    EXPECT_EQ(collection.pack(1)->name(), "two");
    EXPECT_EQ(collection.pack(2), nullptr);
}

TEST_F(ItemLookupTest, OverlappingIdsFindTheEarlierPack) {
    // Both packs start at 100, and lookup takes the first match in pack order.
    addPack("first background 100 a 0 1 a.bmp");
    addPack("second background 100 b 0 1 b.bmp");
    ASSERT_NE(collection.itemByBrickId(100), nullptr);
    EXPECT_EQ(collection.itemByBrickId(100)->name(), "a");
    EXPECT_EQ(collection.indexOfBrickId(100), 0);
}

TEST_F(ItemLookupTest, BlankItemIsTheFirstWithSurfaceThree) {
    // The items here have surfaces 0, 1 and 1; the vehicle named blank is surface 1. So none
    // qualifies yet.
    addPack("first background 100 a 0 1 a.bmp x 1 1 x.bmp vehicles 3 blank 1 v");  // vehicles are surface 1
    EXPECT_EQ(collection.blankItem(), nullptr);
    // g takes 200, so blank, the first surface-3 item, has first id 201. blank2 is also surface 3
    // but comes later.
    addPack("second background 200 g 2 1 g.bmp blank 3 1 e.bmp blank2 3 1 f.bmp");
    ASSERT_NE(collection.blankItem(), nullptr);
    EXPECT_EQ(collection.blankItem()->firstBrickId(), 201);
    // release empties the collection, so no blank item remains.
    collection.release();
    EXPECT_EQ(collection.itemCount(), 0);
    EXPECT_EQ(collection.blankItem(), nullptr);
}

// A program directory with "Kwix_Level" below it.
class ItemCollectionTest : public ::testing::Test {
protected:
    // Process state is reset and the test platform is pointed at the scratch directory before
    // being installed. appRunning starts true, so a test can see a failure clear it.
    void SetUp() override {
        resetProcessState();
        platform_.setDirectory(dir_.path());
        setPlatform(&platform_);
        appRunning = true;
    }
    void TearDown() override {
        // Resets process state again, so what a test changed does not reach the next one.
        resetProcessState();
    }
    void writeBricks(const std::vector<std::string>& names) {
        // Each brick is a readable 20 by 20 picture under Kwix_Level.
        for (const std::string& name : names) dir_.write("Kwix_Level/" + name, bmpPicture(20, 20));
    }

    ScratchDirectory dir_;
    ProgramDirPlatform platform_;
    ItemCollection collection_;
};

TEST_F(ItemCollectionTest, LoadsEveryPackBelowTheLevelDirectory) {
    // The folder is written as Kwix_level, yet the pack path below reads Kwix_Level: the folder is
    // matched regardless of case. Subfolders are searched, the .pck extension matches in any case,
    // and other files are skipped.
    dir_.write("Kwix_level/a.pck", "alpha background 1 a 0 1 a.bmp");
    dir_.write("Kwix_level/B.PCK", "beta background 2 b 0 1 b.bmp");
    dir_.write("Kwix_level/sub/c.Pck", "gamma background 3 c 0 1 c.bmp");
    dir_.write("Kwix_level/L0001.lvl", "not a pack");
    dir_.write("Kwix_level/notes.pck.txt", "not a pack");
    ASSERT_TRUE(collection_.loadPacks());
    EXPECT_TRUE(platform_.messages.empty());
    ASSERT_EQ(collection_.packCount(), 3);
    EXPECT_EQ(collection_.pack(0)->name(), "beta");  // the listing's order
    EXPECT_EQ(collection_.pack(1)->name(), "alpha");
    EXPECT_EQ(collection_.pack(2)->name(), "gamma");
    EXPECT_EQ(collection_.pack(2)->path(), dir_.path() + "/Kwix_Level/sub/c.Pck");
    EXPECT_EQ(collection_.itemCount(), 3);

    // Loading again replaces the packs.
    ASSERT_TRUE(collection_.loadPacks());
    // Still 3 and not 6: the earlier packs are replaced, not added to.
    EXPECT_EQ(collection_.packCount(), 3);
}

TEST_F(ItemCollectionTest, MissingLevelDirectoryGivesAnEmptyCollectionQuietly) {
    // With no Kwix_Level folder at all, loading succeeds with no packs and no message, and the app
    // keeps running.
    ASSERT_TRUE(collection_.loadPacks());
    EXPECT_EQ(collection_.packCount(), 0);
    EXPECT_EQ(collection_.itemCount(), 0);
    EXPECT_TRUE(platform_.messages.empty());
    EXPECT_TRUE(appRunning);
}

TEST_F(ItemCollectionTest, UnknownProgramDirectoryStops) {
    // An empty program directory makes loadPacks fail, report the missing data path and clear
    // appRunning.
    platform_.setDirectory("");
    EXPECT_FALSE(collection_.loadPacks());
    EXPECT_FALSE(appRunning);
    EXPECT_EQ(platform_.messages,
              std::vector<std::string>{
                  "error: cannot find item collection data path <Kwix_Level>.  please re-install the product."});
}

TEST_F(ItemCollectionTest, VanishedPackFileStopsAndKeepsTheEarlierPacks) {
    dir_.write("Kwix_Level/a.pck", "alpha background 1 a 0 1 a.bmp");
    // z.pck is a link to a path that does not exist, so it is listed but cannot be read. Loading
    // stops there, and the one pack already loaded stays.
    ASSERT_EQ(::symlink(dir_.at("nowhere").c_str(), dir_.at("Kwix_Level/z.pck").c_str()), 0);
    EXPECT_FALSE(collection_.loadPacks());
    EXPECT_FALSE(appRunning);
    EXPECT_EQ(collection_.packCount(), 1);
    EXPECT_EQ(platform_.messages,
              std::vector<std::string>{"error: cannot find item pack file <" + dir_.path() +
                                       "/Kwix_Level/z.pck>.  please re-install the product."});
}

TEST_F(ItemCollectionTest, BricksLoadWithIdsImagesAndOneProgressStepEach) {
    dir_.write("Kwix_Level/city.pck", WorkedExample);
    // This pack also starts at 100, and its grass item, with surface 3, becomes the blank item.
    dir_.write("Kwix_Level/more.pck", "more background 100 grass 3 1 grass.bmp");
    writeBricks({"road.bmp", "wall.bmp", "van1.bmp", "van2.bmp", "grass.bmp"});
    ASSERT_TRUE(collection_.loadPacks());
    ASSERT_EQ(collection_.brickCount(), 5);
    int steps = 0;
    // The callback runs once per brick file: 4 from city and 1 from more.
    ASSERT_TRUE(collection_.loadBricks([&] { ++steps; }));
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(platform_.messages.empty());

    Item* van = collection_.itemByBrickId(500);
    ASSERT_NE(van, nullptr);
    EXPECT_EQ(van->name(), "van");
    ASSERT_EQ(van->imageCount(), 2);
    // Each image keeps the id of the file it was loaded from.
    EXPECT_EQ(van->image(0)->brickIdOf(), 500);
    EXPECT_EQ(van->image(1)->brickIdOf(), 501);
    EXPECT_EQ(van->image(0)->width(), 20);
    EXPECT_EQ(van->image(0)->height(), 20);
    EXPECT_EQ(van->image(2), nullptr);
    // Both packs start at 100: the earlier pack's item wins.
    EXPECT_EQ(collection_.itemByBrickId(100)->name(), "road");
    EXPECT_EQ(collection_.indexOfBrickId(100), 0);
    EXPECT_EQ(collection_.itemAt(3)->name(), "grass");
    // grass also has first id 100, but lookup by id returns the earlier pack's road.
    EXPECT_EQ(collection_.itemAt(3)->firstBrickId(), 100);
    EXPECT_EQ(collection_.blankItem(), collection_.itemAt(3));
}

TEST_F(ItemCollectionTest, PackWithoutBricksFailsTheBrickPass) {
    dir_.write("Kwix_Level/a.pck", "alpha background 1 a 0 1 a.bmp");
    // beta has a section but no items, so it has no bricks. The pass fails there after alpha's one
    // step.
    dir_.write("Kwix_Level/b.pck", "beta background 100");
    dir_.write("Kwix_Level/c.pck", "gamma background 9 c 0 1 c.bmp");
    writeBricks({"a.bmp", "c.bmp"});
    ASSERT_TRUE(collection_.loadPacks());
    int steps = 0;
    std::string failedPack;
    // The optional second argument receives the path of the failing pack. Unlike a missing brick,
    // this failure posts no message.
    EXPECT_FALSE(collection_.loadBricks([&] { ++steps; }, &failedPack));
    EXPECT_EQ(failedPack, dir_.path() + "/Kwix_Level/b.pck");  // for the start-up's message
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(collection_.itemAt(0)->imageCount(), 1);  // loaded before the failure, kept
    EXPECT_EQ(collection_.itemAt(1)->firstBrickId(), 0);  // the pass stopped before gamma
    EXPECT_TRUE(platform_.messages.empty());
}

TEST_F(ItemCollectionTest, MissingBrickStopsWithItsMessage) {
    dir_.write("Kwix_Level/city.pck", WorkedExample);
    // van2.bmp is not written, so the pass stops at the fourth brick after three steps. The van
    // keeps its first id and its one loaded image.
    writeBricks({"road.bmp", "wall.bmp", "van1.bmp"});
    ASSERT_TRUE(collection_.loadPacks());
    int steps = 0;
    std::string failedPack;
    EXPECT_FALSE(collection_.loadBricks([&] { ++steps; }, &failedPack));
    EXPECT_EQ(failedPack, dir_.path() + "/Kwix_Level/city.pck");
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(appRunning);
    EXPECT_EQ(platform_.messages,
              std::vector<std::string>{"error: cannot find brick <" + dir_.path() +
                                       "/Kwix_Level/van2.bmp>.  please re-install the product."});
    Item* van = collection_.itemAt(2);
    EXPECT_EQ(van->firstBrickId(), 500);
    EXPECT_EQ(van->imageCount(), 1);
}

// A pack names its bricks: a name in the level data folder, never a way out of
// it, even where a picture stands at the place the name would lead to.
TEST_F(ItemCollectionTest, BrickNamesStayInTheLevelFolder) {
    writeBricks({"road.bmp"});
    dir_.write("Kwix/outside.bmp", bmpPicture(20, 20));
    // This file's name contains backslashes, so the pack name ..\\Kwix\\named.bmp finds it inside
    // Kwix_Level. The same wording with outside.bmp does not reach the Kwix folder.
    dir_.write("Kwix_Level/..\\Kwix\\named.bmp", bmpPicture(20, 20));
    const struct {
        const char* brick;
        bool loads;
    } cases[] = {{"road.bmp", true}, {"../Kwix/outside.bmp", false}, {"..\\Kwix\\outside.bmp", false},
                 {"..\\Kwix\\named.bmp", true}, {"..", false}};
    // Each case rewrites the pack and reloads it, clearing messages and appRunning first, so each
    // outcome stands alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brick);
        platform_.messages.clear();
        appRunning = true;
        dir_.write("Kwix_Level/city.pck", std::string("city background 100 road 0 1 ") + c.brick);
        ASSERT_TRUE(collection_.loadPacks());
        // A null progress callback is accepted.
        EXPECT_EQ(collection_.loadBricks(nullptr), c.loads);
        EXPECT_EQ(platform_.messages.empty(), c.loads);
        if (!c.loads) {
            ASSERT_FALSE(platform_.messages.empty());
            EXPECT_EQ(platform_.messages[0], "error: cannot find brick <" + dir_.path() + "/Kwix_Level/" + c.brick +
                                                 ">.  please re-install the product.");
        }
    }
}

TEST_F(ItemCollectionTest, UnreadableBrickImageFailsThePass) {
    dir_.write("Kwix_Level/city.pck", "city background 100 road 0 1 road.bmp wall 1 1 wall.bmp");
    writeBricks({"road.bmp"});
    // The file starts with BM but is not a picture. The pass stops after road's one step, wall
    // gets no image, and the last message, worded differently from a missing brick, names the
    // file.
    dir_.write("Kwix_Level/wall.bmp", "BM this is not a picture");
    ASSERT_TRUE(collection_.loadPacks());
    int steps = 0;
    EXPECT_FALSE(collection_.loadBricks([&] { ++steps; }));
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(collection_.itemAt(1)->imageCount(), 0);
    ASSERT_FALSE(platform_.messages.empty());
    EXPECT_EQ(platform_.messages.back(), "Could not load brick image <" + dir_.path() + "/Kwix_Level/wall.bmp>");
}

}  // namespace

}  // namespace vantrel
