// Level codes over the numbers of a level file: every level a file can hold comes
// back exactly, what a file cannot hold is refused, and every kind of damage to a
// code is refused with its own reason.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/LevelCode.h"

namespace vantrel {

namespace {

// Tests that `encodeLevelCode` and `decodeLevelCode` carry a level unchanged. Fixed and random
// levels are built on `blankLevel` and sent through `expectRoundTrip`. A second table checks that
// levels outside a file's number ranges are refused with a reason, leaving the output code
// untouched. The `DamagedCodeTest` fixture encodes `randomLevel(7)` once per test in `SetUp`. Its
// `faultOf` decodes altered text into a sentinel level and checks that the level is left alone.
// This covers changed, cut, lengthened, foreign, wrongly versioned and chat-wrapped codes.
constexpr int32_t Cells = BoardRows * BoardColumns;

// The default of 60 seconds and all-`{100, 0}` cells (brick id 100, direction 0) are the base that
// every made and refused case changes.
LevelNumbers blankLevel(int32_t seconds = 60) {
    LevelNumbers level;
    level.seconds = seconds;
    level.cells.assign(Cells, LevelCellNumbers{100, 0});
    return level;
}

// Anything a level file holds, at random: items from a small catalogue or from
// anywhere in the numbers a file holds, vehicles on and off the board.
LevelNumbers randomLevel(uint32_t seed) {
    std::mt19937 random(seed);
    // Gives a number in [0, n) by modulo, so n must be positive; the small bias is irrelevant to
    // these tests.
    auto below = [&random](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
    // `below(10999)` is 0..10998, and minus 999 gives -999..9999, the full range a file holds; the
    // refusal test shows 10000 and -1000 fall outside it.
    auto anyNumber = [&below]() { return below(9999 + 999 + 1) - 999; };
    // One seed in four (4, 8, 12, ...) gives a wild level whose numbers span the whole range; the
    // others stay in plausible values.
    const bool wild = seed % 4 == 0;
    // A tame time limit is a multiple of five from 0 to 295.
    LevelNumbers level = blankLevel(wild ? anyNumber() : 5 * below(60));
    for (LevelCellNumbers& cell : level.cells)
        cell = {wild ? anyNumber() : 100 + below(1 + below(20)), below(4)};
    // Both caps must stay within `MaxCodeVehicles`, or `expectRoundTrip` would fail on the encode
    // step rather than the round trip.
    const int32_t vehicles = below(wild ? 40 : 16);
    for (int32_t v = 0; v < vehicles; ++v) {
        // Only wild levels put vehicles off the board, about one in three of their vehicles, with
        // row and column anywhere in -999..9999.
        const bool off = wild && below(3) == 0;
        // Fields are id, row, column, direction and the to-be-stolen flag; tame ids are the even
        // numbers 500..516.
        level.vehicles.push_back({wild ? anyNumber() : 500 + 2 * below(9), off ? anyNumber() : below(BoardRows),
                                  off ? anyNumber() : below(BoardColumns), below(4), below(3) == 0});
    }
    return level;
}

// The `ASSERT`s here return only from this helper, not from the calling test, so a failing case is
// reported and the loops go on to the next.
void expectRoundTrip(const LevelNumbers& level) {
    std::string code, reason;
    ASSERT_TRUE(encodeLevelCode(level, code, reason)) << reason;
    // The code must use only letters, digits, `-` and `_`, the 64 characters the damage tests also
    // draw from.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    LevelNumbers back;
    ASSERT_EQ(decodeLevelCode(code, back, reason), LevelCodeFault::None) << reason << " in " << code;
    // Relies on `LevelNumbers` equality covering every field, including the order of vehicles.
    EXPECT_EQ(back, level) << code;
}

// One named change applied to a fresh blank level; the name is shown through `SCOPED_TRACE` when
// its round trip fails.
struct MadeLevel {
    const char* name;
    std::function<void(LevelNumbers&)> change;
};

TEST(LevelCodeTest, EveryLevelAFileHoldsComesBackExactly) {
    const MadeLevel levels[] = {
        {"a blank board without vehicles", [](LevelNumbers&) {}},
        {"no time limit", [](LevelNumbers& l) { l.seconds = 0; }},
        {"the longest time limit", [](LevelNumbers& l) { l.seconds = 9999; }},
        {"a time limit of no five seconds", [](LevelNumbers& l) { l.seconds = 7; }},
        {"a negative time limit", [](LevelNumbers& l) { l.seconds = -999; }},
        {"every direction in the corners and along the edges",
         [](LevelNumbers& l) {
             for (int32_t i = 0; i < Cells; ++i) {
                 const int32_t row = i / BoardColumns, column = i % BoardColumns;
                 // Only border cells change: ids cycle 101..103 and directions cycle through all
                 // four with row + column.
                 if (row == 0 || column == 0 || row == BoardRows - 1 || column == BoardColumns - 1)
                     l.cells[i] = {101 + i % 3, (row + column) % 4};
             }
         }},
        {"vehicles in every direction in the corners, stolen or not",
         [](LevelNumbers& l) {
             const int32_t corners[4][2] = {{0, 0}, {0, 10}, {11, 11}, {12, 0}};
             for (int32_t d = 0; d < 4; ++d)
                 for (const auto& corner : corners)
                     l.vehicles.push_back({512 + d, corner[0], corner[1], d, (d + corner[1]) % 2 == 0});
         }},
        {"every cell its own item, the extremes among them",
         [](LevelNumbers& l) {
             // Cells 0 and 1 take the two extreme ids, -999 and 9999, and every other cell gets a
             // distinct id, 7 * i.
             for (int32_t i = 0; i < Cells; ++i) l.cells[i] = {i == 0 ? -999 : i == 1 ? 9999 : 7 * i, i % 4};
         }},
        {"vehicles off the board, near and far",
         [](LevelNumbers& l) {
             // Rows -1 and 13 and column 12 sit just off the 13 by 12 board; -999 and 9999 are as
             // far off as a file allows.
             l.vehicles = {{500, -1, 0, 0, true},  {500, 13, 11, 1, false}, {502, 0, 12, 2, true},
                           {502, -999, 9999, 3, false}, {500, 5, 5, 0, true}};
         }},
        {"vehicles on top of each other", [](LevelNumbers& l) { l.vehicles.assign(5, {515, 6, 6, 1, true}); }},
        {"the most vehicles a code holds",
         [](LevelNumbers& l) {
             // Exactly the limit; the refusal test shows that one more vehicle is rejected.
             for (int32_t v = 0; v < MaxCodeVehicles; ++v)
                 l.vehicles.push_back({500 + v, v % BoardRows, v % BoardColumns, v % 4, v % 5 == 0});
         }},
    };
    // Each case starts from its own blank level, so no change carries over to the next.
    for (const MadeLevel& made : levels) {
        SCOPED_TRACE(made.name);
        LevelNumbers level = blankLevel();
        made.change(level);
        expectRoundTrip(level);
    }
    // Two hundred seeds, fifty of them wild.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("random level " + std::to_string(seed));
        expectRoundTrip(randomLevel(seed));
    }
}

// The largest level: every cell and vehicle its own item, every vehicle far off
// the board. Its code still fits the frame's length.
TEST(LevelCodeTest, TheLargestLevelStillHasACode) {
    // Every value is chosen to be distinct, so nothing in the level repeats: time -998, cell ids
    // stepping by 63 from -999, and vehicle fields stepping across the whole range.
    LevelNumbers level = blankLevel(-998);
    for (int32_t i = 0; i < Cells; ++i) level.cells[i] = {-999 + 63 * i, (i * 7) % 4};
    for (int32_t v = 0; v < MaxCodeVehicles; ++v)
        level.vehicles.push_back({9999 - 39 * v, -999 + 41 * v, 9999 - 37 * v, (v * 3) % 4, v % 2 == 0});
    expectRoundTrip(level);
}

// Each case breaks one rule of the numbers; encoding must fail with exactly the given reason.
TEST(LevelCodeTest, NumbersNoCodeHoldsAreRefusedWithTheReason) {
    const std::string board = "This level is not a board of 13 by 12 cells.";
    const std::string number = "This level holds a number that a level file cannot hold.";
    const struct {
        const char* name;
        std::function<void(LevelNumbers&)> change;
        std::string reason;
    } refused[] = {
        {"too few columns", [](LevelNumbers& l) { l.columns = 11; }, board},
        {"a cell missing", [](LevelNumbers& l) { l.cells.pop_back(); }, board},
        {"a time limit of five digits", [](LevelNumbers& l) { l.seconds = 10000; }, number},
        {"a time limit below -999", [](LevelNumbers& l) { l.seconds = -1000; }, number},
        {"a brick id of five digits", [](LevelNumbers& l) { l.cells[40].brickId = 10000; }, number},
        {"a direction beyond Left", [](LevelNumbers& l) { l.cells[3].direction = 4; }, number},
        {"a vehicle too far off the board", [](LevelNumbers& l) { l.vehicles.push_back({500, -1000, 0, 0, true}); },
         number},
        {"one vehicle too many",
         [](LevelNumbers& l) { l.vehicles.assign(MaxCodeVehicles + 1, {500, 1, 1, 0, false}); },
         "This level has more vehicles than a code can hold."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        LevelNumbers level = blankLevel();
        r.change(level);
        // The output starts as "kept" so the test can see that a refused encode never writes to
        // it.
        std::string code = "kept", reason;
        EXPECT_FALSE(encodeLevelCode(level, code, reason));
        EXPECT_EQ(reason, r.reason);
        EXPECT_EQ(code, "kept");
    }
}

class DamagedCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        // An `ASSERT` failing in `SetUp` stops the test before its body runs, so every test here
        // works on a valid code.
        ASSERT_TRUE(encodeLevelCode(randomLevel(7), code, reason)) << reason;
    }

