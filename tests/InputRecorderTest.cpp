/*
 * Checks InputRecorder: which window messages it keeps, how it counts frame ticks since the
 * previous kept event as each event's delay, how sync marks are stored, and how saveRecording
 * writes the events and then returns the recorder to idle. The saved file is a little-endian count
 * word followed by 16-byte events. The local parser reads those bytes back, so tests compare the
 * file itself and not only the in-memory list. Each test gets a fresh scratch directory and
 * recorder from the fixture, and recording happens only between startRecording and saveRecording.
 * The last test routes windowProc through setMessageRecorder to show that the hook reaches the
 * recorder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "base/InputState.h"
#include "base/WindowMessages.h"
#include "app/WindowProc.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

// Readable failure messages.
void PrintTo(const RecordedEvent& e, std::ostream* os) {
    *os << "{" << e.lParam << ", " << e.wParam << ", 0x" << std::hex << e.message << std::dec << ", " << e.delay
        << "}";
}

namespace {

// Builds the value from the four bytes at offset, starting with the highest-addressed one, so it
// ends up least significant; bytes 06 00 00 00 give 6. The caller keeps offset + 4 within the
// string.
uint32_t littleEndianAt(const std::string& bytes, size_t offset) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
    return v;
}

// The events of a record file, checked against its layout.
std::vector<RecordedEvent> parseRecordFile(const std::string& bytes) {
    // A file shorter than the count word fails the test, and the early return keeps littleEndianAt
    // from reading past the end.
    EXPECT_GE(bytes.size(), 4u);
    if (bytes.size() < 4) return {};
    uint32_t count = littleEndianAt(bytes, 0);
    // The size must match the count exactly: a count of 6 means 4 + 16 * 6 = 100 bytes.
    EXPECT_EQ(bytes.size(), 4 + RecordedEventSize * count);
    std::vector<RecordedEvent> out;
    // Every whole record present is still read when the size check fails, so a failure also shows
    // the events. A trailing partial record is ignored.
    for (size_t at = 4; at + RecordedEventSize <= bytes.size(); at += RecordedEventSize) {
        // Each record holds lParam, wParam, message and delay at offsets 0, 4, 8 and 12. The delay
        // is cast to signed so that a sync mark's all-ones delay reads back as -1.
        out.push_back(RecordedEvent{littleEndianAt(bytes, at), littleEndianAt(bytes, at + 4),
                                    littleEndianAt(bytes, at + 8),
                                    static_cast<int32_t>(littleEndianAt(bytes, at + 12))});
    }
    return out;
}

// Fixture giving each test an empty scratch directory and an idle recorder.
class InputRecorderTest : public ::testing::Test {
protected:
    // Stops the test if the scratch directory has no path, since every file check would then look
    // in the wrong place.
    void SetUp() override { ASSERT_FALSE(dir_.path().empty()); }
    std::string recordFile() const { return dir_.at("record.rcd"); }

    ScratchDirectory dir_;
    InputRecorder recorder_;
};

TEST_F(InputRecorderTest, KeepsInputMessagesWithTheFramesBetweenThem) {
    recorder_.tickFrame();  // frames before the start do not count
    dir_.write("record.rcd", "");  // an empty file switches recording on at start-up
    recorder_.startRecording(recordFile());
    EXPECT_TRUE(recorder_.isRecording());

    recorder_.tickFrame();
    recorder_.tickFrame();
    // Two frames were ticked since the start, so this first kept event carries delay 2.
    recorder_.recordMessage(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(120, 200));
    recorder_.recordMessage(WM_PAINT, 0, 0);  // dropped
    recorder_.recordMessage(WM_MOUSEMOVE, MK_LBUTTON, makeLParam(121, 201));  // same frame: delay 0
    recorder_.tickFrame();
    // One tick since the mouse move gives delay 1.
    recorder_.recordMessage(WM_LBUTTONUP, 0, makeLParam(121, 201));
    // None of these messages, including the double-click value and an all-ones message, appear in
    // the expected list. The recorder keeps only its own set of input messages.
    for (uint32_t dropped : {WM_DESTROY, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_CLOSE, WM_QUIT,
                             WM_SETTINGCHANGE, WM_CHAR, 0x0203u /* double click */, 0xFFFFFFFFu})
        recorder_.recordMessage(dropped, 1, 2);
    for (int i = 0; i < 5; ++i) recorder_.tickFrame();
    // The five ticks above give delay 5. The key-up that follows in the same frame gets 0.
    recorder_.recordMessage(WM_KEYDOWN, VK_UP, 0x00480001);
    recorder_.recordMessage(WM_KEYUP, VK_UP, 0xC0480001);
    recorder_.recordMessage(WM_COMMAND, CommandQuit, 0);

    const std::vector<RecordedEvent> expected = {
        {makeLParam(120, 200), MK_LBUTTON, WM_LBUTTONDOWN, 2},
        {makeLParam(121, 201), MK_LBUTTON, WM_MOUSEMOVE, 0},
        {makeLParam(121, 201), 0, WM_LBUTTONUP, 1},
        {0x00480001, static_cast<uint32_t>(VK_UP), WM_KEYDOWN, 5},
        {0xC0480001, static_cast<uint32_t>(VK_UP), WM_KEYUP, 0},
        {0, CommandQuit, WM_COMMAND, 0},
    };
    EXPECT_EQ(recorder_.recordedEvents(), expected);

    // Saving writes the file, clears the in-memory events and stops recording.
    recorder_.saveRecording();
    EXPECT_FALSE(recorder_.isRecording());
    EXPECT_TRUE(recorder_.recordedEvents().empty());
    std::string bytes = dir_.read("record.rcd");
    // A 4-byte count plus 16 bytes per event: 4 + 16 * 6 = 100.
    EXPECT_EQ(bytes.size(), 4 + 16 * expected.size());
    EXPECT_EQ(parseRecordFile(bytes), expected);
    // Explicitly little-endian: count 6, then lParam 120 | 200 << 16 of the first event.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x06\x00\x00\x00\x78\x00\xC8\x00", 8));
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"record.rcd"});  // no temporary file left
}

