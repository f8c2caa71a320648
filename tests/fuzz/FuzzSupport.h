// Small helpers shared by the fuzz targets.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/ByteSource.h"

namespace fuzz_support {

// Bytes in memory as a seekable source for the picture decoder.
class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t read(void* buffer, size_t max) override {
        const size_t n = std::min(max, size_ - std::min(position_, size_));
        if (n > 0) std::memcpy(buffer, data_ + position_, n);
        position_ += n;
        return n;
    }
    int64_t seek(int64_t offset, SeekFrom from) override {
        const int64_t base = from == SeekFrom::Start     ? 0
                             : from == SeekFrom::Current ? static_cast<int64_t>(position_)
                                                         : static_cast<int64_t>(size_);
        if (offset > INT64_MAX / 2 || offset < INT64_MIN / 2 || base + offset < 0) return -1;
        position_ = static_cast<size_t>(base + offset);
        return static_cast<int64_t>(position_);
    }
    int64_t size() override { return static_cast<int64_t>(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

// A file of this process for the readers that only take a path; removed when the
// process ends is not needed, every run overwrites it.
inline std::string scratchFile(const char* name) {
    const char* base = std::getenv("TMPDIR");
    std::string dir = base && *base ? base : "/tmp";
    return dir + "/vantrel-fuzz-" + std::to_string(::getpid()) + "-" + name;
}

inline bool writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
    return std::fclose(f) == 0 && ok;
}

}  // namespace fuzz_support
