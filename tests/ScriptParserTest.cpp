/*
 * Tests parseScript, which reads a script line by line into ScriptCommand entries, and the helpers
 * that turn game-state names into numbers and back. Blank lines and text after '#' give no
 * command. Each command records its line number. Parsing stops at the first bad line and reports
 * that line and an error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "base/GameState.h"
#include "base/WindowMessages.h"
#include "programs/headless/ScriptRunner.h"

namespace vantrel {

namespace {

TEST(ScriptParserTest, ReadsEveryCommandAndSkipsComments) {
    std::istringstream in(
        "# a comment\n"
        "frames 10\n"
        "  tap 12 34   # trailing comment\n"
        "down 1 2\nmove 3 4\nup\n"
        "keydown Up\nkeyup start\nkeydown escape\n"
        "quit\n"
        "until Menu 300\nuntil 3\n"
        "shot out.png\n"
        "boxtime 2500\nsuspend 86400000\n"
        "focus out\nfocus in\n"
        "text\n"
        "answer Go  back\nleave\n"
        "  clipboard  AbC d_-9 \r\nclipboard\n");
    std::vector<ScriptCommand> script;
    int line = 0;
    std::string error;
    ASSERT_TRUE(parseScript(in, script, line, error)) << error;
    // There are 22 lines: one is a pure comment, and each of the other 21 gives exactly one
    // command.
    ASSERT_EQ(script.size(), 21u);
    EXPECT_EQ(script[0].kind, ScriptCommand::Kind::Frames);
    EXPECT_EQ(script[0].count, 10);
    EXPECT_EQ(script[1].kind, ScriptCommand::Kind::Tap);
    EXPECT_EQ(script[1].x, 12);
    EXPECT_EQ(script[1].y, 34);
    // Lines are counted from 1, and the comment line counts, so the tap on the third line records
    // 3.
    EXPECT_EQ(script[1].line, 3);
    EXPECT_EQ(script[5].key, VK_UP);
    // "keyup start" gives VK_RETURN.
    EXPECT_EQ(script[6].key, VK_RETURN);
    EXPECT_EQ(script[7].key, VK_ESCAPE);
    EXPECT_EQ(script[9].state, StateMenu);
    EXPECT_EQ(script[9].count, 300);
    // "until 3" reads the state as a number, 3 giving StatePlay, and with no count the count
    // defaults to 5000.
    EXPECT_EQ(script[10].state, StatePlay);
    EXPECT_EQ(script[10].count, 5000);
    EXPECT_EQ(script[11].path, "out.png");
    EXPECT_EQ(script[12].kind, ScriptCommand::Kind::BoxTime);
    EXPECT_EQ(script[12].count, 2500);
    EXPECT_EQ(script[13].kind, ScriptCommand::Kind::Suspend);
    EXPECT_EQ(script[13].count, 86400000);
    EXPECT_EQ(script[14].kind, ScriptCommand::Kind::FocusOut);
    EXPECT_EQ(script[15].kind, ScriptCommand::Kind::FocusIn);
    EXPECT_EQ(script[16].kind, ScriptCommand::Kind::Text);
    EXPECT_EQ(script[17].kind, ScriptCommand::Kind::Answer);
    EXPECT_EQ(script[17].path, "Go back");  // the words of the answer's name
    EXPECT_EQ(script[18].kind, ScriptCommand::Kind::Leave);
    // The clipboard's text as it stands, spaces inside kept; none empties it.
    EXPECT_EQ(script[19].kind, ScriptCommand::Kind::Clipboard);
    // The trailing "\r" and the spaces around the text are dropped.
    EXPECT_EQ(script[19].path, "AbC d_-9");
    EXPECT_EQ(script[20].kind, ScriptCommand::Kind::Clipboard);
    EXPECT_EQ(script[20].path, "");
}

TEST(ScriptParserTest, ReportsTheLineOfABadCommand) {
    // Each text is wrong in one way: a number is missing or negative, a key, state or command is
    // unknown, an argument is extra, or a suspend goes above 86400000.
    const char* bad[] = {"frames\n", "frames -1\n", "tap 1\n", "tap a b\n", "keydown NoSuchKey\n",
                         "until Nowhere\n", "jump 3\n", "up 1\n", "shot\n", "frames 1 2\n",
                         "boxtime\n", "boxtime -5\n", "suspend 86400001\n", "suspend 1 2\n",
                         "focus\n", "focus away\n", "focus in now\n", "text 1\n", "answer\n", "leave now\n"};
    for (const char* text : bad) {
        std::istringstream in(std::string("frames 1\n\n") + text);
        std::vector<ScriptCommand> script;
        int line = 0;
        std::string error;
        EXPECT_FALSE(parseScript(in, script, line, error)) << text;
        EXPECT_EQ(line, 3) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScriptParserTest, StateNamesAndNumbers) {
    int32_t s = -1;
    EXPECT_TRUE(parseGameState("victory", s));
    EXPECT_EQ(s, StateVictory);
    // "17" is read as a number and gives StateBusted.
    EXPECT_TRUE(parseGameState("17", s));
    EXPECT_EQ(s, StateBusted);
    EXPECT_TRUE(parseGameState("keys", s));
    EXPECT_EQ(s, StateKeys);
    // INT32_MIN is accepted as a number even though it names no state.
    EXPECT_TRUE(parseGameState("-2147483648", s));
    EXPECT_EQ(s, INT32_MIN);
    // Not numbers of a state: refused, never thrown out of range.
    for (const char* text : {"1x", "-", "", "+3", " 3", "3066666666", "-2147483649", "99999999999999999999"})
        EXPECT_FALSE(parseGameState(text, s)) << text;
    // Every refused text leaves s as it was.
    EXPECT_EQ(s, INT32_MIN);
    EXPECT_EQ(gameStateName(StateUserLevels), "UserLevels");
    // A number with no name is written back as its digits.
    EXPECT_EQ(gameStateName(9), "9");
}

}  // namespace

}  // namespace vantrel