    // The fault of the text, checking that the level given is left alone.
    LevelCodeFault faultOf(const std::string& text, std::string* reason = nullptr) {
        // The unusual time limit of 42 makes any partial write by a failing decode visible in the
        // comparison below.
        LevelNumbers level = blankLevel(42);
        std::string why;
        const LevelCodeFault fault = decodeLevelCode(text, level, why);
        // A successful decode is meant to overwrite the level, so the level is compared only when
        // a fault is returned.
        if (fault != LevelCodeFault::None) {
            EXPECT_EQ(level, blankLevel(42)) << text;
        }
        if (reason) *reason = why;
        return fault;
    }

    std::string code;
};

// Every single-character substitution with another alphabet character must be detected as damage,
// never decoded as some other level.
TEST_F(DamagedCodeTest, EveryCharacterChangedAnywhereIsFound) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string reason;
    for (size_t at = 0; at < code.size(); ++at) {
        for (char c : alphabet) {
            if (c == code[at]) continue;
            std::string changed = code;
            changed[at] = c;
            ASSERT_EQ(faultOf(changed, &reason), LevelCodeFault::Damaged) << "at " << at << ": " << changed;
        }
    }
    // Only the reason of the last substitution is compared; the loop already checked each fault.
    EXPECT_EQ(reason, "This level code is damaged: a character in it is wrong.");
}

