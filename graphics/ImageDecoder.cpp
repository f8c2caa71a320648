#include "graphics/ImageDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

#include "graphics/ImageHeader.h"

namespace {

// What the decoder's reads through the stream ran into.
struct StreamState {
    ByteSource* source = nullptr;
    ByteFilter* filter = nullptr;
    bool shortRead = false;  // a read got fewer bytes than it asked for
    bool readAtEnd = false;  // a read got nothing at all
};

StreamState& stateOf(SDL_RWops* stream) { return *static_cast<StreamState*>(stream->hidden.unknown.data1); }

Sint64 SDLCALL streamSize(SDL_RWops* stream) { return stateOf(stream).source->size(); }

Sint64 SDLCALL streamSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    SeekFrom from = whence == RW_SEEK_SET ? SeekFrom::Start : whence == RW_SEEK_CUR ? SeekFrom::Current : SeekFrom::End;
    if (whence != RW_SEEK_SET && whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("bad seek");
    int64_t position = stateOf(stream).source->seek(offset, from);
    return position < 0 ? SDL_SetError("cannot seek") : position;
}

size_t SDLCALL streamRead(SDL_RWops* stream, void* buffer, size_t size, size_t count) {
    StreamState& state = stateOf(stream);
    if (size == 0 || count == 0) return 0;
    if (count > std::numeric_limits<size_t>::max() / size) return 0;
    size_t wanted = size * count;
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    size_t got = 0;
    while (got < wanted) {
        size_t n = state.source->read(bytes + got, wanted - got);
        if (n == 0) break;
        got += n;
    }
    if (state.filter && got > 0) state.filter->apply(bytes, got);
    if (got < wanted) {
        state.shortRead = true;
        if (got == 0) state.readAtEnd = true;
        // Some decoders do not look at the count: let them see zeros, not stale memory.
        std::memset(bytes + got, 0, wanted - got);
        // A partly read item is not delivered: step back to its start.
        size_t partial = got % size;
        if (partial > 0) state.source->seek(-static_cast<int64_t>(partial), SeekFrom::Current);
    }
    return got / size;
}

size_t SDLCALL streamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("picture streams are read-only");
    return 0;
}

int SDLCALL streamClose(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

struct StreamCloser {
    void operator()(SDL_RWops* stream) const { SDL_RWclose(stream); }
};
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using StreamPtr = std::unique_ptr<SDL_RWops, StreamCloser>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

StreamPtr openStream(StreamState& state) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = streamSize;
    stream->seek = streamSeek;
    stream->read = streamRead;
    stream->write = streamWrite;
    stream->close = streamClose;
    stream->hidden.unknown.data1 = &state;
    return StreamPtr(stream);
}

SDL_Surface* runDecoder(ImageKind kind, SDL_RWops* stream) {
    switch (kind) {
        case ImageKind::Png: return IMG_LoadPNG_RW(stream);
        case ImageKind::Jpeg: return IMG_LoadJPG_RW(stream);
        case ImageKind::Bmp: return IMG_LoadBMP_RW(stream);
        case ImageKind::Unknown: break;
    }
    return nullptr;
}

}  // namespace

bool imageSizeAllowed(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

BitmapHandle decodeImage(ByteSource& source, ByteFilter* filter, const PixelMasks& masks, bool dither) {
    ConversionTables check;
    if (!check.build(masks)) return nullptr;  // only 16-bit targets are bitmaps of this game

    StreamState state;
    state.source = &source;
    state.filter = filter;
    StreamPtr stream = openStream(state);
    if (!stream) return nullptr;

    // Kind and size first: an oversized picture is refused before anything is
    // allocated for it, and only the three picture formats reach the decoder.
    ImageHeader header;
    if (!readImageHeader(stream.get(), header)) return nullptr;
    if (!imageSizeAllowed(header.width, header.height)) return nullptr;
    if (header.kind == ImageKind::Png && !pngChunksWithinData(stream.get())) return nullptr;

    state.shortRead = false;
    state.readAtEnd = false;
    SurfacePtr decoded(runDecoder(header.kind, stream.get()));
    if (!decoded) return nullptr;
    // A cut-off file: the JPEG decoder pads a missing end with grey and carries on,
    // the others may leave the last rows unread. Either way the picture is damaged.
    bool truncated = header.kind == ImageKind::Jpeg ? state.readAtEnd : state.shortRead;
    if (truncated) return nullptr;
    if (decoded->w != header.width || decoded->h != header.height) return nullptr;

    if (decoded->format->format != SDL_PIXELFORMAT_BGR24) {
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_BGR24, 0));
        if (!decoded) return nullptr;
    }
    if (SDL_MUSTLOCK(decoded.get()) && SDL_LockSurface(decoded.get()) != 0) return nullptr;

    BitmapHandle bitmap = Bitmap::create(decoded->w, decoded->h);
    bool converted = false;
    if (bitmap) {
        // The surface is stored top-down: start at its last row and step upwards.
        const uint8_t* pixels = static_cast<const uint8_t*>(decoded->pixels);
        const uint8_t* bottomRow = pixels + static_cast<ptrdiff_t>(decoded->h - 1) * decoded->pitch;
        converted = convertToRgb565(bottomRow, -static_cast<ptrdiff_t>(decoded->pitch), decoded->w, decoded->h,
                                    masks, dither, *bitmap);
    }
    if (SDL_MUSTLOCK(decoded.get())) SDL_UnlockSurface(decoded.get());
    if (!converted) return nullptr;
    return bitmap;
}

BitmapHandle decodeImageFile(const std::string& path, const PixelMasks& masks, bool dither, ByteFilter* filter) {
    FileSource source;
    if (!source.open(path, MaxImageFileBytes)) return nullptr;
    return decodeImage(source, filter, masks, dither);
}
