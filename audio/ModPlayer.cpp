/*
 * Plays a MOD module as a sound source for the audio engine. Pattern rows are processed at tick 0
 * and effects on the other ticks, each tick lasting 2.5 x 22050 / tempo frames. Each channel's
 * sample is resampled with 20.12 fixed-point positions through a volume table into left and right
 * accumulators. convert turns these into 16-bit frames at the fade volume, which rises after a
 * restart and falls after stop; a fade-out that reaches silence marks the player finished. Notes
 * that are cut off fade out over a few frames through a separate voice per channel.
 */
#include "audio/ModPlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "audio/AudioEngine.h"
#include "base/FileSystem.h"

namespace vantrel {

namespace {

// One row of the volume table for each channel volume from 0 to 64.
constexpr int32_t VolumeLevels = 65;
constexpr int32_t FixedOne = 4096;  // 1.0 in the 20.12 sample position
// Steps in 20.12 per hertz at a 22050 Hz output: 8363 Hz gives a step of 1553, about 0.38 sample
// bytes per frame.
constexpr float StepPerHertz = 0.18575963f;  // 4096 / 22050

}  // namespace

ModPlayer::ModPlayer(AudioEngine* engine, int32_t channelsOut)
    : outputChannels(channelsOut),
      volumeTable(static_cast<size_t>(VolumeLevels) * 256, 0),
      periodTable(buildPeriodTable()),
      leftAccumulator(BlockFrames, 0),
      rightAccumulator(BlockFrames, 0),
      outputBlock(static_cast<size_t>(BlockFrames) * 2, 0),
      engine_(engine) {
    // Builds the 65 volume rows; with an engine, this already pumps it.
    setVolume(DefaultMusicVolume);
}

void ModPlayer::pumpEngine() {
    if (engine_) engine_->pump();
}

bool ModPlayer::isEffect() const { return false; }

void ModPlayer::stop() {
    // Slow fade-out: the fade volume drops by 1 every FadeInterval + 2 frames.
    fadeMode = FadeMode::Out;
    fadeInterval = FadeInterval;
    fadeStep = 1;
    fadeCounter = 0;
}

void ModPlayer::stopPromptly() {
    fadeMode = FadeMode::Out;
    fadeInterval = QuickFadeInterval;
    // The same fade with a shorter interval and a larger step, so the music falls silent sooner.
    fadeStep = QuickFadeStep;
    fadeCounter = 0;
}

bool ModPlayer::start() {
    // A player that is already playing is left as it is; activateSource clears playing first to
    // force a restart.
    if (!playing) {
        restartSong();
        for (ModChannel& channel : channels) channel = ModChannel{};
        for (FadingVoice& voice : fading) voice = FadingVoice{};
        playing = true;
    }
    return true;
}

bool ModPlayer::loadMod(const std::string& path) {
    filePath = path;
    // The open call is given the size limit, and the loop below checks it again while reading.
    std::FILE* in = fs_platform::openRegularFile(path, MaxModFileBytes);
    if (!in) return false;
    const bool wasPlaying = playing;
    // While playing is false, nextFrame returns false and the engine skips this player, so the
    // pumps during loading never mix a half-read module.
    playing = false;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> chunk(ReadChunkBytes);
    bool failed = false;
    for (;;) {
        size_t got = std::fread(chunk.data(), 1, chunk.size(), in);
        if (got == 0) break;
        // The file may have grown since it was opened.
        if (got > MaxModFileBytes - bytes.size()) {
            failed = true;
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
        pumpEngine();
    }
    failed = failed || std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        // On failure the previous module stays and plays on as before.
        playing = wasPlaying;
        return false;
    }
    useModule(bytes, wasPlaying);
    return true;
}

void ModPlayer::loadBytes(const std::vector<uint8_t>& bytes) {
    const bool wasPlaying = playing;
    playing = false;
    useModule(bytes, wasPlaying);
}

void ModPlayer::useModule(const std::vector<uint8_t>& bytes, bool wasPlaying) {
    // parseModule accepts every file, and the previous module is replaced whole.
    module = parseModule(bytes, [this] { pumpEngine(); });
    restartSong();
    if (wasPlaying) start();
}

void ModPlayer::setVolume(int32_t volume) {
    musicVolume = volume;
    for (int32_t v = 0; v < VolumeLevels; ++v) {
        int32_t* row = volumeTable.data() + static_cast<size_t>(v) * 256;
        // Entry b of row v is the signed sample byte times v times the music volume, divided by
        // 64. Example: byte 100 at v 64 and music volume 64 gives 6400, and byte 0xFF reads as -1.
        for (int32_t b = 0; b < 256; ++b) row[b] = static_cast<int8_t>(b) * v * musicVolume / 64;
        pumpEngine();
    }
}

void ModPlayer::restartSong() {
    // Speed 6 and tempo 125 give 6 ticks of 441 frames per row.
    speed = 6;
    tempo = 125;
    orderPosition = 0;
    row = 0;
    tick = 0;
    samplesLeftInTick = 0;
    // The fade is set before the tables are rebuilt: the rebuild pumps the engine,
    // which may already mix this player.
    fadeVolume = 0;
    fadeMode = FadeMode::In;
    fadeInterval = FadeInterval;
    fadeStep = 1;
    fadeCounter = 0;
    fadeOutEnded_ = false;
    framesLeftInBlock = 0;
    blockReadPosition = 0;
    // This also resets the music volume to its default.
    setVolume(DefaultMusicVolume);
}

bool ModPlayer::nextFrame(int16_t& left, int16_t& right) {
    if (!playing) return false;
    if (framesLeftInBlock <= 0) {
        // render returns fewer than PieceFrames only when a fade-out ends, and the player then
        // stops after that many frames.
        framesLeftInBlock = render(PieceFrames);
        blockReadPosition = 0;
    }
    left = outputBlock[static_cast<size_t>(blockReadPosition) * 2];
    right = outputBlock[static_cast<size_t>(blockReadPosition) * 2 + 1];
    ++blockReadPosition;
    // A fade-out ends with the last frame it rendered: the engine lets go of the
    // player once every frame of the fade has been handed out, not before.
    if (--framesLeftInBlock == 0 && fadeOutEnded_) endPlaying();
    return true;
}

void ModPlayer::endPlaying() {
    finished = true;
    playing = false;
}

float ModPlayer::periodAt(int32_t index) const {
    // Indices outside the table read its first or last period.
    return periodTable[static_cast<size_t>(std::clamp(index, 0, PeriodTableSize - 1))];
}

void ModPlayer::renderBlock() {
    render(BlockFrames);
    if (fadeOutEnded_) endPlaying();
}

int32_t ModPlayer::render(int32_t frames) {
    if (!playing) return 0;
    // Rendering stops and goes on anywhere within a tick: a piece at a time gives
    // the same frames as a block at once.
    int32_t remaining = frames;
    int32_t offset = 0;
    while (remaining > 0) {
        // A new tick starts only when the previous one is used up, so a piece may begin or end
        // inside a tick.
        if (samplesLeftInTick == 0) runTick();
        int32_t n = std::min(samplesLeftInTick, remaining);
        samplesLeftInTick -= n;
        remaining -= n;
        mixChannels(n, offset);
        offset += n;
    }
    // Every requested frame is converted; the count returned may be smaller at the end of a
    // fade-out.
    return convert(frames);
}

void ModPlayer::runTick() {
    if (tick == 0) {
        int32_t pattern = module.orders[orderPosition];
        int32_t playedRow = row;
        // The row and order move on before the row is processed, so a jump or break in that row
        // can override them.
        if (++row >= ModModule::RowsPerPattern) {
            row = 0;
            if (++orderPosition >= module.songLength) orderPosition = 0;
        }
        processRow(pattern, playedRow);
    } else {
        processTick();
    }
    if (++tick >= speed) tick = 0;
    // Example: tempo 125 gives 2.5 x 22050 / 125 = 441 frames.
    samplesLeftInTick = static_cast<int32_t>(2.5f * 22050.0f / static_cast<float>(tempo));
}

void ModPlayer::processRow(int32_t pattern, int32_t playedRow) {
    if (module.cells.empty()) return;
    playedPattern_ = pattern;
    playedRow_ = playedRow;
    int32_t nextRow = row;
    int32_t nextOrder = orderPosition;
    for (int32_t ch = 0; ch < module.channelCount; ++ch) {
        const PatternCell& cell = module.cell(pattern, playedRow, ch);
        ModChannel& channel = channels[ch];
        // The state before the row is kept so that fadeWhatWasCut can fade out whatever the row
        // cut off.
        const ModChannel before = channel;
        const int32_t s = cell.sample;
        const int32_t e = cell.effect;
        const int32_t p = cell.parameter;
        const int32_t x = p >> 4;
        const int32_t y = p & 15;
        const bool tonePorta = e == 3 || e == 5;

        if (s > 0) {
            channel.sample = s;
            channel.volume = channel.outputVolume = module.samples[static_cast<size_t>(s)].volume;
            // With tone portamento (3 or 5), the sample goes on from where it is and the period is
            // left to slide toward the new note.
            if (!tonePorta) channel.position = 0;
        }
        if (cell.noteIndex != -1) {
            channel.noteIndex = cell.noteIndex;
            if (!tonePorta)
                channel.period =
                    periodAt(module.samples[static_cast<size_t>(channel.sample)].finetune + cell.noteIndex);
            // A note with no sample and no effect restarts the sample from its start.
            if (s == 0 && e == 0) channel.position = 0;
            channel.vibratoSpeed = channel.vibratoDepth = 0;
            channel.tremoloSpeed = channel.tremoloDepth = 0;
            channel.wavePosition = 0;
            channel.waveSign = false;
        }

        switch (e) {
        case 3:
            // The target uses the finetune of the cell's sample number, which is slot 0 when the
            // cell has none.
            channel.targetPeriod = periodAt(module.samples[static_cast<size_t>(s)].finetune + channel.noteIndex);
            // A zero parameter keeps the previous speed.
            if (p > 0) channel.portamentoSpeed = static_cast<float>(p);
            break;
        case 4:
            if (x > 0) channel.vibratoSpeed = x;
            if (y > 0) channel.vibratoDepth = y;
            break;
        case 5:
            channel.targetPeriod = periodAt(module.samples[static_cast<size_t>(s)].finetune + channel.noteIndex);
            break;
        case 7:
            if (x > 0) channel.tremoloSpeed = x;
            if (y > 0) channel.tremoloDepth = y;
            break;
        case 9:
            // Sample offset: p x 256 bytes in 20.12, so 4 gives byte 1024, position 4194304.
            // mixChannel wraps a position beyond a loop's end back into the loop.
            channel.position = p * 256 * FixedOne;
            break;
        case 0xB:
            // Position jump: an order beyond the song restarts it, at order 0, row 0.
            nextOrder = p < module.songLength ? p : 0;
            nextRow = 0;
            break;
        case 0xC:
            channel.volume = channel.outputVolume = std::clamp(p, 0, 64);
            break;
        case 0xD:
            // Pattern break: the parameter's nibbles read as decimal, so 0x12 is row 12. Rows past
            // 63 become 0, and the next order wraps to 0 after the last one.
            nextRow = x * 10 + y;
            if (nextRow > 63) nextRow = 0;
            nextOrder = orderPosition + 1 < module.songLength ? orderPosition + 1 : 0;
            break;
        case 0xE:
            switch (x) {
            case 1:
                // Fine slides apply once per row, held between the table's smallest period (back)
                // and its largest (front).
                if (channel.period > 0.0f) channel.period = std::max(channel.period - static_cast<float>(y), periodTable.back());
                break;
            case 2:
                if (channel.period > 0.0f) channel.period = std::min(channel.period + static_cast<float>(y), periodTable.front());
                break;
            case 5:
                // Sets the finetune of the cell's sample number, as a signed nibble, for the rest
                // of the module.
                module.samples[static_cast<size_t>(s)].finetune = y > 7 ? y - 16 : y;
                break;
            case 0xA:
                channel.volume = channel.outputVolume = std::min(channel.volume + y, 64);
                break;
            case 0xB:
                channel.volume = channel.outputVolume = std::max(channel.volume - y, 0);
                break;
            default:
                break;
            }
            break;
        case 0xF:
            // Values below 32 set the ticks per row; larger ones set the tempo.
            if (p < 32)
                speed = p;
            else
                tempo = p;
            break;
        default:
            break;
        }
        // The frequency is derived from the period; a zero period leaves the previous frequency.
        if (channel.period > 0.0f) channel.frequency = PeriodClock / channel.period;
        fadeWhatWasCut(ch, before);
    }
    row = nextRow;
    orderPosition = nextOrder;
}

bool ModPlayer::sounding(const ModChannel& channel) const {
    if (channel.sample == 0 || channel.outputVolume <= 0) return false;
    const ModSample& sample = module.samples[static_cast<size_t>(channel.sample)];
    if (sample.data.empty()) return false;
    // A looping sample sounds at any position; a one-shot sample sounds only until its end.
    return sample.loopEnd > 2 || channel.position < static_cast<int64_t>(sample.length) * FixedOne;
}

void ModPlayer::fadeWhatWasCut(int32_t index, const ModChannel& before) {
    if (!sounding(before)) return;
    const ModChannel& now = channels[index];
    FadingVoice& voice = fading[index];
    // Example of a volume drop from 48 to 16: a voice at 32 fades out under the channel, so the
    // sum starts at 48 and eases down to 16.
    if (now.sample != before.sample || now.position != before.position) {
        // A new note (or a jump in the sample): the old one fades out under it.
        voice.voice = before;
    } else if (now.outputVolume < before.outputVolume) {
        // Quieter at once: the part of the sound that was taken away fades out.
        voice.voice = before;
        voice.voice.outputVolume = before.outputVolume - now.outputVolume;
    } else {
        return;
    }
    // Each cut restarts the ramp, and a voice still fading is replaced by the newer cut.
    voice.framesLeft = CutRampFrames;
}

void ModPlayer::volumeSlide(ModChannel& channel, int32_t parameter) {
    // The volume goes up by the high nibble and down by the low one together, so 0x41 gives +3;
    // the result stays within 0..64.
    channel.volume = std::clamp(channel.volume + (parameter >> 4) - (parameter & 15), 0, 64);
    channel.outputVolume = channel.volume;
}

void ModPlayer::tonePortamento(ModChannel& channel) {
    // The period moves by the portamento speed each tick and stops on the target, never past it.
    if (channel.period < channel.targetPeriod)
        channel.period = std::min(channel.period + channel.portamentoSpeed, channel.targetPeriod);
    else if (channel.period > channel.targetPeriod)
        channel.period = std::max(channel.period - channel.portamentoSpeed, channel.targetPeriod);
    if (channel.period > 0.0f) channel.frequency = PeriodClock / channel.period;
}

void ModPlayer::vibrato(ModChannel& channel) {
    // The sine value is scaled by the depth over 128, then added or subtracted according to the
    // half of the cycle.
    float d = static_cast<float>((VibratoSine[static_cast<size_t>(channel.wavePosition)] * channel.vibratoDepth) >> 7);
    float shifted = channel.waveSign ? channel.period - d : channel.period + d;
    // A period pushed below the table's lowest would race the sample position.
    shifted = std::max(shifted, periodTable.back());
    channel.frequency = PeriodClock / shifted;
    channel.wavePosition += channel.vibratoSpeed;
    // 32 steps make half a cycle, and waveSign flips at each half.
    if (channel.wavePosition > 31) {
        channel.wavePosition -= 32;
        channel.waveSign = !channel.waveSign;
    }
}

void ModPlayer::processTick() {
    if (module.cells.empty()) return;
    for (int32_t ch = 0; ch < module.channelCount; ++ch) {
        // Ticks after 0 read the cell of the row that was processed at tick 0.
        const PatternCell& cell = module.cell(playedPattern_, playedRow_, ch);
        ModChannel& channel = channels[ch];
        const ModChannel before = channel;
        const int32_t p = cell.parameter;
        switch (cell.effect) {
        case 0:
            if (p > 0) {
                int32_t finetune = module.samples[static_cast<size_t>(channel.sample)].finetune;
                float period = channel.period;
                // Arpeggio: across ticks 1, 2 and 0 of every three, the note is raised by 8 table
                // entries per unit of x, then of y, then played as it is; 0x37 on tick 2 reads
                // index note + 56. Only the frequency changes, and the period stays the note's.
                if (tick % 3 == 1) period = periodAt(finetune + channel.noteIndex + 8 * (p >> 4));
                if (tick % 3 == 2) period = periodAt(finetune + channel.noteIndex + 8 * (p & 15));
                if (period > 0.0f) channel.frequency = PeriodClock / period;
            }
            break;
        // Slides keep the period inside the table's range.
        case 1:
            if (channel.period <= 0.0f) break;
            channel.period = std::max(channel.period - static_cast<float>(p), periodTable.back());
            channel.frequency = PeriodClock / channel.period;
            break;
        case 2:
            if (channel.period <= 0.0f) break;
            channel.period = std::min(channel.period + static_cast<float>(p), periodTable.front());
            channel.frequency = PeriodClock / channel.period;
            break;
        case 3:
            tonePortamento(channel);
            break;
        case 4:
            vibrato(channel);
            break;
        case 5:
            tonePortamento(channel);
            volumeSlide(channel, p);
            break;
        case 6:
            vibrato(channel);
            volumeSlide(channel, p);
            break;
        case 7: {
            // Tremolo changes only the output volume around the volume, held within 0..64, with
            // its depth scaled over 64 rather than vibrato's 128.
            int32_t d = (VibratoSine[static_cast<size_t>(channel.wavePosition)] * channel.tremoloDepth) >> 6;
            channel.outputVolume =
                channel.waveSign ? std::max(channel.volume - d, 0) : std::min(channel.volume + d, 64);
            channel.wavePosition += channel.tremoloSpeed;
            if (channel.wavePosition > 31) {
                channel.wavePosition -= 32;
                channel.waveSign = !channel.waveSign;
            }
            break;
        }
        case 0xA:
            volumeSlide(channel, p);
            break;
        case 0xE:
            // Note cut at tick y, the low nibble; processTick runs on later ticks only, so a cut
            // at tick 0 is never reached here.
            if ((p >> 4) == 0xC && tick == (p & 15)) channel.volume = channel.outputVolume = 0;
            break;
        default:
            break;
        }
        fadeWhatWasCut(ch, before);
    }
}

void ModPlayer::mixChannels(int32_t frames, int32_t offset) {
    // Only this run of the accumulators is cleared, so earlier runs in the same render stay.
    std::fill_n(leftAccumulator.begin() + offset, frames, 0);
    std::fill_n(rightAccumulator.begin() + offset, frames, 0);
    for (int32_t ch = 0; ch < module.channelCount; ++ch) {
        // Channels 0 and 3 of every four to the left, 1 and 2 to the right.
        const bool toLeft = (ch & 3) == 0 || (ch & 3) == 3;
        // The fading voice is mixed before the live one, and both go to the same side.
        if (fading[ch].framesLeft > 0) mixFading(fading[ch], toLeft, frames, offset);
        ModChannel& channel = channels[ch];
        if (channel.sample == 0 || module.samples[static_cast<size_t>(channel.sample)].data.empty()) continue;
        mixChannel(channel, toLeft, frames, offset);
    }
}

void ModPlayer::mixFading(FadingVoice& fading, bool toLeft, int32_t frames, int32_t offset) {
    if (fading.voice.sample == 0 || module.samples[static_cast<size_t>(fading.voice.sample)].data.empty()) {
        fading.framesLeft = 0;
        return;
    }
    const int32_t from = fading.voice.outputVolume;
    constexpr int32_t Steps = CutRampFrames / CutRampStepFrames;
    int32_t done = 0;
    while (done < frames && fading.framesLeft > 0) {
        // framesLeft 64..61 plays at 15/16 of the volume, ..., 4..1 at nothing.
        const int32_t step = (fading.framesLeft - 1) / CutRampStepFrames;
        // Example: framesLeft 64 and 10 frames give runs of 4 at 15/16, 4 at 14/16, then 2 at
        // 13/16, leaving 54.
        const int32_t run = std::min(frames - done, (fading.framesLeft - 1) % CutRampStepFrames + 1);
        ModChannel voice = fading.voice;
        voice.outputVolume = from * step / Steps;
        mixChannel(voice, toLeft, run, offset + done);
        // Only the position is carried back, so the voice keeps its starting volume as the base
        // for every step.
        fading.voice.position = voice.position;
        fading.framesLeft -= run;
        done += run;
    }
}

namespace {

// One interpolated frame of a sample at a position that is never negative (so
// its index needs no sign): a + ((b - a) x f >> 12) is the same value as
// (a x (4096 - f) + b x f) >> 12 with one multiplication less.
inline int32_t interpolated(const int8_t* data, const int32_t* table, uint32_t position) {
    // The table turns a signed sample byte, indexed as 0..255, into its volume-scaled value; at[1]
    // reads the next byte, which at a sample's last position is the guard byte.
    const int8_t* at = data + (position >> 12);
    const int32_t f = static_cast<int32_t>(position & (FixedOne - 1));
    const int32_t a = table[static_cast<uint8_t>(at[0])];
    const int32_t b = table[static_cast<uint8_t>(at[1])];
    return a + (((b - a) * f) >> 12);
}

// Adds count frames of a sample, read from position on in steps of step, into
// acc; returns the position after them. The player's hot loop, two frames a turn.
int32_t mixRun(int32_t* acc, int32_t count, const int8_t* data, const int32_t* table, int32_t position,
               int32_t step) {
    uint32_t at = static_cast<uint32_t>(position);
    const uint32_t advance = static_cast<uint32_t>(step);
    int32_t* const end = acc + count;
    // An odd count takes one frame first, so the loop works on pairs.
    if (count & 1) {
        *acc++ += interpolated(data, table, at);
        at += advance;
    }
    while (acc < end) {
        acc[0] += interpolated(data, table, at);
        acc[1] += interpolated(data, table, at + advance);
        at += 2 * advance;
        acc += 2;
    }
    return static_cast<int32_t>(at);
}

}  // namespace

void ModPlayer::mixChannel(ModChannel& channel, bool toLeft, int32_t frames, int32_t offset) {
    int32_t* acc = (toLeft ? leftAccumulator.data() : rightAccumulator.data()) + offset;
    const ModSample& sample = module.samples[static_cast<size_t>(channel.sample)];
    // At 8363 Hz the step is 1553. A step of 0 is divided as 1 when counting the frames that fit
    // before the end.
    const int32_t step = static_cast<int32_t>(channel.frequency * StepPerHertz);
    const int32_t divisor = step > 0 ? step : 1;
    const int32_t volume = std::clamp(channel.outputVolume, 0, 64);
    const int32_t* table = volumeTable.data() + static_cast<size_t>(volume) * 256;
    const int8_t* data = sample.data.data();
    int32_t position = channel.position;
    // A channel at volume 0 adds only zeros (its table row is all 0): its
    // position moves on all the same.
    const bool silent = volume == 0 || musicVolume == 0;
    auto run = [&](int32_t count) {
        position = silent ? position + count * step : mixRun(acc, count, data, table, position, step);
    };

    const int64_t end = static_cast<int64_t>(sample.loopEnd) * FixedOne;
    // A loop end of 2 bytes or less counts as no loop.
    if (sample.loopEnd <= 2) {
        const int64_t length = static_cast<int64_t>(sample.length) * FixedOne;
        if (position >= 0 && position < length) {
            // Counts the frames until the position passes the end, rounded up. Length 1000 bytes
            // (4096000), position 4094000 and step 1553 give 1999 / 1553 + 1 = 2. The rest of the
            // request adds nothing, and the position stays past the end.
            int64_t available = (length - position - 1) / divisor + 1;
            run(static_cast<int32_t>(std::min<int64_t>(frames, available)));
        }
    } else {
        int32_t due = frames;
        while (due > 0) {
            if (position >= end) {
                // Back by whole loops, so that even a position set far beyond the
                // end (sample offset) lands inside the loop.
                const int64_t span = static_cast<int64_t>(sample.loopSpan) * FixedOne;
                // Example: with the end at 1000 bytes and a span of 200, a position 500 bytes past
                // the end gives 500 mod 200 = 100, so it lands at byte 900.
                position = static_cast<int32_t>(end - span + (position - end) % span);
            }
            if (position < 0) position = 0;
            int64_t available = (end - position - 1) / divisor + 1;
            if (available < 1) break;
            int32_t count = static_cast<int32_t>(std::min<int64_t>(due, available));
            run(count);
            // acc moves on with each run so that the next run continues in the right frames.
            acc += count;
            due -= count;
        }
    }
    channel.position = position;
}

namespace {

// A sum limited to 16 bits; sums beyond are rare, so the common case costs one
// test.
inline int16_t saturated(int32_t v) {
    // Adding 32768 as unsigned maps -32768..32767 onto 0..65535, so one comparison catches both
    // sides: 40000 becomes 72768 and gives 32767.
    if (static_cast<uint32_t>(v) + 32768u > 65535u) return v < 0 ? -32768 : 32767;
    return static_cast<int16_t>(v);
}

// Output frames from the accumulators at one fade volume, limited to 16 bits.
// At full volume (256) the product and shift give the sum itself.
void convertRun(const int32_t* left, const int32_t* right, int16_t* out, int32_t count, int32_t fadeVolume) {
    if (fadeVolume == 256) {
        int32_t i = 0;
#if defined(__SSE2__)
        // Four frames a turn: packing saturates to 16 bits, unpacking interleaves.
        for (; i + 4 <= count; i += 4) {
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + i));
            const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right + i));
            const __m128i frames = _mm_unpacklo_epi16(_mm_packs_epi32(l, l), _mm_packs_epi32(r, r));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), frames);
        }
