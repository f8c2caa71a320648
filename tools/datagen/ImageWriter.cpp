/*
 * Saves canvases to files in three formats, reporting every failure through fail, which prints the
 * reason and the path to stderr and returns false. PNG goes straight through Cairo. JPEG is first
 * repacked into tight RGB bytes and handed to writePictureFile. BMP is assembled byte by byte with
 * its own headers. PNG and JPEG can then be scrambled: scrambleFile rereads the finished file and
 * XORs every byte with imageScrambleKey, so running it a second time restores the file.
 */
#include "tools/datagen/ImageWriter.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/LittleEndian.h"
#include "graphics/SharedConstants.h"
#include "platform/PictureWriter.h"

namespace vantrel {

namespace imagewriter {

namespace {

bool fail(const std::string& what, const std::string& path) {
    std::fprintf(stderr, "vantrel-datagen: %s <%s>\n", what.c_str(), path.c_str());
    return false;
}

bool writeBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
    // trunc replaces any earlier file completely, so a shorter rewrite (as in scrambleFile) leaves
    // no old bytes at the end.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot create", path);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? true : fail("cannot write", path);
}

}  // namespace

bool writePng(const art::Canvas& canvas, const std::string& path, Scramble scramble) {
    // Pending drawing must reach the surface's pixel memory before Cairo or the loop below reads
    // it.
    canvas.flush();
    if (cairo_surface_write_to_png(canvas.surface(), path.c_str()) != CAIRO_STATUS_SUCCESS)
        return fail("cannot write PNG", path);
    return scramble == Scramble::Yes ? scrambleFile(path) : true;
}

bool writeJpeg(const art::Canvas& canvas, const std::string& path, Scramble scramble) {
    canvas.flush();
    cairo_surface_t* s = canvas.surface();
    // Cairo keeps RGB24 pixels as native 32-bit words 0x00RRGGBB.
    const int w = canvas.width();
    const int h = canvas.height();
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are addressed by the surface's stride, which can be larger than w * 4, never by the
        // width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        uint8_t* out = rgb.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            out[x * 3 + 0] = static_cast<uint8_t>(row[x] >> 16);
            out[x * 3 + 1] = static_cast<uint8_t>(row[x] >> 8);
            out[x * 3 + 2] = static_cast<uint8_t>(row[x]);
        }
    }
    if (!writePictureFile(path, ImageKind::Jpeg, w, h, rgb.data(), w * 3, 92)) return fail("cannot write JPEG", path);
    return scramble == Scramble::Yes ? scrambleFile(path) : true;
}

bool writeBmp(const art::Canvas& canvas, const std::string& path) {
    const int w = canvas.width();
    const int h = canvas.height();
    // Each BMP row is padded to a multiple of 4 bytes; for w = 5, 15 bytes round up to (15 + 3) &
    // ~3 = 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    const uint32_t imageBytes = static_cast<uint32_t>(rowBytes * h);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    // Total file size: the 14-byte file header plus the 40-byte information header (54) plus the
    // pixel rows.
    putLittleEndian32(out, 54 + imageBytes);
    putLittleEndian32(out, 0);
    putLittleEndian32(out, 54);
    // Information header: bottom-up, 24 bits, uncompressed, 72 dpi.
    putLittleEndian32(out, 40);
    putLittleEndian32(out, static_cast<uint32_t>(w));
    // A positive height marks the rows as stored bottom-up, which is why the loop below starts at
    // row h - 1.
    putLittleEndian32(out, static_cast<uint32_t>(h));
    putLittleEndian16(out, 1);
    putLittleEndian16(out, 24);
    putLittleEndian32(out, 0);
    putLittleEndian32(out, imageBytes);
    putLittleEndian32(out, 2835);
    putLittleEndian32(out, 2835);
    putLittleEndian32(out, 0);
    putLittleEndian32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t p = canvas.pixel(x, y);
            // BMP stores each pixel as blue, green, red, so the low byte of the 0x00RRGGBB word
            // comes first.
            out.push_back(p & 0xFF);
            out.push_back((p >> 8) & 0xFF);
            out.push_back((p >> 16) & 0xFF);
        }
        for (int pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    return writeBytes(out, path);
}

bool scrambleFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot reopen", path);
    // The whole file is read into memory and the stream closed before writeBytes truncates and
    // rewrites the same path.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    for (uint8_t& b : bytes) b ^= imageScrambleKey;
    return writeBytes(bytes, path);
}

bool makeDirectory(const std::string& path) {
    std::error_code ec;
    // The error code is deliberately ignored; success is judged only by whether a directory exists
    // afterwards, so an existing one returns true.
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path, ec)) return true;
    return fail("cannot create directory", path);
}

}  // namespace imagewriter

}  // namespace vantrel
