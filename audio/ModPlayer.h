// The music player: plays a MOD module in an endless loop, fading in when it
// starts and out when it is stopped. It is a sound source that renders a short
// piece of stereo frames ahead and hands them out one frame at a time; tools
// render whole blocks of 2400 frames.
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

// What a channel played before a tick cut it short (a new note, a jump of the
// sample position, a drop of its volume): it goes on under the channel's new
// sound, fading out over CutRampFrames, so that a cut is a ramp, not a click.
struct FadingVoice {
    ModChannel voice;  // its sample, position, frequency, and the volume it fades from
    int32_t framesLeft = 0;
};

class ModPlayer : public SoundSource {
public:
    enum class FadeMode { None, In, Out };

    static constexpr int32_t BlockFrames = 2400;
    // What nextFrame renders ahead of the frame it hands out (2.9 ms): a stop, a
    // new volume or a restart is heard within that many frames, as soon as a
    // sound effect started at the same moment, not a block (109 ms) later.
    static constexpr int32_t PieceFrames = 64;
    static constexpr int32_t MaxChannels = 8;
    static constexpr int32_t DefaultMusicVolume = 57;
    // The fade of the song's start and of stop: one step of 1 after every
    // FadeInterval + 2 frames, about 1.2 s over the whole range.
    static constexpr int32_t FadeInterval = 100;
    // The fade of stopPromptly: 256 to nothing in 64 frames (2.9 ms), too short
    // to be heard as a fade and long enough not to click.
    static constexpr int32_t QuickFadeInterval = -1;  // a step after every frame
    static constexpr int32_t QuickFadeStep = 4;
    // A voice cut short fades out in 15 steps of a sixteenth of its volume, each
    // held for 4 frames: 2.7 ms, too short to blur the note that cut it.
    static constexpr int32_t CutRampFrames = 64;
    static constexpr int32_t CutRampStepFrames = 4;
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
    // Fades out over about 1.2 s, then finishes.
    void stop() override;
    // Fades out within 64 frames of the next frame rendered, then finishes: the
    // music switched off.
    void stopPromptly();
    bool start() override;

    // Reads the module file; false only when the file cannot be read (or is no
    // regular file, or is larger than MaxModFileBytes).
    bool loadMod(const std::string& path);
    // The same from the file's bytes already in memory.
    void loadBytes(const std::vector<uint8_t>& bytes);
    void setVolume(int32_t volume);
    void restartSong();
    // Renders the next BlockFrames frames into outputBlock (for tools that
    // take the frames a block at a time).
    void renderBlock();

    bool playing = false;
    std::string filePath;
    ModModule module;
    ModChannel channels[MaxChannels];
    FadingVoice fading[MaxChannels];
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
    int32_t fadeStep = 1;
    int32_t fadeCounter = 0;
    std::vector<int32_t> volumeTable;  // 65 rows of 256
    PeriodTableArray periodTable;
    std::vector<int32_t> leftAccumulator;
    std::vector<int32_t> rightAccumulator;
    std::vector<int16_t> outputBlock;
    // The frames of outputBlock not handed out yet, from blockReadPosition on.
    int32_t framesLeftInBlock = 0;
    int32_t blockReadPosition = 0;

private:
    void pumpEngine();
    void useModule(const std::vector<uint8_t>& bytes, bool wasPlaying);
    void runTick();
    void processRow(int32_t pattern, int32_t playedRow);
    void processTick();
    void mixChannels(int32_t frames, int32_t offset);
    void mixChannel(ModChannel& channel, bool toLeft, int32_t frames, int32_t offset);
    void mixFading(FadingVoice& fading, bool toLeft, int32_t frames, int32_t offset);
    bool sounding(const ModChannel& channel) const;
    // Lets what a channel played before a tick fade out when the tick cut it.
    void fadeWhatWasCut(int32_t index, const ModChannel& before);
    void volumeSlide(ModChannel& channel, int32_t parameter);
    void tonePortamento(ModChannel& channel);
    void vibrato(ModChannel& channel);
    float periodAt(int32_t index) const;
    // Renders frames (at most BlockFrames) into the start of outputBlock; returns
    // how many of them sound: all, or those up to the end of a fade-out.
    int32_t render(int32_t frames);
    int32_t convert(int32_t frames);
    void endPlaying();

    AudioEngine* engine_ = nullptr;
    int32_t playedPattern_ = 0;
    int32_t playedRow_ = 0;
    bool fadeOutEnded_ = false;  // the frames rendered so far reach the end of a fade-out
};

}  // namespace vantrel
