// Pictures from a byte source (PNG, JPEG, BMP): the checks that decide what may be
// decoded, the platform's decoder, and the conversion of its 24-bit result to a
// 16-bit bitmap.
#pragma once

#include <cstdint>
#include <string>

#include "base/ByteSource.h"
#include "graphics/Bitmap.h"
#include "graphics/ByteFilter.h"
#include "graphics/ConversionTables.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

// The largest picture the game draws is a whole screen (240 x 320), the longest
// a font's strip of 94 glyph bands (16 x 1222 for the large font). A picture of
// more pixels than the screen, or longer than MaxImageSide, is refused before it
// is decoded: its header may claim any size, and decoding takes memory and time
// in proportion to the claim.
constexpr int64_t MaxImagePixels = int64_t{ScreenWidth} * ScreenHeight;
// A strip over three times as long as the large font's, as long as it holds no
// more pixels than the screen.
constexpr int64_t MaxImageSide = 4096;
// A picture of MaxImagePixels takes 300 KB even as an uncompressed 32-bit BMP;
// files up to 4 MB leave room for what drawing tools store besides the pixels.
constexpr uint64_t MaxImageFileBytes = 4 * 1024 * 1024;

// Whether a picture of that size may be decoded.
bool imageSizeAllowed(int64_t width, int64_t height);

// Decodes the picture in the source, passing every byte through the filter when
// there is one, and converts it to the masks' 16-bit format, dithered or not.
// Null when the bytes are not a complete PNG, JPEG or BMP picture of an allowed
// size, or memory is short.
BitmapHandle decodeImage(ByteSource& source, ByteFilter* filter, const PixelMasks& masks, bool dither);

// The same for a file (game path, mapped to the local file system); null also
// when it cannot be opened, is no regular file or is larger than MaxImageFileBytes.
BitmapHandle decodeImageFile(const std::string& path, const PixelMasks& masks, bool dither, ByteFilter* filter);

}  // namespace vantrel
