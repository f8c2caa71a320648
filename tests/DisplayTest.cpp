/*
 * Tests opening the display, sizing its back buffer, recognising one device by its OEM text, and
 * handing out frames. A fake platform supplies the geometry, the OEM text and a run of null
 * frames, and each test sets these. SetUp installs the fake as the platform and TearDown resets
 * the process state, so display globals such as backBufferPixels, isH3800 and displayInfo start
 * fresh in each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ProcessState.h"
#include "base/Platform.h"
#include "graphics/Display.h"
#include "base/NullPlatform.h"

namespace vantrel {

namespace {

// A display whose answers the test chooses.
class FakeDisplayPlatform : public NullPlatform {
public:
    // The default answer is 240 by 320 with pitches 2 and 480, so one row spans 240 * 2 bytes.
    DisplayProperties props{240, 320, 2, 480, 16, 0};
    std::string oem;
    int nullFrames = 0;  // beginDraw answers null this many times first
    int beginCalls = 0;
    int endCalls = 0;
    // One screen of 16-bit pixels, 76800 entries, which beginDraw hands out.
    std::vector<uint16_t> memory = std::vector<uint16_t>(240 * 320);

    bool openDisplay(DisplayProperties& out) override {
        out = props;
        return true;
    }
    uint16_t* beginDraw() override {
        ++beginCalls;
        if (nullFrames > 0) {
            --nullFrames;
            return nullptr;
        }
        return memory.data();
    }
    void endDraw() override { ++endCalls; }
    std::string oemInfo() override { return oem; }
    // Points 239 * 320 pixels in; with an xPitch of -640, column 0 starts here and each later
    // column lies 320 pixels earlier.
    uint16_t* fixedFrameAddress() override { return memory.data() + 239 * 320; }
};

class DisplayTest : public ::testing::Test {
protected:
    FakeDisplayPlatform fake;
    void SetUp() override { setPlatform(&fake); }
    void TearDown() override {
        resetProcessState();
    }
};

TEST_F(DisplayTest, BackBufferIsScreenSizedForBothLayouts) {
    ASSERT_TRUE(openDisplay());
    // 240 * 320 = 76800 in both the upright layout and the rotated one.
    EXPECT_EQ(backBufferPixels, 76800u);
    EXPECT_FALSE(isH3800);

    resetDisplay();
    // Rotated pitches: a step in x goes 640 bytes back and a step in y goes 2 bytes forward.
    fake.props = {240, 320, -640, 2, 16, 0};
    ASSERT_TRUE(openDisplay());
    EXPECT_EQ(backBufferPixels, 76800u);
}

TEST_F(DisplayTest, DeviceCheckIgnoresLetterCaseOnly) {
    EXPECT_TRUE(isH3800Device("Compaq iPAQ H3800"));
    EXPECT_TRUE(isH3800Device("COMPAQ IPAQ H3800"));
    // A trailing space or a different digit fails: only letter case is folded.
    EXPECT_FALSE(isH3800Device("Compaq iPAQ H3800 "));
    EXPECT_FALSE(isH3800Device("Compaq iPAQ H3801"));
    EXPECT_FALSE(isH3800Device(""));
}

TEST_F(DisplayTest, H3800OverridesReportedGeometryAndUsesFixedFrame) {
    fake.props = {100, 100, 2, 200, 16, 0};  // whatever the device says is replaced
    fake.oem = "compaq ipaq h3800";
    ASSERT_TRUE(openDisplay());
    EXPECT_TRUE(isH3800);
    EXPECT_EQ(displayInfo.width, 240u);
    EXPECT_EQ(displayInfo.height, 320u);
    EXPECT_EQ(displayInfo.xPitch, -640);
    EXPECT_EQ(displayInfo.yPitch, 2);
    EXPECT_EQ(displayInfo.formatFlags, 0xA8u);

    FramePtr frame = beginFrame();
    EXPECT_EQ(frame, fake.memory.data() + 239 * 320);
    EXPECT_EQ(fake.beginCalls, 0);  // the display is not asked
    // Pixel (1, 0) lies 640 bytes below (0, 0), pixel (0, 1) 2 bytes above.
    uint16_t* p10 = frame + displayInfo.xPitch / 2;
    uint16_t* p01 = frame + displayInfo.yPitch / 2;
    EXPECT_EQ(reinterpret_cast<char*>(p10) - reinterpret_cast<char*>(frame), -640);
    EXPECT_EQ(reinterpret_cast<char*>(p01) - reinterpret_cast<char*>(frame), 2);
    // endDraw is never called for the fixed frame, because beginDraw was never called for it.
    endFrame(frame);
    EXPECT_EQ(fake.endCalls, 0);
}

TEST_F(DisplayTest, BeginFrameRetriesElevenTimesThenGivesNull) {
    ASSERT_TRUE(openDisplay());
    // Ten null answers, then the eleventh call succeeds.
    fake.nullFrames = 10;
    FramePtr frame = beginFrame();
    EXPECT_NE(frame, nullptr);
    EXPECT_EQ(fake.beginCalls, 11);
    endFrame(frame);
    EXPECT_EQ(fake.endCalls, 1);

    fake.beginCalls = 0;
    // Eleven nulls use up every attempt, so beginFrame returns null.
    fake.nullFrames = 11;
    frame = beginFrame();
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(fake.beginCalls, 11);
    endFrame(frame);
    EXPECT_EQ(fake.endCalls, 1);  // no end call for a frame that never began
}

TEST_F(DisplayTest, OpenFailsWithoutDisplay) {
    // With no platform installed, openDisplay reports failure.
    setPlatform(nullptr);
    EXPECT_FALSE(openDisplay());
}

}  // namespace

}  // namespace vantrel
