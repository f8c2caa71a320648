// Records the player's input messages, frame-accurately, into the record file.
//
// File layout (all integers 32-bit little-endian, nothing else in the file):
//     event count N
//     N events of 16 bytes: lParam, wParam, message, delay
// delay is the number of frames since the previous event or sync mark; a sync
// mark (a point in the game flow: a level change, an editor change, the end) is
// an event with delay -1 and message, wParam and lParam 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

struct RecordedEvent {
    uint32_t lParam = 0;
    uint32_t wParam = 0;
    uint32_t message = 0;
    int32_t delay = 0;  // SyncMarkDelay for a sync mark

    bool operator==(const RecordedEvent&) const = default;
};

constexpr int32_t SyncMarkDelay = -1;

// The record file, directly in the program directory; the game records while it exists.
inline constexpr const char* RecordFile = "record.rcd";

// Size of one event in the file.
constexpr size_t RecordedEventSize = 16;

// The messages a recording keeps: keys, commands and the stylus (WM_KEYDOWN,
// WM_KEYUP, WM_COMMAND, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP).
bool isRecordedMessage(uint32_t message);

class InputRecorder {
public:
    // Recording on into fileName (the full path); earlier events are dropped.
    void startRecording(const std::string& fileName);

    // Keeps key, command and stylus messages (WM_KEYDOWN, WM_KEYUP, WM_COMMAND,
    // WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP) while recording.
    void recordMessage(uint32_t message, uint32_t wParam, uint32_t lParam);

    // Once per frame, before the state handler; counts whether recording or not.
    void tickFrame();

    // Appends a sync mark while recording.
    void syncMark();

    // Recording off; writes the events into the file when one was given (a file
    // that cannot be written loses the recording, silently), then forgets the
    // events and the file name. The file is written into a temporary file and
    // renamed over the old one, so a failed write leaves the old content.
    void saveRecording();

    bool isRecording() const { return recording; }

    // The events recorded so far.
    const std::vector<RecordedEvent>& recordedEvents() const { return events; }

    // The bytes saveRecording writes for these events.
    static std::vector<uint8_t> encode(const std::vector<RecordedEvent>& events);

private:
    void append(const RecordedEvent& event);

    std::string fileName;  // empty while idle
    bool recording = false;
    int32_t frameCounter = 0;  // frames since the last event or sync mark
    std::vector<RecordedEvent> events;  // the index is events.size()
};

}  // namespace vantrel
