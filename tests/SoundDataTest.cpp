// The sound effects that the build synthesises into Kwix: every file the game
// plays is there under its exact name, loads with the game's WAV reader and
// plays in its format, and between them they use all twelve formats. Nobody
// listens on the build machines, so each sound is measured instead: no constant
// offset, no clipping, silence at both ends, the pitch and envelope of what it
// is meant to be, and no mirror images or folded aliases from the way the game
// plays the files stored at 11025 and 44100 Hz. The figures are printed as the tests run. Skipped when the
// sounds have not been generated into this build directory (target
// vantrel-sounds).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "ProgramDirPlatform.h"
#include "SoundAnalysis.h"
#include "audio/SoundSample.h"
#include "audio/SoundSource.h"
#include "base/FilePaths.h"
#include "tools/sounddata/SoundCatalogue.h"
#include "tools/sounddata/SoundData.h"
#include "tools/sounddata/WavWriter.h"
#include "tools/soundcheck/EffectMeasures.h"

namespace vantrel {

namespace {

namespace fs = std::filesystem;
using soundanalysis::Samples;

const std::string BinaryDir = VANTREL_BINARY_DIR;
constexpr double FullScale = 32768.0;

// Every sound file the game plays by name.
const char* const GameSounds[] = {
    "Tick.wav",       "Tick1.wav",      "Warning.wav",    "Traffic.wav",    "Cop.wav",
    "victory.wav",    "Notify.wav",     "busted.wav",     "MenuOpen.wav",   "CarExit_01.wav",
    "CarExit_02.wav", "CarExit_03.wav", "CarExit_04.wav", "CarExit_05.wav", "TruckExit_01.wav",
    "TruckExit_02.wav", "TruckExit_03.wav", "Carhorn_01.wav", "Carhorn_02.wav", "TruckHorn_01.wav",
    "TruckHorn_02.wav",
};

bool soundsGenerated() { return fs::exists(BinaryDir + "/Kwix/Tick.wav"); }

// A sound file as the game's reader sees it, with its samples decoded at the
// file's own rate for measuring.
struct Recording {
    std::string name;
    SoundSample sample;
    int rate = 0;
    std::vector<Samples> channels;  // 16-bit units; 8-bit data as (b - 128) x 256

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
    size_t at(double t) const { return std::min(frames(), static_cast<size_t>(std::max(0.0, t) * rate)); }
    Samples mix() const {
        Samples out(frames(), 0.0);
        for (const Samples& c : channels)
            for (size_t i = 0; i < out.size(); ++i) out[i] += c[i] / static_cast<double>(channels.size());
        return out;
    }
    // The spectrum of about `seconds` of the mixed channels centred on t.
    std::vector<double> spectrumAt(double t, double seconds, double& binHz) const {
        size_t n = 256;
        while (static_cast<double>(n) < seconds * rate) n <<= 1;
        binHz = static_cast<double>(rate) / static_cast<double>(n);
        const size_t centre = at(t);
        const size_t from = centre > n / 2 ? centre - n / 2 : 0;
        return soundanalysis::spectrum(mix(), from, n);
    }
    double rmsBetween(double from, double to) const { return soundanalysis::rms(mix(), at(from), at(to)); }
};

class SoundDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!soundsGenerated())
            GTEST_SKIP() << "no generated sounds under " << BinaryDir << " (build the vantrel-sounds target)";
        platform_.setDirectory(BinaryDir);
        setPlatform(&platform_);
    }
    void TearDown() override { resetProcessState(); }

    // Loads a sound by the relative name the game uses ("Kwix\\Tick.wav").
    static bool load(const std::string& name, Recording& out) {
        std::string path = "Kwix\\" + name;
        if (!toProgramPath(path) || !out.sample.loadFile(path)) return false;
        out.name = name;
        const SoundSample& s = out.sample;
        out.rate = static_cast<int>(s.sampleRate);
        const size_t width = s.bitsPerSample / 8;
        const size_t frameBytes = width * s.channels;
        if (frameBytes == 0) return false;
        out.channels.assign(s.channels, Samples());
        for (size_t at = s.dataStart; at + frameBytes <= s.dataStart + s.dataLength; at += frameBytes) {
            for (size_t c = 0; c < s.channels; ++c) {
                const uint8_t* p = s.fileBytes.data() + at + c * width;
                out.channels[c].push_back(width == 1 ? (p[0] - 128) * 256.0
                                                     : static_cast<double>(static_cast<int16_t>(p[0] | (p[1] << 8))));
            }
        }
        return true;
    }

    static Recording loaded(const std::string& name) {
        Recording r;
        EXPECT_TRUE(load(name, r)) << name;
        return r;
    }

    // The fundamental at time t: the lowest strong peak between lowHz and highHz.
    static double fundamentalAt(const Recording& r, double t, double window, double lowHz, double highHz) {
        double binHz = 0;
        const std::vector<double> m = r.spectrumAt(t, window, binHz);
        return soundanalysis::lowestStrongHz(m, binHz, lowHz, highHz, 0.3);
    }
    static double strongestAt(const Recording& r, double t, double window, double lowHz, double highHz) {
        double binHz = 0;
        const std::vector<double> m = r.spectrumAt(t, window, binHz);
        return soundanalysis::strongestHz(m, binHz, lowHz, highHz);
    }

    ProgramDirPlatform platform_;
};

