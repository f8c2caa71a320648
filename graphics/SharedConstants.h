// Constants that every part of the game shares: pixel format, named colours,
// screen and board geometry, and the fixed screen rectangles.
#pragma once

#include <cstdint>

namespace vantrel {

using Color565 = uint16_t;

// A rectangle in screen pixels of the upright 240 x 320 screen. Whether right and
// bottom are inside depends on the primitive that receives it.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    constexpr int32_t width() const { return right - left; }
    constexpr int32_t height() const { return bottom - top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

constexpr Color565 rgb565(int r, int g, int b) {
    return static_cast<Color565>(((r & 31) << 11) | ((g & 63) << 5) | (b & 31));
}
constexpr int redOf(Color565 c) { return (c >> 11) & 31; }
constexpr int greenOf(Color565 c) { return (c >> 5) & 63; }
constexpr int blueOf(Color565 c) { return c & 31; }

constexpr Color565 ColorBlack = 0x0000;
constexpr Color565 ColorWhite = 0xFFFF;
constexpr Color565 ColorCyan = 0x07FF;
constexpr Color565 ColorMagenta = 0xF81F;
constexpr Color565 ColorYellow = 0xFFE0;
constexpr Color565 ColorBlue = 0xA29F;
constexpr Color565 ColorGreen = 0x04C0;
constexpr Color565 ColorRed = 0xF800;
constexpr Color565 TransparentKey = ColorMagenta;

constexpr int32_t ScreenWidth = 240;
constexpr int32_t ScreenHeight = 320;
constexpr Rect ScreenRect{0, 0, 240, 320};
constexpr Rect BoardArea{0, 22, 240, 282};
constexpr int32_t CellSize = 20;
constexpr int32_t BoardColumns = (BoardArea.right - BoardArea.left) / CellSize;
constexpr int32_t BoardRows = (BoardArea.bottom - BoardArea.top) / CellSize;
constexpr Rect PaletteArea{15, 281, 55, 319};
constexpr Rect CreditsStrip{0, 29, 239, 42};
constexpr Rect FlameArea{4, 190, 236, 275};
constexpr Rect IntroRippleArea{2, 2, 238, 298};
constexpr Rect ShortRippleArea{2, 2, 238, 279};

// Marker at the start of a scrambled level file.
inline constexpr const char* ScrambleMarker = "encrypted\n";

// One-byte keys of the two scrambling schemes. The data generator uses the same
// values, so keep them here only.
// XOR with 0xA5 turns a line feed (0x0A) into 0xAF, which is neither a digit nor a sign.
constexpr uint8_t imageScrambleKey = 0x5C;
constexpr uint8_t scrambleKey = 0xA5;

}  // namespace vantrel
