// The music that the build writes into Kwix ("001.mod"): a 4-channel module
// that the game's own player loads with all its instruments, written with the
// effects the player supports, in tune, and playing more than a minute before it
// starts again, loud enough all the way and never clipping; and what the
// headless runner records while the game runs holds it. Skipped when the sounds
// have not been generated into this build directory (target vantrel-sounds).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "SoundAnalysis.h"
#include "audio/ModPlayer.h"
#include "audio/SoundSample.h"
#include "base/FilePaths.h"
#include "platform/headless/ScriptRunner.h"

namespace {

namespace fs = std::filesystem;

const std::string BinaryDir = VANTREL_BINARY_DIR;
constexpr double Rate = 22050.0;

class MusicDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(BinaryDir + "/Kwix/001.mod"))
            GTEST_SKIP() << "no generated music under " << BinaryDir << " (build the vantrel-sounds target)";
        platform_.setDirectory(BinaryDir);
        setPlatform(&platform_);
        path_ = "Kwix\\001.mod";
        ASSERT_TRUE(toProgramPath(path_));
        ASSERT_TRUE(player_.loadMod(path_));
    }
    void TearDown() override { setPlatform(nullptr); }

    // The cells of every pattern the song plays.
    std::vector<PatternCell> songCells() const {
        std::vector<PatternCell> cells;
        const ModModule& m = player_.module;
        for (int32_t o = 0; o < m.songLength; ++o)
            for (int32_t row = 0; row < ModModule::RowsPerPattern; ++row)
                for (int32_t ch = 0; ch < m.channelCount; ++ch) cells.push_back(m.cell(m.orders[o], row, ch));
        return cells;
    }

    ProgramDirPlatform platform_;
    std::string path_;
    ModPlayer player_{nullptr, 2};
};

TEST_F(MusicDataTest, LoadsWithTheGamesPlayerWithItsInstruments) {
    const ModModule& m = player_.module;
    EXPECT_EQ(m.channelCount, 4);
    EXPECT_EQ(m.sampleCount, 31);
    std::set<std::string> names;
    for (int32_t s = 1; s <= m.sampleCount; ++s)
        if (m.samples[static_cast<size_t>(s)].length > 0) names.insert(m.samples[static_cast<size_t>(s)].name);
    for (const char* needed : {"bass", "lead", "keys", "kick", "snare", "hat"}) EXPECT_EQ(names.count(needed), 1u) << needed;

    // Every instrument a pattern names has sound in it, and its loop lies inside.
    std::set<int32_t> used;
    for (const PatternCell& c : songCells())
        if (c.sample) used.insert(c.sample);
    EXPECT_GE(used.size(), 6u);
    for (int32_t s : used) {
        SCOPED_TRACE(s);
        const ModSample& sample = m.samples[static_cast<size_t>(s)];
        ASSERT_GT(sample.length, 0);
        EXPECT_GT(sample.volume, 0);
        EXPECT_LE(sample.loopStart + sample.loopLength, sample.length);
        int8_t loudest = 0;
        for (int8_t v : sample.data) loudest = std::max<int8_t>(loudest, static_cast<int8_t>(v < 0 ? -v : v));
        EXPECT_GT(loudest, 100);
    }
}

TEST_F(MusicDataTest, EveryNoteIsInTune) {
    // The player reads a period back into eighths of a semitone; every note of
    // the song lands on a whole semitone inside the player's table.
    int notes = 0;
    for (const PatternCell& c : songCells()) {
        if (c.noteIndex < 0) continue;
        ++notes;
        EXPECT_EQ((c.noteIndex - 8) % 8, 0) << c.noteIndex;
        EXPECT_GE(c.noteIndex, 8);
        EXPECT_LE(c.noteIndex, 8 + 8 * 35);
    }
    EXPECT_GT(notes, 500);
}

