// The data that the build generates beside the game (Kwix, Kwix_Level,
// Kwix_UserLevel): every file is there, loads through the game's own loaders with
// the sizes its controls need, and keeps text and flames readable where the
// screens put them. Skipped when the data has not been generated into this build
// directory (target vantrel-data).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "base/InputState.h"
#include "data/Item.h"
#include "data/ItemCollection.h"
#include "graphics/BitmapFont.h"
#include "graphics/BrickImage.h"
#include "graphics/LoadedImage.h"
#include "graphics/SharedConstants.h"
#include "tools/datagen/Catalogue.h"
#include "tools/datagen/ScreenLayouts.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

const std::string BinaryDir = VANTREL_BINARY_DIR;

bool dataGenerated() { return fs::exists(BinaryDir + "/Kwix/naaFont13.png"); }

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double luminance(Color565 c) {
    return 0.30 * redOf(c) / 31.0 + 0.59 * greenOf(c) / 63.0 + 0.11 * blueOf(c) / 31.0;
}

struct Brightness {
    double mean = 0, min = 1, max = 0;
};

// Over the pixels of the rectangle (right and bottom outside), clipped to the picture.
Brightness brightness(const ImageInfo& info, Rect r) {
    Brightness b;
    int count = 0;
    double sum = 0;
    for (int y = std::max(0, r.top); y < std::min(info.height, r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(info.width, r.right); ++x) {
            const double l = luminance(info.pixel(x, y));
            sum += l;
            b.min = std::min(b.min, l);
            b.max = std::max(b.max, l);
            ++count;
        }
    b.mean = count ? sum / count : 0;
    return b;
}

class GeneratedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!dataGenerated())
            GTEST_SKIP() << "no generated data under " << BinaryDir << " (build the vantrel-data target)";
        platform_.setDirectory(BinaryDir);
        setPlatform(&platform_);
        appRunning = true;
    }
    void TearDown() override {
        resetProcessState();
        appRunning = true;
    }

    // Loads a picture the way the game does, by its relative game path.
    bool load(LoadedImage& image, const std::string& relative) {
        const bool ok = image.loadImage(relative);
        EXPECT_TRUE(ok) << relative;
        EXPECT_EQ(messages(), "") << relative;
        return ok;
    }

    std::string messages() const {
        std::string all;
        for (const std::string& m : platform_.messages) all += m + "\n";
        return all;
    }

    ProgramDirPlatform platform_;
};

TEST_F(GeneratedDataTest, PicturesAndButtonsLoadWithTheSizesOfTheirControls) {
    struct Expect {
        const char* file;
        int width, height;
        bool atLeast;  // the placement only needs this much
    };
    const Expect pictures[] = {
        {"i_splash.jpg", 240, 320, false}, {"a_splash.png", 240, 320, false}, {"intro.jpg", 240, 320, false},
        {"credits.png", 240, 320, false},  {"textscreen.png", 240, 320, false}, {"congrat.png", 240, 320, false},
        {"lost.png", 240, 320, false},     {"game.png", 240, 320, false},     {"lev.png", 240, 320, false},
        {"level.jpg", 240, 320, false},    {"paused.jpg", 240, 320, false},   {"atires.png", 240, 18, true},
    };
    for (const Expect& e : pictures) {
        SCOPED_TRACE(e.file);
        LoadedImage image;
        if (!load(image, std::string("Kwix\\") + e.file)) continue;
        if (e.atLeast) {
            EXPECT_GE(image.info.width, e.width);
            EXPECT_GE(image.info.height, e.height);
        } else {
            EXPECT_EQ(image.info.width, e.width);
            EXPECT_EQ(image.info.height, e.height);
        }
    }
    // The pictures of the screens' controls: the control's width; a button has
    // three bands of its height, a picture that others sit on one.
    int controls = 0;
    layouts::forEachRow([&](const auto& row) {
        if (!row.picture) return;
        ++controls;
        SCOPED_TRACE(row.picture);
        LoadedImage image;
        if (!load(image, row.picture)) return;
        const int bands = row.kind == ControlKind::Picture ? 1 : 3;
        EXPECT_EQ(image.info.width, row.rect.width());
        EXPECT_EQ(image.info.height, bands * row.rect.height());
    });
    EXPECT_GT(controls, 0) << "the layout tables are read";
    EXPECT_TRUE(fs::is_directory(BinaryDir + "/Kwix_UserLevel"));
}