TEST_F(InputRecorderTest, SyncMarksResetTheFrameCount) {
    recorder_.startRecording(recordFile());
    recorder_.tickFrame();
    recorder_.tickFrame();
    recorder_.tickFrame();
    // The mark is stored as its own zeroed event with SyncMarkDelay, and it restarts the count.
    // The three earlier ticks are dropped, so the click below shows only the 2 ticks after the
    // mark.
    recorder_.syncMark();
    recorder_.tickFrame();
    recorder_.tickFrame();
    recorder_.recordMessage(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(3, 4));
    // Two marks in a row each give a record. The key after them counts only the 7 ticks after the
    // last one.
    recorder_.syncMark();
    recorder_.syncMark();
    for (int i = 0; i < 7; ++i) recorder_.tickFrame();
    recorder_.recordMessage(WM_KEYDOWN, VK_RETURN, 0);
    recorder_.saveRecording();

    const std::vector<RecordedEvent> expected = {
        {0, 0, 0, SyncMarkDelay},
        {makeLParam(3, 4), MK_LBUTTON, WM_LBUTTONDOWN, 2},
        {0, 0, 0, SyncMarkDelay},
        {0, 0, 0, SyncMarkDelay},
        {0, static_cast<uint32_t>(VK_RETURN), WM_KEYDOWN, 7},
    };
    std::string bytes = dir_.read("record.rcd");
    EXPECT_EQ(parseRecordFile(bytes), expected);
    // Bytes 4 to 19 are the first record: twelve zero bytes for lParam, wParam and message, then
    // the delay's four bytes all set.
    EXPECT_EQ(bytes.substr(4, 16), std::string("\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF", 16));
}

