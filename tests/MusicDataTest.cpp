// The music that the build writes into Kwix ("001.mod"): a 4-channel module
// that the game's own player loads with all its instruments, written with the
// effects the player supports, in tune, and playing more than a minute before it
// starts again, loud enough all the way and never clipping; the top of the song
// sounds the same the second time, no note starts or ends with a click, and each side of
// the player's fixed panning has a share of the beat and of the tunes; and what
// the headless runner records while the game runs holds it. Skipped when the sounds
// have not been generated into this build directory (target vantrel-sounds).
// Also the generator's module writer and score notation on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "ScratchDirectory.h"
#include "SoundAnalysis.h"
#include "audio/ModModule.h"
#include "audio/ModPlayer.h"
#include "audio/ModTables.h"
#include "audio/SoundSample.h"
#include "base/FilePaths.h"
#include "programs/headless/ScriptRunner.h"
#include "tools/soundcheck/MusicMeasures.h"
#include "tools/sounddata/ModWriter.h"
#include "tools/sounddata/Score.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;

const std::string BinaryDir = VANTREL_BINARY_DIR;
constexpr double Rate = 22050.0;

TEST(ModWriterTest, TheGamesReaderReadsBackWhatWasWritten) {
    modwriter::Module m;
    m.title = "round trip";
    modwriter::Instrument looped;
    looped.name = "looped";
    looped.volume = 40;
    for (int i = 0; i < 64; ++i) looped.data.push_back(static_cast<int8_t>(i * 3 - 90));
    looped.loopStart = 32;
    looped.loopLength = 32;
    modwriter::Instrument once;
    once.name = "once";
    once.data = {1, 2, 3};  // odd: padded to a whole word
    m.instruments = {looped, once};
    m.patterns.resize(2);
    m.patterns[1].rows[5][2] = {12, 2, 0xA, 0x03};
    m.patterns[0].rows[63][3] = {35, 1, 0xF, 0x78};
    m.orders = {1, 0, 1};
    std::string error;
    const std::vector<uint8_t> bytes = modwriter::write(m, error);
    ASSERT_FALSE(bytes.empty()) << error;
    EXPECT_EQ(bytes.size(), 1084u + 2 * 1024 + 64 + 4);

    const ModModule read = parseModule(bytes, nullptr);
    EXPECT_EQ(read.title, "round trip");
    EXPECT_EQ(read.channelCount, 4);
    EXPECT_EQ(read.songLength, 3);
    EXPECT_EQ(read.orders[0], 1);
    EXPECT_EQ(read.orders[1], 0);
    EXPECT_EQ(read.patternCount, 2);
    EXPECT_EQ(read.samples[1].name, "looped");
    EXPECT_EQ(read.samples[1].volume, 40);
    EXPECT_EQ(read.samples[1].loopStart, 32);
    EXPECT_EQ(read.samples[1].loopEnd, 64);
    EXPECT_EQ(read.samples[1].data[10], looped.data[10]);
    EXPECT_EQ(read.samples[2].length, 4);
    EXPECT_EQ(read.samples[2].loopEnd, 2);  // plays once
    const PatternCell& slide = read.cell(1, 5, 2);
    EXPECT_EQ(slide.sample, 2);
    EXPECT_EQ(slide.noteIndex, 8 + 8 * 12);
    EXPECT_EQ(slide.effect, 0xA);
    EXPECT_EQ(slide.parameter, 3);
    EXPECT_EQ(read.cell(0, 63, 3).noteIndex, 8 + 8 * 35);
    EXPECT_EQ(read.cell(0, 63, 3).parameter, 0x78);
    EXPECT_EQ(read.cell(0, 0, 0).noteIndex, -1);

    // Every note of the three octaves is read back on its semitone.
    for (int note = 0; note < modwriter::Notes; ++note)
        EXPECT_EQ(noteIndexForPeriod(modwriter::periodOfNote(note)), 8 + 8 * note) << note;

    // What cannot be stored is refused with a reason.
    m.orders = {2};
    EXPECT_TRUE(modwriter::write(m, error).empty());
    EXPECT_FALSE(error.empty());
    m.orders = {0};
    m.patterns[0].rows[0][0].note = 36;
    error.clear();
    EXPECT_TRUE(modwriter::write(m, error).empty());
    EXPECT_FALSE(error.empty());
}

