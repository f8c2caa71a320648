// The picture loader: header check, size cap, the platform decoder and the
// conversion to 16 bits, plain and then unscrambled as the game tries them.
#include <SDL2/SDL_rwops.h>

#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "graphics/ByteFilter.h"
#include "graphics/ConversionTables.h"
#include "graphics/ImageDecoder.h"
#include "graphics/ImageHeader.h"
#include "graphics/LoadedImage.h"

namespace {

// A picture within the size cap takes time in proportion to its size: a few
// hundred bytes of JPEG can rightly describe 3000 x 1000 pixels, which takes over
// a second to decode in an instrumented build. Such pictures are left out (the
// same code decodes the small ones); oversized ones still go in, to be refused.
constexpr int64_t MaxFuzzedPixels = 512 * 512;

bool worthDecoding(const uint8_t* data, size_t size) {
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream) return false;
    ImageHeader header;
    const bool known = readImageHeader(stream, header);
    SDL_RWclose(stream);
    if (!known) return true;  // refused by the same check inside
    const bool oversized = header.width > MaxImageDimension || header.height > MaxImageDimension;
    return oversized || header.width * header.height <= MaxFuzzedPixels;
}

}  // namespace

void fuzzImage(const uint8_t* data, size_t size) {
    std::vector<uint8_t> unscrambled(data, data + size);
    XorFilter unscramble;
    unscramble.apply(unscrambled.data(), unscrambled.size());

    for (bool scrambled : {false, true}) {
        if (!worthDecoding(scrambled ? unscrambled.data() : data, size)) continue;
        fuzz_support::MemorySource source(data, size);
        BitmapHandle bitmap = decodeImage(source, scrambled ? &unscramble : nullptr, Rgb565Masks, !scrambled);
        if (!bitmap) continue;
        if (bitmap->width() < 1 || bitmap->height() < 1 || bitmap->width() > MaxImageDimension ||
            bitmap->height() > MaxImageDimension)
            std::abort();
        // Touch the corners, where a wrong stride would show.
        volatile Color565 sink = bitmap->pixel(0, 0);
        sink = bitmap->pixel(bitmap->width() - 1, bitmap->height() - 1);
        (void)sink;
        LoadedImage image;
        image.adopt(std::move(bitmap));
        image.releaseImage();
        break;
    }
}
