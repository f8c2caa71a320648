#include "graphics/ImageFile.h"

#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "graphics/ByteFilter.h"
#include "graphics/ConversionTables.h"
#include "graphics/ImageDecoder.h"

// The decoder here needs no window or device context, so there is nothing to
// obtain before decoding and nothing to give back afterwards.
BitmapHandle loadImageFile(const std::string& path) {
    const PixelMasks masks = Rgb565Masks;
    const bool dither = true;

    std::string programPath = path;
    toProgramPath(programPath);  // unchanged when the program directory is unknown

    // Scrambled files are told apart only by failing to decode in the clear.
    XorFilter unscramble;
    BitmapHandle bitmap = decodeImageFile(path, masks, dither, nullptr);
    if (!bitmap) bitmap = decodeImageFile(programPath, masks, dither, nullptr);
    if (!bitmap) bitmap = decodeImageFile(path, masks, dither, &unscramble);
    if (!bitmap) bitmap = decodeImageFile(programPath, masks, dither, &unscramble);

    if (!bitmap) {
        // Name the file as it is found: a path given in full (the bricks' are)
        // would otherwise be reported under the program directory a second time.
        const std::string& named = !fileExists(programPath) && fileExists(path) ? path : programPath;
        showMessage(formatMessage("error: cannot load file <%s>. Please re-install the product.", named));
        appRunning = false;
    }
    return bitmap;
}