TEST(ScoreTest, PhrasesBecomeCells) {
    modwriter::Pattern pattern;
    score::PatternWriter writer(pattern);
    score::Voice lead;
    lead.channel = 1;
    lead.instrument = 2;
    EXPECT_EQ(writer.melody(lead, 0, "D-2/3~ x/1 C#3/2. r/2 E-2/2^ A-1/3%"), 13);
    const auto& rows = pattern.rows;
    EXPECT_EQ(rows[0][1].note, 14);
    EXPECT_EQ(rows[0][1].instrument, 2);
    EXPECT_FALSE(rows[0][1].hasEffect());
    EXPECT_EQ(rows[1][1].effect, 0x4);
    EXPECT_EQ(rows[1][1].parameter, lead.vibrato);
    EXPECT_EQ(rows[4][1].note, 25);
    EXPECT_EQ(rows[3][1].note, -1);
    // Nothing stops dead: a stop and a short note slide down by the release on
    // every tick, 4 ticks a row at least, on through the rest after them until
    // even a note at full volume is gone; then the rest writes nothing.
    for (int row : {3, 4, 5, 6}) {
        EXPECT_EQ(rows[static_cast<size_t>(row)][1].effect, 0xA) << row;
        EXPECT_EQ(rows[static_cast<size_t>(row)][1].parameter, lead.release) << row;
    }
    EXPECT_FALSE(rows[7][1].hasEffect());
    EXPECT_EQ(rows[8][1].effect, 0x3);
    EXPECT_EQ(rows[9][1].effect, 0x3);
    EXPECT_EQ(rows[9][1].parameter, 0);
    EXPECT_EQ(rows[11][1].effect, 0x1);  // the siren goes up first

    score::Voice keys;
    keys.channel = 3;
    keys.volume = 28;
    keys.release = 7;
    EXPECT_EQ(writer.chords(keys, 0, "D-1:m/2! G-1:7/2 r/1"), 5);
    EXPECT_EQ(rows[0][3].parameter, 0x37);
    EXPECT_EQ(rows[1][3].effect, 0xA);  // the stab gone within its second row
    EXPECT_EQ(rows[1][3].parameter, 7);
    EXPECT_EQ(rows[3][3].parameter, 0x4A);
    EXPECT_FALSE(rows[4][3].hasEffect());  // a held chord rings on

    score::DrumKit kit;
    kit.kick = 4;
    kit.hat = 7;
    EXPECT_EQ(writer.drums(kit, 0, "K-H-"), 4);
    EXPECT_EQ(rows[0][2].instrument, 4);
    EXPECT_EQ(rows[0][2].note, kit.drumNote);
    EXPECT_EQ(rows[2][2].note, kit.cymbalNote);
    const int order[4] = {2, 0, 3, 1};
    writer.global(0, 0xF, 6, order);
    EXPECT_EQ(rows[0][2].effect, 0xF);
    EXPECT_TRUE(writer.error().empty()) << writer.error();

    // Faults are reported, not written over.
    for (const char* bad : {"H-2/4", "D-2/0", "D-2", "D-4/1", "E#2/1", "D-2/70", "D-2/1?"}) {
        modwriter::Pattern p;
        score::PatternWriter w(p);
        w.melody(lead, 0, bad);
        EXPECT_FALSE(w.error().empty()) << bad;
    }
    modwriter::Pattern full;
    score::PatternWriter w(full);
    for (int i = 0; i < 5; ++i) w.global(7, 0xF, 6, order);
    EXPECT_FALSE(w.error().empty());
    // Two notes on one cell: the drums doubled onto a channel where a note is.
    modwriter::Pattern twice;
    score::PatternWriter t(twice);
    t.melody(lead, 0, "D-2/4");
    score::DrumKit onLead = kit;
    onLead.channel = lead.channel;
    t.drums(onLead, 0, "K---");
    EXPECT_FALSE(t.error().empty());
}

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
    void TearDown() override { resetProcessState(); }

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
    // Neither side carries the song: over every eight seconds (a pattern) the
    // louder side is at most twice as loud as the other.
    double lopsided = 1;
    for (size_t at = 0; at + 8 * Rate <= left.size(); at += static_cast<size_t>(Rate)) {
        const size_t end = at + static_cast<size_t>(8 * Rate);
        const double l = soundanalysis::rms(left, at, end), r = soundanalysis::rms(right, at, end);
        lopsided = std::max(lopsided, std::max(l, r) / std::max(1.0, std::min(l, r)));
    }
    const double peak = std::max(soundanalysis::peak(left), soundanalysis::peak(right));
    const double offset = std::max(std::fabs(soundanalysis::mean(left)), std::fabs(soundanalysis::mean(right)));
    std::printf("001.mod: loops after %.1f s; 2-second RMS %.0f to %.0f, peak %.0f, offset %.1f (16-bit units), "
                "sides at most %.2f to 1\n",
                loopSeconds, quietest, loudest, peak, offset, lopsided);
    EXPECT_GE(loopSeconds, 60.0);
    EXPECT_GT(quietest, 600.0);
    EXPECT_LT(peak, 32000.0);
    EXPECT_LT(offset, 100.0);
    EXPECT_LT(lopsided, 2.0);
}

