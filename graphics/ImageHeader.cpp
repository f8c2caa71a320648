#include "graphics/ImageHeader.h"

#include <cstring>

namespace vantrel {

namespace {

bool readBytes(ByteSource& stream, uint8_t* buffer, size_t count) {
    size_t got = 0;
    while (got < count) {
        const size_t n = stream.read(buffer + got, count - got);
        if (n == 0) return false;
        got += n;
    }
    return true;
}

int64_t tell(ByteSource& stream) { return stream.seek(0, SeekFrom::Current); }

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t littleEndian32(const uint8_t* p) {
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

bool readPng(ByteSource& stream, ImageHeader& out) {
    // Signature, then the IHDR chunk: length, type, width, height.
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    uint8_t b[24];
    if (!readBytes(stream, b, sizeof b)) return false;
    if (std::memcmp(b, signature, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0) return false;
    out.kind = ImageKind::Png;
    out.width = bigEndian32(b + 16);
    out.height = bigEndian32(b + 20);
    return true;
}

bool readBmp(ByteSource& stream, ImageHeader& out) {
    // File header (14 bytes), then the info header whose size tells its layout.
    uint8_t b[26];
    if (!readBytes(stream, b, sizeof b)) return false;
    if (b[0] != 'B' || b[1] != 'M') return false;
    uint32_t infoSize = littleEndian32(b + 14);
    if (infoSize == 12) {  // core header: 16-bit width and height
        out.width = b[18] | (b[19] << 8);
        out.height = b[20] | (b[21] << 8);
    } else if (infoSize >= 40) {  // info header: signed 32-bit, negative height for top-down rows
        out.width = static_cast<int32_t>(littleEndian32(b + 18));
        int64_t height = static_cast<int32_t>(littleEndian32(b + 22));
        out.height = height < 0 ? -height : height;
    } else {
        return false;
    }
    out.kind = ImageKind::Bmp;
    return true;
}

bool isFrameMarker(uint8_t marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool readJpeg(ByteSource& stream, ImageHeader& out) {
    uint8_t b[2];
    if (!readBytes(stream, b, 2) || b[0] != 0xFF || b[1] != 0xD8) return false;
    // Walk the marker segments up to the frame header. Every step moves forward,
    // so a damaged file ends at its end.
    for (;;) {
        uint8_t byte = 0;
        do {  // bytes between segments are skipped, as the decoder does
            if (!readBytes(stream, &byte, 1)) return false;
        } while (byte != 0xFF);
        do {  // fill bytes
            if (!readBytes(stream, &byte, 1)) return false;
        } while (byte == 0xFF);
        uint8_t marker = byte;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no segment
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;  // no frame before scan or end
        uint8_t lengthBytes[2];
        if (!readBytes(stream, lengthBytes, 2)) return false;
        int length = (lengthBytes[0] << 8) | lengthBytes[1];
        if (length < 2) return false;
        if (isFrameMarker(marker)) {
            uint8_t frame[5];  // precision, height, width
            if (length < 2 + 5 || !readBytes(stream, frame, 5)) return false;
            out.kind = ImageKind::Jpeg;
            out.height = (frame[1] << 8) | frame[2];
            out.width = (frame[3] << 8) | frame[4];
            return true;
        }
        if (stream.seek(length - 2, SeekFrom::Current) < 0) return false;
    }
}

}  // namespace

bool readImageHeader(ByteSource& stream, ImageHeader& out) {
    out = ImageHeader{};
    const int64_t start = tell(stream);
    if (start < 0) return false;
    uint8_t first = 0;
    bool ok = false;
    if (readBytes(stream, &first, 1) && stream.seek(start, SeekFrom::Start) == start) {
        if (first == 0x89) ok = readPng(stream, out);
        else if (first == 0xFF) ok = readJpeg(stream, out);
        else if (first == 'B') ok = readBmp(stream, out);
    }
    if (stream.seek(start, SeekFrom::Start) != start) ok = false;
    if (!ok) out = ImageHeader{};
    return ok;
}

bool pngChunksWithinData(ByteSource& stream) {
    const int64_t start = tell(stream);
    const int64_t size = stream.size();
    if (start < 0) return false;
    if (size < 0) return true;
    bool ok = true;
    int64_t at = start + 8;  // behind the signature
    while (at < size) {
        uint8_t b[8];  // length, type
        if (stream.seek(at, SeekFrom::Start) != at || !readBytes(stream, b, sizeof b)) {
            ok = false;
            break;
        }
        const int64_t next = at + 12 + static_cast<int64_t>(bigEndian32(b));  // header, data, CRC
        if (next > size) {
            ok = false;
            break;
        }
        if (std::memcmp(b + 4, "IEND", 4) == 0) break;
        at = next;
    }
    if (stream.seek(start, SeekFrom::Start) != start) ok = false;
    return ok;
}

}  // namespace vantrel
