#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <string>
#include <thread>
#include <vector>

#include "app/ProcessState.h"
#include "ScratchDirectory.h"
#include "audio/AudioEngine.h"
#include "base/LittleEndian.h"
#include "base/Platform.h"
#include "base/PumpHook.h"
#include "base/SoundOutput.h"
#include "base/WaveOutput.h"
#include "base/NullPlatform.h"

namespace vantrel {

namespace {

// An output that keeps what it was given and reports buffers only when told.
class FakeWaveOutput : public WaveOutput {
public:
    struct Submitted {
        void* token;
        std::vector<int16_t> frames;
    };

    bool open(DoneCallback cb, void* ctx) override {
        ++opens;
        if (!canOpen) return false;
        callback = cb;
        context = ctx;
        return true;
    }
    bool submit(const int16_t* frames, uint32_t count, void* token) override {
        submitted.push_back({token, std::vector<int16_t>(frames, frames + count * 2)});
        queued.push_back(token);
        return true;
    }
    bool isQueued(void* token) override { return std::find(queued.begin(), queued.end(), token) != queued.end(); }
    uint32_t bufferFrames() const override { return wantedFrames; }
    void reset() override {
        ++resets;
        std::vector<void*> all = queued;
        queued.clear();
        for (void* t : all) callback(context, t);
    }
    bool close() override {
        ++closeAttempts;
        return canClose;
    }
    // The device finished the oldest queued buffer.
    void finishOldest() {
        void* t = queued.front();
        queued.erase(queued.begin());
        callback(context, t);
    }

    bool canOpen = true;
    bool canClose = true;
    uint32_t wantedFrames = 0;
    int opens = 0, resets = 0, closeAttempts = 0;
    DoneCallback callback = nullptr;
    void* context = nullptr;
    std::vector<Submitted> submitted;
    std::vector<void*> queued;
};

// A source giving the same frame a number of times.
class ConstantSource : public SoundSource {
public:
    ConstantSource(int16_t l, int16_t r, bool effect, int frames = 1 << 30) : l_(l), r_(r), effect_(effect), left_(frames) {}
    bool nextFrame(int16_t& l, int16_t& r) override {
        if (left_ <= 0) {
            finished = true;
            return false;
        }
        --left_;
        l = l_;
        r = r_;
        return true;
    }
    bool isEffect() const override { return effect_; }

private:
    int16_t l_, r_;
    bool effect_;
    int left_;
};

class MusicLogPlatform : public NullPlatform {
public:
    void onMusic(const std::string& path) override { music.push_back(path); }
    std::vector<std::string> music;
};

// A 22050 Hz 16-bit mono WAV file of the given samples.
std::string wavFile(const std::vector<int16_t>& values) {
    std::string out = "RIFF";
    putLittleEndian32(out, 0);
    out += "WAVEfmt ";
    putLittleEndian32(out, 16);
    putLittleEndian16(out, 1);
    putLittleEndian16(out, 1);
    putLittleEndian32(out, 22050);
    putLittleEndian32(out, 44100);
    putLittleEndian16(out, 2);
    putLittleEndian16(out, 16);
    out += "data";
    putLittleEndian32(out, static_cast<uint32_t>(values.size() * 2));
    for (int16_t v : values) putLittleEndian16(out, static_cast<uint16_t>(v));
    return out;
}

// A small 4-channel module: one pattern with a note on channel 0 and a looped
// sample of a square wave.
std::string modFile() {
    std::string out(20, 'T');
    for (int s = 1; s <= 31; ++s) {
        out += std::string(22, 'n');
        bool used = s == 1;
        out.push_back(used ? 0 : 0);
        out.push_back(used ? 32 : 0);  // 64 bytes
        out.push_back(0);
        out.push_back(used ? 64 : 0);
        out.push_back(0);
        out.push_back(0);
        out.push_back(0);
        out.push_back(used ? 32 : 1);
    }
    out.push_back(1);
    out.push_back(127);
    out += std::string(128, '\0');
    out += "M.K.";
    std::string pattern(1024, '\0');
    pattern[0] = 0x03;  // period 856, sample 1
    pattern[1] = static_cast<char>(0x58);
    pattern[2] = 0x10;
    out += pattern;
    for (int i = 0; i < 64; ++i) out.push_back(static_cast<char>(i < 32 ? 100 : -100));
    return out;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProcessState();
        setPlatform(&platform_);
        setWaveOutput(&output);
    }
    void TearDown() override {
        resetProcessState();
    }