TEST_F(SoundDataTest, EverySoundLoadsAndPlaysInItsFormatAndAllTwelveFormatsAreUsed) {
    std::set<int> formats;
    for (const char* name : GameSounds) {
        SCOPED_TRACE(name);
        // The exact name must exist: the game's names are matched without regard
        // to case only as a fallback.
        ASSERT_TRUE(fs::is_regular_file(BinaryDir + "/Kwix/" + name));
        Recording r;
        ASSERT_TRUE(load(name, r));
        const SoundSample& s = r.sample;
        ASSERT_TRUE(s.sampleRate == 11025 || s.sampleRate == 22050 || s.sampleRate == 44100) << s.sampleRate;
        ASSERT_TRUE(s.bitsPerSample == 8 || s.bitsPerSample == 16);
        ASSERT_TRUE(s.channels == 1 || s.channels == 2);
        EXPECT_EQ(s.blockAlign, s.channels * s.bitsPerSample / 8);
        EXPECT_EQ(s.bytesPerSecond, s.sampleRate * s.blockAlign);
        EXPECT_EQ(s.dataLength % s.blockAlign, 0u);
        ASSERT_GT(r.frames(), 100u);

        SoundSource source;
        ASSERT_TRUE(source.bind(&s, 0));
        formats.insert(source.formatCode);

        // Played at the engine's 22050 Hz: 44100 Hz drops every other frame,
        // 11025 Hz repeats every frame but the first and the last.
        std::vector<int16_t> left, right;
        int16_t l = 0, rr = 0;
        while (source.nextFrame(l, rr) && left.size() < 10000000) {
            left.push_back(l);
            right.push_back(rr);
        }
        const size_t n = r.frames();
        const size_t expected = s.sampleRate == 22050 ? n : s.sampleRate == 44100 ? (n + 1) / 2 : 2 * n - 2;
        ASSERT_EQ(left.size(), expected);
        const Samples& first = r.channels[0];
        const Samples& second = r.channels.back();
        for (size_t i = 0; i < left.size(); i += 97) {
            const size_t from = s.sampleRate == 22050 ? i : s.sampleRate == 44100 ? 2 * i : (i + 1) / 2;
            ASSERT_EQ(left[i], static_cast<int16_t>(first[from])) << "frame " << i;
            ASSERT_EQ(right[i], static_cast<int16_t>(second[from])) << "frame " << i;
        }
    }
    // Rates 1, 2, 4 plus width 8, 16 plus channels 32, 64.
    const std::set<int> all = {41, 42, 44, 49, 50, 52, 73, 74, 76, 81, 82, 84};
    EXPECT_EQ(formats, all);
}

