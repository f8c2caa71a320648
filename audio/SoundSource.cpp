/*
 * Plays a bound SoundSample out at a 22050 Hz pace. bind packs the sample's rate, width and
 * channel count into one format code. produceFrame reads a frame at readCursor, repeats 11025 Hz
 * frames and skips every other 44100 Hz frame, then loops or finishes at the data's end. bind must
 * precede nextFrame, since readFrame reads through sample.
 */
#include "audio/SoundSource.h"

#include "audio/SoundSample.h"

namespace vantrel {

namespace {

constexpr int32_t Rate11025 = 1;
constexpr int32_t Rate22050 = 2;
constexpr int32_t Rate44100 = 4;
constexpr int32_t Width8 = 8;
constexpr int32_t Width16 = 16;
constexpr int32_t Mono = 32;
constexpr int32_t Stereo = 64;

int32_t rateCode(uint32_t rate) {
    if (rate == 11025) return Rate11025;
    if (rate == 22000 || rate == 22050) return Rate22050;
    if (rate == 44100) return Rate44100;
    return 0;
}

int32_t widthBit(uint16_t bits) {
    if (bits == 8) return Width8;
    if (bits == 16) return Width16;
    return 0;
}

int32_t channelBit(uint16_t channels) {
    if (channels == 1) return Mono;
    if (channels == 2) return Stereo;
    return 0;
}

bool supported(int32_t code) {
    // An unknown rate leaves these bits 0: 48000 Hz 16-bit stereo is code 80, which is refused.
    int32_t rate = code & 7;
    int32_t width = code & (Width8 | Width16);
    int32_t chans = code & (Mono | Stereo);
    return (rate == Rate11025 || rate == Rate22050 || rate == Rate44100) &&
           (width == Width8 || width == Width16) && (chans == Mono || chans == Stereo);
}

uint32_t frameBytes(int32_t code) {
    uint32_t bytes = (code & Width16) ? 2 : 1;
    return (code & Stereo) ? bytes * 2 : bytes;
}

}  // namespace

bool SoundSource::nextFrame(int16_t& left, int16_t& right) { return produceFrame(left, right); }

// ModPlayer overrides this to tell music from effects.
bool SoundSource::isEffect() const { return true; }

void SoundSource::stop() { finished = true; }

// Once finished, only a new bind makes the source startable again.
bool SoundSource::start() { return !finished; }

bool SoundSource::bind(const SoundSample* boundSample, uint32_t boundFlags) {
    if (!boundSample) return false;
    sample = boundSample;
    flags = boundFlags;
    // Each part owns separate bits, so the sum is their union: 22050 Hz 16-bit mono is 2 + 16 + 32
    // = 50.
    formatCode = rateCode(sample->sampleRate) + widthBit(sample->bitsPerSample) +
                 channelBit(sample->channels);
    finished = false;
    // With repeatCount 1 an 11025 Hz frame is handed out twice. With skipCount 1 a 44100 Hz read
    // moves two frames.
    repeatCount = sample->sampleRate == 11025 ? 1 : 0;
    repeatCounter = 0;
    skipCount = sample->sampleRate == 44100 ? 1 : 0;
    dataStart = sample->dataStart;
    // A trailing partial frame of a damaged file is not played: every frame read
    // must lie inside the data.
    dataLength = sample->dataLength;
    // For 16-bit stereo, 1003 bytes become 1000, which is 250 frames of 4 bytes.
    if (supported(formatCode)) dataLength -= dataLength % frameBytes(formatCode);
    readCursor = dataStart;
    // -1 means no frame is held yet, so the first 11025 Hz call reads.
    heldLeft = -1;
    heldRight = -1;
    return true;
}

void SoundSource::readFrame(int16_t& left, int16_t& right) const {
    const uint8_t* p = sample->fileBytes.data() + readCursor;
    if (formatCode & Width16) {
        left = static_cast<int16_t>(p[0] | (p[1] << 8));
        right = (formatCode & Stereo) ? static_cast<int16_t>(p[2] | (p[3] << 8)) : left;
    } else {
        left = static_cast<int16_t>((p[0] - 128) * 256);
        right = (formatCode & Stereo) ? static_cast<int16_t>((p[1] - 128) * 256) : left;
    }
}

bool SoundSource::produceFrame(int16_t& left, int16_t& right) {
    if (finished) return false;
    // A sound of an unsupported rate or width, or without a single whole frame,
    // has nothing to play.
    if (!supported(formatCode) || dataLength == 0) {
        finished = true;
        return false;
    }
    const uint32_t frame = frameBytes(formatCode);
    switch (formatCode & 7) {
    case Rate22050:
        readFrame(left, right);
        readCursor += frame;
        break;
    case Rate44100:
        readFrame(left, right);
        // Reads one frame and passes over the next, halving 44100 Hz to the 22050 pace.
        readCursor += frame * (1u + skipCount);
        break;
    default: {  // 11025 Hz: every frame twice
        // Tracing repeatCount 1: call 1 finds nothing held and reads A. Call 2 has c = 1, resets
        // the counter and reads B. Call 3 repeats B, and call 4 reads C, giving A B B C C.
        uint16_t c = repeatCounter;
        repeatCounter = static_cast<uint16_t>(c + 1);
        if (c < repeatCount && heldLeft != -1) {
            left = heldLeft;
            right = heldRight;
        } else {
            if (c >= repeatCount) repeatCounter = 0;
            readFrame(left, right);
            heldLeft = left;
            heldRight = right;
            readCursor += frame;
        }
        break;
    }
    }
    // The test follows the advance, so the last frame is still returned. >= catches a 44100 Hz
    // step that lands past dataLength.
    if (readCursor - dataStart >= dataLength) {
        if (flags & Looping)
            readCursor = dataStart;
        else
            finished = true;
    }
    return true;
}

}  // namespace vantrel
