/*
 * Implements the two byte sources. FileSource reads through a stdio handle that openRegularFile
 * opens or that the caller passes in. MemorySource walks a caller's buffer with a position that
 * seek may move past its end.
 */
#include "base/ByteSource.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "base/FileSystem.h"

namespace vantrel {

FileSource::~FileSource() { close(); }

bool FileSource::open(const std::string& path, uint64_t maxBytes) {
    close();
    // Only a regular file is a picture: a directory opens on this system but
    // reads nothing, and a FIFO or device may never end.
    std::FILE* f = fs_platform::openRegularFile(path, maxBytes);
    if (!f) return false;
    handle_ = f;
    ownsHandle_ = true;
    return true;
}

// A handle passed in with ownsHandle false is only forgotten here, never closed; the caller keeps
// it.
void FileSource::close() {
    if (handle_ && ownsHandle_) std::fclose(handle_);
    handle_ = nullptr;
    ownsHandle_ = false;
}

// fread returns a short count both at the end of the file and on a read error, so the two look
// alike to the caller.
size_t FileSource::read(void* buffer, size_t max) {
    if (!handle_ || !buffer || max == 0) return 0;
    return std::fread(buffer, 1, max, handle_);
}

int64_t FileSource::seek(int64_t offset, SeekFrom from) {
    if (!handle_) return -1;
    int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
    if (::fseeko(handle_, static_cast<off_t>(offset), whence) != 0) return -1;
    return static_cast<int64_t>(::ftello(handle_));
}

// The size comes from fstat on the open descriptor, so it is the file's current length, whatever
// the read position.
int64_t FileSource::size() {
    if (!handle_) return -1;
    struct stat st;
    if (::fstat(::fileno(handle_), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

// A position past the end makes size_ - min(position_, size_) zero. For example, size 10 and
// position 12 read nothing, and the position stays at 12.
size_t MemorySource::read(void* buffer, size_t max) {
    const size_t n = std::min(max, size_ - std::min(position_, size_));
    if (n > 0) std::memcpy(buffer, data_ + position_, n);
    position_ += n;
    return n;
}

int64_t MemorySource::seek(int64_t offset, SeekFrom from) {
    const int64_t base = from == SeekFrom::Start     ? 0
                         : from == SeekFrom::Current ? static_cast<int64_t>(position_)
                                                     : static_cast<int64_t>(size_);
    // Offsets are kept within half the int64 range so that base + offset cannot overflow. A target
    // before 0 fails and leaves position_ as it was; a target past the end is accepted.
    if (offset > INT64_MAX / 2 || offset < INT64_MIN / 2 || base + offset < 0) return -1;
    position_ = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(position_);
}

}  // namespace vantrel
