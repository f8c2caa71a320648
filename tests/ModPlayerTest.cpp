/*
 * Tests the module player against module files that ModBuilder builds byte by byte. It covers how
 * loadBytes and loadMod parse tagged, untagged and damaged data, and how the sequencer advances
 * speed, tempo, rows and orders. It also checks what each effect leaves in a channel, and what the
 * mixer, fades and stops put in the output. Each test loads bytes and calls start, then either
 * calls renderBlock and inspects public state, or pulls interleaved frames from nextFrame through
 * render. Many tests set fadeVolume to 256 and fadeMode to None after start, so the fade-in does
 * not hide the sound being checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "audio/ModPlayer.h"
#include "audio/ModTables.h"

namespace vantrel {

namespace {

// Header values for one sample slot. Length and loop fields are in bytes and are halved into words
// when written, so odd values lose a byte.
struct SampleSpec {
    int32_t length = 0;  // bytes (even)
    int32_t finetune = 0;
    int32_t volume = 64;
    int32_t loopStart = 0;
    // A loop of start 0 and 2 bytes is what the tests use for a sample that does not repeat.
    int32_t loopLength = 2;
    bool flat = false;  // every byte `level` instead of a square wave
    int8_t level = 0;
};

// One pattern entry to write. The period is the raw 12-bit value, and the sample may exceed 15,
// with its high nibble going into the first byte.
struct CellSpec {
    int32_t pattern, row, channel;
    int32_t period, sample, effect, parameter;
};

// Builds the bytes of a module: with a tag, 31 samples; with an empty tag the
// 15-sample variant.
struct ModBuilder {
    std::string tag = "M.K.";
    int32_t channels = 4;
    int32_t songLength = 1;
    std::vector<uint8_t> orders = {0};
    std::vector<SampleSpec> samples;  // slot 1 onwards
    std::vector<CellSpec> cells;
    int32_t extraPatterns = 0;  // patterns written beyond those the orders need

    std::vector<uint8_t> bytes() const {
        // Layout written: 20 title bytes, then for each slot 22 name bytes, length, finetune
        // nibble, volume, loop start and loop length. After the slots come the song length, a byte
        // 127, the 128-entry order table, the tag, the patterns and finally the sample data.
        const int32_t sampleCount = tag.empty() ? 15 : 31;
        std::vector<uint8_t> out(20, 'T');
        auto word = [&](int32_t v) {
            out.push_back(static_cast<uint8_t>((v / 2) >> 8));
            out.push_back(static_cast<uint8_t>(v / 2));
        };
        for (int32_t s = 0; s < sampleCount; ++s) {
            SampleSpec spec = s < static_cast<int32_t>(samples.size()) ? samples[s] : SampleSpec{};
            out.insert(out.end(), 22, 'n');
            word(spec.length);
            out.push_back(static_cast<uint8_t>(spec.finetune & 15));
            out.push_back(static_cast<uint8_t>(spec.volume));
            word(spec.loopStart);
            word(spec.loopLength);
        }
        out.push_back(static_cast<uint8_t>(songLength));
        out.push_back(127);
        // Highest is taken over all 128 order bytes, not just the first songLength, so an order
        // table of 128 threes gives four patterns whatever the song length.
        int32_t highest = 0;
        for (int32_t i = 0; i < 128; ++i) {
            uint8_t o = i < static_cast<int32_t>(orders.size()) ? orders[i] : 0;
            out.push_back(o);
            highest = std::max<int32_t>(highest, o);
        }
        out.insert(out.end(), tag.begin(), tag.end());
        const size_t patternStart = out.size();
        const int32_t patterns = highest + 1 + extraPatterns;
        // Each pattern is 64 rows of one 4-byte cell per channel, zero-filled so unlisted cells
        // hold no note.
        out.resize(patternStart + static_cast<size_t>(patterns) * 64 * channels * 4, 0);
        for (const CellSpec& c : cells) {
            size_t at = patternStart + ((static_cast<size_t>(c.pattern) * 64 + c.row) * channels + c.channel) * 4;
            // Example: period 856, sample 2, effect 0xC and parameter 33 encode as 0x03, 0x58,
            // 0x2C, 0x21.
            out[at] = static_cast<uint8_t>((c.sample & 0xF0) | ((c.period >> 8) & 15));
            out[at + 1] = static_cast<uint8_t>(c.period);
            out[at + 2] = static_cast<uint8_t>(((c.sample & 15) << 4) | c.effect);
            out[at + 3] = static_cast<uint8_t>(c.parameter);
        }
        // Sample data follows in slot order, only for slots given in samples. Unless flat, each
        // sample is a 32-byte cycle of 16 bytes at 100 and 16 at -100.
        for (size_t s = 0; s < samples.size(); ++s) {
            const SampleSpec& spec = samples[s];
            for (int32_t i = 0; i < spec.length; ++i) {
                int8_t v = spec.flat ? spec.level : i % 32 < 16 ? 100 : -100;  // a square wave
                out.push_back(static_cast<uint8_t>(v));
            }
        }
        return out;
    }
};

// Loads and starts in one step, returning the player so a further call can be chained onto it.
ModPlayer& loaded(ModPlayer& player, const ModBuilder& builder) {
    player.loadBytes(builder.bytes());
    player.start();
    return player;
}

// Renders blocks and gives every frame's left and right.
std::vector<int16_t> render(ModPlayer& player, int32_t frames) {
    std::vector<int16_t> out;
    int16_t l = 0, r = 0;
    // Stops early once nextFrame returns false, so the result can hold fewer than 2 × frames
    // entries; left and right alternate.
    for (int32_t i = 0; i < frames && player.nextFrame(l, r); ++i) {
        out.push_back(l);
        out.push_back(r);
    }
    return out;
}

// Bounds are indices into the interleaved vector, so frame f starts at index 2 × f.
bool anySound(const std::vector<int16_t>& frames, size_t from, size_t to) {
    for (size_t i = from; i < to && i < frames.size(); ++i)
        if (frames[i] != 0) return true;
    return false;
}

}  // namespace

// The table holds 8 entries per semitone: 856 sits at index 8 and its octave 428 sits 96 entries
// on, at 104. Period 0 gives -1, meaning no note. Periods longer than the table's first entry give
// negative indices, as 1712 gives -87.
TEST(ModPlayerTest, PeriodTableAndNoteIndices) {
    PeriodTableArray table = buildPeriodTable();
    EXPECT_FLOAT_EQ(table[0], 907.0f);
    EXPECT_NEAR(table[8], 856.09f, 0.01f);
    EXPECT_NEAR(table[104], 428.05f, 0.01f);
    EXPECT_NEAR(table[591], 12.72f, 0.01f);
    for (auto [period, note] : {std::pair{856, 8}, {0, -1}, {428, 103}, {453, 96}, {381, 120}, {1712, -87}})
        EXPECT_EQ(noteIndexForPeriod(period), note) << period;
    EXPECT_EQ(VibratoSine[16], 255);
    EXPECT_EQ(VibratoSine[0], 0);
}

TEST(ModPlayerTest, VolumeTableFollowsTheMusicVolume) {
    ModPlayer player(nullptr, 2);
    // Entries are indexed by channel volume × 256 plus the raw sample byte, read as signed, so 128
    // stands for -128 and 255 for -1. At volume 64 the byte is scaled by 57.
    auto entry = [&](int v, int b) { return player.volumeTable[static_cast<size_t>(v) * 256 + b]; };
    EXPECT_EQ(entry(64, 127), 127 * 57);
    EXPECT_EQ(entry(64, 128), -128 * 57);
    EXPECT_EQ(entry(1, 255), 0);      // -57/64 truncates toward zero
    EXPECT_EQ(entry(2, 255), -1);     // -114/64
    EXPECT_EQ(entry(0, 100), 0);
    player.setVolume(0);
    // After setVolume(0) the same entry is 0, so the table follows the music volume.
    EXPECT_EQ(entry(64, 127), 0);
}

TEST(ModPlayerTest, ReadsTaggedAndUntaggedModules) {
    ModBuilder b;
    b.orders = {0, 2, 1};
    b.songLength = 3;
    // Finetune -3 is written as the nibble 13 and read back as signed. Loop start 16 and length 32
    // give loopEnd 48.
    b.samples = {SampleSpec{64, -3, 40, 16, 32}, SampleSpec{10, 7, 99, 0, 2}};
    b.cells = {{2, 5, 3, 856, 2, 0xC, 33}};
    ModPlayer player(nullptr, 2);
    player.loadBytes(b.bytes());
    const ModModule& m = player.module;
    EXPECT_EQ(m.channelCount, 4);
    EXPECT_EQ(m.sampleCount, 31);
    // Three patterns, because the highest order is 2.
    EXPECT_EQ(m.patternCount, 3);
    EXPECT_EQ(m.songLength, 3);
    EXPECT_EQ(m.title, std::string(20, 'T'));
    const ModSample& s1 = m.samples[1];
    EXPECT_EQ(s1.length, 64);
    EXPECT_EQ(s1.finetune, -3);
    EXPECT_EQ(s1.volume, 40);
    EXPECT_EQ(s1.loopEnd, 48);
    ASSERT_EQ(s1.data.size(), 65u);
    EXPECT_EQ(s1.data[48], s1.data[16]);  // loop neighbour for interpolation
    EXPECT_EQ(s1.data[64], s1.data[63]);  // guard
    EXPECT_EQ(m.samples[2].volume, 64);   // 99 is limited
    const PatternCell& c = m.cell(2, 5, 3);
    EXPECT_EQ(c.sample, 2);
    EXPECT_EQ(c.noteIndex, 8);
    EXPECT_EQ(c.effect, 0xC);
    EXPECT_EQ(c.parameter, 33);
    EXPECT_EQ(m.cell(2, 5, 2).noteIndex, -1);

    // The cell on the last row and channel is only read back correctly if the pattern stride
    // follows the channel count that the tag gives.
    for (auto [tag, channels] : {std::pair{"6CHN", 6}, {"FLT8", 8}, {"8CHN", 8}, {"FLT4", 4}}) {
        ModBuilder t;
        t.tag = tag;
        t.channels = channels;
        t.cells = {{0, 63, channels - 1, 428, 1, 0, 0}};
        ModPlayer p(nullptr, 2);
        p.loadBytes(t.bytes());
        EXPECT_EQ(p.module.channelCount, channels) << tag;
        EXPECT_EQ(p.module.cell(0, 63, channels - 1).noteIndex, 103) << tag;
    }

    // No tag: 15 samples, 4 channels, patterns straight behind the order table.
    ModBuilder old;
    old.tag = "";
    old.samples = {SampleSpec{32}};
    old.cells = {{0, 0, 0, 453, 1, 0, 0}};
    ModPlayer p(nullptr, 2);
    p.loadBytes(old.bytes());
    EXPECT_EQ(p.module.sampleCount, 15);
    EXPECT_EQ(p.module.channelCount, 4);
    EXPECT_EQ(p.module.cell(0, 0, 0).noteIndex, 96);
    EXPECT_EQ(p.module.samples[1].length, 32);
}

TEST(ModPlayerTest, DamagedModulesLoadAndPlayWithoutReadingOutside) {
    std::vector<std::vector<uint8_t>> files;
    // The files are: empty, 100 bytes of 0xFF, a valid module cut at 1500 bytes, and one with song
    // length, orders, loops, periods, sample number and effect parameters out of range.
    files.push_back({});
    files.push_back(std::vector<uint8_t>(100, 0xFF));
    {
        ModBuilder b;  // song length 0, cut in the middle of the patterns
        b.songLength = 0;
        b.samples = {SampleSpec{64}};
        b.cells = {{0, 0, 0, 856, 1, 0, 0}};
        std::vector<uint8_t> bytes = b.bytes();
        // The header and order table end at byte 1084 and pattern 0 runs to byte 2108, so cutting
        // at 1500 ends inside pattern 0.
        bytes.resize(1500);
        files.push_back(bytes);
    }
    {
        ModBuilder b;  // song length 200, every order 255, loops past their samples
        b.songLength = 200;
        b.orders = std::vector<uint8_t>(128, 3);
        // Loop start 40 with length 100, loop start 200 on a 64-byte sample, and a loop length of
        // 60000 all run past their sample data; volume 200 is read as 64.
        b.samples = {SampleSpec{64, 0, 200, 40, 100}, SampleSpec{64, 0, 64, 200, 50}, SampleSpec{8, 0, 64, 0, 60000}};
        // Sample 255 is beyond the 31 slots, periods 4000, 30 and 1 are outside the table, and
        // effects such as offset 9, slides, tremolo and E commands carry large parameters.
        b.cells = {{3, 0, 0, 856, 1, 0, 0},     {3, 0, 1, 4000, 2, 0, 0},   {3, 0, 2, 30, 3, 9, 255},
                   {3, 0, 3, 1, 255, 0, 0x37},  {3, 1, 0, 856, 0, 1, 255},  {3, 1, 1, 856, 0, 2, 255},
                   {3, 2, 0, 0, 0, 0xE, 0x1F},  {3, 3, 0, 113, 1, 3, 255},  {3, 4, 0, 0, 0, 4, 0xFF},
                   {3, 5, 1, 0, 0, 0, 0xFF},    {3, 6, 2, 0, 0, 0xA, 0xF0}, {3, 7, 3, 0, 0, 7, 0xFF},
                   {3, 8, 0, 0, 0, 0xF, 0},     {3, 9, 0, 0, 0, 0xE, 0x5F}};
        std::vector<uint8_t> bytes = b.bytes();
        // Cutting 30 bytes removes all 8 bytes of the third sample and the last 22 of the second.
        bytes.resize(bytes.size() - 30);  // the last sample's data is cut short
        files.push_back(bytes);
    }
    for (size_t i = 0; i < files.size(); ++i) {
        ModPlayer player(nullptr, 2);
        player.loadBytes(files[i]);
        // Every file, including the empty one and the one with song length 0, reports a song
        // length from 1 to 128.
        EXPECT_GE(player.module.songLength, 1) << i;
        EXPECT_LE(player.module.songLength, 128) << i;
        player.start();
        std::vector<int16_t> out = render(player, 10 * ModPlayer::BlockFrames);
        // Ten blocks of two-channel frames, so nextFrame never returned false within them.
        EXPECT_EQ(out.size(), 20u * ModPlayer::BlockFrames) << i;
    }
    ModPlayer player(nullptr, 2);
    player.loadBytes(files[3]);
    EXPECT_EQ(player.module.songLength, 128);
    // An order table of all threes needs patterns 0 to 3.
    EXPECT_EQ(player.module.patternCount, 4);
    EXPECT_EQ(player.module.samples[1].volume, 64);
}

TEST(ModPlayerTest, LoadModReadsTheFile) {
    ScratchDirectory dir;
    ModBuilder b;
    b.samples = {SampleSpec{64}};
    std::vector<uint8_t> bytes = b.bytes();
    dir.write("001.mod", std::string(bytes.begin(), bytes.end()));
    ModPlayer player(nullptr, 2);
    EXPECT_TRUE(player.loadMod(dir.at("001.mod")));
    EXPECT_EQ(player.filePath, dir.at("001.mod"));
    EXPECT_EQ(player.module.samples[1].length, 64);
    // loadMod only loads; playing stays false until start.
    EXPECT_FALSE(player.playing);
    ModPlayer missing(nullptr, 2);
    EXPECT_FALSE(missing.loadMod(dir.at("none.mod")));

    // Larger than any module the player can use: not read at all.
    std::filesystem::resize_file(dir.at("001.mod"), ModPlayer::MaxModFileBytes);
    ModPlayer atTheCap(nullptr, 2);
    EXPECT_TRUE(atTheCap.loadMod(dir.at("001.mod")));
    EXPECT_EQ(atTheCap.module.samples[1].length, 64);
    std::filesystem::resize_file(dir.at("001.mod"), ModPlayer::MaxModFileBytes + 1);
    ModPlayer overTheCap(nullptr, 2);
    EXPECT_FALSE(overTheCap.loadMod(dir.at("001.mod")));
}

TEST(ModPlayerTest, SpeedAndTempo) {
    ModBuilder b;
    // Effect F sets the speed with parameter 3 and the tempo with 150.
    b.cells = {{0, 0, 0, 0, 0, 0xF, 3}, {0, 0, 1, 0, 0, 0xF, 150}};
    ModPlayer player(nullptr, 2);
    loaded(player, b).renderBlock();
    EXPECT_EQ(player.speed, 3);
    EXPECT_EQ(player.tempo, 150);
    // 367 frames per tick: seven ticks cover the block with 169 frames left.
    EXPECT_EQ(player.samplesLeftInTick, 7 * 367 - 2400);
    EXPECT_EQ(player.row, 3);  // rows at ticks 0, 3 and 6
}

TEST(ModPlayerTest, PatternBreakAndPositionJump) {
    struct Case {
        const char* name;
        int32_t startRow;
        CellSpec cell;
        int32_t row, order;
    };
    // D takes its parameter as two decimal digits, so 0x12 gives row 12, and a row past 63 such as
    // 70 gives row 0. B jumps to an order, and a jump at or past the song length of 3 goes back to
    // order 0.
    const std::vector<Case> cases = {
        {"D 0x12", 0, {0, 0, 0, 0, 0, 0xD, 0x12}, 12, 1},
        {"D 0x70", 0, {0, 0, 0, 0, 0, 0xD, 0x70}, 0, 1},
        {"D on row 63", 63, {0, 63, 0, 0, 0, 0xD, 0x05}, 5, 2},
        {"B 2", 0, {0, 0, 0, 0, 0, 0xB, 2}, 0, 2},
        {"B beyond the song", 0, {0, 0, 0, 0, 0, 0xB, 9}, 0, 0},
        {"end of the song", 63, {0, 0, 0, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        ModBuilder b;
        b.songLength = 3;
        b.orders = {0, 1, 2};
        b.cells = {c.cell};
        // For the end case, pattern 0 is last in the orders and playback starts on its row 63, so
        // the row after it wraps the song to order 0.
        if (std::string(c.name) == "end of the song") b.orders = {1, 1, 0};
        ModPlayer player(nullptr, 2);
        loaded(player, b);
        player.row = c.startRow;
        if (std::string(c.name) == "end of the song") player.orderPosition = 2;
        player.speed = 16;  // one row in the first block
        player.renderBlock();
        EXPECT_EQ(player.row, c.row) << c.name;
        EXPECT_EQ(player.orderPosition, c.order) << c.name;
    }
}

TEST(ModPlayerTest, NotesSetPeriodsWithFinetuneAndClamp) {
    ModBuilder b;
    // Sample 2 has finetune -8, which moves note 8 down to index 0, so one finetune step is one
    // table entry.
    b.samples = {SampleSpec{64, 0}, SampleSpec{64, -8}};
    b.cells = {{0, 0, 0, 856, 1, 0, 0}, {0, 0, 1, 856, 2, 0, 0}, {0, 0, 2, 1712, 1, 0, 0}, {0, 0, 3, 13, 1, 0xC, 80}};
    ModPlayer player(nullptr, 2);
    loaded(player, b).renderBlock();
    PeriodTableArray table = buildPeriodTable();
    EXPECT_FLOAT_EQ(player.channels[0].period, table[8]);
    EXPECT_FLOAT_EQ(player.channels[1].period, table[0]);
    EXPECT_FLOAT_EQ(player.channels[2].period, table[0]);  // note -87 clamps to 0
    EXPECT_FLOAT_EQ(player.channels[0].frequency, PeriodClock / table[8]);
    EXPECT_EQ(player.channels[3].volume, 64);               // C 80 limited
    EXPECT_EQ(player.channels[3].noteIndex, noteIndexForPeriod(13));
}

TEST(ModPlayerTest, SlidesVolumeAndPortamento) {
    ModBuilder b;
    b.samples = {SampleSpec{64, 0, 32}};
    b.cells = {{0, 0, 0, 428, 1, 0xA, 0x20},  // slide up 2 per tick
               {0, 0, 1, 428, 1, 0xA, 0x05},  // slide down 5 per tick
               {0, 0, 2, 428, 1, 2, 4},       // portamento down 4 per tick
               {0, 0, 3, 428, 1, 0xE, 0xA9}}; // fine volume up 9
    ModPlayer player(nullptr, 2);
    loaded(player, b);
    // At speed 5, slides act on ticks 1 to 4 only, giving four steps: 32 + 4 × 2 = 40, 32 − 4 × 5
    // = 12, and a period rise of 4 × 4 = 16. The fine volume slide adds 9 once.
    player.speed = 5;
    player.renderBlock();  // ticks 0..4 of row 0 and tick 0 of row 1 (empty row)
    EXPECT_EQ(player.channels[0].volume, 32 + 4 * 2);
    EXPECT_EQ(player.channels[1].volume, 32 - 4 * 5);
    EXPECT_FLOAT_EQ(player.channels[2].period, buildPeriodTable()[103] + 16.0f);
    EXPECT_EQ(player.channels[3].volume, 41);
    EXPECT_EQ(player.channels[3].outputVolume, 41);
}

TEST(ModPlayerTest, TonePortamentoStopsAtItsTarget) {
    ModBuilder b;
    b.samples = {SampleSpec{64}};
    b.cells = {{0, 0, 0, 856, 1, 0, 0}, {0, 1, 0, 428, 0, 3, 100}, {0, 2, 0, 0, 0, 3, 0},
               {0, 3, 0, 0, 0, 3, 0},   {0, 4, 0, 0, 0, 3, 0},     {0, 5, 0, 0, 0, 3, 0}};
    ModPlayer player(nullptr, 2);
    loaded(player, b);
    // Speed 3 gives two slide ticks of 100 per row, and rows with parameter 0 keep the speed of
    // 100. About 428 of distance from table[8] to table[103] takes five ticks.
    player.speed = 3;
    std::vector<float> periods;
    for (int i = 0; i < 3; ++i) {
        player.renderBlock();
        periods.push_back(player.channels[0].period);
    }
    PeriodTableArray table = buildPeriodTable();
    // The note of the tone portamento does not restart the period; it slides 100
    // per tick toward its target and stays there.
    EXPECT_FLOAT_EQ(player.channels[0].targetPeriod, table[103]);
    EXPECT_FLOAT_EQ(periods.back(), table[103]);
    EXPECT_EQ(player.channels[0].portamentoSpeed, 100.0f);
}

TEST(ModPlayerTest, UnloopedSamplesEndAndLoopedSamplesRepeat) {
    for (bool looped : {false, true}) {
        ModBuilder b;
        b.samples = {SampleSpec{400, 0, 64, looped ? 200 : 0, looped ? 200 : 2}};
        b.cells = {{0, 0, 0, 428, 1, 0, 0}};
        ModPlayer player(nullptr, 2);
        loaded(player, b);
        player.speed = 31;  // a single row for the whole test
        // A fade volume of 256 with no fade mode plays at full level from the first frame instead
        // of fading in from 0.
        player.fadeVolume = 256;
        player.fadeMode = ModPlayer::FadeMode::None;
        // At period 428 the sample plays 8372 bytes a second: 400 bytes are gone
        // after about 1054 frames.
        std::vector<int16_t> out = render(player, 3 * ModPlayer::BlockFrames);
        // Indices 0 to 1800 are the first 900 frames. From index 4400, which is frame 2200, only
        // the looped sample still sounds.
        EXPECT_TRUE(anySound(out, 0, 1800)) << looped;
        EXPECT_EQ(anySound(out, 2 * 2200, out.size()), looped) << looped;
    }
}

TEST(ModPlayerTest, ChannelsArePannedLeftRightRightLeft) {
    for (int32_t ch = 0; ch < 8; ++ch) {
        ModBuilder b;
        b.tag = "8CHN";
        b.channels = 8;
        // A 2000-byte sample looped over its whole length keeps sounding through the 500 frames.
        b.samples = {SampleSpec{2000, 0, 64, 0, 2000}};
        b.cells = {{0, 0, ch, 428, 1, 0, 0}};
        ModPlayer player(nullptr, 2);
        loaded(player, b);
        player.fadeVolume = 256;
        player.fadeMode = ModPlayer::FadeMode::None;
        std::vector<int16_t> out = render(player, 500);
        bool left = false, right = false;
        for (size_t i = 0; i < out.size(); i += 2) {
            left = left || out[i] != 0;
            right = right || out[i + 1] != 0;
        }
        // In each group of four, channels 0 and 3 are left and 1 and 2 are right, and each channel
        // is heard on one side only.
        bool expectLeft = ch % 4 == 0 || ch % 4 == 3;
        EXPECT_EQ(left, expectLeft) << ch;
        EXPECT_EQ(right, !expectLeft) << ch;
    }
}

TEST(ModPlayerTest, FadesInAndOut) {
    ModBuilder b;
    b.samples = {SampleSpec{64, 0, 64, 0, 64}};
    b.cells = {{0, 0, 0, 428, 1, 0, 0}};
    ModPlayer player(nullptr, 2);
    loaded(player, b);
    // start begins a fade-in from 0.
    EXPECT_EQ(player.fadeVolume, 0);
    EXPECT_EQ(player.fadeMode, ModPlayer::FadeMode::In);
    render(player, ModPlayer::BlockFrames);
    // A step every 102 frames: at frames 101, 203, ..., 2345.
    EXPECT_EQ(player.fadeVolume, 23);
    // Stopped during the fade-in, it fades out from there: 22 steps down to
    // below 2, starting with the next piece the player renders.
    player.stop();
    std::vector<int16_t> out = render(player, 100 * ModPlayer::BlockFrames);
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(player.finished);
    EXPECT_GE(out.size() / 2, 22u * 102);
    EXPECT_LE(out.size() / 2, 22u * 102 + ModPlayer::PieceFrames);
    int16_t l = 0, r = 0;
    // Once finished, nextFrame returns false and render stops.
    EXPECT_FALSE(player.nextFrame(l, r));

    // Stopped at once after starting: it ends instead of staying silent forever.
    ModPlayer quiet(nullptr, 2);
    // Stopped while the fade volume is still 0.
    loaded(quiet, b).stop();
    render(quiet, 2 * ModPlayer::BlockFrames);
    EXPECT_TRUE(quiet.finished);
}

TEST(ModPlayerTest, WhatChangesIsHeardWithinAPieceAndAPromptStopEndsWithoutACut) {
    // A loud square wave on the left, past the fade-in.
    ModBuilder b;
    b.samples = {SampleSpec{64, 0, 64, 0, 64}};
    b.cells = {{0, 0, 0, 428, 1, 0, 0}};
    auto playing = [&b](ModPlayer& player) {
        loaded(player, b);
        player.fadeVolume = 256;
        player.fadeMode = ModPlayer::FadeMode::None;
        return render(player, 1000);  // part of the way into a piece
    };
    auto lastSounding = [](const std::vector<int16_t>& frames) {
        for (size_t i = frames.size(); i-- > 0;)
            if (frames[i] != 0) return static_cast<int32_t>(i / 2);
        return -1;
    };

    // Switched off: the rest of the piece rendered, then gone within 64 frames.
    ModPlayer stopped(nullptr, 2);
    const std::vector<int16_t> before = playing(stopped);
    const int16_t loudest = *std::max_element(before.begin(), before.end());
    ASSERT_GT(loudest, 4000);
    stopped.stopPromptly();
    const std::vector<int16_t> after = render(stopped, ModPlayer::BlockFrames);
    EXPECT_TRUE(stopped.finished);
    EXPECT_FALSE(stopped.playing);
    EXPECT_LE(lastSounding(after), ModPlayer::PieceFrames + 64);
    // It ramps down: its last frames are a whisper of what it played, not a cut
    // from full level to nothing.
    const int32_t last = lastSounding(after);
    // The last four sounding left samples must be at most an eighth of the loudest value played
    // before the stop.
    for (int32_t i = std::max(0, last - 3); i <= last; ++i)
        EXPECT_LE(std::abs(after[static_cast<size_t>(2 * i)]), loudest / 8) << i;

    // A new volume, and a restart, are heard from the next piece on.
    ModPlayer quietened(nullptr, 2);
    playing(quietened);
    quietened.setVolume(0);
    // Volume 0 takes effect from the next piece, so nothing sounds after the first PieceFrames
    // frames.
    EXPECT_LE(lastSounding(render(quietened, ModPlayer::BlockFrames)), ModPlayer::PieceFrames);
    ModPlayer restarted(nullptr, 2);
    playing(restarted);
    restarted.restartSong();  // the fade-in starts from silence at once
    const std::vector<int16_t> top = render(restarted, 100);
    EXPECT_FALSE(anySound(top, 0, top.size()));
}

TEST(ModPlayerTest, ASoundCutShortFadesOutInAFewMilliseconds) {
    // A steady level on the left, cut at a known frame in each of the ways the
    // player cuts: it steps down to nothing in sixteenths, not at once, and is
    // gone 64 frames after the cut. (A tick is 441 frames at tempo 125.)
    struct Case {
        const char* name;
        CellSpec cut;
        int32_t cutFrame;  // of the last step down
    };
    // Cut frames at speed 6: row 1 starts at tick 6, and note cut EC1 acts at tick 1. A slide of
    // 15 from 64 reaches 4 at tick 4 and 0 at tick 5.
    const Case cases[] = {
        {"volume set to 0", {0, 1, 0, 0, 0, 0xC, 0}, 6 * 441},
        {"note cut on tick 1", {0, 0, 0, 0, 0, 0xE, 0xC1}, 441},
        {"volume slide, 15 a tick", {0, 0, 0, 0, 0, 0xA, 0x0F}, 5 * 441},
        {"a new note of a silent sample", {0, 1, 0, 428, 2, 0, 0}, 6 * 441},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModBuilder b;
        SampleSpec steady{64, 0, 64, 0, 64, true, 100};
        SampleSpec silent{64, 0, 64, 0, 64, true, 0};
        b.samples = {steady, silent};
        b.cells = {{0, 0, 0, 428, 1, 0, 0}};
        // Volume slides and E commands go on the note's own cell, while the other cuts are a
        // second cell on row 1.
        if (c.cut.effect == 0xA || c.cut.effect == 0xE)
            b.cells[0] = {0, 0, 0, 428, 1, c.cut.effect, c.cut.parameter};
        else
            b.cells.push_back(c.cut);
        ModPlayer player(nullptr, 2);
        loaded(player, b);
        player.fadeVolume = 256;
        player.fadeMode = ModPlayer::FadeMode::None;
        const std::vector<int16_t> out = render(player, 8 * 441);
        // The steady sample's byte 100 at volume 64 gives 100 times the default music volume.
        const int32_t level = 100 * ModPlayer::DefaultMusicVolume;
        ASSERT_EQ(out[2], level);
        int32_t largestStep = 0;
        // Largest change between successive left samples; it must stay within one sixteenth of the
        // level, plus 1 for rounding.
        for (size_t i = 4; i < out.size(); i += 2) largestStep = std::max(largestStep, std::abs(out[i] - out[i - 2]));
        EXPECT_LE(largestStep, level / 16 + 1);
        // Silence is required from CutRampFrames after the cut frame to the end, with the index
        // doubled for the interleaving.
        EXPECT_FALSE(anySound(out, 2 * static_cast<size_t>(c.cutFrame + ModPlayer::CutRampFrames), out.size()));
    }
}

TEST(ModPlayerTest, OutputIsTheMixAtTheFadeVolumeHeldToSixteenBits) {
    // Two loud channels on the left, in step: at this music volume their sum
    // runs well past 16 bits, and between the square's edges it passes through
    // every value in between.
    ModBuilder b;
    b.samples = {SampleSpec{64, 0, 64, 0, 64}};
    // Channels 0 and 3 are both panned left, so the right side must stay 0.
    b.cells = {{0, 0, 0, 428, 1, 0, 0}, {0, 0, 3, 428, 1, 0, 0}};
    for (int32_t fade : {256, 200, 100}) {
        ModPlayer player(nullptr, 2);
        loaded(player, b);
        player.setVolume(255);
        player.fadeVolume = fade;
        player.fadeMode = ModPlayer::FadeMode::None;
        player.renderBlock();
        int held = 0;
        for (int32_t i = 0; i < ModPlayer::BlockFrames; ++i) {
            const int64_t sum = (static_cast<int64_t>(player.leftAccumulator[static_cast<size_t>(i)]) * fade) >> 8;
            const int64_t expected = std::clamp<int64_t>(sum, -32768, 32767);
            held += expected != sum;
            ASSERT_EQ(player.outputBlock[static_cast<size_t>(2 * i)], expected) << "fade " << fade << " frame " << i;
            ASSERT_EQ(player.outputBlock[static_cast<size_t>(2 * i + 1)], 0);
        }
        // At fade 256 and 200 the sum exceeds 16 bits on some frames and is held at the limit; at
        // 100 it never does.
        EXPECT_EQ(held > 0, fade > 100) << fade;
    }
}

TEST(ModPlayerTest, RestartKeepsChannelsRingingAndStartClearsThem) {
    ModBuilder b;
    b.samples = {SampleSpec{64, 0, 64, 0, 64}};
    b.cells = {{0, 0, 0, 428, 1, 0, 0}};
    ModPlayer player(nullptr, 2);
    loaded(player, b);
    render(player, 3 * ModPlayer::BlockFrames);
    player.stop();
    // restartSong resets the order and row and fades in again, but keeps the channels, so sample 1
    // is still set; start, by contrast, clears them.
    player.restartSong();
    EXPECT_EQ(player.fadeMode, ModPlayer::FadeMode::In);
    EXPECT_EQ(player.orderPosition, 0);
    EXPECT_EQ(player.row, 0);
    EXPECT_EQ(player.channels[0].sample, 1);  // still sounding
    EXPECT_TRUE(player.playing);
    player.playing = false;
    player.start();
    EXPECT_EQ(player.channels[0].sample, 0);
    // start reports true again on the loaded module.
    EXPECT_TRUE(player.start());
}

TEST(ModPlayerTest, RenderingIsDeterministic) {
    ModBuilder b;
    b.songLength = 2;
    b.orders = {0, 1};
    b.samples = {SampleSpec{300, 3, 50, 100, 200}, SampleSpec{128, -2, 64, 0, 2}};
    b.cells = {{0, 0, 0, 428, 1, 4, 0x48}, {0, 0, 1, 339, 2, 0, 0x37}, {0, 4, 2, 508, 1, 7, 0x66},
               {1, 0, 3, 856, 2, 0xA, 0x01}, {1, 8, 0, 226, 1, 6, 0x02}};
    // Two players given the same bytes must produce identical frames over 20 blocks through
    // vibrato, arpeggio, tremolo, volume slide, and vibrato with volume slide.
    ModPlayer a(nullptr, 2), c(nullptr, 2);
    loaded(a, b);
    loaded(c, b);
    std::vector<int16_t> first = render(a, 20 * ModPlayer::BlockFrames);
    std::vector<int16_t> second = render(c, 20 * ModPlayer::BlockFrames);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(anySound(first, 0, first.size()));
    // isEffect is false for a player constructed with these arguments.
    EXPECT_FALSE(a.isEffect());
}

TEST(ModPlayerTest, EffectsOnLaterTicks) {
    // Speed 6: the first block runs row 0 on tick 0 and ticks 1 to 5.
    ModBuilder b;
    b.tag = "8CHN";
    b.channels = 8;
    b.samples = {SampleSpec{4000, 0, 32, 0, 4000}};
    b.cells = {{0, 0, 0, 428, 1, 0, 0x37},   // arpeggio +3, +7 semitones
               {0, 0, 1, 428, 1, 0xE, 0xC3}, // note cut on tick 3
               {0, 0, 2, 428, 1, 9, 0x02},   // start 512 samples in
               {0, 0, 3, 428, 1, 7, 0x44},   // tremolo speed 4 depth 4
               {0, 0, 4, 428, 1, 4, 0x48},   // vibrato speed 4 depth 8
               {0, 0, 5, 428, 1, 0xE, 0x13}, // fine portamento up 3
               {0, 0, 6, 428, 1, 0xE, 0x23}, // fine portamento down 3
               {0, 0, 7, 428, 1, 0xE, 0xB9}}; // fine volume down 9
    ModPlayer player(nullptr, 2);
    loaded(player, b).renderBlock();
    PeriodTableArray table = buildPeriodTable();
    const ModChannel* c = player.channels;
    // Tick 5: 5 mod 3 = 2 selects the low nibble (+7); the period stays.
    EXPECT_FLOAT_EQ(c[0].frequency, PeriodClock / table[103 + 8 * 7]);
    EXPECT_FLOAT_EQ(c[0].period, table[103]);
    // The cut on tick 3 zeroes both the volume and the output volume.
    EXPECT_EQ(c[1].volume, 0);
    EXPECT_EQ(c[1].outputVolume, 0);
    const int32_t step = static_cast<int32_t>(PeriodClock / table[103] * 0.18575963f);
    // Offset 0x02 starts 512 bytes in; position counts in 4096ths of a byte, and 2400 frames of
    // the truncated per-frame step follow.
    EXPECT_EQ(c[2].position, 512 * 4096 + 2400 * step);
    // Tremolo read the wave at 0, 4, 8, 12 and 16 (255): 32 + (255 x 4 >> 6).
    EXPECT_EQ(c[3].outputVolume, 47);
    EXPECT_EQ(c[3].volume, 32);
    EXPECT_EQ(c[3].wavePosition, 20);
    // Vibrato at wave value 255 with depth 8 adds 15 to the period used for the frequency only;
    // the stored period is unchanged.
    EXPECT_FLOAT_EQ(c[4].frequency, PeriodClock / (table[103] + 15.0f));
    EXPECT_FLOAT_EQ(c[4].period, table[103]);
    // Fine portamento moves the period once by 3, with up lowering it and down raising it.
    EXPECT_FLOAT_EQ(c[5].period, table[103] - 3.0f);
    EXPECT_FLOAT_EQ(c[6].period, table[103] + 3.0f);
    // Fine volume down 9, from 32.
    EXPECT_EQ(c[7].volume, 23);
}

}  // namespace vantrel
