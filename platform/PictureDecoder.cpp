#include "platform/PictureDecoder.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>

// One decoder on every platform, compiled into the game: the desktop, the headless
// runner and the browser turn the same bytes into the same pixels.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
// The caller refuses larger pictures before they get here; this is the decoder's
// own limit for what it allocates.
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace vantrel {

namespace {

struct StreamState {
    ByteSource* source = nullptr;
    DecoderReads* reads = nullptr;
    bool atEnd = false;
};

// The decoder reads ahead in small blocks, so the last block of a whole file is
// short as a matter of course; only a read that finds nothing means the decoder
// wanted bytes that the file does not have.
int streamRead(void* user, char* buffer, int size) {
    StreamState& state = *static_cast<StreamState*>(user);
    if (size <= 0) return 0;
    size_t got = 0;
    while (got < static_cast<size_t>(size)) {
        const size_t n = state.source->read(buffer + got, static_cast<size_t>(size) - got);
        if (n == 0) break;
        got += n;
    }
    if (got == 0) {
        state.atEnd = true;
        state.reads->shortRead = true;
        state.reads->readAtEnd = true;
    }
    return static_cast<int>(got);
}

void streamSkip(void* user, int n) {
    StreamState& state = *static_cast<StreamState*>(user);
    if (state.source->seek(n, SeekFrom::Current) < 0) state.atEnd = true;
}

int streamEof(void* user) {
    StreamState& state = *static_cast<StreamState*>(user);
    if (state.atEnd) return 1;
    const int64_t size = state.source->size();
    if (size < 0) return 0;
    const int64_t position = state.source->seek(0, SeekFrom::Current);
    return position < 0 || position >= size ? 1 : 0;
}

struct PixelsFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

bool decodePicture(ImageKind kind, ByteSource& source, DecodedPicture& out, DecoderReads& reads) {
    out = DecodedPicture{};
    reads = DecoderReads{};
    if (kind == ImageKind::Unknown) return false;
    StreamState state{&source, &reads, false};
    const stbi_io_callbacks callbacks{streamRead, streamSkip, streamEof};
    int width = 0, height = 0, channels = 0;
    // Three bytes a pixel whatever the file holds: grey is spread over the three,
    // a palette is looked up and an alpha channel is left out.
    std::unique_ptr<stbi_uc, PixelsFree> pixels(
        stbi_load_from_callbacks(&callbacks, &state, &width, &height, &channels, 3));
    if (!pixels || width < 1 || height < 1) return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (count > std::numeric_limits<size_t>::max() / 3) return false;
    try {
        out.bgr.resize(count * 3);
    } catch (const std::bad_alloc&) {
        out = DecodedPicture{};
        return false;
    }
    const stbi_uc* rgb = pixels.get();
    uint8_t* bgr = out.bgr.data();
    for (size_t i = 0; i < count; ++i) {
        bgr[i * 3 + 0] = rgb[i * 3 + 2];
        bgr[i * 3 + 1] = rgb[i * 3 + 1];
        bgr[i * 3 + 2] = rgb[i * 3 + 0];
    }
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace vantrel
