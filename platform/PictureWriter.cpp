/*
 * Wraps the caller's RGB rows in an SDL surface that borrows them and saves it with SDL_image for
 * PNG and JPEG or with SDL itself for BMP. The surface is freed after every save attempt.
 */
#include "platform/PictureWriter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace vantrel {

bool writePictureFile(const std::string& path, ImageKind kind, int32_t width, int32_t height, const uint8_t* rgb,
                      int32_t pitch, int jpegQuality) {
    // Each row must hold at least width pixels of three bytes.
    if (!rgb || width < 1 || height < 1 || pitch < width * 3) return false;
    // The surface only borrows the pixels; the encoders read them as they are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgb), width, height, 24, pitch,
                                                              SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    int result = -1;
    switch (kind) {
        case ImageKind::Png: result = IMG_SavePNG(surface, path.c_str()); break;
        case ImageKind::Jpeg:
            // JPEG support is loaded before each JPEG save.
            IMG_Init(IMG_INIT_JPG);
            result = IMG_SaveJPG(surface, path.c_str(), jpegQuality);
            break;
        case ImageKind::Bmp: result = SDL_SaveBMP(surface, path.c_str()); break;
        // An unknown kind leaves result at -1, so false is returned.
        case ImageKind::Unknown: break;
    }
    SDL_FreeSurface(surface);
    return result == 0;
}

}  // namespace vantrel