    std::vector<int16_t> lefts(size_t buffer, size_t count) {
        std::vector<int16_t> out;
        for (size_t i = 0; i < count; ++i) out.push_back(output.submitted[buffer].frames[2 * i]);
        return out;
    }

    FakeWaveOutput output;
    MusicLogPlatform platform_;
    ScratchDirectory dir;
};

}  // namespace

TEST_F(AudioEngineTest, MasterVolumeIsClamped) {
    AudioEngine& engine = audioEngine();
    EXPECT_EQ(engine.masterVolume, AudioEngine::DefaultMasterVolume);
    for (auto [given, kept] : {std::pair{-5, 0}, {0, 0}, {140, 140}, {256, 256}, {300, 256}}) {
        engine.setMasterVolume(given);
        EXPECT_EQ(engine.masterVolume, kept) << given;
    }
}

TEST_F(AudioEngineTest, CurveAndLimiterArithmetic) {
    EXPECT_EQ(AudioEngine::effectValue(32767, 140), 8121);
    EXPECT_EQ(AudioEngine::effectValue(1000, 256), 970);
    EXPECT_EQ(AudioEngine::effectValue(-1000, 256), -969);
    EXPECT_EQ(AudioEngine::effectValue(12345, 0), 0);
    EXPECT_EQ(AudioEngine::softCurve(16384), 8192);
    EXPECT_EQ(AudioEngine::softCurve(6109), 4971);
    EXPECT_EQ(AudioEngine::softCurve(-1000), -969);
    EXPECT_EQ(AudioEngine::softCurve(0), 0);
    int32_t previous = 0;
    EXPECT_EQ(AudioEngine::slewLimit(8121, previous), 6109);
    EXPECT_EQ(previous, 6109);
    // A fall of 6109 is held back by q = 1138, as much as a rise of the same size.
    EXPECT_EQ(AudioEngine::slewLimit(0, previous), 1138);
    previous = 0;
    EXPECT_EQ(AudioEngine::slewLimit(-8121, previous), -6109);
    // Sums far beyond 16 bits are squared without overflow.
    previous = 0;
    EXPECT_EQ(AudioEngine::slewLimit(100000, previous), 100000 - 305175);
    // The widest possible step: its square needs all 64 bits; the result wraps.
    previous = INT32_MIN;
    EXPECT_EQ(AudioEngine::slewLimit(INT32_MAX, previous), -2147221505);
}

TEST_F(AudioEngineTest, StartOutputQueuesThreeBuffersAndPumpFillsThem) {
    AudioEngine& engine = audioEngine();
    EXPECT_TRUE(engine.startOutput());
    EXPECT_TRUE(engine.enabled);
    EXPECT_EQ(engine.device, &output);
    EXPECT_EQ(engine.completedCount(), 3);
    engine.pump();
    ASSERT_EQ(output.submitted.size(), 3u);
    EXPECT_EQ(engine.completedCount(), 0);
    for (const auto& s : output.submitted) {
        EXPECT_EQ(s.frames.size(), 4800u);
        EXPECT_TRUE(std::all_of(s.frames.begin(), s.frames.end(), [](int16_t v) { return v == 0; }));
    }
    // Nothing finished: nothing to do.
    engine.pump();
    EXPECT_EQ(output.submitted.size(), 3u);
    // One finished buffer is refilled and sent again.
    void* first = output.queued.front();
    output.finishOldest();
    engine.pump();
    ASSERT_EQ(output.submitted.size(), 4u);
    EXPECT_EQ(output.submitted[3].token, first);
    // A notice for a buffer the device still plays is dropped.
    engine.onWaveDone(AudioEngine::WaveDoneMessage, reinterpret_cast<uintptr_t>(output.queued.front()), 0);
    engine.pump();
    EXPECT_EQ(output.submitted.size(), 4u);
    EXPECT_EQ(engine.completedCount(), 0);
    // Other messages are not notices.
    engine.onWaveDone(0x3BC, reinterpret_cast<uintptr_t>(output.queued.front()), 0);
    EXPECT_EQ(engine.completedCount(), 0);
    // A second start does not reopen the device.
    engine.startOutput();
    EXPECT_EQ(output.opens, 1);
}