TEST_F(SoundDataTest, EverySoundIsCleanlyCut) {
    std::printf("%-17s %5s %3s %2s %6s %6s %7s %7s %6s %7s\n", "sound", "rate", "bit", "ch", "secs", "peak", "offset",
                "ends", "rise", "tailRMS");
    for (const char* name : GameSounds) {
        SCOPED_TRACE(name);
        Recording r;
        ASSERT_TRUE(load(name, r));
        double peak = 0, offset = 0, ends = 0, rise = 0, tail = 0;
        const size_t halfMs = static_cast<size_t>(0.0005 * r.rate), fiveMs = static_cast<size_t>(0.005 * r.rate);
        for (const Samples& c : r.channels) {
            peak = std::max(peak, soundanalysis::peak(c));
            offset = std::max(offset, std::fabs(soundanalysis::mean(c)));
            ends = std::max({ends, std::fabs(c.front()), std::fabs(c.back())});
            // How loud the first half millisecond is next to the rest of the
            // first five: a sound that starts at full strength clicks.
            const double after = soundanalysis::rms(c, halfMs, fiveMs);
            if (after > 0) rise = std::max(rise, soundanalysis::rms(c, 0, halfMs) / after);
            tail = std::max(tail, soundanalysis::rms(c, c.size() - 4 * halfMs));
        }
        std::printf("%-17s %5d %3d %2zu %6.3f %6.3f %7.4f %7.4f %6.3f %7.4f\n", name, r.rate, r.sample.bitsPerSample,
                    r.channels.size(), r.seconds(), peak / FullScale, offset / FullScale, ends / FullScale, rise,
                    tail / FullScale);
        // Loud, but never at the ends of the range.
        EXPECT_GT(peak, 0.5 * FullScale);
        EXPECT_LT(peak, 0.95 * FullScale);
        // No constant offset: under half a percent of full scale.
        EXPECT_LT(offset, 0.005 * FullScale);
        // Starts and ends at rest: the first and last values within one 8-bit
        // step, a start that swells rather than jumps, an end that has died away.
        EXPECT_LE(ends, 256.0);
        EXPECT_LT(rise, 0.5);
        EXPECT_LT(tail, 0.01 * FullScale);
    }
}

TEST_F(SoundDataTest, TicksAreShortClicks) {
    for (const char* name : {"Tick.wav", "Tick1.wav"}) {
        SCOPED_TRACE(name);
        const Recording r = loaded(name);
        std::printf("%s: %.1f ms\n", name, 1000 * r.seconds());
        EXPECT_LT(r.seconds(), 0.05);
        // A click is loudest at once: the first 10 ms hold most of its energy.
        EXPECT_GT(r.rmsBetween(0, 0.01), 2 * r.rmsBetween(0.015, r.seconds()));
    }
}

TEST_F(SoundDataTest, WarningIsABeepAtItsPitch) {
    const Recording r = loaded("Warning.wav");
    const double hz = strongestAt(r, r.seconds() / 2, 0.1, 200, 5000);
    std::printf("Warning.wav: %.0f ms at %.1f Hz\n", 1000 * r.seconds(), hz);
    EXPECT_NEAR(hz, 880.0, 10.0);
    EXPECT_LT(r.seconds(), 0.25);
    // Held: as loud in its second quarter as in its third.
    const double a = r.rmsBetween(0.25 * r.seconds(), 0.5 * r.seconds());
    const double b = r.rmsBetween(0.5 * r.seconds(), 0.75 * r.seconds());
    EXPECT_NEAR(a / b, 1.0, 0.1);
}

