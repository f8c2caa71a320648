// The browser's sound queue: the engine's 22050 Hz buffers played at the audio
// context's rate, each given back once, and only once its last frame was taken.
#include <gtest/gtest.h>

#include <vector>

#include "platform/web/WaveQueue.h"

namespace vantrel {
namespace {

struct Done {
    std::vector<void*> tokens;
    static void note(void* context, void* token) { static_cast<Done*>(context)->tokens.push_back(token); }
};

std::vector<int16_t> stereo(std::initializer_list<int16_t> left) {
    std::vector<int16_t> frames;
    for (int16_t v : left) {
        frames.push_back(v);
        frames.push_back(static_cast<int16_t>(-v));
    }
    return frames;
}

TEST(WaveQueue, DoublesTheRateByInterpolatingBetweenFrames) {
    Done done;
    WaveQueue queue;
    queue.open(Done::note, &done);
    const std::vector<int16_t> a = stereo({1000, 2000, 3000, 4000});
    int token = 0;
    ASSERT_TRUE(queue.submit(a.data(), 4, &token));
    float left[8], right[8];
    EXPECT_EQ(queue.render(left, right, 8, 44100.0), 8u);
    // From the silence before it: 0, 500, 1000, 1500, 2000, ...
    const float expected[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 3500};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(left[i], expected[i] / 32768.0f) << i;
        EXPECT_FLOAT_EQ(right[i], -expected[i] / 32768.0f) << i;
    }
}

TEST(WaveQueue, GivesEachBufferBackOnceAfterItsLastFrameAndCarriesOnIntoTheNext) {
    Done done;
    WaveQueue queue;
    queue.open(Done::note, &done);
    std::vector<int16_t> first(2 * 100, 100), second(2 * 100, 200);
    int a = 0, b = 0;
    queue.submit(first.data(), 100, &a);
    queue.submit(second.data(), 100, &b);
    std::vector<float> left(300), right(300);
    // At 22050 Hz a frame in is a frame out, one frame behind (the first output
    // is the silence before the sound) and one frame read ahead.
    queue.render(left.data(), right.data(), 98, 22050.0);
    EXPECT_TRUE(done.tokens.empty());
    EXPECT_TRUE(queue.isQueued(&a));
    queue.render(left.data(), right.data(), 4, 22050.0);
    ASSERT_EQ(done.tokens.size(), 1u);
    EXPECT_EQ(done.tokens[0], &a);
    EXPECT_FALSE(queue.isQueued(&a));
    EXPECT_TRUE(queue.isQueued(&b));
    EXPECT_FLOAT_EQ(left[2], 100 / 32768.0f);
    EXPECT_FLOAT_EQ(left[3], 200 / 32768.0f);  // the second buffer follows without a gap
    EXPECT_EQ(queue.queuedFrames(), 97u);
}

TEST(WaveQueue, RunsDryIntoSilenceAndResetGivesEverythingBack) {
    Done done;
    WaveQueue queue;
    queue.open(Done::note, &done);
    std::vector<int16_t> sound(2 * 10, 1000);
    int a = 0, b = 0;
    queue.submit(sound.data(), 10, &a);
    float left[32], right[32];
    EXPECT_EQ(queue.render(left, right, 32, 22050.0), 10u);
    EXPECT_EQ(left[31], 0.0f);
    EXPECT_EQ(done.tokens.size(), 1u);

    queue.submit(sound.data(), 10, &a);
    queue.submit(sound.data(), 10, &b);
    queue.reset();
    EXPECT_EQ(done.tokens.size(), 3u);
    EXPECT_EQ(queue.queuedFrames(), 0u);
    EXPECT_EQ(queue.render(left, right, 4, 48000.0), 0u);
    EXPECT_EQ(left[0], 0.0f);
}

TEST(WaveQueue, TakesNothingBeforeItIsOpened) {
    WaveQueue queue;
    std::vector<int16_t> sound(2, 0);
    int a = 0;
    EXPECT_FALSE(queue.submit(sound.data(), 1, &a));
}

}  // namespace
}  // namespace vantrel