TEST_F(DamagedCodeTest, ACodeCutAnywhereIsCutShort) {
    std::string reason;
    EXPECT_EQ(faultOf("", &reason), LevelCodeFault::Empty);
    EXPECT_EQ(reason, "There is no level code here.");
    // Every proper prefix, from one character up to one short of the whole, counts as cut short,
    // not as damaged.
    for (size_t length = 1; length < code.size(); ++length)
        ASSERT_EQ(faultOf(code.substr(0, length), &reason), LevelCodeFault::CutShort) << length;
    EXPECT_EQ(reason, "This level code is cut short.");
    // A character lost from the middle shortens it too.
    EXPECT_EQ(faultOf(code.substr(0, 20) + code.substr(21)), LevelCodeFault::CutShort);
}

TEST_F(DamagedCodeTest, ACodeWithMoreAddedIsTooLong) {
    std::string reason;
    // Covers added characters at the end, a doubled code and an extra character inserted in the
    // middle.
    for (const std::string& longer : {code + "A", code + "Hello", code + code, code.substr(0, 30) + "x" + code.substr(30)})
        EXPECT_EQ(faultOf(longer, &reason), LevelCodeFault::TooLong) << longer;
    EXPECT_EQ(reason, "This level code is too long: something was added to it.");
    // A text of any length is read no further than the code it could be.
    EXPECT_EQ(faultOf(code + std::string(1 << 20, 'A')), LevelCodeFault::TooLong);
}