#endif
        for (; i < count; ++i) {
            out[2 * i] = saturated(left[i]);
            out[2 * i + 1] = saturated(right[i]);
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Example: 20000 at fade volume 128 gives 10000.
        const int64_t l = (static_cast<int64_t>(left[i]) * fadeVolume) >> 8;
        const int64_t r = (static_cast<int64_t>(right[i]) * fadeVolume) >> 8;
        out[2 * i] = static_cast<int16_t>(std::clamp<int64_t>(l, -32768, 32767));
        out[2 * i + 1] = static_cast<int16_t>(std::clamp<int64_t>(r, -32768, 32767));
    }
}

}  // namespace

int32_t ModPlayer::convert(int32_t frames) {
    // The fade moves one step after every fadeInterval + 2 frames (the counter
    // runs past the interval once before it starts again), so the frames are
    // converted in runs of one fade volume.
    int32_t sounding = frames;
    int32_t i = 0;
    while (i < frames) {
        // Once the counter has passed the interval, which a run cut short can leave behind, the
        // step is due after one more frame.
        const int32_t run = fadeCounter > fadeInterval ? 1 : fadeInterval + 2 - fadeCounter;
        const int32_t n = std::min(run, frames - i);
        convertRun(leftAccumulator.data() + i, rightAccumulator.data() + i, outputBlock.data() + 2 * i, n,
                   fadeVolume);
        i += n;
        // A run cut short by the end of the request keeps its count for the next render, so the
        // fade goes on where it stopped.
        if (n < run) {
            fadeCounter += n;
            break;
        }
        fadeCounter = 0;
        if (fadeMode == FadeMode::In) {
            // A fade-in stops at 256, full volume; a fade-out stops at 0 and stays there.
            fadeVolume = std::min(fadeVolume + fadeStep, 256);
        } else if (fadeMode == FadeMode::Out) {
            fadeVolume = std::max(fadeVolume - fadeStep, 0);
            // Also ends a fade-out that started from (almost) silence.
            if (fadeVolume < 2 && !fadeOutEnded_) {
                fadeOutEnded_ = true;
                // The frames up to and including this run are the last ones handed out, and
                // nextFrame ends the player after them.
                sounding = i;
            }
        }
    }
    return sounding;
}

}  // namespace vantrel