TEST_F(AudioEngineTest, AnOutputThatAsksForShortBuffersGetsTheSameSoundInThem) {
    // The sound of an effect that ends early over a music source, in frames.
    auto play = [this](uint32_t wanted, size_t frames) {
        resetAudioEngine();
        output.submitted.clear();
        output.queued.clear();
        output.wantedFrames = wanted;
        AudioEngine& engine = audioEngine();
        engine.startOutput();
        engine.activate(std::make_unique<ConstantSource>(30000, -20000, true, 3000));
        engine.activate(std::make_unique<ConstantSource>(-7000, 9000, false));
        engine.pump();
        std::vector<int16_t> sound;
        for (size_t next = 0; sound.size() < frames * 2; ++next) {
            if (next == output.submitted.size()) {
                output.finishOldest();
                engine.pump();
            }
            EXPECT_EQ(output.submitted[next].frames.size(), (wanted ? wanted : 2400) * 2u);
            sound.insert(sound.end(), output.submitted[next].frames.begin(), output.submitted[next].frames.end());
        }
        sound.resize(frames * 2);
        return sound;
    };
    const std::vector<int16_t> long_buffers = play(0, 7200);
    const std::vector<int16_t> short_buffers = play(256, 7200);
    EXPECT_EQ(output.submitted.size() * 256, 7424u);
    EXPECT_EQ(short_buffers, long_buffers);
    EXPECT_EQ(audioEngine().activeSources().size(), 1u);  // the effect is over
    EXPECT_NE(long_buffers[2 * 2999], long_buffers[2 * 3000]);
}

TEST_F(AudioEngineTest, MixesEffectsThroughVolumeCurveAndLimiter) {
    AudioEngine& engine = audioEngine();
    engine.startOutput();
    engine.activate(std::make_unique<ConstantSource>(32767, -32768, true));
    engine.pump();
    EXPECT_EQ(lefts(0, 3), (std::vector<int16_t>{4971, 6046, 6109}));
    EXPECT_EQ(output.submitted[0].frames[2399 * 2], 6109);
    // The right channel is limited on its own and continues into the next buffer.
    EXPECT_LT(output.submitted[0].frames[1], 0);
    EXPECT_EQ(output.submitted[1].frames[0], output.submitted[0].frames[2399 * 2]);
}

TEST_F(AudioEngineTest, MasterVolumeSilencesEffectsButNotMusic) {
    AudioEngine& engine = audioEngine();
    engine.setMasterVolume(0);
    engine.startOutput();
    engine.activate(std::make_unique<ConstantSource>(30000, 30000, true));
    engine.activate(std::make_unique<ConstantSource>(1000, 1000, false));
    engine.pump();
    EXPECT_EQ(lefts(0, 3), (std::vector<int16_t>{942, 970, 970}));
}

// Switching the sound off as the settings do (effects and music at volume 0) while
// a loud effect and the music play: the output falls back to silence, 0 on both
// channels, not to a step above it.
TEST_F(AudioEngineTest, SwitchingSoundOffSettlesTheOutputAtZero) {
    AudioEngine& engine = audioEngine();
    dir.write("001.mod", modFile());
    engine.startOutput();
    ASSERT_NE(engine.playMusic(dir.at("001.mod")), nullptr);
    engine.activate(std::make_unique<ConstantSource>(32767, -32768, true));
    auto playBuffers = [&](int count) {
        for (int i = 0; i < count; ++i) {
            output.finishOldest();
            engine.pump();
        }
    };
    playBuffers(3);
    ASSERT_NE(output.submitted.back().frames[4798], 0);
    ASSERT_NE(output.submitted.back().frames[4799], 0);
    engine.setMasterVolume(0);
    engine.setMusicVolume(0);
    playBuffers(6);
    const std::vector<int16_t>& last = output.submitted.back().frames;
    EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](int16_t v) { return v == 0; }))
        << "left " << last[0] << ", right " << last[1];
}