TEST_F(DamagedCodeTest, WhatIsNoCodeIsRefusedWithTheReason) {
    // Three arbitrary bytes serve as a payload, so only the version number that `frameLevelCode`
    // puts in front is at fault.
    const std::vector<uint8_t> packed = {0x12, 0x34, 0x56};
    const struct {
        const char* name;
        std::string text;
        LevelCodeFault fault;
        std::string reason;
    } refused[] = {
        {"a character from outside the alphabet", code.substr(0, 9) + "+" + code.substr(9),
         LevelCodeFault::ForeignCharacter, "This is not a level code: it has \"+\" in it."},
        {"a sentence's full stop after it", code + ".", LevelCodeFault::ForeignCharacter,
         "This is not a level code: it has \".\" in it."},
        {"a letter no keyboard of ours types", code.substr(0, 5) + "\xC3\xA9" + code.substr(5),
         LevelCodeFault::ForeignCharacter, "This is not a level code: it has a character that codes do not have."},
        {"only spaces", " \n\t ", LevelCodeFault::Empty, "There is no level code here."},
        {"a code of a newer version", frameLevelCode(LevelCodeVersion + 1, packed), LevelCodeFault::OtherVersion,
         "This level code was made by a newer version of the game."},
        {"a code of version 0", frameLevelCode(0, packed), LevelCodeFault::OtherVersion,
         "This level code was made by another version of the game."},
        {"a whole code that holds no level", frameLevelCode(LevelCodeVersion, {}), LevelCodeFault::NotALevel,
         "This level code does not hold a level."},
    };
    // Each text must give both the named fault kind and its exact reason string.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        std::string reason;
        EXPECT_EQ(faultOf(r.text, &reason), r.fault);
        EXPECT_EQ(reason, r.reason);
    }
}

TEST_F(DamagedCodeTest, WhatChatsAndLinksAddToACodeIsForgiven) {
    std::string broken;
    // Breaks the code into 30-character lines ending in CRLF.
    for (size_t i = 0; i < code.size(); i += 30) broken += code.substr(i, 30) + "\r\n";
    std::string spaced;
    for (char c : code) spaced += std::string(1, c) + " ";
    const std::string texts[] = {
        "  " + code + " \n",
        broken,
        spaced,
        "\t" + code.substr(0, 40) + "\n  " + code.substr(40),
        "#level=" + code,
        "https://vantrel.example/play/#level=" + code,
        "See this one: https://vantrel.example/#level=" + code + "\n",
    };
    // Must equal what `SetUp` encoded, because it is built from the same seed.
    const LevelNumbers expected = randomLevel(7);
    for (const std::string& text : texts) {
        // A fresh default level; only the decoded result matters here.
        LevelNumbers level;
        std::string reason;
        EXPECT_EQ(decodeLevelCode(text, level, reason), LevelCodeFault::None) << text << ": " << reason;
        EXPECT_EQ(level, expected) << text;
    }
}

}  // namespace

}  // namespace vantrel
