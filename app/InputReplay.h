// Plays a recording of the record file back: its input messages are handed to the
// window procedure at the passes of the main loop where they were recorded, from
// a fresh start of the game, so that the same states, cues and messages follow.
//
// A recorded delay counts the passes since the previous event or sync mark; a
// sync mark is where the game's flow stood when it was recorded, so the events
// after it wait until the game being replayed reaches the same point. Only input
// is recorded: the time of the machine, the window's focus and the settings the
// recording started with are not in the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/InputRecorder.h"

namespace vantrel {

class InputReplay {
public:
    // The largest record file read: 4 million events.
    static constexpr size_t MaxFileSize = 4 + RecordedEventSize * (size_t{1} << 22);
    // Passes the replay waits at a sync mark for the game to reach it (ten minutes):
    // after that the game has gone another way than the recording.
    static constexpr int32_t SyncWaitLimit = 10 * 60 * 60;
    // The longest wait between two events a replay takes: a day of frames. A
    // larger delay is damage (or a game left alone for longer, which no replay
    // needs to sit through).
    static constexpr int32_t MaxDelay = 24 * 60 * 60 * 60;

    // The events of a record file's bytes. False, with the reason in error, for
    // bytes that are no recording: too short for the count, a size that does not
    // match it, an event with a message that is never recorded, a delay below -1
    // or above MaxDelay, or a sync mark that carries a message.
    static bool decode(const std::vector<uint8_t>& bytes, std::vector<RecordedEvent>& events, std::string& error);
    // Reads and decodes the file; false with the reason in error.
    static bool readFile(const std::string& path, std::vector<RecordedEvent>& events, std::string& error);

    // Replays these events from the next pass on.
    void start(std::vector<RecordedEvent> events);
    // While on, the live input is not the game's: the window procedure gets the
    // recorded one.
    bool isOn() const { return on_; }
    // At the start of a pass: hands every event that is due to deliver. Ends the
    // replay once the last event is delivered or a sync mark waited too long.
    void deliverDue(const std::function<void(const RecordedEvent&)>& deliver);
    // Once per frame, as the recorder's tickFrame.
    void tickFrame();
    // The game reached a sync point, as the recorder's syncMark.
    void syncMark();

    // Every event was delivered.
    bool finished() const { return next_ == events_.size(); }
    // The game went another way than the recording: a sync mark it did not reach
    // in time, or one it reached where the recording has none.
    bool diverged() const { return diverged_; }
    size_t delivered() const { return next_; }

private:
    bool nextIsSyncMark() const { return next_ < events_.size() && events_[next_].delay == SyncMarkDelay; }

    std::vector<RecordedEvent> events_;
    size_t next_ = 0;
    int32_t frameCounter_ = 0;  // passes since the last event or sync mark
    bool on_ = false;
    bool diverged_ = false;
};

}  // namespace vantrel