TEST_F(AudioEngineTest, SourcesAddUpAndSettleThroughTheLimiter) {
    AudioEngine& engine = audioEngine();
    engine.startOutput();
    for (int i = 0; i < 12; ++i) engine.activate(std::make_unique<ConstantSource>(1000, 0, false));
    engine.pump();
    // Left: 12000 climbs through the limiter 7606, 11411, 11990, 12000 and leaves
    // the curve as 12000 - 12000^2/32768 = 7606 once settled.
    EXPECT_EQ(lefts(0, 5), (std::vector<int16_t>{5841, 7438, 7603, 7606, 7606}));
}

TEST_F(AudioEngineTest, FourLoudSourcesWrapTheFirstFrame) {
    AudioEngine& engine = audioEngine();
    engine.startOutput();
    for (int i = 0; i < 4; ++i) engine.activate(std::make_unique<ConstantSource>(25000, 0, false));
    engine.pump();
    // 100000 leaves the limiter as -205175 and the curve as 1079517, stored as
    // its low 16 bits.
    EXPECT_EQ(output.submitted[0].frames[0], 30941);
}

TEST_F(AudioEngineTest, FinishedSourcesAreRemovedAfterTheirBuffer) {
    AudioEngine& engine = audioEngine();
    engine.startOutput();
    engine.activate(std::make_unique<ConstantSource>(500, 500, true, 100));
    engine.activate(std::make_unique<ConstantSource>(500, 500, true));
    engine.onWaveDone(AudioEngine::WaveDoneMessage, 0, 0);  // a notice without a buffer
    ASSERT_EQ(engine.activeSources().size(), 2u);
    engine.pump();
    EXPECT_EQ(engine.activeSources().size(), 1u);
    EXPECT_EQ(output.submitted.size(), 3u);
}

TEST_F(AudioEngineTest, PlayFileCachesSamplesAndStartsOneSourcePerCall) {
    AudioEngine& engine = audioEngine();
    dir.write("Tick.wav", wavFile(std::vector<int16_t>(8000, 1000)));
    dir.write("bad.wav", "RIFF but nothing else");
    std::string path = dir.at("Tick.wav");
    EXPECT_EQ(engine.playFile(path, 0), nullptr);  // not enabled yet
    EXPECT_TRUE(engine.samples().empty());

    engine.startOutput();
    SoundSource* a = engine.playFile(path, 0);
    SoundSource* b = engine.playFile(path, 0);
    std::string upper = path;
    std::transform(upper.begin(), upper.end() - 8, upper.begin(), ::toupper);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(engine.samples().size(), 1u);
    EXPECT_EQ(engine.activeSources().size(), 2u);
    // The cache matches names without regard to case: the file is not read again
    // even though that spelling does not exist.
    EXPECT_NE(engine.playFile(upper, 0), nullptr);
    EXPECT_EQ(engine.samples().size(), 1u);
    EXPECT_EQ(engine.activeSources().size(), 3u);

    EXPECT_EQ(engine.playFile(dir.at("bad.wav"), 0), nullptr);
    EXPECT_EQ(engine.playFile(dir.at("missing.wav"), 0), nullptr);
    EXPECT_EQ(engine.samples().size(), 1u);

    // 8000 frames: the sounds are still playing after the three first buffers and
    // gone after the fourth.
    engine.pump();
    EXPECT_EQ(engine.activeSources().size(), 3u);
    output.finishOldest();
    engine.pump();
    EXPECT_TRUE(engine.activeSources().empty());
    EXPECT_EQ(engine.samples().size(), 1u);
}