TEST_F(MusicDataTest, TheTopOfTheSongSoundsTheSameTheSecondTime) {
    // Nothing of the end of the song rings on into its restarted top: the
    // second pass is the first, sample for sample, but for the few milliseconds
    // in which a note that the restart cuts fades out.
    const musicmeasures::LoopSeam seam = musicmeasures::loopSeam(player_.module);
    std::printf("001.mod: loops after %.2f s; the second pass differs for %.1f ms (%.1f / %.1f dB left / right)\n",
                seam.loopSeconds, seam.leakSeconds * 1000, seam.leakDb[0], seam.leakDb[1]);
    ASSERT_GT(seam.loopSeconds, 60.0);
    EXPECT_LE(seam.leakSeconds, ModPlayer::CutRampFrames / Rate);
    for (int side = 0; side < 2; ++side) EXPECT_LT(seam.leakDb[side], -40.0);
    EXPECT_TRUE(seam.ringingChannels.empty()) << "channel " << seam.ringingChannels.front() << " rings over the loop";
    for (int side = 0; side < 2; ++side) EXPECT_LT(seam.stepRatio[side], 3.0) << "a click at the loop";
}

TEST_F(MusicDataTest, NotesStartAndEndWithoutClicks) {
    // Over the first 80 seconds no sample step at a note's start, at a cut or
    // at a volume slide stands out of the 11.6 ms before it (a drum's first
    // sample jumping out of the beat, a note cut short by the next); and none
    // anywhere does by as much as such clicks did (0.07 to 0.16 of full scale):
    // the largest left are steps inside a drum's attack.
    const musicmeasures::Clicks clicks = musicmeasures::clicks(player_.module, 80);
    std::printf("001.mod: %zu isolated steps over 80 s, %d at notes' starts and ends, the largest %.3f of full scale\n",
                clicks.steps.size(), clicks.count("new note") + clicks.count("cut") + clicks.count("volume slide"),
                clicks.largest);
    for (const musicmeasures::Step& step : clicks.steps) {
        if (step.cause == "other") continue;
        ADD_FAILURE() << "a click of " << step.size << " at " << static_cast<double>(step.frame) / Rate
                      << " s on channel " << step.channel << " (" << step.cause << ", order " << step.order << " row "
                      << step.row << ")";
    }
    EXPECT_LT(clicks.largest, 0.1);
}

