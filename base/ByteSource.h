// Where the image decoder takes its bytes from: an abstract source of bytes, the
// source that reads a file and the source of bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vantrel {

enum class SeekFrom { Start, Current, End };

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to max bytes into buffer; returns the count actually read (0 at the
    // end of the data or on error).
    virtual size_t read(void* buffer, size_t max) = 0;
    // Moves the read position; returns the new position, or -1 when the source
    // cannot seek there. The decoder of some formats looks ahead and comes back.
    virtual int64_t seek(int64_t offset, SeekFrom from) {
        (void)offset;
        (void)from;
        return -1;
    }
    // Total size in bytes, or -1 when unknown.
    virtual int64_t size() { return -1; }
};

// Bytes of a file. The handle is closed by the destructor when the source owns it.
class FileSource final : public ByteSource {
public:
    FileSource() = default;
    FileSource(std::FILE* handle, bool ownsHandle) : handle_(handle), ownsHandle_(ownsHandle) {}
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // Opens an existing regular file of at most maxBytes for reading (game path,
    // mapped to the local file system) and owns the handle. False when it cannot
    // be opened; a FIFO or device in its place is refused without waiting.
    bool open(const std::string& path, uint64_t maxBytes);
    bool isOpen() const { return handle_ != nullptr; }
    void close();

    size_t read(void* buffer, size_t max) override;
    int64_t seek(int64_t offset, SeekFrom from) override;
    int64_t size() override;

private:
    std::FILE* handle_ = nullptr;
    bool ownsHandle_ = false;
};

// Bytes in memory (not owned), seekable anywhere; a read past the end gets nothing.
class MemorySource final : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    size_t read(void* buffer, size_t max) override;
    int64_t seek(int64_t offset, SeekFrom from) override;
    int64_t size() override { return static_cast<int64_t>(size_); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};

}  // namespace vantrel