TEST_F(AudioEngineTest, HooksReachTheInstalledEngine) {
    dir.write("Cue.wav", wavFile(std::vector<int16_t>(10, 1)));
    installAudioEngine();
    audioEngine().startOutput();
    playSoundFile(dir.at("Cue.wav"));
    EXPECT_EQ(audioEngine().activeSources().size(), 1u);
    audioPump();
    EXPECT_EQ(output.submitted.size(), 3u);
    EXPECT_TRUE(audioEngine().activeSources().empty());
}

TEST_F(AudioEngineTest, ResetGivesAFreshEngineAndStopsTheOutput) {
    audioEngine().startOutput();
    audioEngine().setMasterVolume(10);
    resetAudioEngine();
    EXPECT_GE(output.closeAttempts, 1);
    EXPECT_EQ(audioEngine().masterVolume, AudioEngine::DefaultMasterVolume);
    EXPECT_FALSE(audioEngine().enabled);
}

TEST_F(AudioEngineTest, StopOutputResetsDrainsAndCloses) {
    AudioEngine& engine = audioEngine();
    engine.stopOutput();  // never opened: only clears enabled
    EXPECT_EQ(output.resets, 0);
    EXPECT_EQ(output.closeAttempts, 0);

    engine.startOutput();
    engine.pump();
    engine.stopOutput();
    EXPECT_FALSE(engine.enabled);
    EXPECT_EQ(engine.device, nullptr);
    EXPECT_TRUE(output.queued.empty());
    EXPECT_EQ(output.closeAttempts, 1);
    EXPECT_EQ(engine.completedCount(), 0);  // the reset's notices were drained
    EXPECT_EQ(output.submitted.size(), 3u);  // and nothing was refilled

    // Started again: the device is reopened and three buffers go out again.
    engine.startOutput();
    engine.pump();
    EXPECT_EQ(output.opens, 2);
    EXPECT_EQ(output.submitted.size(), 6u);

    output.canClose = false;
    engine.stopOutput();
    EXPECT_EQ(output.closeAttempts, 1 + 11);
    EXPECT_EQ(engine.device, nullptr);
}

TEST_F(AudioEngineTest, WithoutADeviceTheGameRunsSilently) {
    output.canOpen = false;
    AudioEngine& engine = audioEngine();
    EXPECT_TRUE(engine.startOutput());
    EXPECT_TRUE(engine.enabled);
    EXPECT_EQ(engine.device, nullptr);
    engine.pump();
    EXPECT_TRUE(output.submitted.empty());
    dir.write("a.wav", wavFile({1, 2, 3}));
    EXPECT_NE(engine.playFile(dir.at("a.wav"), 0), nullptr);

    setWaveOutput(nullptr);
    resetAudioEngine();
    EXPECT_TRUE(audioEngine().startOutput());
    EXPECT_EQ(audioEngine().device, nullptr);
}

TEST_F(AudioEngineTest, MusicStartsStopsFadesOutAndRestarts) {
    AudioEngine& engine = audioEngine();
    dir.write("001.mod", modFile());
    std::string path = dir.at("001.mod");
    EXPECT_EQ(engine.playMusic(path), nullptr);  // not enabled
    engine.stopMusic();                          // no music: nothing happens
    engine.setMusicVolume(0);
    engine.startOutput();
    EXPECT_EQ(engine.playMusic(""), nullptr);
    EXPECT_EQ(engine.playMusic(dir.at("none.mod")), nullptr);
    EXPECT_EQ(engine.musicPlayerCount(), 0u);

    ModPlayer* music = engine.playMusic(path);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(platform_.music, std::vector<std::string>{path});
    EXPECT_EQ(engine.currentMusic(), music);
    EXPECT_TRUE(music->playing);
    EXPECT_EQ(engine.activeSources().size(), 1u);
    engine.pump();
    // The music plays (fading in) and is not scaled by the master volume.
    engine.setMasterVolume(0);
    for (int i = 0; i < 10; ++i) {
        output.finishOldest();
        engine.pump();
    }
    const auto& last = output.submitted.back().frames;
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](int16_t v) { return v != 0; }));

    engine.setMusicVolume(0);
    EXPECT_EQ(music->musicVolume, 0);
    engine.setMusicVolume(ModPlayer::DefaultMusicVolume);

    // Fading out, then asked for again: the same player restarts.
    engine.fadeOutMusic();
    EXPECT_EQ(music->fadeMode, ModPlayer::FadeMode::Out);
    output.finishOldest();
    engine.pump();
    EXPECT_EQ(engine.playMusic(path), music);
    EXPECT_EQ(engine.musicPlayerCount(), 1u);
    EXPECT_EQ(music->fadeMode, ModPlayer::FadeMode::In);
    EXPECT_EQ(music->orderPosition, 0);

    // Stopped for good: after the fade the player is removed.
    engine.stopMusic();
    for (int i = 0; i < 20 && engine.currentMusic(); ++i) {
        output.finishOldest();
        engine.pump();
    }
    EXPECT_EQ(engine.currentMusic(), nullptr);
    EXPECT_EQ(engine.musicPlayerCount(), 0u);
    EXPECT_TRUE(engine.activeSources().empty());
    engine.setMusicVolume(0);  // no current music: nothing happens
}