TEST_F(SoundDataTest, HornsSoundTheirFundamentals) {
    // A car horn between 300 and 600 Hz; an air horn well below it. Both hold
    // their note while they blow.
    struct Horn {
        const char* name;
        double first, second;  // times inside a blast
        double low, high;      // where the fundamental must lie
    };
    const Horn horns[] = {
        {"Carhorn_01.wav", 0.12, 0.35, 300, 600},   {"Carhorn_02.wav", 0.06, 0.31, 300, 600},
        {"TruckHorn_01.wav", 0.25, 0.6, 100, 300},  {"TruckHorn_02.wav", 0.3, 0.85, 100, 300},
    };
    double lowestCar = 1e9, highestTruck = 0;
    for (const Horn& h : horns) {
        SCOPED_TRACE(h.name);
        const Recording r = loaded(h.name);
        const double a = fundamentalAt(r, h.first, 0.08, 60, 4000);
        const double b = fundamentalAt(r, h.second, 0.08, 60, 4000);
        std::printf("%s: fundamental %.1f Hz, then %.1f Hz\n", h.name, a, b);
        EXPECT_GE(a, h.low);
        EXPECT_LE(a, h.high);
        EXPECT_NEAR(b / a, 1.0, 0.03);
        if (h.low == 300) lowestCar = std::min(lowestCar, a);
        else highestTruck = std::max(highestTruck, a);
    }
    EXPECT_LT(highestTruck * 1.3, lowestCar);
}

TEST_F(SoundDataTest, SirenSweepsUpAndDown) {
    const Recording r = loaded("Cop.wav");
    std::vector<double> track;
    for (double t = 0.1; t < r.seconds() - 0.1; t += 0.02) track.push_back(strongestAt(r, t, 0.04, 400, 2500));
    const double low = *std::min_element(track.begin(), track.end());
    const double high = *std::max_element(track.begin(), track.end());
    // Turns of direction of the sweep, ignoring wobbles of a few hertz.
    int turns = 0, direction = 0;
    double anchor = track.front();
    for (double hz : track) {
        if (std::fabs(hz - anchor) < 40) continue;
        const int d = hz > anchor ? 1 : -1;
        if (direction != 0 && d != direction) ++turns;
        direction = d;
        anchor = hz;
    }
    std::printf("Cop.wav: sweeps %.0f to %.0f Hz, %d turns in %.2f s\n", low, high, turns, r.seconds());
    EXPECT_GT(high / low, 1.8);
    EXPECT_NEAR(low, 650, 60);
    EXPECT_NEAR(high, 1400, 60);
    EXPECT_GE(turns, 3);
}

TEST_F(SoundDataTest, VehiclesPullAway) {
    // Cars: the engine's note climbs, the tyres squeal at the start, the car is
    // gone at the end. Trucks: a lower engine, and a hiss of brakes instead.
    for (const char* name : {"CarExit_01.wav", "CarExit_02.wav", "CarExit_03.wav", "CarExit_04.wav", "CarExit_05.wav",
                             "TruckExit_01.wav", "TruckExit_02.wav", "TruckExit_03.wav"}) {
        SCOPED_TRACE(name);
        const bool truck = std::string(name).rfind("Truck", 0) == 0;
        const Recording r = loaded(name);
        const double start = fundamentalAt(r, truck ? 0.1 : 0.08, 0.15, 15, 400);
        double top = 0;
        for (double t = 0.3; t < 1.2; t += 0.05) top = std::max(top, fundamentalAt(r, t, 0.15, 15, 400));
        double binHz = 0;
        const std::vector<double> early = r.spectrumAt(0.15, 0.1, binHz);
        const double squeal = soundanalysis::tonality(early, binHz, 800, 3000);
        const std::vector<double> opening = r.spectrumAt(0.1, 0.1, binHz);
        const double hiss = soundanalysis::energyAbove(opening, binHz, 2000);
        double loudest = 0;
        for (double t = 0; t < r.seconds(); t += 0.05) loudest = std::max(loudest, r.rmsBetween(t, t + 0.05));
        const double tail = r.rmsBetween(0.9 * r.seconds(), r.seconds());
        std::printf("%s: engine %.0f Hz rising to %.0f Hz, squeal %.0fx, hiss %.0f%%, tail %.2f of loudest\n", name,
                    start, top, squeal, 100 * hiss, tail / loudest);
        EXPECT_GT(top, 1.5 * start);
        EXPECT_LT(tail, 0.3 * loudest);
        if (truck) {
            EXPECT_LT(top, 100.0);
            // Ten times a car's: the hiss of the brakes (which the trucks stored
            // at 11025 Hz hold only up to their low-pass at 4 kHz).
            EXPECT_GT(hiss, 0.15);
        } else {
            EXPECT_GT(top, 100.0);
            EXPECT_GT(squeal, 20.0);
        }
    }
}

