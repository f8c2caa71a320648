/*
 * Tests the WAVE reader and the sample-playing source. wavBytes builds RIFF files in memory, parse
 * hands them to SoundSample::parseWave, and a SoundSource bound to the parsed sample is drained
 * frame by frame to see what would be played. The checks cover header fields, refusal of damaged
 * files, clamping of over-long data, 8-bit scaling, the format code chosen at bind time, rate
 * conversion, looping, stop, and loading from disk with a size cap. Each test builds its own
 * sample and source. bind takes the sample's address, so the sample is declared first and outlives
 * the source.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "audio/SoundSample.h"
#include "audio/SoundSource.h"
#include "base/LittleEndian.h"

namespace vantrel {

namespace {

// A RIFF WAVE file: the format chunk, the chunks in between, then "data".
std::vector<uint8_t> wavBytes(uint32_t rate, uint16_t bits, uint16_t channels, const std::vector<uint8_t>& data,
                              const std::vector<uint8_t>& between = {}) {
    // With no chunks in between, the layout is: RIFF 0-3, size 4-7 (left 0), WAVE 8-11, "fmt "
    // 12-15, format size 16-19, tag 1 at 20, channels 22, rate 24, bytes per second 28, block
    // align 32, bits 34, "data" 36-39, data size 40-43, samples from 44. The damaged-file cases
    // patch these offsets.
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    putLittleEndian32(out, 0);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian32(out, 16);
    putLittleEndian16(out, 1);
    putLittleEndian16(out, channels);
    putLittleEndian32(out, rate);
    // For 22050 Hz, 2 channels and 16 bits this is 22050 * 2 * 16 / 8 = 88200, and the block align
    // below is 2 * 16 / 8 = 4.
    putLittleEndian32(out, rate * channels * bits / 8);
    putLittleEndian16(out, static_cast<uint16_t>(channels * bits / 8));
    putLittleEndian16(out, bits);
    // Extra chunks sit between the format chunk and the data chunk, so they push dataStart back by
    // their full size.
    out.insert(out.end(), between.begin(), between.end());
    putTag(out, "data");
    putLittleEndian32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> samples16(const std::vector<int16_t>& values) {
    std::vector<uint8_t> out;
    // Each value is written as its two's-complement 16 bits, low byte first, so -1 becomes FF FF.
    for (int16_t v : values) putLittleEndian16(out, static_cast<uint16_t>(v));
    return out;
}

bool parse(SoundSample& sample, const std::vector<uint8_t>& bytes) {
    // parseWave reads the bytes already stored in fileBytes, so they are assigned before the call.
    sample.fileBytes = bytes;
    return sample.parseWave();
}

// One output frame. operator== lets whole frame sequences be compared with EXPECT_EQ.
struct Frame {
    int16_t left;
    int16_t right;
    bool operator==(const Frame& o) const { return left == o.left && right == o.right; }
};

// Every frame the source gives, at most limit.
std::vector<Frame> drain(SoundSource& source, size_t limit = 100000) {
    std::vector<Frame> frames;
    // The limit stops a looping source from filling memory. A non-looping source ends the loop
    // when nextFrame returns false.
    int16_t l = 0, r = 0;
    while (frames.size() < limit && source.nextFrame(l, r)) frames.push_back({l, r});
    return frames;
}

// Used for mono samples, where the rate test shows both sides carry the same value.
std::vector<int16_t> lefts(const std::vector<Frame>& frames) {
    std::vector<int16_t> out;
    for (const Frame& f : frames) out.push_back(f.left);
    return out;
}

}  // namespace

TEST(WavFileTest, ReadsTheFormatAndFindsTheDataBehindOtherChunks) {
    std::vector<uint8_t> list;
    putTag(list, "LIST");
    // 6 payload bytes plus the 8-byte header make this LIST chunk 14 bytes long.
    putLittleEndian32(list, 6);
    list.insert(list.end(), {'I', 'N', 'F', 'O', 'x', 'y'});
    SoundSample sample;
    ASSERT_TRUE(parse(sample, wavBytes(22050, 16, 2, samples16({1, 2, 3, 4}), list)));
    EXPECT_EQ(sample.channels, 2);
    EXPECT_EQ(sample.sampleRate, 22050u);
    EXPECT_EQ(sample.bitsPerSample, 16);
    EXPECT_EQ(sample.blockAlign, 4);
    EXPECT_EQ(sample.bytesPerSecond, 88200u);
    // 36 bytes up to the end of the format chunk, 14 for the LIST chunk and 8 for the data header
    // put the samples at 58.
    EXPECT_EQ(sample.dataStart, 36u + 14u + 8u);
    // Four 16-bit values are 8 bytes. At block align 4 they form the two stereo frames drained
    // below.
    EXPECT_EQ(sample.dataLength, 8u);
    SoundSource source;
    ASSERT_TRUE(source.bind(&sample, 0));
    EXPECT_EQ(drain(source), (std::vector<Frame>{{1, 2}, {3, 4}}));
}

TEST(WavFileTest, DamagedFilesAreRefusedWithoutReadingOutsideThem) {
    std::vector<uint8_t> good = wavBytes(22050, 16, 1, samples16({7, 8}));
    // Copies the good file and overwrites bytes at an offset with a zero-terminated string,
    // keeping the length unchanged.
    auto with = [&](size_t at, const char* bytes) {
        std::vector<uint8_t> b = good;
        for (size_t i = 0; bytes[i]; ++i) b[at + i] = static_cast<uint8_t>(bytes[i]);
        return b;
    };
    // An odd-sized chunk followed by a pad byte: no pad is skipped, so the walk
    // loses its place.
    std::vector<uint8_t> padded;
    putTag(padded, "junk");
    putLittleEndian32(padded, 3);
    padded.insert(padded.end(), {1, 2, 3, 0});
    // A chunk size near 4 GiB, which reaches far past the end of the file.
    std::vector<uint8_t> hugeChunk;
    putTag(hugeChunk, "junk");
    putLittleEndian32(hugeChunk, 0xFFFFFFF0u);
    std::vector<uint8_t> hugeFormat = good;
    // Bytes 16-19 hold the format chunk size. All 0xFF claims a chunk far longer than the file.
    hugeFormat[16] = hugeFormat[17] = hugeFormat[18] = hugeFormat[19] = 0xFF;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // Offsets follow wavBytes' layout: 8 is WAVE, 12 the format tag, 36 the data tag. 30 bytes end
    // inside the format fields, and 40 bytes end after the data tag but before its size.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"only RIFF", {'R', 'I', 'F', 'F'}},
        {"RIFX", with(0, "RIFX")},
        {"no WAVE", with(8, "AVI ")},
        {"no fmt", with(12, "fmtX")},
        {"no data chunk", with(36, "date")},
        {"cut inside the format", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"cut inside the data header", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"padded odd chunk", wavBytes(22050, 16, 1, samples16({7, 8}), padded)},
        {"chunk size past the end", wavBytes(22050, 16, 1, samples16({7, 8}), hugeChunk)},
        {"format size past the end", hugeFormat},
    };
    // A fresh sample for each case, so fields left over by one parse cannot satisfy the next.
    for (const Case& c : cases) {
        SoundSample sample;
        EXPECT_FALSE(parse(sample, c.bytes)) << c.name;
    }
}

TEST(WavFileTest, DataLongerThanTheFileIsCutAndPartialFramesAreNotPlayed) {
    // Five 16-bit values are 10 bytes: two whole 4-byte stereo frames and 2 bytes over.
    std::vector<uint8_t> bytes = wavBytes(22050, 16, 2, samples16({10, 20, 30, 40, 50}));
    bytes[40] = 0xFF;  // data size far beyond the file
    bytes[41] = 0xFF;
    SoundSample sample;
    ASSERT_TRUE(parse(sample, bytes));
    // The patched size reads 0x0000FFFF = 65535, and the parse keeps only the 10 bytes the file
    // really has.
    EXPECT_EQ(sample.dataLength, 10u);
    SoundSource source;
    ASSERT_TRUE(source.bind(&sample, SoundSource::Looping));
    // Two whole frames, looping, and never the half frame at the end.
    std::vector<Frame> frames = drain(source, 5);
    EXPECT_EQ(frames, (std::vector<Frame>{{10, 20}, {30, 40}, {10, 20}, {30, 40}, {10, 20}}));
}

TEST(WavFileTest, EightBitSamplesAreCentredAndScaled) {
    SoundSample sample;
    // Unsigned 8-bit samples are centred on 128 and multiplied by 256: 128 gives 0, 255 gives 127
    // * 256 = 32512, 0 gives -32768, and 129 gives 256.
    ASSERT_TRUE(parse(sample, wavBytes(22050, 8, 2, {128, 255, 0, 129})));
    SoundSource source;
    ASSERT_TRUE(source.bind(&sample, 0));
    // A rate part of 2 for 22050, plus 8 for 8-bit, plus 64 for stereo.
    EXPECT_EQ(source.formatCode, 2 + 8 + 64);
    EXPECT_EQ(drain(source), (std::vector<Frame>{{0, 32512}, {-32768, 256}}));
}

TEST(WavFileTest, FormatCodes) {
    struct Case {
        uint32_t rate;
        uint16_t bits;
        uint16_t channels;
        int32_t code;
    };
    // From these cases, the code adds a rate part (11025 -> 1, 22050 and 22000 -> 2, 44100 -> 4,
    // 8000 -> 0), 8 or 16 for the bits, and 32 for mono or 64 for stereo. For example, 11025 Hz
    // 8-bit mono gives 1 + 8 + 32 = 41.
    for (const Case& c : {Case{11025, 8, 1, 41}, Case{22050, 16, 2, 82}, Case{44100, 8, 2, 76},
                          Case{22000, 16, 1, 50}, Case{8000, 16, 1, 48}}) {
        SoundSample sample;
        // Four zero bytes hold at least one whole frame in every format listed, so bind has data
        // to work with.
        ASSERT_TRUE(parse(sample, wavBytes(c.rate, c.bits, c.channels, {0, 0, 0, 0})));
        SoundSource source;
        ASSERT_TRUE(source.bind(&sample, 0));
        EXPECT_EQ(source.formatCode, c.code) << c.rate;
    }
}

TEST(WavFileTest, RateConversionFrameCounts) {
    std::vector<int16_t> values(1000);
    // Values run from -1500 to 1497: all fit int16 and all differ, so each output frame can be
    // traced to its input.
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int16_t>(i * 3 - 1500);
    {
        SoundSample sample;
        ASSERT_TRUE(parse(sample, wavBytes(22050, 16, 1, samples16(values))));
        SoundSource source;
        // At 22050 Hz each input frame becomes one output frame, with the mono value copied to
        // both sides.
        source.bind(&sample, 0);
        std::vector<Frame> frames = drain(source);
        ASSERT_EQ(frames.size(), 1000u);
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].left, values[i]);
            EXPECT_EQ(frames[i].right, values[i]);
        }
        // Once the data is used up without looping, the source reports finished.
        EXPECT_TRUE(source.finished);
    }
    {
        SoundSample sample;
        ASSERT_TRUE(parse(sample, wavBytes(44100, 16, 1, samples16(values))));
        SoundSource source;
        source.bind(&sample, 0);
        std::vector<Frame> frames = drain(source);
        // At 44100 Hz every second input frame is taken, so output i is input 2i and 1000 inputs
        // give 500 frames.
        ASSERT_EQ(frames.size(), 500u);
        EXPECT_EQ(frames[1].left, values[2]);
        EXPECT_EQ(frames[499].left, values[998]);
    }
}

TEST(WavFileTest, ElevenKilohertzFramesAreHeldForASecondOutput) {
    SoundSample sample;
    ASSERT_TRUE(parse(sample, wavBytes(11025, 16, 1, samples16({100, 200, 300}))));
    SoundSource once;
    once.bind(&sample, 0);
    // At 11025 Hz the first frame plays once and each later frame twice, but the repeat of the
    // last frame is dropped, so 3 inputs give 4 frames.
    EXPECT_EQ(lefts(drain(once)), (std::vector<int16_t>{100, 200, 200, 300}));

    SoundSource looped;
    looped.bind(&sample, SoundSource::Looping);
    // When looping, the last frame's repeat is played and the doubling carries across the loop
    // point, so 100 appears twice on its second pass.
    EXPECT_EQ(lefts(drain(looped, 12)),
              (std::vector<int16_t>{100, 200, 200, 300, 300, 100, 100, 200, 200, 300, 300, 100}));

    // A held value of -1 reads as nothing held: the next frame follows at once.
    SoundSample minusOne;
    ASSERT_TRUE(parse(minusOne, wavBytes(11025, 16, 1, samples16({5, -1, 7}))));
    SoundSource source;
    source.bind(&minusOne, 0);
    // Unlike 100, 200, 200, 300 above, the -1 is not repeated, so three inputs give three frames.
    EXPECT_EQ(lefts(drain(source)), (std::vector<int16_t>{5, -1, 7}));
}

TEST(WavFileTest, UnsupportedFormatsLoadButPlayNothing) {
    for (auto [rate, bits, channels] : {std::tuple<uint32_t, uint16_t, uint16_t>{8000, 16, 1},
                                        {22050, 24, 1},
                                        {22050, 16, 6}}) {
        SoundSample sample;
        // 48 bytes of 1 make whole frames in each of the three formats (24, 16 and 4 frames). An
        // empty drain therefore comes from the format, not from short data.
        ASSERT_TRUE(parse(sample, wavBytes(rate, bits, channels, std::vector<uint8_t>(48, 1))));
        SoundSource source;
        // bind succeeds, yet the source plays nothing and reports finished even though it is set
        // to loop.
        ASSERT_TRUE(source.bind(&sample, SoundSource::Looping));
        EXPECT_TRUE(drain(source).empty());
        EXPECT_TRUE(source.finished);
    }
    SoundSource unbound;
    // Binding with no sample fails.
    EXPECT_FALSE(unbound.bind(nullptr, 0));
}

TEST(WavFileTest, EmptyDataEndsAtOnceEvenWhenLooping) {
    SoundSample sample;
    // Two bytes are half a 4-byte stereo frame. An empty drain, rather than one stopped at the
    // 100000 limit, shows the looping source ends at once.
    ASSERT_TRUE(parse(sample, wavBytes(22050, 16, 2, {1, 2})));  // half a frame
    SoundSource source;
    source.bind(&sample, SoundSource::Looping);
    EXPECT_TRUE(drain(source).empty());
}

TEST(WavFileTest, StopEndsTheSource) {
    SoundSample sample;
    ASSERT_TRUE(parse(sample, wavBytes(22050, 16, 1, samples16({1, 2, 3}))));
    SoundSource source;
    source.bind(&sample, SoundSource::Looping);
    // start succeeds on a bound source that has not been stopped.
    EXPECT_TRUE(source.start());
    EXPECT_TRUE(source.isEffect());
    EXPECT_EQ(drain(source, 2).size(), 2u);
    source.stop();
    // After stop, start is refused and no further frames come out.
    EXPECT_FALSE(source.start());
    EXPECT_TRUE(drain(source).empty());
}

TEST(WavFileTest, LoadFileReadsTheWholeFile) {
    ScratchDirectory dir;
    std::vector<uint8_t> bytes = wavBytes(22050, 16, 1, samples16({1, 2, 3}));
    // The bytes are written unchanged through a std::string, so the file holds exactly the
    // generated wave.
    dir.write("good.wav", std::string(bytes.begin(), bytes.end()));
    dir.write("empty.wav", "");
    dir.write("text.wav", "not a sound at all");

    SoundSample good;
    EXPECT_TRUE(good.loadFile(dir.at("good.wav")));
    EXPECT_EQ(good.filePath, dir.at("good.wav"));
    EXPECT_EQ(good.fileBytes, bytes);
    // Three 16-bit samples are 6 bytes.
    EXPECT_EQ(good.dataLength, 6u);

    for (const char* name : {"missing.wav", "empty.wav", "text.wav"}) {
        SoundSample sample;
        EXPECT_FALSE(sample.loadFile(dir.at(name))) << name;
    }
    SoundSample directory;
    EXPECT_FALSE(directory.loadFile(dir.path()));

    // A file longer than any sound of the game is not read (the data chunk's
    // length is what is played; what follows it does not count).
    std::filesystem::resize_file(dir.at("good.wav"), SoundSample::MaxWaveFileBytes);
    // resize_file pads with zero bytes after the data chunk. At exactly MaxWaveFileBytes the file
    // still loads, and the length still comes from the chunk header.
    SoundSample atTheCap;
    EXPECT_TRUE(atTheCap.loadFile(dir.at("good.wav")));
    EXPECT_EQ(atTheCap.dataLength, 6u);
    // One byte over the cap is refused.
    std::filesystem::resize_file(dir.at("good.wav"), SoundSample::MaxWaveFileBytes + 1);
    SoundSample overTheCap;
    EXPECT_FALSE(overTheCap.loadFile(dir.at("good.wav")));
    // A refused file leaves fileBytes empty rather than partly read.
    EXPECT_TRUE(overTheCap.fileBytes.empty());
}

}  // namespace vantrel