TEST_F(MusicDataTest, InstrumentsStartFromRestAndTheDrumsStillHit) {
    // Every instrument's first sample is silence; a drum's next few rise from
    // it, and, played at the rate of its note, it still reaches half its peak
    // within 1.5 ms: an attack, not a fade.
    const PeriodTableArray periods = buildPeriodTable();
    const ModModule& m = player_.module;
    std::set<std::pair<int32_t, int32_t>> played;  // sample and note
    for (const PatternCell& c : songCells())
        if (c.sample && c.noteIndex >= 0) played.insert({c.sample, c.noteIndex});
    for (const auto& [s, note] : played) {
        const ModSample& sample = m.samples[static_cast<size_t>(s)];
        SCOPED_TRACE(sample.name);
        int32_t peak = 0;
        for (int32_t i = 0; i < sample.length; ++i)
            peak = std::max(peak, std::abs(int32_t{sample.data[static_cast<size_t>(i)]}));
        EXPECT_LE(std::abs(sample.data[0]), 1);
        if (sample.loopEnd > 2) continue;  // tuned, not a drum
        for (size_t i = 1; i < 3; ++i) EXPECT_LE(std::abs(sample.data[i]), peak / 4) << i;
        const double rate = PeriodClock / periods[static_cast<size_t>(note + sample.finetune)];
        int32_t loudSample = 0;
        while (loudSample < sample.length && 2 * std::abs(sample.data[static_cast<size_t>(loudSample)]) < peak)
            ++loudSample;
        EXPECT_LT(loudSample / rate, 0.0015) << "rate " << rate;
    }
}

TEST_F(MusicDataTest, EachSideHasItsShareOfTheBeatAndTheTunes) {
    // Section by section (order entry by order entry): the sides within 6 dB of
    // each other; each side carrying rhythm (bass and drums) and tuned parts
    // (lead and keys) within 15 dB of its own level; and the beat (kick and
    // snare) and the lead never both on one side alone.
    enum Role { Rhythm = 1, Beat = 2, Tune = 4, Tuned = 8 };
    auto roles = [](const std::string& name) {
        if (name == "kick" || name == "snare") return Rhythm | Beat;
        if (name == "bass" || name.rfind("snare", 0) == 0 || name.rfind("hat", 0) == 0) return int(Rhythm);
        if (name == "lead") return Tune | Tuned;
        if (name.rfind("keys", 0) == 0) return int(Tuned);
        return 0;
    };
    auto louder = [](double a, double b) { return std::max(a, b) + 10 * std::log10(1 + std::pow(10, -std::fabs(a - b) / 10)); };
    const std::vector<musicmeasures::SectionBalance> sections = musicmeasures::sectionBalance(player_.module);
    ASSERT_GE(sections.size(), 8u);
    for (const musicmeasures::SectionBalance& section : sections) {
        SCOPED_TRACE("order " + std::to_string(section.order));
        EXPECT_LT(std::fabs(section.leftDb - section.rightDb), 6.0);
        double rhythm[2] = {-200, -200}, tuned[2] = {-200, -200}, beat[2] = {-200, -200}, tune[2] = {-200, -200};
        for (const musicmeasures::PartLevel& part : section.parts) {
            const int r = roles(part.name);
            const double level[2] = {part.leftDb, part.rightDb};
            for (int side = 0; side < 2; ++side) {
                if (r & Rhythm) rhythm[side] = louder(rhythm[side], level[side]);
                if (r & Tuned) tuned[side] = louder(tuned[side], level[side]);
                if (r & Beat) beat[side] = louder(beat[side], level[side]);
                if (r & Tune) tune[side] = louder(tune[side], level[side]);
            }
        }
        const double side[2] = {section.leftDb, section.rightDb};
        for (int s = 0; s < 2; ++s) {
            EXPECT_GT(rhythm[s], side[s] - 15) << (s ? "right" : "left") << " side without rhythm";
            EXPECT_GT(tuned[s], side[s] - 15) << (s ? "right" : "left") << " side without a tuned part";
        }
        // A part is on one side alone when the other side has it 12 dB softer or
        // not at all.
        auto alone = [](const double (&level)[2]) {
            return level[0] > level[1] + 12 ? 0 : level[1] > level[0] + 12 ? 1 : -1;
        };
        if (tune[0] > -200 || tune[1] > -200) {
            EXPECT_FALSE(alone(beat) >= 0 && alone(beat) == alone(tune)) << "the beat and the lead on one side";
        }
    }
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
    EXPECT_NE(out.str().find("music Kwix/001.mod"), std::string::npos) << out.str();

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

}  // namespace vantrel
