/*
 * Tests SdlWaveOutput on SDL's dummy audio driver and on a driver name that does not exist.
 * AudioDriver sets SDL_AUDIODRIVER for one test at a time. Reports counts the callbacks for
 * finished buffers, and each slot of tokens is a distinct address by which a submitted buffer is
 * told apart in isQueued.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <SDL.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/desktop/SdlWaveOutput.h"

namespace vantrel {

namespace {

struct Reports {
    // The count is atomic so the test thread can poll it while reports may arrive from the audio
    // side.
    std::atomic<int> count{0};
    static void record(void* context, void*) { ++static_cast<Reports*>(context)->count; }
};

// Sets SDL's audio driver for one test and restores it afterwards.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        const char* old = getenv("SDL_AUDIODRIVER");
        if (old) previous_ = old;
        // Unset and set-to-empty are told apart, so the destructor can restore exactly what was
        // there.
        hadPrevious_ = old != nullptr;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (hadPrevious_)
            setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string previous_;
    bool hadPrevious_ = false;
};

// These live at namespace scope, so their addresses stay fixed across all three tests.
int tokens[3];

}  // namespace

TEST(SdlWaveOutputTest, PlaysAndReportsBuffersOnTheDummyDriver) {
    AudioDriver driver("dummy");
    SdlWaveOutput output;
    Reports reports;
    ASSERT_TRUE(output.open(&Reports::record, &reports));
    // The buffer holds two samples per frame: 2000 values for 1000 frames.
    std::vector<int16_t> frames(2 * 1000, 5);
    for (int& token : tokens) EXPECT_TRUE(output.submit(frames.data(), 1000, &token));
    // Three buffers of 1000 frames last 136 ms; the wait is only a safety net.
    for (int i = 0; i < 500 && reports.count < 3; ++i) SDL_Delay(10);
    EXPECT_EQ(reports.count, 3);
    EXPECT_FALSE(output.isQueued(&tokens[0]));
    EXPECT_TRUE(output.close());
}

TEST(SdlWaveOutputTest, ResetTakesBackQueuedBuffers) {
    AudioDriver driver("dummy");
    SdlWaveOutput output;
    Reports reports;
    ASSERT_TRUE(output.open(&Reports::record, &reports));
    // This is 22050 frames a second for five seconds, two samples each, so nothing can finish
    // before reset.
    std::vector<int16_t> frames(2 * 22050 * 5, 0);  // five seconds
    output.submit(frames.data(), 22050 * 5, &tokens[0]);
    output.submit(frames.data(), 22050 * 5, &tokens[1]);
    EXPECT_TRUE(output.isQueued(&tokens[1]));
    // Close refuses while buffers are still queued.
    EXPECT_FALSE(output.close());
    // Reset hands both queued buffers back through the callback; that is why the count is 2 and
    // close now succeeds.
    output.reset();
    EXPECT_EQ(reports.count, 2);
    EXPECT_FALSE(output.isQueued(&tokens[0]));
    EXPECT_TRUE(output.close());
    // It can be opened again.
    EXPECT_TRUE(output.open(&Reports::record, &reports));
    EXPECT_TRUE(output.close());
}

// If open fails, submit is refused but close still reports success.
TEST(SdlWaveOutputTest, FailsCleanlyWithoutADevice) {
    AudioDriver driver("no-such-driver");
    SdlWaveOutput output;
    Reports reports;
    EXPECT_FALSE(output.open(&Reports::record, &reports));
    std::vector<int16_t> frames(2 * 10, 0);
    EXPECT_FALSE(output.submit(frames.data(), 10, &tokens[0]));
    EXPECT_TRUE(output.close());
}

}  // namespace vantrel