TEST_F(MusicDataTest, UsesTheEffectsThePlayerSupports) {
    std::set<std::string> found;
    for (const PatternCell& c : songCells()) {
        switch (c.effect) {
        case 0x0: if (c.parameter) found.insert("arpeggio"); break;
        case 0x1: found.insert("portamento up"); break;
        case 0x2: found.insert("portamento down"); break;
        case 0x3: found.insert("tone portamento"); break;
        case 0x4: found.insert("vibrato"); break;
        case 0x6: found.insert("vibrato"); found.insert("volume slide"); break;
        case 0xA: found.insert("volume slide"); break;
        case 0xD: found.insert("pattern break"); break;
        case 0xF: found.insert(c.parameter < 32 ? "speed" : "tempo"); break;
        default: break;
        }
    }
    for (const char* effect : {"arpeggio", "portamento up", "portamento down", "tone portamento", "vibrato",
                               "volume slide", "pattern break", "speed", "tempo"})
        EXPECT_EQ(found.count(effect), 1u) << effect;
}

TEST_F(MusicDataTest, PlaysOverAMinuteBeforeItLoopsAndSoundsAllTheWay) {
    player_.start();
    std::vector<double> left, right;
    int64_t loopFrame = -1;
    int32_t lastOrder = player_.orderPosition;
    // Up to ten minutes, and five seconds past the loop.
    for (int64_t frames = 0; frames < 10 * 60 * 22050; frames += ModPlayer::BlockFrames) {
        player_.renderBlock();
        for (int32_t i = 0; i < ModPlayer::BlockFrames; ++i) {
            left.push_back(player_.outputBlock[static_cast<size_t>(2 * i)]);
            right.push_back(player_.outputBlock[static_cast<size_t>(2 * i + 1)]);
        }
        if (loopFrame < 0 && player_.orderPosition < lastOrder) loopFrame = frames + ModPlayer::BlockFrames;
        lastOrder = player_.orderPosition;
        if (loopFrame >= 0 && frames > loopFrame + 5 * 22050) break;
    }
    ASSERT_GE(loopFrame, 0) << "the song never starts again";
    const double loopSeconds = static_cast<double>(loopFrame) / Rate;

    // Loud enough in every two seconds once faded in, the loop included; never
    // at the limits of the output; centred.
    double quietest = 1e9, loudest = 0;
    for (size_t at = static_cast<size_t>(2 * Rate); at + 2 * Rate <= left.size(); at += static_cast<size_t>(Rate)) {
        const size_t end = at + static_cast<size_t>(2 * Rate);
        const double level = std::max(soundanalysis::rms(left, at, end), soundanalysis::rms(right, at, end));
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    const double peak = std::max(soundanalysis::peak(left), soundanalysis::peak(right));
    const double offset = std::max(std::fabs(soundanalysis::mean(left)), std::fabs(soundanalysis::mean(right)));
    std::printf("001.mod: loops after %.1f s; 2-second RMS %.0f to %.0f, peak %.0f, offset %.1f (16-bit units)\n",
                loopSeconds, quietest, loudest, peak, offset);
    EXPECT_GE(loopSeconds, 60.0);
    EXPECT_GT(quietest, 600.0);
    EXPECT_LT(peak, 32000.0);
    EXPECT_LT(offset, 100.0);
}

TEST_F(MusicDataTest, TheRunnersRecordingOfTheGameHoldsTheMusic) {
    setPlatform(nullptr);
    ScratchDirectory scratch;
    RunnerOptions options;
    options.root = BinaryDir;
    options.audioOut = scratch.at("capture.wav");
    std::vector<ScriptCommand> script(1);
    script[0].kind = ScriptCommand::Kind::Frames;
    script[0].count = 300;  // five seconds
    std::ostringstream out, err;
    ASSERT_EQ(runScript(options, script, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("music Kwix\\001.mod"), std::string::npos) << out.str();

    SoundSample capture;
    ASSERT_TRUE(capture.loadFile(options.audioOut));
    ASSERT_EQ(capture.channels, 2);
    std::vector<double> left;
    for (size_t at = capture.dataStart; at + 4 <= capture.dataStart + capture.dataLength; at += 4)
        left.push_back(static_cast<int16_t>(capture.fileBytes[at] | (capture.fileBytes[at + 1] << 8)));
    ASSERT_EQ(left.size(), 300u * 22050 / 60);
    // Fading in over the first second, then playing.
    const double start = soundanalysis::rms(left, 0, static_cast<size_t>(0.2 * Rate));
    const double later = soundanalysis::rms(left, static_cast<size_t>(3 * Rate));
    std::printf("runner capture: RMS %.0f in the first 0.2 s, %.0f after 3 s\n", start, later);
    EXPECT_GT(later, 300.0);
    EXPECT_LT(start, later / 2);
}

}  // namespace
