/*
 * Tests DataFile, which reads and writes the game's text data. It opens a path in Read or Write
 * mode, matching names in any letter case and refusing empty, missing, directory and oversized
 * files. Reads take tokens, quoted strings and short signed integers across space, tab, comma,
 * semicolon and line-break delimiters, and numbers and strings can be written plainly or XORed
 * with scrambleKey. Every read works on a buffer filled by a Read-mode open or by openBytes and
 * advances position(), which must stay within the buffer however the data is cut or garbled.
 * Writes go to a pending file that replaces the target only at finishWrite, and an opening in one
 * mode refuses the other mode's calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataFile.h"
#include "graphics/SharedConstants.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

// Copies each char of the text into a byte, so literal strings can be handed to openBytes.
std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// Reads a token, or "<none>" when the read fails.
std::string nextToken(DataFile& file) {
    std::string out;
    // The output is returned only when readToken succeeds, so a failed read shows up as the
    // sentinel, which no test input holds as a token.
    return file.readToken(out) ? out : "<none>";
}

TEST(DataFileOpen, RefusesEmptyMissingAndDirectoryPaths) {
    ScratchDirectory dir;
    dir.write("empty.pck", "");
    dir.makeFolder("folder");
    DataFile file;
    EXPECT_FALSE(file.open("", DataFile::Mode::Read));
    EXPECT_FALSE(file.open("", DataFile::Mode::Write));
    // A file that exists but holds no bytes is refused, just as openBytes refuses an empty buffer.
    EXPECT_FALSE(file.open(dir.at("empty.pck"), DataFile::Mode::Read));
    EXPECT_FALSE(file.open(dir.at("missing.pck"), DataFile::Mode::Read));
    EXPECT_FALSE(file.open(dir.at("folder"), DataFile::Mode::Read));
    EXPECT_FALSE(file.open(dir.at("folder"), DataFile::Mode::Write));
    // Write mode does not create a missing parent folder.
    EXPECT_FALSE(file.open(dir.at("nofolder/x.lvl"), DataFile::Mode::Write));
    // After nothing but refusals, the object holds neither a buffer nor a path.
    EXPECT_FALSE(file.hasData());
    EXPECT_TRUE(file.path().empty());
    EXPECT_FALSE(file.openBytes({}));
}

// Item packs and levels are a few kilobytes: a file larger than the cap is not
// data of the game and is not read.
TEST(DataFileOpen, ReadsFilesUpToTheCapOnly) {
    ScratchDirectory dir;
    // "13 12 50" is 8 characters, and MaxDataFileBytes - 8 spaces pad it to exactly
    // MaxDataFileBytes, so this file sits right at the cap.
    const std::string text = "13 12 50" + std::string(MaxDataFileBytes - 8, ' ');
    dir.write("L0001.LVL", text);
    DataFile file;
    ASSERT_TRUE(file.open(dir.at("L0001.LVL"), DataFile::Mode::Read));
    int32_t value = 0;
    EXPECT_TRUE(file.readInt(value, false));
    EXPECT_EQ(value, 13);
    // One more byte puts the file past the cap, so the open fails, and the buffer from the earlier
    // open is gone as well.
    dir.write("L0001.LVL", text + " ");
    EXPECT_FALSE(file.open(dir.at("L0001.LVL"), DataFile::Mode::Read));
    EXPECT_FALSE(file.hasData());
}

TEST(DataFileOpen, ReadsWholeFileAndFindsNamesInAnotherCase) {
    ScratchDirectory dir;
    dir.write("Kwix_Level/City.pck", "city background 100");
    DataFile file;
    // Backslash path written in other letter cases, as the game names its data.
    ASSERT_TRUE(file.open(dir.path() + "/kwix_level/CITY.PCK", DataFile::Mode::Read));
    EXPECT_TRUE(file.hasData());
    // Reading starts at byte 0 of the whole file.
    EXPECT_EQ(file.position(), 0u);
    EXPECT_EQ(nextToken(file), "city");
    EXPECT_EQ(nextToken(file), "background");
    int32_t v = 0;
    EXPECT_TRUE(file.readInt(v, false));
    EXPECT_EQ(v, 100);
    // The data ends after 100, so a further integer read fails.
    EXPECT_FALSE(file.readInt(v, false));
    // rewind moves the position back to the start without reopening the file.
    file.rewind();
    EXPECT_EQ(nextToken(file), "city");
    // close drops both the buffer and the path, and reads made after it fail.
    file.close();
    EXPECT_FALSE(file.hasData());
    EXPECT_TRUE(file.path().empty());
    EXPECT_EQ(nextToken(file), "<none>");
}

TEST(DataFileRead, TokenThenNumberAcrossEveryDelimiter) {
    const std::vector<std::string> inputs = {
        "vehicles 3", "vehicles,3", "vehicles;3", "vehicles\t\t3", "vehicles\r\n3",
        "  ,;vehicles ;, 3\r\n",
    };
    // Each input places the delimiters differently, with leading runs and a trailing CR LF, and
    // every one must give the same token followed by 3.
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        DataFile file;
        ASSERT_TRUE(file.openBytes(bytesOf(input)));
        EXPECT_EQ(nextToken(file), "vehicles");
        int32_t v = -1;
        EXPECT_TRUE(file.readInt(v, false));
        EXPECT_EQ(v, 3);
    }
}

TEST(DataFileRead, TokensKeepPunctuationAndStopAtDelimiters) {
    DataFile file;
    // Dots, backslashes, underscores, hyphens and plus signs belong to the token, and only
    // delimiters split it.
    ASSERT_TRUE(file.openBytes(bytesOf("a.b\\c_d-e+f x\ty")));
    EXPECT_EQ(nextToken(file), "a.b\\c_d-e+f");
    EXPECT_EQ(nextToken(file), "x");
    EXPECT_EQ(nextToken(file), "y");
    EXPECT_EQ(nextToken(file), "<none>");
}

TEST(DataFileRead, OnlyDelimitersGiveNoToken) {
    DataFile file;
    ASSERT_TRUE(file.openBytes(bytesOf(" \t\r\n,;")));
    std::string out = "kept";
    // A failed readToken leaves the caller's string exactly as it was.
    EXPECT_FALSE(file.readToken(out));
    EXPECT_EQ(out, "kept");
}

TEST(DataFileRead, QuotedStrings) {
    DataFile file;
    ASSERT_TRUE(file.openBytes(bytesOf("\"big red van\" \"\" name\"quoted, text\"")));
    // When readToken meets a quote, it returns the text between the quotes with the spaces kept.
    EXPECT_EQ(nextToken(file), "big red van");
    // An empty quoted string is read by readQuoted as an empty text.
    std::string out = "x";
    EXPECT_TRUE(file.readQuoted(out));
    EXPECT_EQ(out, "");
    // A quote ends an unquoted token and opens the next read's quoted string.
    EXPECT_EQ(nextToken(file), "name");
    // The comma inside the quotes does not split the string.
    EXPECT_EQ(nextToken(file), "quoted, text");
    EXPECT_EQ(nextToken(file), "<none>");
}

TEST(DataFileRead, ReadQuotedSkipsToTheOpeningQuote) {
    DataFile file;
    ASSERT_TRUE(file.openBytes(bytesOf("skip this \"text\" tail")));
    std::string out;
    // readQuoted passes over the unquoted words, and the next read carries on after the closing
    // quote.
    EXPECT_TRUE(file.readQuoted(out));
    EXPECT_EQ(out, "text");
    EXPECT_EQ(nextToken(file), "tail");
}

TEST(DataFileRead, UnterminatedOrMissingQuoteFailsAndKeepsCallersString) {
    // Neither a lone opening quote nor text without any quote gives a string, and a second attempt
    // fails the same way.
    for (const std::string input : {"\"never closed", "no quote at all", "\""}) {
        SCOPED_TRACE(input);
        DataFile file;
        ASSERT_TRUE(file.openBytes(bytesOf(input)));
        std::string out = "untouched";
        EXPECT_FALSE(file.readQuoted(out));
        EXPECT_EQ(out, "untouched");
        EXPECT_FALSE(file.readQuoted(out));
        EXPECT_EQ(out, "untouched");
    }
    DataFile file;
    ASSERT_TRUE(file.openBytes(bytesOf("\"open")));
    std::string out = "untouched";
    // readToken also fails on an unclosed quote rather than returning the rest of the data.
    EXPECT_FALSE(file.readToken(out));
    EXPECT_EQ(out, "untouched");
}

TEST(DataFileRead, IntegerRules) {
    struct Case {
        const char* input;
        std::vector<int32_t> values;  // successful reads in order; the next read fails
    };
    const std::vector<Case> cases = {
        {"-12", {-12}},
        {"+7", {7}},
        {"0", {0}},
        {"abc42", {42}},          // letters before the digits are skipped
        {"12345", {1234, 5}},     // four characters at most
        {"-1234", {-123, 4}},     // the sign counts as one of them
        {"1-2", {-12}},           // a sign within the four sets the whole number
        {"12 34", {12, 34}},
        {"9999,1", {9999, 1}},
        {"x", {0}},               // data ends before a digit: still a success, 0
        {"--", {0}},
        {"5\n", {5}},             // the byte after the number is consumed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        DataFile file;
        ASSERT_TRUE(file.openBytes(bytesOf(c.input)));
        // Each expected value must be read in turn, and then one more read must fail and leave v
        // at -999.
        for (int32_t expected : c.values) {
            int32_t v = -999;
            ASSERT_TRUE(file.readInt(v, false));
            EXPECT_EQ(v, expected);
        }
        int32_t v = -999;
        EXPECT_FALSE(file.readInt(v, false));
        EXPECT_EQ(v, -999);
    }
}

TEST(DataFileRead, ByteAfterANumberIsLost) {
    DataFile file;
    ASSERT_TRUE(file.openBytes(bytesOf("12abc 7")));
    int32_t v = 0;
    ASSERT_TRUE(file.readInt(v, false));
    EXPECT_EQ(v, 12);
    // Reading 12 also consumes the 'a' that follows it, so the next token is "bc", not "abc".
    EXPECT_EQ(nextToken(file), "bc");
    ASSERT_TRUE(file.readInt(v, false));
    EXPECT_EQ(v, 7);
}

TEST(DataFileRead, TruncatedAndGarbageInputStaysInsideTheBuffer) {
    const std::string sample =
        "city background 100 road 0 1 road.bmp \"quoted name\" -12 vehicles 500 van 2 a b\r\n";
    // Every prefix, read with each kind of read until nothing more comes.
    for (size_t n = 1; n <= sample.size(); ++n) {
        // This is a prefix of length n, so the data may be cut in the middle of a quote, a number
        // or a CR LF.
        std::vector<uint8_t> bytes(sample.begin(), sample.begin() + static_cast<long>(n));
        for (int kind = 0; kind < 3; ++kind) {
            DataFile file;
            ASSERT_TRUE(file.openBytes(bytes));
            std::string s;
            int32_t v;
            int reads = 0;
            while (kind == 0   ? file.readToken(s)
                   : kind == 1 ? file.readQuoted(s)
                               : file.readInt(v, kind == 2 && n % 2 == 0)) {
                // No read may move the position past the n bytes it was given.
                ASSERT_LE(file.position(), n);
                // Capping the loop at 200 successful reads catches any read that keeps succeeding
                // without reaching the end.
                ASSERT_LT(++reads, 200);
            }
        }
    }
    // Pseudo-random bytes of every value, read with a mix of reads.
    uint32_t state = 12345;
    for (int round = 0; round < 50; ++round) {
        std::vector<uint8_t> bytes(1 + round * 7);
        for (uint8_t& b : bytes) {
            state = state * 1103515245u + 12345u;
            b = static_cast<uint8_t>(state >> 16);
        }
        DataFile file;
        ASSERT_TRUE(file.openBytes(bytes));
        std::string s;
        int32_t v;
        for (int step = 0; step < 1000; ++step) {
            bool ok = step % 3 == 0 ? file.readToken(s) : step % 3 == 1 ? file.readQuoted(s) : file.readInt(v, step % 2);
            ASSERT_LE(file.position(), bytes.size());
            // A failure before the end does not stop the loop, because a read of another kind may
            // still advance.
            if (!ok && file.position() >= bytes.size()) break;
        }
    }
}

TEST(DataFileWrite, RoundTripPlainAndScrambled) {
    ScratchDirectory dir;
    for (bool scrambled : {false, true}) {
        SCOPED_TRACE(scrambled);
        DataFile out;
        ASSERT_TRUE(out.open(dir.at("t.lvl"), DataFile::Mode::Write));
        EXPECT_FALSE(out.hasData());
        EXPECT_TRUE(out.writeInt(50, scrambled));
        EXPECT_TRUE(out.writeString(" ", scrambled));
        EXPECT_TRUE(out.writeInt(-7, scrambled));
        EXPECT_TRUE(out.writeString("\n", scrambled));
        ASSERT_TRUE(out.finishWrite());

        std::string onDisk = dir.read("t.lvl");
        std::string expected = "50 -7\n";
        if (scrambled)
            for (char& c : expected) c = static_cast<char>(c ^ scrambleKey);
        EXPECT_EQ(onDisk, expected);

        DataFile in;
        ASSERT_TRUE(in.open(dir.at("t.lvl"), DataFile::Mode::Read));
        int32_t v = 0;
        // With scrambled set to true, readInt undoes the XOR before it parses.
        ASSERT_TRUE(in.readInt(v, scrambled));
        EXPECT_EQ(v, 50);
        ASSERT_TRUE(in.readInt(v, scrambled));
        EXPECT_EQ(v, -7);
    }
}

TEST(DataFileWrite, RefusesNumbersTheReaderCannotTakeBack) {
    ScratchDirectory dir;
    DataFile out;
    ASSERT_TRUE(out.open(dir.at("n.lvl"), DataFile::Mode::Write));
    // Each of these needs five or more characters, which readInt, limited to four, could not read
    // back whole, so both modes refuse it.
    for (int32_t value : {10000, -1000, 1000000, INT32_MAX, INT32_MIN}) {
        EXPECT_FALSE(out.writeInt(value, false)) << value;
        EXPECT_FALSE(out.writeInt(value, true)) << value;
    }
    // These are the widest values accepted: four digits, or a minus sign with three.
    const int32_t widest[] = {9999, -999, 0, -1};
    for (int32_t value : widest) {
        ASSERT_TRUE(out.writeInt(value, false)) << value;
        ASSERT_TRUE(out.writeString(" ", false));
    }
    ASSERT_TRUE(out.finishWrite());
    // The refused writes added nothing to the file.
    EXPECT_EQ(dir.read("n.lvl"), "9999 -999 0 -1 ");

    DataFile in;
    ASSERT_TRUE(in.open(dir.at("n.lvl"), DataFile::Mode::Read));
    for (int32_t value : widest) {
        int32_t v = 12345;
        ASSERT_TRUE(in.readInt(v, false));
        EXPECT_EQ(v, value);
    }
}

TEST(DataFileWrite, PlainMarkerBeforeScrambledNumbers) {
    // A plain line feed read through unscrambling is neither a digit nor a sign.
    uint8_t lf = static_cast<uint8_t>('\n' ^ scrambleKey);
    EXPECT_FALSE((lf >= '0' && lf <= '9') || lf == '+' || lf == '-');

    ScratchDirectory dir;
    DataFile out;
    ASSERT_TRUE(out.open(dir.at("s.lvl"), DataFile::Mode::Write));
    // The marker is written plain, so it reads back as an ordinary token ahead of the scrambled
    // numbers.
    ASSERT_TRUE(out.writeString(ScrambleMarker, false));
    ASSERT_TRUE(out.writeInt(13, true));
    ASSERT_TRUE(out.writeString(" ", true));
    ASSERT_TRUE(out.writeInt(120, true));
    ASSERT_TRUE(out.finishWrite());

    DataFile in;
    ASSERT_TRUE(in.open(dir.at("s.lvl"), DataFile::Mode::Read));
    EXPECT_EQ(nextToken(in), "encrypted");
    int32_t v = 0;
    // Any plain line feed after the marker is decoded here with the key, and the check above shows
    // it is skipped rather than taken into the number.
    ASSERT_TRUE(in.readInt(v, true));
    EXPECT_EQ(v, 13);
    ASSERT_TRUE(in.readInt(v, true));
    EXPECT_EQ(v, 120);
}

TEST(DataFileWrite, WritesOnlyLowBytes) {
    ScratchDirectory dir;
    DataFile out;
    ASSERT_TRUE(out.open(dir.at("b.lvl"), DataFile::Mode::Write));
    // The bytes 0xff and 0x01 reach the disk unchanged, with no escaping.
    ASSERT_TRUE(out.writeString(std::string("A\xff\x01", 3), false));
    ASSERT_TRUE(out.finishWrite());
    EXPECT_EQ(dir.read("b.lvl"), std::string("A\xff\x01", 3));
}

TEST(DataFileWrite, AbandonedWriteKeepsThePreviousFile) {
    ScratchDirectory dir;
    dir.write("L0001.lvl", "old content");
    {
        DataFile out;
        ASSERT_TRUE(out.open(dir.at("L0001.lvl"), DataFile::Mode::Write));
        ASSERT_TRUE(out.writeString("half", false));
        // The target is untouched until the write is finished.
        EXPECT_EQ(dir.read("L0001.lvl"), "old content");
        // After close, writes and finishWrite fail, so the half-written text is never committed.
        out.close();
        EXPECT_FALSE(out.writeString("more", false));
        EXPECT_FALSE(out.finishWrite());
    }
    {
        DataFile out;  // destroyed without finishWrite
        ASSERT_TRUE(out.open(dir.at("L0001.lvl"), DataFile::Mode::Write));
        ASSERT_TRUE(out.writeString("half", false));
    }
    EXPECT_EQ(dir.read("L0001.lvl"), "old content");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"L0001.lvl"});  // no temporary file left
}

TEST(DataFileWrite, FinishReplacesTheFileFoundInAnotherCase) {
    ScratchDirectory dir;
    dir.write("Kwix_UserLevel/L0002.LVL", "old");
    DataFile out;
    // The folder is named in lower case here, and finishWrite replaces the file found there
    // instead of creating a second folder.
    ASSERT_TRUE(out.open(dir.path() + "/kwix_userlevel/L0002.LVL", DataFile::Mode::Write));
    ASSERT_TRUE(out.writeString("new", false));
    ASSERT_TRUE(out.finishWrite());
    // A finished write releases the path and refuses any further writes.
    EXPECT_TRUE(out.path().empty());
    EXPECT_FALSE(out.writeString("x", false));
    EXPECT_EQ(dir.read("Kwix_UserLevel/L0002.LVL"), "new");
    // Only the one file remains in the folder, so no temporary copy is left behind.
    EXPECT_EQ(dir.names("Kwix_UserLevel"), std::vector<std::string>{"L0002.LVL"});
}

TEST(DataFileWrite, ReadsAndWritesNeverShareAnOpening) {
    ScratchDirectory dir;
    dir.write("r.lvl", "1 2");
    DataFile file;
    ASSERT_TRUE(file.open(dir.at("r.lvl"), DataFile::Mode::Read));
    // A Read opening refuses every write call.
    EXPECT_FALSE(file.writeString("x", false));
    EXPECT_FALSE(file.writeInt(3, false));
    EXPECT_FALSE(file.finishWrite());

    ASSERT_TRUE(file.open(dir.at("w.lvl"), DataFile::Mode::Write));
    std::string s;
    int32_t v;
    // A Write opening has no buffer, so every kind of read fails.
    EXPECT_FALSE(file.readToken(s));
    EXPECT_FALSE(file.readQuoted(s));
    EXPECT_FALSE(file.readInt(v, false));
    // Reopening for reading abandons the write: the new file never appears.
    ASSERT_TRUE(file.open(dir.at("r.lvl"), DataFile::Mode::Read));
    auto names = dir.names();
    // The names are sorted so the check does not depend on the order names returns them in.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"r.lvl"});
}

}  // namespace

}  // namespace vantrel