TEST_F(InputRecorderTest, WithoutRecordingNothingIsKeptAndNoFileIsMade) {
    // Before startRecording, messages, marks and ticks are ignored, and saveRecording creates no
    // file.
    recorder_.recordMessage(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    recorder_.syncMark();
    recorder_.tickFrame();
    EXPECT_FALSE(recorder_.isRecording());
    EXPECT_TRUE(recorder_.recordedEvents().empty());
    recorder_.saveRecording();
    EXPECT_TRUE(dir_.names().empty());

    // After a save the recorder is idle again: a second save leaves the file alone.
    recorder_.startRecording(recordFile());
    recorder_.recordMessage(WM_KEYDOWN, VK_UP, 0);
    recorder_.saveRecording();
    const std::string saved = dir_.read("record.rcd");
    // The one key event makes 4 + 16 bytes.
    ASSERT_EQ(saved.size(), 4u + 16u);
    // The recorder is idle after the save, so these are ignored, and the second save must not
    // overwrite the file with an empty recording.
    recorder_.recordMessage(WM_KEYDOWN, VK_DOWN, 0);
    recorder_.syncMark();
    EXPECT_TRUE(recorder_.recordedEvents().empty());
    recorder_.saveRecording();
    EXPECT_EQ(dir_.read("record.rcd"), saved);
}

TEST_F(InputRecorderTest, AnEmptyRecordingReplacesTheOldContentWithACountOfZero) {
    dir_.write("record.rcd", std::string(100, 'x'));
    recorder_.startRecording(recordFile());
    // A recording with no events still rewrites the file, leaving only a zero count in place of
    // the 100 old bytes.
    recorder_.saveRecording();
    EXPECT_EQ(dir_.read("record.rcd"), std::string(4, '\0'));
}

TEST_F(InputRecorderTest, RestartingDropsTheEarlierEvents) {
    recorder_.startRecording(dir_.at("first.rcd"));
    recorder_.recordMessage(WM_KEYDOWN, VK_UP, 0);
    recorder_.tickFrame();
    // Starting again with a new path discards the pending key-down and the frame ticked after it.
    // first.rcd is never written.
    recorder_.startRecording(recordFile());
    recorder_.recordMessage(WM_KEYUP, VK_UP, 0);
    recorder_.saveRecording();
    EXPECT_EQ(parseRecordFile(dir_.read("record.rcd")),
              (std::vector<RecordedEvent>{{0, static_cast<uint32_t>(VK_UP), WM_KEYUP, 0}}));
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"record.rcd"});
}

TEST_F(InputRecorderTest, ManyEventsAreAllSaved) {
    recorder_.startRecording(recordFile());
    const uint32_t count = 1000;  // well past the first allocation
    for (uint32_t i = 0; i < count; ++i) {
        // A tick before every third message gives delay 1 to events 0, 3, 6 and so on, and 0 to
        // the rest. lParam carries the index, so order is checked too.
        if (i % 3 == 0) recorder_.tickFrame();
        recorder_.recordMessage(WM_MOUSEMOVE, MK_LBUTTON, i);
    }
    recorder_.saveRecording();
    std::vector<RecordedEvent> events = parseRecordFile(dir_.read("record.rcd"));
    ASSERT_EQ(events.size(), count);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(events[i].lParam, i);
        EXPECT_EQ(events[i].delay, i % 3 == 0 ? 1 : 0) << i;
    }
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenLosesTheRecordingQuietly) {
    // The parent folder does not exist, so the write fails. The recorder still ends idle and
    // empty, and no file is left behind.
    recorder_.startRecording(dir_.at("missing-folder/record.rcd"));
    recorder_.recordMessage(WM_KEYDOWN, VK_UP, 0);
    recorder_.saveRecording();
    EXPECT_FALSE(recorder_.isRecording());
    EXPECT_TRUE(recorder_.recordedEvents().empty());
    EXPECT_TRUE(dir_.names().empty());

    // A folder in the file's place is left as it is.
    dir_.makeFolder("record.rcd");
    recorder_.startRecording(recordFile());
    recorder_.recordMessage(WM_KEYDOWN, VK_UP, 0);
    recorder_.saveRecording();
    // The save leaves the directory standing at the record path in place.
    EXPECT_TRUE(std::filesystem::is_directory(recordFile()));
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"record.rcd"});
}

TEST_F(InputRecorderTest, TheWindowProcedureOffersEveryMessage) {
    // Input state is shared by windowProc, so it is reset before and after, and no other test sees
    // these clicks.
    resetInputState();
    recorder_.startRecording(recordFile());
    // The hook forwards every message windowProc sees, and the recorder applies its own filter:
    // WM_PAINT is offered but not kept.
    setMessageRecorder([this](uint32_t message, uint32_t wParam, uint32_t lParam) {
        recorder_.recordMessage(message, wParam, lParam);
    });
    windowProc(WM_PAINT, 0, 0);
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(10, 20));
    recorder_.tickFrame();
    windowProc(WM_LBUTTONUP, 0, makeLParam(10, 20));
    // With the hook cleared, this click reaches windowProc but not the recorder.
    setMessageRecorder(nullptr);
    windowProc(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(30, 40));
    resetInputState();

    EXPECT_EQ(recorder_.recordedEvents(), (std::vector<RecordedEvent>{
                                              {makeLParam(10, 20), MK_LBUTTON, WM_LBUTTONDOWN, 0},
                                              {makeLParam(10, 20), 0, WM_LBUTTONUP, 1},
                                          }));
}

}  // namespace

}  // namespace vantrel
