/*
 * Turns record file bytes into checked events and plays them back pass by pass. decode and
 * readFile are static and only parse; start loads the events, then deliverDue at the start of each
 * pass, tickFrame once per frame and syncMark at each flow point move a shared cursor (next_) and
 * frame counter together. The counter is reset each time an event or sync mark is consumed, so
 * each delay counts from the previous one, and the replay switches itself off when the list runs
 * out or a sync mark times out.
 */
#include "app/InputReplay.h"

#include <limits>
#include <utility>

#include "base/FileSystem.h"

namespace vantrel {

namespace {

// Assembles four bytes from at on, least significant first; the caller has already checked the
// size, so at + 3 is in range. Bytes 10 01 00 00 (hex) give 266.
uint32_t word(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

bool InputReplay::decode(const std::vector<uint8_t>& bytes, std::vector<RecordedEvent>& events, std::string& error) {
    events.clear();
    if (bytes.size() < 4) {
        error = "too short to be a recording (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    // Held in 64 bits so that 4 + count * 16 cannot wrap even for the largest 32-bit count; a
    // count of 2 needs exactly 36 bytes.
    const uint64_t count = word(bytes, 0);
    const uint64_t expected = 4 + count * RecordedEventSize;
    if (bytes.size() != expected) {
        error = "the recording says " + std::to_string(count) + " events, which take " + std::to_string(expected) +
                " bytes, but the file has " + std::to_string(bytes.size());
        return false;
    }
    // The size check above bounds count by the file size, so this reservation stays small.
    events.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = 4 + i * RecordedEventSize;
        RecordedEvent e{word(bytes, at), word(bytes, at + 4), word(bytes, at + 8),
                        static_cast<int32_t>(word(bytes, at + 12))};
        const bool syncMark = e.delay == SyncMarkDelay;
        const bool valid = syncMark ? e.message == 0 && e.wParam == 0 && e.lParam == 0
                                    : e.delay >= 0 && e.delay <= MaxDelay && isRecordedMessage(e.message);
        if (!valid) {
            error = "event " + std::to_string(i + 1) + " of " + std::to_string(count) + " is damaged";
            events.clear();
            return false;
        }
        events.push_back(e);
    }
    return true;
}

bool InputReplay::readFile(const std::string& path, std::vector<RecordedEvent>& events, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!fs_platform::readFile(path, bytes, MaxFileSize)) {
        error = "cannot read the recording (no such file, not a regular file, or larger than " +
                std::to_string(MaxFileSize) + " bytes)";
        return false;
    }
    return decode(bytes, events, error);
}

void InputReplay::start(std::vector<RecordedEvent> events) {
    events_ = std::move(events);
    next_ = 0;
    frameCounter_ = 0;
    diverged_ = false;
    // An empty recording never switches on.
    on_ = !events_.empty();
}

void InputReplay::deliverDue(const std::function<void(const RecordedEvent&)>& deliver) {
    if (!on_) return;
    // Checked before delivering: a pending sync mark blocks the loop below, so without this a
    // replay that never reaches it would wait forever.
    if (nextIsSyncMark() && frameCounter_ > SyncWaitLimit) {
        diverged_ = true;
        on_ = false;
        return;
    }
    // Resetting the counter per event lets delay-0 events follow in the same pass: with delays 3
    // and 0, both go out when the counter reaches 3.
    while (next_ < events_.size() && !nextIsSyncMark() && events_[next_].delay <= frameCounter_) {
        const RecordedEvent event = events_[next_++];
        frameCounter_ = 0;
        deliver(event);
    }
    if (finished()) on_ = false;
}

void InputReplay::tickFrame() {
    // Saturates rather than overflowing into a negative count.
    if (frameCounter_ < std::numeric_limits<int32_t>::max()) ++frameCounter_;
}

void InputReplay::syncMark() {
    if (!on_) return;
    // A sync mark the recording does not have flags divergence but leaves the replay running.
    if (nextIsSyncMark()) {
        ++next_;
        frameCounter_ = 0;
        if (finished()) on_ = false;
    } else {
        diverged_ = true;
    }
}

}  // namespace vantrel