// The diagnostics send the player to the "(+) Add button": its icon is a plus, the
// bright green of the accent inside the button's frame (the label is white).
TEST_F(GeneratedDataTest, TheAddButtonShowsAPlus) {
    LoadedImage button;
    ASSERT_TRUE(load(button, "Kwix\\but_17.png"));
    const ImageInfo& art = button.info;
    const int bandHeight = art.height / 3;
    auto icon = [&](int x, int y) {
        const Color565 c = art.pixel(x, y);
        return greenOf(c) > 44 && redOf(c) < 14;
    };
    int left = art.width, right = -1, top = bandHeight, bottom = -1;
    for (int y = 2; y < bandHeight - 2; ++y)
        for (int x = 2; x < art.width - 2; ++x)
            if (icon(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "no icon";
    const int side = right - left + 1;
    ASSERT_EQ(bottom - top + 1, side) << "not square";
    ASSERT_GE(side, 5);
    ASSERT_EQ(side % 2, 1);
    const int cx = left + side / 2, cy = top + side / 2;
    for (int i = 0; i < side; ++i) {
        EXPECT_TRUE(icon(left + i, cy)) << "bar across, " << i;
        EXPECT_TRUE(icon(cx, top + i)) << "bar down, " << i;
    }
    // The same after a quarter turn and a mirror: no car, no arrow.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            EXPECT_EQ(icon(left + x, top + y), icon(left + y, top + x)) << x << "," << y;
            EXPECT_EQ(icon(left + x, top + y), icon(right - x, top + y)) << x << "," << y;
        }
    EXPECT_FALSE(icon(left, top) || icon(right, top) || icon(left, bottom) || icon(right, bottom));
}

// The user level screen's panel: the brackets around the level number stand apart
// from both arrows (at least one column of plain face between them over the
// arrows' rows) and outside the number box, which repaints itself.
TEST_F(GeneratedDataTest, TheLevelNumberBracketsKeepClearOfTheArrowsAndTheBox) {
    LoadedImage panel;
    ASSERT_TRUE(load(panel, "Kwix\\panlev.png"));
    const ImageInfo& art = panel.info;
    // Panel coordinates of the screen's controls (the panel stands at 6, 283).
    const Rect previousArrow{10 - 6, 289 - 283, 30 - 6, 309 - 283};
    const Rect nextArrow{63 - 6, 289 - 283, 83 - 6, 309 - 283};
    const Rect numberBox{34 - 6, 291 - 283, 61 - 6, 309 - 283};
    // The face is one flat colour, dithered by a step at most in the game's format.
    const Color565 face = art.pixel((numberBox.left + numberBox.right) / 2, (numberBox.top + numberBox.bottom) / 2);
    auto plain = [&](int x, int y) {
        const Color565 c = art.pixel(x, y);
        return std::abs(redOf(c) - redOf(face)) <= 1 && std::abs(greenOf(c) - greenOf(face)) <= 2 &&
               std::abs(blueOf(c) - blueOf(face)) <= 1;
    };
    auto plainColumn = [&](int x) {
        for (int y = previousArrow.top; y < previousArrow.bottom; ++y)
            if (!plain(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(plainColumn(previousArrow.right)) << "the left bracket touches the previous arrow";
    EXPECT_TRUE(plainColumn(nextArrow.left - 1)) << "the right bracket touches the next arrow";
    for (int y = numberBox.top; y < numberBox.bottom; ++y)
        for (int x = numberBox.left; x < numberBox.right; ++x) ASSERT_TRUE(plain(x, y)) << x << "," << y;
    // There are brackets: ink between the box and each arrow.
    auto inkBetween = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            if (!plainColumn(x)) return true;
        return false;
    };
    EXPECT_TRUE(inkBetween(previousArrow.right, numberBox.left));
    EXPECT_TRUE(inkBetween(numberBox.right, nextArrow.left));
}

// Two pictures are stored scrambled so that the unscrambling path of the loader
// is used by every installation; they only decode with the key.
TEST_F(GeneratedDataTest, ScrambledPicturesDecodeOnlyWithTheKey) {
    struct Scrambled {
        const char* file;
        std::vector<uint8_t> signature;
    };
    const Scrambled files[] = {{"credits.png", {0x89, 'P', 'N', 'G'}}, {"paused.jpg", {0xFF, 0xD8, 0xFF}}};
    for (const Scrambled& s : files) {
        SCOPED_TRACE(s.file);
        const std::vector<uint8_t> bytes = fileBytes(BinaryDir + "/Kwix/" + s.file);
        ASSERT_GE(bytes.size(), s.signature.size());
        bool plain = true, unscrambled = true;
        for (size_t i = 0; i < s.signature.size(); ++i) {
            plain &= bytes[i] == s.signature[i];
            unscrambled &= (bytes[i] ^ imageScrambleKey) == s.signature[i];
        }
        EXPECT_FALSE(plain);
        EXPECT_TRUE(unscrambled);
    }
}

TEST_F(GeneratedDataTest, FontsHaveInkInEveryGlyphAndFitTheirBoxes) {
    BitmapFont large, small;
    ASSERT_TRUE(large.loadFont(LargeFontFile));
    ASSERT_TRUE(small.loadFont(SmallFontFile));
    EXPECT_EQ(large.lineHeight(), 13);
    EXPECT_EQ(small.lineHeight(), 8);
    for (const BitmapFont* font : {&large, &small}) {
        for (char c = '!'; c <= '~'; ++c) {
            // A glyph without ink would measure as the full picture width.
            EXPECT_GT(font->glyphWidth(c), 0) << font->path() << " '" << c << "'";
            EXPECT_LT(font->glyphWidth(c), font->info().width) << font->path() << " '" << c << "'";
        }
    }
    // The clocks' digits all have one width, so the time does not jitter.
    for (char d = '1'; d <= '9'; ++d) EXPECT_EQ(small.glyphWidth(d), small.glyphWidth('0')) << d;

    // Drawn width of a single line: the glyphs plus one pixel after each.
    auto lineWidth = [](const BitmapFont& f, const std::string& s) {
        return measureText(f, s) + static_cast<int>(s.size());
    };
    // Width in a text box, where a space advances by half the widest glyph.
    auto boxWidth = [](const BitmapFont& f, const std::string& s) {
        int w = 0;
        for (char c : s) w += c == ' ' ? f.maxGlyphWidth() / 2 : f.glyphWidth(c) + 1;
        return w;
    };
    EXPECT_LE(lineWidth(small, "00:00:50.0"), 179 - 138) << "editor time limit";
    EXPECT_LE(lineWidth(small, "00:00:50.0"), 240 - 191) << "game clock";
    EXPECT_LE(lineWidth(small, "23:59:59"), 240 - 200) << "menu clock";
    EXPECT_LT(boxWidth(large, "LEVEL DIAGNOSTICS"), 198 - 78) << "title box";
    EXPECT_LE(lineWidth(large, "60"), 61 - 34) << "user level number box";
    EXPECT_LE(lineWidth(large, "L0060"), 239 - 175) << "user level name box";
}

// The empty-cell brick restores the street behind a moving vehicle through its
// transparent colour, so it is see-through all over; background bricks are opaque.
TEST_F(GeneratedDataTest, BricksAreCellSizedAndOnlyVehiclesAndTheEmptyBrickLetTheGroundThrough) {
    auto countKey = [](const BrickImage& b) {
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) n += b.info()->pixel(x, y) == TransparentKey;
        return n;
    };
    BrickImage empty;
    ASSERT_TRUE(empty.load("Kwix_level\\empty.bmp", 0));
    EXPECT_EQ(empty.width(), CellSize);
    EXPECT_EQ(empty.height(), CellSize);
    EXPECT_EQ(countKey(empty), CellSize * CellSize);

    for (const catalogue::Entry& item : catalogue::Items) {
        const bool vehicle = item.section == catalogue::Section::Vehicle;
        for (int k = 0; k < item.length; ++k) {
            const std::string file = catalogue::brickFileName(item, k);
            SCOPED_TRACE(file);
            BrickImage brick;
            ASSERT_TRUE(brick.load("Kwix_Level\\" + file, item.firstBrickId + k));
            EXPECT_EQ(brick.width(), CellSize);
            EXPECT_EQ(brick.height(), CellSize);
            const int key = countKey(brick);
            if (vehicle) {
                // The ground shows beside the body, but the body fills most of the cell.
                EXPECT_GT(key, 0);
                EXPECT_LT(key, CellSize * CellSize / 2);
            } else {
                EXPECT_EQ(key, 0);
            }
        }
    }
    EXPECT_EQ(messages(), "");
}

// The packs read by the game give exactly the catalogue that the level generator
// builds its levels from: names, sections, surfaces, lengths and brick ids.
TEST_F(GeneratedDataTest, PacksLoadIntoTheCatalogueWithAllTheirBricks) {
    ItemCollection collection;
    ASSERT_TRUE(collection.loadPacks());
    int steps = 0;
    ASSERT_TRUE(collection.loadBricks([&] { ++steps; }));
    EXPECT_EQ(messages(), "");

    int bricks = 0;
    for (const catalogue::Entry& e : catalogue::Items) bricks += e.length;
    EXPECT_EQ(collection.packCount(), static_cast<int>(catalogue::PackCount));
    EXPECT_EQ(collection.itemCount(), static_cast<int>(catalogue::ItemCount));
    EXPECT_EQ(collection.brickCount(), bricks);
    EXPECT_EQ(steps, bricks);

    for (const catalogue::Entry& e : catalogue::Items) {
        SCOPED_TRACE(e.name);
        const Item* item = collection.itemByBrickId(e.firstBrickId);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), e.name);
        EXPECT_EQ(item->isVehicleSection(), e.section == catalogue::Section::Vehicle);
        EXPECT_EQ(item->surface(), e.surface);
        ASSERT_EQ(item->imageCount(), e.length);
        for (int k = 0; k < e.length; ++k) {
            ASSERT_NE(item->image(k), nullptr);
            EXPECT_EQ(item->image(k)->brickIdOf(), e.firstBrickId + k);
            EXPECT_EQ(item->image(k)->width(), CellSize);
        }
    }
    const Item* blank = collection.blankItem();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->name(), "asphalt");
}

