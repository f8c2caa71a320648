/*
 * Reads and writes the game's text data files through one byte buffer. Opening for reading loads
 * the whole file, or openBytes copies the given bytes. readToken, readQuoted and readInt then
 * advance position_ through buffer_ up to end_. Opening for writing, or openText for a buffer
 * alone, lets writeString and writeInt append to buffer_. finishWrite hands that buffer to the
 * writer and commits it. close discards any unfinished write and empties every field, and each
 * open calls it first.
 */
#include "data/DataFile.h"

#include <cstdio>

#include "base/FileSystem.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

namespace {

bool isDelimiter(uint8_t c) {
    // A quote counts as a delimiter so that an unquoted token stops where a quoted one begins:
    // abc"x" reads abc first, then x.
    return c == ' ' || c == 9 || c == 10 || c == 13 || c == ',' || c == ';' || c == '"';
}

}  // namespace

DataFile::~DataFile() { close(); }

bool DataFile::open(const std::string& path, Mode mode) {
    close();
    if (path.empty()) return false;

    if (mode == Mode::Read) {
        std::vector<uint8_t> bytes;
        // An empty file is refused just like an unreadable one.
        if (!fs_platform::readFile(path, bytes, MaxDataFileBytes) || bytes.empty()) return false;
        buffer_ = std::move(bytes);
        end_ = buffer_.size();
    } else {
        if (!writer_.open(fs_platform::nativePath(path))) return false;
        // Writing keeps end_ at 0, so every read call returns false until the file is reopened for
        // reading.
        end_ = 0;
    }
    path_ = path;
    position_ = 0;
    return true;
}

bool DataFile::finishWrite() {
    if (!writer_.isOpen()) return false;
    const bool ok = writer_.write(buffer_.data(), buffer_.size()) && writer_.commit();
    // close runs on both outcomes, clearing the buffer, the path and the position.
    close();
    return ok;
}

void DataFile::openText() {
    close();
    // No writer is opened here; writingText_ alone lets writeString append to buffer_.
    writingText_ = true;
}

bool DataFile::openBytes(const std::vector<uint8_t>& bytes) {
    close();
    if (bytes.empty()) return false;
    buffer_ = bytes;
    end_ = buffer_.size();
    position_ = 0;
    return true;
}

void DataFile::close() {
    writer_.discard();
    writingText_ = false;
    buffer_.clear();
    // shrink_to_fit asks to release the memory of a large file, not only to drop its contents.
    buffer_.shrink_to_fit();
    end_ = 0;
    position_ = 0;
    path_.clear();
}

bool DataFile::readToken(std::string& out) {
    for (;;) {
        // Leading delimiters are skipped; reaching end_ before any token returns false and leaves
        // out untouched.
        if (position_ >= end_) return false;
        uint8_t c = buffer_[position_++];
        if (c == '"') {
            // Stepping back leaves position_ on the quote, where readQuoted starts its scan.
            --position_;
            return readQuoted(out);
        }
        if (!isDelimiter(c)) {
            --position_;
            break;
        }
    }
    std::string token;
    while (position_ < end_) {
        uint8_t c = buffer_[position_++];
        if (isDelimiter(c)) {
            --position_;
            break;
        }
        token += static_cast<char>(c);
    }
    // out is assigned only when a token was found, so a failed call keeps its old value.
    out = std::move(token);
    return true;
}

bool DataFile::readQuoted(std::string& out) {
    if (position_ >= end_) return false;
    // The scan runs on the copy p; an unclosed quote leaves position_ at end_ and out unchanged.
    size_t p = position_;
    // Up to and including the opening quote.
    for (;;) {
        if (p >= end_) {
            position_ = p;
            return false;
        }
        if (buffer_[p++] == '"') break;
    }
    std::string text;
    for (;;) {
        if (p >= end_) {
            position_ = p;
            return false;
        }
        uint8_t c = buffer_[p++];
        // Nothing escapes a quote, so a quoted text ends at the next quote; "a,b" gives a,b with
        // the comma kept.
        if (c == '"') break;
        text += static_cast<char>(c);
    }
    position_ = p;
    out = std::move(text);
    return true;
}

bool DataFile::readInt(int32_t& out, bool scrambled) {
    if (position_ >= end_) return false;
    int32_t value = 0;
    int32_t sign = 1;
    bool digitSeen = false;
    int count = 0;
    // At most MaxNumberLength signs and digits are taken. Other bytes before the first digit are
    // skipped without counting, so "  -12;" gives -12 and leaves position_ after the ';'.
    while (count < MaxNumberLength && position_ < end_) {
        uint8_t c = buffer_[position_++];
        // The same XOR that writeString applies is undone byte by byte, so a scrambled number
        // reads back as it was written.
        if (scrambled) c ^= scrambleKey;
        if (c == '+') {
            sign = 1;
            ++count;
        } else if (c == '-') {
            sign = -1;
            ++count;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            digitSeen = true;
            ++count;
        } else if (digitSeen) {
            break;  // the byte after a number is consumed
        }
    }
    // With no digit before end_ or the limit, out becomes 0 and the call still returns true.
    out = value * sign;
    return true;
}

bool DataFile::writeString(const std::string& text, bool scrambled) {
    // Writes are refused until the file is opened for writing or openText is called; close clears
    // both conditions.
    if (!writer_.isOpen() && !writingText_) return false;
    for (char ch : text) {
        uint8_t b = static_cast<uint8_t>(ch);
        if (scrambled) b ^= scrambleKey;
        buffer_.push_back(b);
    }
    return true;
}

bool DataFile::writeInt(int32_t value, bool scrambled) {
    // A value outside SmallestNumber..LargestNumber writes nothing and returns false.
    if (value > LargestNumber || value < SmallestNumber) return false;
    char text[16];
    // Any int32 printed with %d fits in 16 bytes: -2147483648 takes 11 characters plus the
    // terminator.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return writeString(text, scrambled);
}

}  // namespace vantrel
