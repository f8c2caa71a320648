/*
 * Tests a headless wave output that advances in passes of one sixtieth of a second at 22050 frames
 * per second. It plays submitted stereo buffers in order, reports each finished buffer's token
 * through a callback, and can record what it played. The last test drives the audio engine through
 * this output for two identical runs. It then checks that the runs match, that a played sound
 * starts where expected, and that the recording reloads as a valid WAV file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchDirectory.h"
#include "audio/AudioEngine.h"
#include "audio/SoundSample.h"
#include "base/WaveOutput.h"
#include "platform/headless/FileWaveOutput.h"

namespace vantrel {

namespace {

// The context pointer is the Reports object, and tokens are appended in the order the output
// reports them.
struct Reports {
    std::vector<void*> tokens;
    static void record(void* context, void* token) { static_cast<Reports*>(context)->tokens.push_back(token); }
};

// Only the addresses are used, as two distinct tokens.
int tokenA = 0, tokenB = 0;

// Builds interleaved stereo with a rising left channel and a negated right channel. For example,
// ramp(2, 100) gives {100, -100, 101, -101}.
std::vector<int16_t> ramp(uint32_t frames, int16_t start) {
    std::vector<int16_t> out;
    for (uint32_t i = 0; i < frames; ++i) {
        out.push_back(static_cast<int16_t>(start + i));
        out.push_back(static_cast<int16_t>(-start - static_cast<int32_t>(i)));
    }
    return out;
}

}  // namespace

TEST(FileWaveOutputTest, PlaysOneSixtiethOfASecondPerPassAndReportsPlayedBuffers) {
    // The true argument turns recording on; the default output records nothing.
    FileWaveOutput output(true);
    Reports reports;
    ASSERT_TRUE(output.open(&Reports::record, &reports));
    EXPECT_FALSE(output.open(&Reports::record, &reports));
    std::vector<int16_t> a = ramp(500, 100);
    std::vector<int16_t> b = ramp(300, 2000);
    output.submit(a.data(), 500, &tokenA);
    output.submit(b.data(), 300, &tokenB);

    // The frame count follows the running total, with 22050/60 = 367.5 per pass rounded down: 367,
    // 735, 1102, up to 22050 after 60 passes.
    output.advancePass();  // 367 frames
    EXPECT_EQ(output.framesPlayed(), 367u);
    EXPECT_TRUE(reports.tokens.empty());
    EXPECT_TRUE(output.isQueued(&tokenA));
    // The total of 735 frames passes the 500 frames of a, so its token is reported.
    output.advancePass();  // 735: a is done
    EXPECT_EQ(output.framesPlayed(), 735u);
    EXPECT_EQ(reports.tokens, std::vector<void*>{&tokenA});
    EXPECT_FALSE(output.isQueued(&tokenA));
    // The total of 1102 frames passes a and b together (800 frames), so b is reported.
    output.advancePass();  // 1102: b is done, then silence
    EXPECT_EQ(reports.tokens, (std::vector<void*>{&tokenA, &tokenB}));
    for (int i = 3; i < 60; ++i) output.advancePass();
    EXPECT_EQ(output.framesPlayed(), 22050u);  // exactly a second in 60 passes

    const std::vector<int16_t>& played = output.recording();
    ASSERT_EQ(played.size(), 22050u * 2);
    // a fills the first 500 frames (1000 samples), b the next 300 (600 samples), and zeros fill
    // the rest.
    EXPECT_EQ(std::vector<int16_t>(played.begin(), played.begin() + 1000), a);
    EXPECT_EQ(std::vector<int16_t>(played.begin() + 1000, played.begin() + 1600), b);
    EXPECT_EQ(played[1600], 0);
    EXPECT_EQ(played.back(), 0);
    EXPECT_TRUE(output.close());
}

TEST(FileWaveOutputTest, ResetReportsEverythingAndCloseNeedsAnEmptyQueue) {
    FileWaveOutput output;
    Reports reports;
    std::vector<int16_t> a = ramp(10000, 0);
    // Before open, submit fails and a pass plays no frames.
    EXPECT_FALSE(output.submit(a.data(), 10000, &tokenA));  // not open
    output.advancePass();
    EXPECT_EQ(output.framesPlayed(), 0u);
    output.open(&Reports::record, &reports);
    output.submit(a.data(), 10000, &tokenA);
    output.submit(a.data(), 10000, &tokenB);
    output.advancePass();
    // close fails while buffers are still queued. reset reports every queued token in order and
    // empties the queue.
    EXPECT_FALSE(output.close());
    output.reset();
    EXPECT_EQ(reports.tokens, (std::vector<void*>{&tokenA, &tokenB}));
    EXPECT_TRUE(output.close());
    EXPECT_FALSE(output.isOpen());
    EXPECT_TRUE(output.recording().empty());  // not recording
}

TEST(FileWaveOutputTest, DrivesTheEngineAndWritesAReadableWavFile) {
    ScratchDirectory dir;
    std::string wav = "RIFF";
    // Writes the value as a little-endian field of the given byte count.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(0, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    // The header describes mono 16-bit sound: 22050 Hz, 44100 bytes per second, a block of 2
    // bytes, and 4000 data bytes for 2000 samples.
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(4000, 4);
    // A square wave of plus and minus 8000 with a period of 100 samples.
    for (int i = 0; i < 2000; ++i) put(static_cast<uint16_t>(i % 100 < 50 ? 8000 : -8000), 2);
    dir.write("beep.wav", wav);

    auto run = [&](const std::string& out) {
        FileWaveOutput output(true);
        setWaveOutput(&output);
        resetAudioEngine();
        audioEngine().startOutput();
        for (int pass = 0; pass < 30; ++pass) {
            if (pass == 5) audioEngine().playFile(dir.at("beep.wav"), 0);
            audioEngine().pump();
            output.advancePass();
        }
        resetAudioEngine();
        setWaveOutput(nullptr);
        EXPECT_TRUE(output.writeWav(out));
        return output.recording();
    };
    std::vector<int16_t> first = run(dir.at("one.wav"));
    std::vector<int16_t> second = run(dir.at("two.wav"));
    EXPECT_EQ(first, second);
    // 30 passes of 367.5 frames give 11025 frames, which is 22050 samples.
    EXPECT_EQ(first.size(), 30u * 22050 / 60 * 2);
    // The beep went into the second round of buffers.
    bool sound = false;
    for (size_t i = 0; i < 7200 * 2 && i < first.size(); ++i) sound = sound || first[i] != 0;
    EXPECT_FALSE(sound);
    sound = false;
    for (size_t i = 7200 * 2; i < first.size(); ++i) sound = sound || first[i] != 0;
    EXPECT_TRUE(sound);

    SoundSample written;
    ASSERT_TRUE(written.loadFile(dir.at("one.wav")));
    EXPECT_EQ(written.channels, 2);
    EXPECT_EQ(written.sampleRate, 22050u);
    EXPECT_EQ(written.bitsPerSample, 16);
    EXPECT_EQ(written.dataLength, first.size() * 2);
    // Byte offset 10 past frame 7200 is the low byte of the sample at index 7200*2+5.
    EXPECT_EQ(written.fileBytes[written.dataStart + 2 * 7200 * 2 + 10], static_cast<uint8_t>(first[7200 * 2 + 5]));
}

}  // namespace vantrel