// The mission sentence makes plurals by appending "s" ("Steal the 2 taxis").
TEST(GeneratedDataCatalogue, VehicleNamesPluraliseWithAnS) {
    auto endsWith = [](const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const catalogue::Entry& item : catalogue::Items) {
        if (item.section != catalogue::Section::Vehicle) continue;
        const std::string name = item.name;
        SCOPED_TRACE(name);
        for (const char* tail : {"s", "x", "z", "ch", "sh"}) EXPECT_FALSE(endsWith(name, tail));
        if (endsWith(name, "y")) {
            ASSERT_GE(name.size(), 2u);
            EXPECT_NE(std::string("aeiou").find(name[name.size() - 2]), std::string::npos);
        }
        for (char c : name) EXPECT_TRUE(c >= 'a' && c <= 'z');
    }
}

// Text and flames need the right ground: white text (clocks, level numbers,
// titles) on dark, the typed black text on light paper, and a black flame area.
TEST_F(GeneratedDataTest, TextAndFlamesHaveTheGroundTheyNeed) {
    enum Ground { Dark, Light };
    struct Area {
        const char* file;
        Rect rect;
        Ground ground;
        const char* what;
    };
    // The part of a text box that lies on the screen (the clocks reach past its right edge).
    const auto onScreen = [](Rect r) {
        r.right = std::min(r.right, ScreenWidth);
        return r;
    };
    Rect gameClock = onScreen(placeOf(GameScreenLayout, GameControl::Clock).rect);
    --gameClock.bottom;  // the clock's last row is the bar's edge line
    const Area areas[] = {
        {"level.jpg", {6, 191, 234, 252}, Dark, "flame area"},
        {"level.jpg", placeOf(MenuLayout, MenuControl::LevelNumber).rect, Dark, "level number"},
        {"level.jpg", onScreen(placeOf(MenuLayout, MenuControl::Clock).rect), Dark, "menu clock"},
        {"level.jpg", {0, 29, 239, 42}, Dark, "hidden credits line"},
        {"game.png", gameClock, Dark, "game clock"},
        {"lev.png", placeOf(EditorPanelLayout, EditorControl::ItemName).rect, Dark, "item name"},
        {"lev.png", placeOf(UserLevelLayout, UserLevelControl::Name).rect, Dark, "level name"},
        {"lev.png", placeOf(UserLevelLayout, UserLevelControl::Number).rect, Dark, "level number"},
        {"lev.png", placeOf(EditorPanelLayout, EditorControl::Clock).rect, Dark, "time limit"},
        {"textscreen.png", {78, 52, 198, 65}, Dark, "title"},
        {"textscreen.png", {39, 90, 203, 320}, Light, "body text"},
        {"congrat.png", {39, 90, 203, 320}, Light, "victory text"},
        {"lost.png", {39, 120, 203, 320}, Light, "busted text"},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(std::string(a.file) + ": " + a.what);
        LoadedImage image;
        if (!load(image, std::string("Kwix\\") + a.file)) continue;
        const Brightness b = brightness(image.info, a.rect);
        if (a.ground == Dark) {
            EXPECT_LT(b.mean, 0.2);
            EXPECT_LT(b.max, 0.6);
        } else {
            EXPECT_GT(b.mean, 0.8);
            EXPECT_GT(b.min, 0.5);
        }
    }
    // The flame mask hides the flames behind the tyres and lets them burn elsewhere.
    LoadedImage mask;
    ASSERT_TRUE(load(mask, "Kwix\\atires.png"));
    int hidden = 0, burning = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 240; ++x) {
            const int green = greenOf(mask.info.pixel(x, y));
            hidden += green >= 62;
            burning += green == 0;
        }
    EXPECT_GT(hidden, 240 * 18 / 10);
    EXPECT_GT(burning, 240 * 18 / 3);
}

