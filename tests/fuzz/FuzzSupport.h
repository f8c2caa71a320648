// Small helpers shared by the fuzz targets.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/ByteSource.h"

namespace vantrel {

namespace fuzz_support {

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

}  // namespace vantrel
