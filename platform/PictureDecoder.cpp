#include "platform/PictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <limits>
#include <memory>

namespace vantrel {

namespace {

struct StreamState {
    ByteSource* source = nullptr;
    DecoderReads* reads = nullptr;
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
    if (got < wanted) {
        state.reads->shortRead = true;
        if (got == 0) state.reads->readAtEnd = true;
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

bool decodePicture(ImageKind kind, ByteSource& source, DecodedPicture& out, DecoderReads& reads) {
    out = DecodedPicture{};
    reads = DecoderReads{};
    StreamState state{&source, &reads};
    StreamPtr stream = openStream(state);
    if (!stream) return false;
    SurfacePtr decoded(runDecoder(kind, stream.get()));
    if (!decoded) return false;
    if (decoded->format->format != SDL_PIXELFORMAT_BGR24) {
        decoded.reset(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_BGR24, 0));
        if (!decoded) return false;
    }
    if (SDL_MUSTLOCK(decoded.get()) && SDL_LockSurface(decoded.get()) != 0) return false;
    const size_t rowBytes = static_cast<size_t>(decoded->w) * 3;
    bool ok = true;
    try {
        out.bgr.resize(rowBytes * static_cast<size_t>(decoded->h));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (ok) {
        const uint8_t* pixels = static_cast<const uint8_t*>(decoded->pixels);
        for (int y = 0; y < decoded->h; ++y)
            std::memcpy(out.bgr.data() + rowBytes * static_cast<size_t>(y),
                        pixels + static_cast<ptrdiff_t>(y) * decoded->pitch, rowBytes);
        out.width = decoded->w;
        out.height = decoded->h;
    }
    if (SDL_MUSTLOCK(decoded.get())) SDL_UnlockSurface(decoded.get());
    if (!ok) out = DecodedPicture{};
    return ok;
}

}  // namespace vantrel