// The generator draws the same bytes every time: a fresh run matches the build's.
TEST_F(GeneratedDataTest, AFreshRunWritesTheSameBytes) {
    const std::string generator = BinaryDir + "/tools/datagen/vantrel-datagen";
    const std::string stamp = BinaryDir + "/tools/datagen/datagen.stamp";
    if (!fs::exists(generator) || !fs::exists(stamp)) GTEST_SKIP() << "no generator run in " << BinaryDir;
    if (fs::last_write_time(generator) > fs::last_write_time(stamp))
        GTEST_SKIP() << "the generator is newer than the data it made (build the vantrel-data target)";
    ScratchDirectory scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string command = "\"" + generator + "\" \"" + scratch.path() + "\" --sheet \"" +
                                scratch.at("sheet.png") + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int compared = 0;
    for (const char* dir : {"Kwix", "Kwix_Level"}) {
        for (const auto& entry : fs::directory_iterator(scratch.at(dir))) {
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(std::string(dir) + "/" + name);
            const std::vector<uint8_t> fresh = fileBytes(entry.path().string());
            const std::vector<uint8_t> built = fileBytes(BinaryDir + "/" + dir + "/" + name);
            EXPECT_FALSE(fresh.empty());
            EXPECT_TRUE(fresh == built);
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace

}  // namespace vantrel