TEST_F(AudioEngineTest, MusicSwitchedOffIsSilentAsSoonAsAnEffectWouldBeHeard) {
    // The desktop's short buffers: what was mixed before a switch is all of the
    // music that plays after it, as for an effect played at that moment.
    output.wantedFrames = 256;
    AudioEngine& engine = audioEngine();
    dir.write("001.mod", modFile());
    const std::string path = dir.at("001.mod");
    engine.startOutput();
    engine.pump();
    auto play = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 22050 / 256); ++i) {
            output.finishOldest();
            engine.pump();
        }
    };
    // The last frame of the newest buffer with sound in it, or -1.
    auto lastSounding = [&] {
        const std::vector<int16_t>& frames = output.submitted.back().frames;
        for (size_t i = frames.size(); i-- > 0;)
            if (frames[i] != 0) return static_cast<int32_t>(i / 2);
        return -1;
    };
    // The mixer's limiter takes a frame or two more to reach 0 after a drop.
    constexpr int32_t LimiterFrames = 4;

    ASSERT_NE(engine.playMusic(path), nullptr);
    play(1.5);
    ASSERT_EQ(lastSounding(), 255);
    // The music switch: the buffer mixed next is silent after a piece and a
    // short ramp, and the player is gone.
    engine.stopMusic();
    play(256.0 / 22050);
    EXPECT_LE(lastSounding(), ModPlayer::PieceFrames + 64 + LimiterFrames);
    EXPECT_EQ(engine.currentMusic(), nullptr);
    EXPECT_TRUE(engine.activeSources().empty());

    // Switched on again, it is heard in the next buffer.
    ASSERT_NE(engine.playMusic(path), nullptr);
    play(256.0 / 22050);
    EXPECT_GE(lastSounding(), 0);
    play(1.5);
    // The sound switch sets the music's volume to 0: silent after a piece.
    engine.setMusicVolume(0);
    play(256.0 / 22050);
    EXPECT_LE(lastSounding(), ModPlayer::PieceFrames + LimiterFrames);

    // The game's exit fades the music out over more than a second.
    engine.setMusicVolume(ModPlayer::DefaultMusicVolume);
    play(0.1);
    engine.fadeOutMusic();
    play(1.0);
    EXPECT_EQ(lastSounding(), 255);
    play(0.3);
    EXPECT_EQ(engine.currentMusic(), nullptr);
}

TEST_F(AudioEngineTest, NoticesFromAnotherThreadAreNeverLost) {
    AudioEngine& engine = audioEngine();
    constexpr int Notices = 20000;
    std::atomic<bool> done{false};
    std::thread device([&] {
        for (int i = 0; i < Notices; ++i) engine.onWaveDone(AudioEngine::WaveDoneMessage, 0, 0);
        done = true;
    });
    while (!done) engine.pump();
    device.join();
    engine.pump();
    EXPECT_EQ(engine.completedCount(), 0);
}

}  // namespace vantrel
