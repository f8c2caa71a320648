/*
 * Records the window's input messages, each with the frames passed since the event before, and
 * encodes them as little-endian 32-bit words: a count, then lParam, wParam, message and delay per
 * event. startRecording resets the list, recordMessage and syncMark append, tickFrame counts
 * frames between events, and saveRecording writes the list and empties it.
 */
#include "app/InputRecorder.h"

#include <limits>

#include "base/FileSystem.h"
#include "base/LittleEndian.h"
#include "base/WindowMessages.h"

namespace vantrel {

namespace {

constexpr size_t InitialEvents = 200;

}  // namespace

bool isRecordedMessage(uint32_t message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return true;
    default:
        return false;
    }
}

void InputRecorder::startRecording(const std::string& name) {
    recording = true;
    events.clear();
    events.reserve(InitialEvents);
    frameCounter = 0;
    fileName = name;
}

void InputRecorder::append(const RecordedEvent& event) {
    // The count in the file is 32 bits wide.
    if (events.size() >= std::numeric_limits<uint32_t>::max()) return;
    events.push_back(event);
    // Delays count from the previous event, so the counter restarts on every append, and two
    // messages in one frame give the second a delay of 0.
    frameCounter = 0;
}

void InputRecorder::recordMessage(uint32_t message, uint32_t wParam, uint32_t lParam) {
    if (!recording || !isRecordedMessage(message)) return;
    append(RecordedEvent{lParam, wParam, message, frameCounter});
}

void InputRecorder::tickFrame() {
    // Stops at the largest count rather than wrapping into the sync mark's -1.
    if (frameCounter < std::numeric_limits<int32_t>::max()) ++frameCounter;
}

void InputRecorder::syncMark() {
    if (!recording) return;
    // A sync mark has no message, and SyncMarkDelay in place of a frame count. Like any event, it
    // restarts the frame counter.
    append(RecordedEvent{0, 0, 0, SyncMarkDelay});
}

std::vector<uint8_t> InputRecorder::encode(const std::vector<RecordedEvent>& list) {
    std::vector<uint8_t> bytes;
    bytes.reserve(4 + list.size() * RecordedEventSize);
    putLittleEndian32(bytes, static_cast<uint32_t>(list.size()));
    for (const RecordedEvent& e : list) {
        putLittleEndian32(bytes, e.lParam);
        putLittleEndian32(bytes, e.wParam);
        putLittleEndian32(bytes, e.message);
        // The signed delay is stored by its bit pattern.
        putLittleEndian32(bytes, static_cast<uint32_t>(e.delay));
    }
    return bytes;
}

void InputRecorder::saveRecording() {
    recording = false;
    // Without a file name nothing is written, but the events are still dropped below.
    if (!fileName.empty()) fs_platform::writeFileAtomically(fileName, encode(events));
    events.clear();
    events.shrink_to_fit();
    frameCounter = 0;
    fileName.clear();
}

}  // namespace vantrel
