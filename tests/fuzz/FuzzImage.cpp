// The picture loader: header check, size cap, the platform decoder and the
// conversion to 16 bits, plain and then unscrambled as the game tries them.
#include <cstdlib>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "graphics/ByteFilter.h"
#include "graphics/ConversionTables.h"
#include "graphics/ImageDecoder.h"
#include "graphics/LoadedImage.h"

namespace vantrel {

void fuzzImage(const uint8_t* data, size_t size) {
    XorFilter unscramble;
    // Every picture within the size cap decodes quickly, so every input goes in.
    for (bool scrambled : {false, true}) {
        MemorySource source(data, size);
        BitmapHandle bitmap = decodeImage(source, scrambled ? &unscramble : nullptr, Rgb565Masks, !scrambled);
        if (!bitmap) continue;
        if (!imageSizeAllowed(bitmap->width(), bitmap->height())) std::abort();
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

}  // namespace vantrel
