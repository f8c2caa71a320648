// The platform image decoder (PNG, JPEG, BMP) fed from a byte source, and the
// conversion of its 24-bit result to a 16-bit bitmap.
#pragma once

#include <string>

#include "graphics/Bitmap.h"
#include "graphics/ByteFilter.h"
#include "graphics/ByteSource.h"
#include "graphics/ConversionTables.h"

// Pictures wider or taller than this are refused before they are decoded.
constexpr int MaxImageDimension = 10000;

// Decodes the picture in the source, passing every byte through the filter when
// there is one, and converts it to the masks' 16-bit format, dithered or not.
// Null when the bytes are not a complete PNG, JPEG or BMP picture of at most
// MaxImageDimension pixels each way, or memory is short.
BitmapHandle decodeImage(ByteSource& source, ByteFilter* filter, const PixelMasks& masks, bool dither);

// The same for a file (game path, mapped to the local file system); null also
// when the file cannot be opened.
BitmapHandle decodeImageFile(const std::string& path, const PixelMasks& masks, bool dither, ByteFilter* filter);