TEST_F(SoundDataTest, ChimeRingsUpAndDiesAway) {
    const Recording r = loaded("Notify.wav");
    const double ding = strongestAt(r, 0.08, 0.1, 300, 3000);
    const double dong = strongestAt(r, 0.35, 0.1, 300, 3000);
    double loudest = 0;
    for (double t = 0; t < r.seconds(); t += 0.02) loudest = std::max(loudest, r.rmsBetween(t, t + 0.02));
    const double end = r.rmsBetween(0.8 * r.seconds(), r.seconds());
    std::printf("Notify.wav: %.0f Hz then %.0f Hz, last fifth at %.2f of loudest\n", ding, dong, end / loudest);
    EXPECT_GT(ding, 600);
    EXPECT_GT(dong, ding * 1.2);
    EXPECT_LT(end, 0.2 * loudest);
    // Struck: at full strength within 30 ms of each strike.
    EXPECT_GT(r.rmsBetween(0.0, 0.03), 0.5 * loudest);
}

TEST_F(SoundDataTest, FanfareClimbsToItsLongTopNote) {
    const Recording r = loaded("victory.wav");
    const double times[4] = {0.06, 0.19, 0.32, 0.75};
    double notes[4];
    for (int k = 0; k < 4; ++k) notes[k] = strongestAt(r, times[k], 0.05, 300, 2000);
    std::printf("victory.wav: %.0f %.0f %.0f %.0f Hz\n", notes[0], notes[1], notes[2], notes[3]);
    for (int k = 1; k < 4; ++k) EXPECT_GT(notes[k], notes[k - 1] * 1.1);
    EXPECT_NEAR(notes[3], 1046.5, 15);
    // The top note is held, not struck and gone.
    EXPECT_GT(r.rmsBetween(0.9, 1.1), 0.3 * r.rmsBetween(0.45, 0.65));
}

TEST_F(SoundDataTest, BustedStepsDown) {
    const Recording r = loaded("busted.wav");
    const double times[4] = {0.15, 0.47, 0.79, 1.3};
    double notes[4];
    for (int k = 0; k < 4; ++k) notes[k] = fundamentalAt(r, times[k], 0.2, 80, 1000);
    std::printf("busted.wav: %.1f %.1f %.1f %.1f Hz\n", notes[0], notes[1], notes[2], notes[3]);
    for (int k = 1; k < 4; ++k) EXPECT_LT(notes[k], notes[k - 1]);
    EXPECT_NEAR(notes[0], 196.0, 4);
    EXPECT_GT(notes[0] / notes[3], 1.12);  // two semitones and more
}

TEST_F(SoundDataTest, TrafficPassesFromLeftToRight) {
    const Recording r = loaded("Traffic.wav");
    ASSERT_EQ(r.channels.size(), 2u);
    auto balance = [&r](double from, double to) {
        return soundanalysis::rms(r.channels[0], r.at(from), r.at(to)) /
               soundanalysis::rms(r.channels[1], r.at(from), r.at(to));
    };
    const double early = balance(0.4, 0.9), late = balance(1.9, 2.4);
    std::printf("Traffic.wav: %.2f s, left/right %.2f early and %.2f late\n", r.seconds(), early, late);
    EXPECT_GT(r.seconds(), 2.0);
    EXPECT_GT(early, 1.3);
    EXPECT_LT(late, 1 / 1.3);
}

