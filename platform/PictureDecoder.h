// Turns the bytes of a PNG, JPEG or BMP picture into pixels, reading from the
// game's own byte source. The decoder (stb_image) is compiled into the game, the
// same on the desktop, in the runner and in the browser, so that every platform
// shows the same pixels. What the game accepts (the kinds, the sizes, damaged
// files) is decided by the caller; this only decodes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/ByteSource.h"
#include "platform/ImageKind.h"

namespace vantrel {

// A decoded picture: rows from the top down, three bytes a pixel in the order
// blue, green, red.
struct DecodedPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgr;
};

// What the decoder's reads ran into: a read that got fewer bytes than the
// decoder needed, and a read that got nothing at all. The decoder reads ahead in
// blocks and a whole file's last block is short, so both are set only when the
// decoder asked for bytes past the end of the data. A decoder may pad a cut-off
// file and carry on, so the caller decides from these whether the picture is whole.
struct DecoderReads {
    bool shortRead = false;
    bool readAtEnd = false;
};

// Decodes a picture of the given kind from the current position of the source.
// False when the decoder gives nothing or memory is short.
bool decodePicture(ImageKind kind, ByteSource& source, DecodedPicture& out, DecoderReads& reads);

}  // namespace vantrel
