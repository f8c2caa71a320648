// Cost of the sound: one second of mixed output (music and four looping
// effects through the engine), a minute of the game's own music with four of
// its effects always overlapping, and the music player's block rendering alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioEngine.h"
#include "audio/ModPlayer.h"
#include "base/WaveOutput.h"
#include "platform/headless/FileWaveOutput.h"

namespace vantrel {

namespace {

// An 8-channel module: every channel plays a looped sample with a different
// note and effect, so that all channels mix all the time.
std::vector<uint8_t> busyModule() {
    // A 20-byte title, then 31 sample headers of 30 bytes each: 22 name bytes and 8 more bytes.
    std::vector<uint8_t> out(20, 'B');
    for (int s = 0; s < 31; ++s) {
        out.insert(out.end(), 22, 's');
        bool used = s < 4;
        // Only the first four samples have data: 2000 words, that is 4000 bytes, which matches the
        // 4000 bytes appended at the end.
        int words = used ? 2000 : 0;
        out.push_back(static_cast<uint8_t>(words >> 8));
        out.push_back(static_cast<uint8_t>(words));
        out.push_back(0);
        out.push_back(48);
        out.push_back(0);
        out.push_back(used ? 100 : 0);  // loop from byte 200
        // A loop start of 100 plus a loop length of 1900 is 2000 words, so each used sample loops
        // up to its end. Unused samples get 0 and 1.
        out.push_back(static_cast<uint8_t>((used ? 1900 : 1) >> 8));
        out.push_back(static_cast<uint8_t>(used ? 1900 : 1));
    }
    out.push_back(1);
    out.push_back(127);
    out.insert(out.end(), 128, 0);
    // The 8CHN tag goes after the 128 zero bytes, ahead of the 8-channel pattern below.
    for (char c : std::string("8CHN")) out.push_back(static_cast<uint8_t>(c));
    const int periods[8] = {856, 678, 570, 428, 339, 285, 214, 170};
    const int effects[8] = {0, 4, 7, 0xA, 0, 4, 0, 3};
    // One pattern of 64 rows by 8 channels, four bytes per cell: sample high bits with period high
    // bits, the period low byte, the sample low nibble with the effect, then the parameter byte.
    for (int row = 0; row < 64; ++row) {
        for (int ch = 0; ch < 8; ++ch) {
            bool note = row % 4 == 0;
            // Notes fall on every fourth row, and the periods rotate across channels each time.
            // Row 4 on channel 0 takes periods[1] = 678, and channels 0-7 use samples 1-4 twice
            // over.
            int period = note ? periods[(ch + row / 4) % 8] : 0;
            int sample = note ? 1 + ch % 4 : 0;
            out.push_back(static_cast<uint8_t>((sample & 0xF0) | (period >> 8)));
            out.push_back(static_cast<uint8_t>(period));
            out.push_back(static_cast<uint8_t>(((sample & 15) << 4) | effects[ch]));
            // Channel 0 gets parameter 0x37 on rows 4, 12, 20 and so on; every other cell gets
            // 0x44.
            out.push_back(ch == 0 && row % 8 == 4 ? 0x37 : 0x44);
        }
    }
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 4000; ++i) out.push_back(static_cast<uint8_t>((i * (s + 3)) & 0xFF));
    return out;
}

std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (std::filesystem::temp_directory_path() / name).string();
    // The temporary ofstream closes at the end of the statement, so the file is complete before
    // its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// An 11025 Hz mono 8-bit wave of 5000 bytes, cycling through 96..159 around the 8-bit centre of
// 128.
std::vector<uint8_t> loopWav() {
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    for (char c : std::string("RIFF")) out.push_back(static_cast<uint8_t>(c));
    put(0, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<uint8_t>(c));
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(11025, 4);
    put(11025, 4);
    put(1, 2);
    put(8, 2);
    for (char c : std::string("data")) out.push_back(static_cast<uint8_t>(c));
    put(5000, 4);
    for (int i = 0; i < 5000; ++i) out.push_back(static_cast<uint8_t>(128 + (i % 64) - 32));
    return out;
}

void BM_MixOneSecond(benchmark::State& state) {
    std::string modPath = writeTemp("vantrel-bench.mod", busyModule());
    std::string wavPath = writeTemp("vantrel-bench.wav", loopWav());
    FileWaveOutput output;
    // The engine writes into a FileWaveOutput, which advancePass steps once per pass.
    setWaveOutput(&output);
    resetAudioEngine();
    AudioEngine& engine = audioEngine();
    engine.startOutput();
    engine.playMusic(modPath);
    // Four looping copies of the same wave play over the music.
    for (int i = 0; i < 4; ++i) engine.playFile(wavPath, SoundSource::Looping);
    for (auto _ : state) {
        // 60 passes per iteration. SetItemsProcessed below counts them as 22050 output frames.
        for (int pass = 0; pass < 60; ++pass) {
            engine.pump();
            output.advancePass();
        }
    }
    state.SetItemsProcessed(state.iterations() * 22050);
    // The global engine is reset and the output unset so the next benchmark starts clean.
    resetAudioEngine();
    setWaveOutput(nullptr);
    std::remove(modPath.c_str());
    std::remove(wavPath.c_str());
}
BENCHMARK(BM_MixOneSecond)->Unit(benchmark::kMillisecond);

// The game's own music and sounds, as the build generates them.
const std::string GameData = std::string(VANTREL_BINARY_DIR) + "/Kwix/";

void BM_MixGameMusicMinute(benchmark::State& state) {
    const char* const effects[] = {"CarExit_01.wav", "Cop.wav", "TruckHorn_02.wav", "Traffic.wav",
                                   "Carhorn_02.wav", "TruckExit_03.wav", "victory.wav", "busted.wav"};
    if (!std::filesystem::exists(GameData + "001.mod")) {
        state.SkipWithError("no generated sounds (build the vantrel-sounds target)");
        return;
    }
    FileWaveOutput output;
    setWaveOutput(&output);
    resetAudioEngine();
    AudioEngine& engine = audioEngine();
    engine.startOutput();
    engine.playMusic(GameData + "001.mod");
    size_t next = 0;
    // If the module did not load, the pass loop never runs and the benchmark is skipped with an
    // error.
    bool playing = engine.currentMusic() != nullptr;
    for (auto _ : state) {
        // 3600 passes, which SetItemsProcessed counts as 60 * 22050 frames. Effects are taken in
        // turn through next % 8, and a null playFile result ends both loops.
        for (int pass = 0; playing && pass < 60 * 60; ++pass) {
            // Four effects always overlap: a new one starts as soon as one ends.
            while (playing && engine.activeSources().size() < 5)
                playing = engine.playFile(GameData + effects[next++ % 8], 0) != nullptr;
            engine.pump();
            output.advancePass();
        }
        if (!playing) {
            state.SkipWithError("the game's sounds do not play");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 60 * 22050);
    resetAudioEngine();
    setWaveOutput(nullptr);
}
BENCHMARK(BM_MixGameMusicMinute)->Unit(benchmark::kMillisecond);

void BM_ModRenderBlock(benchmark::State& state) {
    // The player runs without the engine, so this measures block rendering alone.
    ModPlayer player(nullptr, 2);
    player.loadBytes(busyModule());
    player.start();
    for (auto _ : state) {
        player.renderBlock();
        // Keeps the rendered block from being optimized away.
        benchmark::DoNotOptimize(player.outputBlock.data());
    }
    // Each iteration counts as one block of BlockFrames frames.
    state.SetItemsProcessed(state.iterations() * ModPlayer::BlockFrames);
}
BENCHMARK(BM_ModRenderBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace vantrel
