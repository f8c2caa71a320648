/*
 * Tests how a Level is written to and read from disk: the exact plain text a save produces, a
 * scrambled form that begins with a marker, and a reader that copes with odd separators, unknown
 * ids, damaged input and failed writes. Each test builds its board through the shared fixture and
 * saves into the fixture's scratch folder. Most tests then load the file into a separate Level and
 * compare it with the original. Helpers build the expected plain text and its scrambled form by
 * hand, so the writer is checked against text the test builds itself. The last test covers the
 * four-digit level file names and the search for the first free number.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "play/Level.h"
#include "play/LevelFileNames.h"

namespace vantrel {

using namespace board_fixture;

namespace {

class LevelFileTest : public ::testing::Test {
protected:
    Board board;
    Level& level = board.level;

    // Maps a bare file name to its full path inside the fixture's scratch folder; every save and
    // load in these tests goes through it.
    std::string path(const std::string& name) const { return board.scratch.at(name); }

    // The expected plain text of a board: every cell blank except the given
    // ones, then the vehicle lines.
    static std::string plainText(int seconds, const std::vector<std::pair<int, std::string>>& cells,
                                 const std::string& vehicleLines) {
        // The header is the row count, the column count and the limit in whole seconds, each on
        // its own line. Then each of the 13 rows starts with a newline and holds 12 "id direction
        // " pairs.
        std::string text = "13\n12\n" + std::to_string(seconds) + "\n";
        for (int row = 0; row < BoardRows; ++row) {
            text += "\n";
            for (int column = 0; column < BoardColumns; ++column) {
                std::string pair = "100 0 ";
                // Cells are numbered row * BoardColumns + column, so row 1 column 0 is 12 and row
                // 12 column 11 is 155. If an index is listed twice, the later entry wins.
                for (const auto& cell : cells)
                    if (cell.first == row * BoardColumns + column) pair = cell.second;
                text += pair;
            }
        }
        // A blank line separates the grid from the vehicle records, which the caller passes
        // already formatted, each with its own newline.
        return text + "\n\n" + vehicleLines;
    }

    static std::string scrambled(const std::string& plain) {
        std::string out = ScrambleMarker;
        // Each byte is XORed on its own, so the scrambled file is one byte per plain byte after
        // the marker.
        for (char c : plain) out += static_cast<char>(static_cast<uint8_t>(c) ^ scrambleKey);
        return out;
    }

    // Cells, vehicles, time and path of two levels agree.
    static void expectSameBoard(const Level& a, const Level& b) {
        for (int32_t row = 0; row < BoardRows; ++row) {
            for (int32_t column = 0; column < BoardColumns; ++column) {
                const Piece* p = a.gridPiece(row, column);
                const Piece* q = b.gridPiece(row, column);
                // ASSERT inside a helper returns only from this helper, not from the calling test;
                // the test carries on after a missing piece.
                ASSERT_TRUE(p && q);
                EXPECT_EQ(p->item, q->item) << row << "," << column;
                EXPECT_EQ(p->direction, q->direction) << row << "," << column;
                // Only b's role is checked: a level that has just been loaded must give every grid
                // piece the background role.
                EXPECT_EQ(q->role, RoleBackground);
            }
        }
        ASSERT_EQ(a.vehicleCount(), b.vehicleCount());
        for (int32_t i = 0; i < a.vehicleCount(); ++i) {
            const Piece* p = a.vehicleAt(i);
            const Piece* q = b.vehicleAt(i);
            EXPECT_EQ(p->item, q->item) << i;
            EXPECT_EQ(p->x, q->x) << i;
            EXPECT_EQ(p->y, q->y) << i;
            // A loaded vehicle's home position must equal its current position, so it starts play
            // where the file placed it.
            EXPECT_EQ(q->homeX, q->x) << i;
            EXPECT_EQ(q->homeY, q->y) << i;
            EXPECT_EQ(p->direction, q->direction) << i;
            EXPECT_EQ(p->role, q->role) << i;
        }
    }
};

TEST_F(LevelFileTest, PlainFormatIsWrittenByteForByte) {
    board.layout({"", "#"});
    level.gridPiece(1, 0)->direction = Direction::Down;
    level.placeGridPiece(12, 11, level.newPiece(ExitId));
    level.gridPiece(12, 11)->direction = Direction::Left;
    board.vehicle(CarId, 3, 4, Direction::Right, RoleToBeStolen);
    board.vehicle(TruckId, 7, 0, Direction::Up);
    // 45999 ms is written as 45: the part of a second is dropped, not rounded.
    level.setTimeLimit(45999);  // written as whole seconds

    // levelPath is not checked here; the next test shows that saveAs leaves it unchanged.
    ASSERT_TRUE(level.saveAs(path("L0001.LVL")));
    const std::string expected = plainText(45, {{12, "102 2 "}, {155, "103 3 "}}, "500 3 4 1 1\n530 7 0 0 0\n");
    EXPECT_EQ(board.scratch.read("L0001.LVL"), expected);
    // The same text without a file: what the editor compares to tell unsaved work.
    EXPECT_EQ(level.text(), expected);

    // Scrambled, as the maker's levels are written: the marker, then the same
    // bytes scrambled; read back, the same board.
    ASSERT_TRUE(level.saveAs(path("L0002.LVL"), true));
    EXPECT_EQ(board.scratch.read("L0002.LVL"), scrambled(expected));
    Level loaded;
    ASSERT_TRUE(loaded.loadLevel(path("L0002.LVL"), board.resources()));
    EXPECT_TRUE(loaded.isScrambled());
    expectSameBoard(level, loaded);
}

TEST_F(LevelFileTest, SavedLevelReadsBackTheSame) {
    board.layout({"E:#", "", "....#", "", "", "", "", "", "", "", "", "", "E..........E"});
    level.gridPiece(0, 1)->direction = Direction::Right;
    level.gridPiece(2, 4)->direction = Direction::Left;
    board.vehicle(TruckId, 5, 2, Direction::Down, RoleToBeStolen);
    board.vehicle(CarId, 8, 6, Direction::Left);
    board.vehicle(JeepId, 0, 10, Direction::Up, RoleToBeStolen);
    level.setTimeLimit(90400);
    level.setLevelPath("own.lvl");
    ASSERT_TRUE(level.saveAs(path("copy.lvl")));
    // Saving a copy under another path does not change the level's own path. The Level loaded from
    // the copy takes the copy's path instead.
    EXPECT_EQ(level.levelPath(), "own.lvl");

    Level loaded;
    ASSERT_TRUE(loaded.loadLevel(path("copy.lvl"), board.resources()));
    expectSameBoard(level, loaded);
    // 90400 ms comes back as 90000, because only whole seconds are stored.
    EXPECT_EQ(loaded.timeLimit(), 90000);
    EXPECT_EQ(loaded.levelPath(), path("copy.lvl"));
    EXPECT_FALSE(loaded.isScrambled());
    EXPECT_EQ(loaded.exits(), (std::vector<ExitCell>{{0, 0}, {0, 12}, {11, 12}}));
    // Ready for play: the vehicles to be stolen blink 20 times.
    EXPECT_TRUE(loaded.vehicleAt(0)->blinking);
    EXPECT_EQ(loaded.vehicleAt(0)->blinksLeft, 20);
    EXPECT_FALSE(loaded.vehicleAt(1)->blinking);
}

TEST_F(LevelFileTest, PlainAndScrambledFilesReadAlike) {
    // The 999 record sits between two valid records, to show that skipping it does not shift the
    // fields of the record after it.
    const std::string plain = plainText(30, {{0, "103 0 "}, {13, "102 1 "}}, "500 2 3 2 1\n999 1 1 1 1\n510 6 6 3 0\n");
    board.scratch.write("plain.lvl", plain);
    board.scratch.write("scrambled.lvl", scrambled(plain));

    Level a;
    Level b;
    ASSERT_TRUE(a.loadLevel(path("plain.lvl"), board.resources()));
    ASSERT_TRUE(b.loadLevel(path("scrambled.lvl"), board.resources()));
    EXPECT_FALSE(a.isScrambled());
    EXPECT_TRUE(b.isScrambled());
    expectSameBoard(a, b);
    EXPECT_EQ(b.timeLimit(), 30000);
    EXPECT_EQ(b.gridPiece(1, 1)->item->firstBrickId(), WallId);
    EXPECT_EQ(b.gridPiece(1, 1)->direction, Direction::Right);
    // The record with an unknown brick id is skipped; the next one is read.
    ASSERT_EQ(b.vehicleCount(), 2);
    EXPECT_EQ(b.vehicleAt(0)->item->firstBrickId(), CarId);
    EXPECT_EQ(b.vehicleAt(0)->x, 60);
    EXPECT_EQ(b.vehicleAt(0)->y, 22 + 40);
    EXPECT_EQ(b.vehicleAt(0)->direction, Direction::Down);
    EXPECT_EQ(b.vehicleAt(0)->role, RoleToBeStolen);
    EXPECT_EQ(b.vehicleAt(1)->item->firstBrickId(), JeepId);
    EXPECT_EQ(b.vehicleAt(1)->direction, Direction::Left);
    EXPECT_EQ(b.vehicleAt(1)->role, RoleOrdinary);
    EXPECT_EQ(b.exits(), (std::vector<ExitCell>{{0, 0}}));
}

TEST_F(LevelFileTest, ReaderIgnoresLineStructureAndUnknownCells) {
    // Commas and one line; an unknown cell id keeps the blank piece.
    std::string text = "13,12,0";
    // 13 * 12 = 156 cells, split by commas instead of newlines and spaces. Index 5 gets the
    // unknown id 777 and stays at the blank it had before.
    for (int i = 0; i < 156; ++i) text += i == 5 ? ",777,1" : ",101,0";
    text += ",500,0,0,1,0";
    board.scratch.write("odd.lvl", text);
    ASSERT_TRUE(level.loadLevel(path("odd.lvl"), board.resources()));
    // A stored limit of 0 is read as 0. The 50-second default applies only when the level is
    // played, not when it is read.
    EXPECT_EQ(level.timeLimit(), 0);
    EXPECT_EQ(level.gridPiece(0, 5)->item->firstBrickId(), BlankId);
    EXPECT_EQ(level.gridPiece(0, 6)->item->firstBrickId(), RoadId);
    ASSERT_EQ(level.vehicleCount(), 1);
    EXPECT_EQ(level.vehicleAt(0)->direction, Direction::Right);
}

TEST_F(LevelFileTest, DamagedFilesFailOrLoadWhatTheyHold) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    // Twenty wall cells fill indices 0 to 19, then the grid stops.
    std::string cutInGrid = "13\n12\n40\n";
    for (int i = 0; i < 20; ++i) cutInGrid += "102 0 ";
    const Case cases[] = {
        {"empty", "", false},
        {"header cut", "13\n12", false},
        {"first token only", "encrypted", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.scratch.write("bad.lvl", c.text);
        Level loaded;
        EXPECT_EQ(loaded.loadLevel(path("bad.lvl"), board.resources()), c.loads);
    }

    Level loaded;
    board.scratch.write("bad.lvl", cutInGrid);
    // The grid is filled in place as it is read, so indices 0 to 19 stay walls after the failure.
    // Index 19 is row 1 column 7 and index 20 is row 1 column 8.
    EXPECT_FALSE(loaded.loadLevel(path("bad.lvl"), board.resources()));
    // What was read before the cut stays on the board.
    EXPECT_EQ(loaded.gridPiece(1, 7)->item->firstBrickId(), WallId);
    EXPECT_EQ(loaded.gridPiece(1, 8)->item->firstBrickId(), BlankId);

    // A vehicle record cut short at the end of the file is dropped, and the load still succeeds
    // with the one complete record.
    board.scratch.write("bad.lvl", plainText(40, {}, "500 1 1 1 1\n510 2"));
    ASSERT_TRUE(loaded.loadLevel(path("bad.lvl"), board.resources()));
    EXPECT_EQ(loaded.vehicleCount(), 1);

    // Directions are taken modulo 4.
    board.scratch.write("bad.lvl", plainText(40, {{0, "102 7 "}}, "500 1 1 -1 1\n"));
    ASSERT_TRUE(loaded.loadLevel(path("bad.lvl"), board.resources()));
    EXPECT_EQ(loaded.gridPiece(0, 0)->direction, Direction::Left);
    EXPECT_EQ(loaded.vehicleAt(0)->direction, Direction::Left);

    EXPECT_FALSE(loaded.loadLevel(path("missing.lvl"), board.resources()));
}

TEST_F(LevelFileTest, CreateLevelGivesAnEmptyBoardOfBlankCells) {
    board.scratch.write("s.lvl", scrambled(plainText(10, {{3, "103 0 "}}, "500 1 1 1 1\n")));
    ASSERT_TRUE(level.loadLevel(path("s.lvl"), board.resources()));
    ASSERT_TRUE(level.isScrambled());
    // createLevel also clears the scrambled flag left by the previous load, so a new level is
    // saved plain.
    level.createLevel("new.lvl", board.resources());
    EXPECT_FALSE(level.isScrambled());
    EXPECT_EQ(level.timeLimit(), Level::DefaultTimeLimit);
    EXPECT_EQ(level.levelPath(), "new.lvl");
    EXPECT_EQ(level.vehicleCount(), 0);
    EXPECT_TRUE(level.exits().empty());
    EXPECT_EQ(level.gridPiece(0, 3)->item->firstBrickId(), BlankId);
    // The bottom row sits at 22 + 12 * 20 = 262: the board's top offset plus twelve 20-pixel rows.
    EXPECT_EQ(level.gridPiece(12, 11)->y, 262);
}

TEST_F(LevelFileTest, FailedSaveKeepsTheOldFile) {
    board.scratch.write("keep.lvl", "old level");
    board.vehicle(CarId, 1, 1, Direction::Right);

    // Writing stops with an error once the file reaches 100 bytes.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    // SIGXFSZ is ignored so that a write past the limit returns an error instead of killing the
    // test process.
    sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = level.saveAs(path("keep.lvl"));
    // The limit and the signal handler are restored before any expectation, so a failing check
    // cannot leave them set for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(board.scratch.read("keep.lvl"), "old level");
    // Only two entries remain, so the failed save left no temporary file behind.
    EXPECT_EQ(board.scratch.names().size(), 1u + 1u);  // keep.lvl and the Kwix folder, no leftovers

    // A save into a folder that does not exist fails rather than creating the folder.
    EXPECT_FALSE(level.saveAs(path("no/such/dir/x.lvl")));
    ASSERT_TRUE(level.saveAs(path("keep.lvl")));
    EXPECT_NE(board.scratch.read("keep.lvl"), "old level");
}

TEST_F(LevelFileTest, TimeLimitBeyondWhatTheFileHoldsIsRefused) {
    board.vehicle(CarId, 1, 1, Direction::Right);
    // The longest limit, with its part of a second cut off, reads back.
    level.setTimeLimit(9999999);
    ASSERT_TRUE(level.saveAs(path("long.lvl")));
    Level loaded;
    ASSERT_TRUE(loaded.loadLevel(path("long.lvl"), board.resources()));
    EXPECT_EQ(loaded.timeLimit(), 9999000);
    EXPECT_EQ(loaded.vehicleCount(), 1);

    // 10000 s would read back as 1000 s with every number after it shifted: the
    // save fails and the stored level stays.
    const std::string before = board.scratch.read("long.lvl");
    level.setTimeLimit(10000000);
    // The refusal happens before anything reaches disk, and text() returns an empty string in this
    // case as well.
    EXPECT_FALSE(level.saveAs(path("long.lvl")));
    EXPECT_EQ(board.scratch.read("long.lvl"), before);
    EXPECT_EQ(level.text(), "");
}

TEST_F(LevelFileTest, CellWithoutAPieceIsStoredAsMinusOneAndReadsBack) {
    // Removing the corner piece and placing nullptr at (0, 1) leaves both cells without a piece.
    level.removePiece(level.gridPiece(0, 0));
    level.placeGridPiece(0, 1, nullptr);
    ASSERT_TRUE(level.saveAs(path("hole.lvl")));
    const std::string text = board.scratch.read("hole.lvl");
    // The 21 characters are the 10-character header "13\n12\n50\n\n", then "100 0 " (6) for cell 0
    // and "-1 0 " (5) for cell 1. The default limit is written as 50 seconds.
    EXPECT_EQ(text.substr(0, 21), "13\n12\n50\n\n100 0 -1 0 ");
    Level loaded;
    ASSERT_TRUE(loaded.loadLevel(path("hole.lvl"), board.resources()));
    // On reading, -1 is an unknown id like any other, so the cell keeps the blank piece.
    EXPECT_EQ(loaded.gridPiece(0, 1)->item->firstBrickId(), BlankId);
}

TEST_F(LevelFileTest, LevelFileNamesHaveFourDigitsAndTheFirstFreeNumberIsTaken) {
    EXPECT_EQ(levelFileName("/game/Kwix_UserLevel", 1), "/game/Kwix_UserLevel/L0001.LVL");
    EXPECT_EQ(levelFileName("d", 123), "d/L0123.LVL");
    // Numbers wider than four digits are written in full, not cut to four.
    EXPECT_EQ(levelFileName("d", 12345), "d/L12345.LVL");

    // levelFileName with an empty folder returns "/L0003.LVL" and so on; substr(1) drops the
    // leading slash to make a path relative to the scratch folder.
    for (int n = 3; n <= 6; ++n) board.scratch.write("Kwix_UserLevel/" + levelFileName("", n).substr(1), "x");
    const std::string directory = board.scratch.at("Kwix_UserLevel");
    // Files 3 to 6 exist, so a search starting at 5 skips 5 and 6 and returns 7. A search starting
    // at 1 finds 1 free at once.
    EXPECT_EQ(firstFreeLevelFileName(directory, 5), directory + "/L0007.LVL");
    EXPECT_EQ(firstFreeLevelFileName(directory, 1), directory + "/L0001.LVL");
}

}  // namespace

}  // namespace vantrel
