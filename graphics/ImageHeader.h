// The kind and size of a picture file, read from its first bytes before anything
// is decoded, so that an oversized picture is refused before memory is taken.
#pragma once

#include <cstdint>

#include <SDL2/SDL_rwops.h>

enum class ImageKind { Unknown, Png, Jpeg, Bmp };

struct ImageHeader {
    ImageKind kind = ImageKind::Unknown;
    int64_t width = 0;
    int64_t height = 0;
};

// Reads the header of a PNG, JPEG or BMP file from the current position of the
// stream and moves back to that position. False when the bytes are none of these
// formats or the header is cut short or malformed.
bool readImageHeader(SDL_RWops* stream, ImageHeader& out);
