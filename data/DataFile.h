// Reads the token files of item packs and levels, and writes level files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace vantrel {

// The largest item pack or level file read. A level written out is about 1.2 KB
// (a full board of vehicles stays under 4 KB) and the pack of the whole catalogue
// under 1 KB; a megabyte leaves room for files written by hand, with comments and
// generous spacing, while a file that never ends (a link to a device) is refused.
constexpr size_t MaxDataFileBytes = 1024 * 1024;

class DataFile {
public:
    enum class Mode { Read, Write };

    // A number is at most four signs and digits long: readInt takes no more, so
    // writeInt refuses any number it could not read back.
    static constexpr int MaxNumberLength = 4;
    static constexpr int32_t LargestNumber = 9999;   // four digits
    static constexpr int32_t SmallestNumber = -999;  // a sign and three digits

    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // Read mode takes the whole of a regular file of at most MaxDataFileBytes;
    // anything else (a FIFO, a device, a folder, a larger file) fails. Write mode
    // makes the AtomicFile's temporary beside the target (failing at once when it
    // cannot) and collects the text; finishWrite writes it and replaces the target,
    // and close without finishWrite throws it away, so a failed save never
    // destroys the previous file.
    bool open(const std::string& path, Mode mode);
    bool finishWrite();
    // Writes into memory only, for `written`: the same text a file would get.
    void openText();
    // The text written since openText.
    std::string written() const { return std::string(buffer_.begin(), buffer_.end()); }
    // Reads from bytes in memory as if they were a file (tools, tests).
    bool openBytes(const std::vector<uint8_t>& bytes);
    void close();
    void rewind() { position_ = 0; }
    bool hasData() const { return end_ > 0; }

    bool readToken(std::string& out);
    bool readQuoted(std::string& out);
    bool readInt(int32_t& out, bool scrambled);

    bool writeString(const std::string& text, bool scrambled);
    bool writeInt(int32_t value, bool scrambled);

    const std::string& path() const { return path_; }
    size_t position() const { return position_; }
    // Why the last write (open, finishWrite) failed, as the system said it (an
    // errno value); 0 when it did not, or when a value could not be written.
    int writeError() const { return writer_.error(); }

private:
    std::string path_;
    std::vector<uint8_t> buffer_;  // the bytes read, or the text written so far
    size_t end_ = 0;               // the end of the bytes to read; 0 while writing
    size_t position_ = 0;
    fs_platform::AtomicFile writer_;
    bool writingText_ = false;  // openText: the writes stay in memory
};

}  // namespace vantrel
