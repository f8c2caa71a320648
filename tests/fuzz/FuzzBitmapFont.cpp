// The bitmap font loader on any picture, and text drawn with the result.
// First byte even: the rest is a picture file. Odd: the next three bytes give a
// width and height, and the bytes after them fill a picture of that size, so the
// glyph measuring meets any ink pattern without a picture decoder in the way.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "graphics/BitmapFont.h"
#include "graphics/ConversionTables.h"
#include "graphics/ImageDecoder.h"

namespace vantrel {

namespace {

BitmapHandle rawPicture(const uint8_t* data, size_t size) {
    if (size < 3) return nullptr;
    const int width = 1 + data[0] % 64;
    const int height = 1 + (data[1] | data[2] << 8) % 1500;
    BitmapHandle bitmap = Bitmap::create(width, height);
    if (!bitmap) return nullptr;
    const uint8_t* pixels = data + 3;
    const size_t count = size - 3;
    size_t next = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color565 colour = 0;
            if (count >= 2) {
                colour = static_cast<Color565>(pixels[next % count] | pixels[(next + 1) % count] << 8);
                next += 2;
            }
            bitmap->setPixel(x, y, colour);
        }
    }
    return bitmap;
}

}  // namespace

void fuzzBitmapFont(const uint8_t* data, size_t size) {
    if (size == 0) return;
    BitmapHandle bitmap;
    if (data[0] & 1) {
        bitmap = rawPicture(data + 1, size - 1);
    } else {
        MemorySource source(data + 1, size - 1);
        bitmap = decodeImage(source, nullptr, Rgb565Masks, true);
    }
    if (!bitmap) return;

    BitmapFont font;
    if (!font.loadFromBitmap(std::move(bitmap), "fuzz")) return;
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        if (font.glyphWidth(ch) < 0 || font.glyphLeft(ch) < 0 ||
            font.glyphLeft(ch) + font.glyphWidth(ch) > font.info().width)
            std::abort();
    }

    std::vector<uint16_t> frame(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    std::string text = "Ab #rred #ggreen #fbold#n #5half\tTab\nline ~!{}|#";
    for (int c = FirstGlyph; c <= LastGlyph; ++c) text += static_cast<char>(c);
    text.append(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
    measureText(font, text);
    drawTextLine(font, 3, 5, text, 255, 0xFFFF, frame.data());
    drawTextLine(font, -40, ScreenHeight - 4, text, 200, 0x07E0, frame.data());
    drawTextBox(font, Rect{10, 20, 200, 300}, text, 255, 0xFFFF, frame.data());
    drawTextBox(font, Rect{-5, -30, 30, 0}, text, 100, 0xF800, frame.data());
    drawTextBox(font, Rect{200, 300, 250, 330}, text, 255, 0x001F, frame.data());
}

}  // namespace vantrel
