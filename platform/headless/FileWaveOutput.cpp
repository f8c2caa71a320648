/*
 * Plays queued buffers without a device, against a clock of passes. Each advancePass consumes the
 * frames one pass lasts from the front of the queue and appends them, or silence, to recording_
 * when recordFrames_ is set. It then reports each finished buffer to the DoneCallback on the
 * caller's thread before returning. writeWav saves what was recorded as a 16-bit PCM WAV file.
 */
#include "platform/headless/FileWaveOutput.h"

#include <algorithm>

#include "base/FileSystem.h"
#include "base/LittleEndian.h"

namespace vantrel {

FileWaveOutput::FileWaveOutput(bool recordFrames) : recordFrames_(recordFrames) {}

bool FileWaveOutput::open(DoneCallback callback, void* context) {
    if (open_) return false;
    open_ = true;
    callback_ = callback;
    context_ = context;
    return true;
}

bool FileWaveOutput::submit(const int16_t* frames, uint32_t frameCount, void* token) {
    if (!open_) return false;
    queue_.push_back(Queued{frames, frameCount, token, 0});
    return true;
}

bool FileWaveOutput::isQueued(void* token) {
    for (const Queued& q : queue_)
        if (q.token == token) return true;
    return false;
}

void FileWaveOutput::report(std::vector<void*>& tokens) {
    for (void* token : tokens)
        if (callback_) callback_(context_, token);
    // Cleared so the same vector can gather the next tokens.
    tokens.clear();
}

void FileWaveOutput::reset() {
    std::vector<void*> tokens;
    for (const Queued& q : queue_) tokens.push_back(q.token);
    queue_.clear();
    // Unplayed buffers are reported as done too, at once and on the caller's thread.
    report(tokens);
}

bool FileWaveOutput::close() {
    // Refuses while buffers wait; reset empties the queue first.
    if (!queue_.empty()) return false;
    open_ = false;
    callback_ = nullptr;
    context_ = nullptr;
    return true;
}

void FileWaveOutput::advancePass() {
    // While closed no pass is counted, so no frames fall due.
    if (!open_) return;
    // Frames due up to the end of this pass, counted from the first pass, so that
    // the fractions of 22050/60 add up exactly.
    ++passes_;
    // With 22050 and 60, the first pass is due 367 frames (367.5 rounded down) and the second 735
    // - 367 = 368, so no fraction is lost.
    uint64_t due = passes_ * FrameRate / PassesPerSecond - framesPlayed_;
    std::vector<void*> done;
    while (due > 0) {
        if (queue_.empty()) {
            // Nothing queued: the device plays silence.
            if (recordFrames_) recording_.insert(recording_.end(), static_cast<size_t>(due) * Channels, 0);
            // The rest of the pass is silence, even if a buffer is submitted before the next pass.
            framesPlayed_ += due;
            break;
        }
        Queued& q = queue_.front();
        // A buffer longer than what is due stays at the front with played advanced, to go on in
        // the next pass.
        uint32_t take = static_cast<uint32_t>(std::min<uint64_t>(due, q.frameCount - q.played));
        if (recordFrames_)
            recording_.insert(recording_.end(), q.frames + static_cast<size_t>(q.played) * Channels,
                              q.frames + static_cast<size_t>(q.played + take) * Channels);
        q.played += take;
        due -= take;
        framesPlayed_ += take;
        if (q.played >= q.frameCount) {
            done.push_back(q.token);
            queue_.pop_front();
        }
    }
    report(done);
}

bool FileWaveOutput::writeWav(const std::string& path) const {
    // Two bytes per sample; without recordFrames_ the recording is empty and the file holds a
    // header only.
    const uint32_t dataBytes = static_cast<uint32_t>(recording_.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: the 36 header bytes left plus the data.
    putLittleEndian32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian32(out, 16);
    putLittleEndian16(out, 1);  // PCM
    putLittleEndian16(out, Channels);
    putLittleEndian32(out, FrameRate);
    // Byte rate, then block align: each frame is Channels samples of 2 bytes.
    putLittleEndian32(out, FrameRate * Channels * 2);
    putLittleEndian16(out, Channels * 2);
    putLittleEndian16(out, 16);
    putTag(out, "data");
    putLittleEndian32(out, dataBytes);
    // The cast keeps the two's complement bits of each sample.
    for (int16_t v : recording_) putLittleEndian16(out, static_cast<uint16_t>(v));
    return fs_platform::writeFileAtomically(path, out);
}

}  // namespace vantrel
