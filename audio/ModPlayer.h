// The music player: plays a MOD module in an endless loop, fading in when it
// starts and out when it is stopped. It is a sound source that renders blocks of
// 2400 stereo frames and hands them out one frame at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/ModModule.h"
#include "audio/ModTables.h"
#include "audio/SoundSource.h"

namespace vantrel {

class AudioEngine;

struct ModChannel {
    int32_t sample = 0;
    int32_t position = 0;  // 20.12 fixed point
    int32_t noteIndex = 0;
    int32_t volume = 0;
    int32_t outputVolume = 0;
    int32_t vibratoSpeed = 0;
    int32_t vibratoDepth = 0;
    int32_t tremoloSpeed = 0;
    int32_t tremoloDepth = 0;
    int32_t wavePosition = 0;
    bool waveSign = false;
    float period = 0.0f;
    float targetPeriod = 0.0f;
    float portamentoSpeed = 0.0f;
    float frequency = 0.0f;
};

class ModPlayer : public SoundSource {
public:
    enum class FadeMode { None, In, Out };

    static constexpr int32_t BlockFrames = 2400;
    static constexpr int32_t MaxChannels = 8;
    static constexpr int32_t DefaultMusicVolume = 57;
    static constexpr int32_t FadeInterval = 100;
    static constexpr int32_t ReadChunkBytes = 16384;
    // The largest module the player can use is about 4.4 MB: 31 samples of
    // 128 KB each and 256 patterns of 8 channels. Files up to twice that are
    // read (a module may carry more behind its data); larger ones, and anything
    // that is not a regular file, are refused.
    static constexpr size_t MaxModFileBytes = 8 * 1024 * 1024;

    // engine: whose pump runs during loading and table building (may be null).
    ModPlayer(AudioEngine* engine, int32_t outputChannels);
    ~ModPlayer() override = default;

    bool nextFrame(int16_t& left, int16_t& right) override;
    bool isEffect() const override;
    void stop() override;
    bool start() override;

    // Reads the module file; false only when the file cannot be read (or is no
    // regular file, or is larger than MaxModFileBytes).
    bool loadMod(const std::string& path);
    // The same from the file's bytes already in memory.
    void loadBytes(const std::vector<uint8_t>& bytes);
    void setVolume(int32_t volume);
    void restartSong();
    void renderBlock();

    bool playing = false;
    std::string filePath;
    ModModule module;
    ModChannel channels[MaxChannels];
    int32_t outputChannels = 2;
    int32_t speed = 6;
    int32_t tempo = 125;
    int32_t orderPosition = 0;
    int32_t row = 0;
    int32_t tick = 0;
    int32_t samplesLeftInTick = 0;
    int32_t musicVolume = DefaultMusicVolume;
    int32_t fadeVolume = 256;
    FadeMode fadeMode = FadeMode::None;
    int32_t fadeInterval = FadeInterval;
    int32_t fadeCounter = 0;
    std::vector<int32_t> volumeTable;  // 65 rows of 256
    PeriodTableArray periodTable;
    std::vector<int32_t> leftAccumulator;
    std::vector<int32_t> rightAccumulator;
    std::vector<int16_t> outputBlock;
    int32_t framesLeftInBlock = 0;
    int32_t blockReadPosition = 0;

private:
    void pumpEngine();
    void useModule(const std::vector<uint8_t>& bytes, bool wasPlaying);
    void runTick();
    void processRow(int32_t pattern, int32_t playedRow);
    void processTick();
    void mixChannels(int32_t frames, int32_t offset);
    void mixChannel(ModChannel& channel, int32_t frames, int32_t offset);
    void volumeSlide(ModChannel& channel, int32_t parameter);
    void tonePortamento(ModChannel& channel);
    void vibrato(ModChannel& channel);
    float periodAt(int32_t index) const;
    void convertBlock();

    AudioEngine* engine_ = nullptr;
    int32_t playedPattern_ = 0;
    int32_t playedRow_ = 0;
};

}  // namespace vantrel