TEST_F(SoundDataTest, MenuWhooshSweepsUpThroughNoise) {
    // Air, not a note: the band that sounds climbs, and no tone stands out of it
    // the way the warning beep's does.
    const Recording r = loaded("MenuOpen.wav");
    const double first = strongestAt(r, 0.3 * r.seconds(), 0.04, 100, 8000);
    const double last = strongestAt(r, 0.75 * r.seconds(), 0.04, 100, 8000);
    double binHz = 0;
    const std::vector<double> middle = r.spectrumAt(0.5 * r.seconds(), 0.04, binHz);
    const double airy = soundanalysis::tonality(middle, binHz, 100, 8000);
    const Recording beep = loaded("Warning.wav");
    const std::vector<double> held = beep.spectrumAt(0.5 * beep.seconds(), 0.04, binHz);
    const double tonal = soundanalysis::tonality(held, binHz, 100, 5000);
    std::printf("MenuOpen.wav: %.0f ms, band at %.0f Hz rising to %.0f Hz, peak %.0fx the median (the beep: %.0fx)\n",
                1000 * r.seconds(), first, last, airy, tonal);
    EXPECT_LT(r.seconds(), 0.5);
    EXPECT_GT(last, 2 * first);
    EXPECT_LT(airy * 5, tonal);
}

TEST_F(SoundDataTest, PlayedAt22050HzNoVariantGainsMirrorsOrAliases) {
    // The game plays an 11025 Hz file with every frame twice: what the file holds
    // near its 5512 Hz limit comes back mirrored above it nearly as loud, so
    // those sounds are low-passed first and the octave-and-a-half above the
    // limit stays nearly empty. It plays a 44100 Hz file with every other frame
    // dropped: anything above 11025 Hz folds down into what is heard, so none
    // may come near the sound's own strongest component. Each is measured as
    // played, beside the same sound made at 22050 Hz.
    int measured = 0;
    for (const soundcatalogue::Effect& effect : soundcatalogue::effects()) {
        if (effect.rate == effectmeasures::OutputRate) continue;
        SCOPED_TRACE(effect.file);
        std::ifstream in(BinaryDir + "/Kwix/" + effect.file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<uint8_t> sibling =
            wavwriter::encode(effect.make(effectmeasures::OutputRate, effect.stereo), effect.bits);
        effectmeasures::ImageLevel level;
        ASSERT_TRUE(effectmeasures::imageLevel(bytes, sibling, level));
        ++measured;
        const double stray = level.strays.empty() ? 200 : -level.strays.front().db;
        if (effect.rate < effectmeasures::OutputRate) {
            std::printf("%-17s images: %.1f dB of the sound, %.1f dB within 1.5 kHz of its limit\n", effect.file,
                        level.bandDb, level.foldDb);
            EXPECT_LT(level.foldDb, -40.0);
        } else {
            std::printf("%-17s aliases: %.1f dB of the sound, the strongest %.0f dB below its strongest\n",
                        effect.file, level.bandDb, stray);
            EXPECT_GT(stray, 50.0);
        }
    }
    EXPECT_EQ(measured, 13);
}

TEST_F(SoundDataTest, GenerationGivesTheSameBytesAsTheBuild) {
    std::vector<sounddata::File> once, twice;
    std::string error;
    ASSERT_TRUE(sounddata::makeAll(once, error)) << error;
    ASSERT_TRUE(sounddata::makeAll(twice, error)) << error;
    ASSERT_EQ(once.size(), twice.size());
    for (size_t i = 0; i < once.size(); ++i) {
        SCOPED_TRACE(once[i].name);
        EXPECT_EQ(once[i].name, twice[i].name);
        EXPECT_TRUE(once[i].bytes == twice[i].bytes);
        std::ifstream in(BinaryDir + "/Kwix/" + once[i].name, std::ios::binary);
        const std::vector<uint8_t> built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(built == once[i].bytes);
    }
    // Every sound the game plays, and the music.
    std::set<std::string> names;
    for (const auto& f : once) names.insert(f.name);
    for (const char* name : GameSounds) EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_EQ(names.count("001.mod"), 1u);
}

}  // namespace

}  // namespace vantrel
