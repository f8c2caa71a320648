// The kind and size of a picture file, read from its first bytes before anything
// is decoded, so that an oversized picture is refused before memory is taken.
#pragma once

#include <cstdint>

#include "base/ByteSource.h"
#include "platform/ImageKind.h"

namespace vantrel {

struct ImageHeader {
    ImageKind kind = ImageKind::Unknown;
    int64_t width = 0;
    int64_t height = 0;
};

// Reads the header of a PNG, JPEG or BMP file from the current position of the
// stream and moves back to that position. False when the bytes are none of these
// formats or the header is cut short or malformed.
bool readImageHeader(ByteSource& stream, ImageHeader& out);

// True when every chunk of the PNG file at the current position of the stream,
// up to IEND or the end of the data, lies inside the data; moves back to that
// position. The PNG decoder reads a damaged chunk length of up to 2 GB through to
// its end (past the end of the file it sees zeros), which takes seconds, so such
// a file is refused before it is decoded. True when the size is unknown.
bool pngChunksWithinData(ByteSource& stream);

}  // namespace vantrel
