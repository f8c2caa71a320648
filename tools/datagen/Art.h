// Drawing helpers shared by every picture of the data generator: a Cairo canvas,
// the palette of the game's look, text in DejaVu Sans and a few recurring shapes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

namespace vantrel {

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);

// The palette: a city at night under sodium street lights, with neon signs.
namespace pal {
constexpr Rgb Night = hex(0x07081A);       // sky at the top
constexpr Rgb Dusk = hex(0x241640);        // sky near the horizon
constexpr Rgb Asphalt = hex(0x24262E);
constexpr Rgb AsphaltDark = hex(0x17181E);
constexpr Rgb Panel = hex(0x1A1C26);       // control strips
constexpr Rgb PanelLight = hex(0x2C3040);
constexpr Rgb Sodium = hex(0xFFB233);      // street lights
constexpr Rgb SodiumDeep = hex(0xE07A10);
constexpr Rgb NeonPink = hex(0xFF3FA4);
constexpr Rgb NeonCyan = hex(0x2FE3FF);
constexpr Rgb NeonGreen = hex(0x46FF8C);
constexpr Rgb NeonViolet = hex(0x9C5BFF);
constexpr Rgb Paper = hex(0xF1E9D2);
constexpr Rgb PaperShade = hex(0xDCCFAE);
constexpr Rgb Ink = hex(0x101018);
constexpr Rgb White = hex(0xF4F4F8);
constexpr Rgb Grey = hex(0x8A8FA3);
constexpr Rgb CopRed = hex(0xFF2D3C);
constexpr Rgb CopBlue = hex(0x2F7BFF);
constexpr Rgb Marking = hex(0xE8E6DA);     // road paint
constexpr Rgb MarkingYellow = hex(0xF2C230);
}  // namespace pal

// A picture being drawn: a Cairo image surface and its context.
class Canvas {
public:
    // Opaque (RGB24) unless withAlpha is set (ARGB32).
    Canvas(int width, int height, bool withAlpha = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Pixel access (flushes and marks dirty around the access). The value is
    // 0xAARRGGBB, premultiplied when the canvas has alpha.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t argb);
    void flush() const;
    void markDirty() const;

    // Copies another canvas onto this one at (x, y), optionally scaled.
    void paste(const Canvas& other, double x, double y, double scale = 1.0) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A small deterministic generator: the same seed always draws the same picture.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    double uniform();                       // 0 <= value < 1
    double range(double lo, double hi);
    int below(int n);                       // 0 <= value < n

private:
    uint32_t state_;
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// A soft round light: colour at the centre fading out to nothing at radius.
void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha = 1.0);

enum class Align { Left, Centre, Right };
enum class Weight { Regular, Bold };

// Text in DejaVu Sans with hinted anti-aliased rendering; y is the baseline.
void setFont(cairo_t* cr, double size, Weight weight = Weight::Regular);
double textWidth(cairo_t* cr, const std::string& text, double size, Weight weight = Weight::Regular);
void text(cairo_t* cr, double x, double y, const std::string& s, double size, Rgb c,
          Align align = Align::Left, Weight weight = Weight::Bold, double alpha = 1.0);
// Text whose capitals are vertically centred on cy.
void textCentred(cairo_t* cr, double cx, double cy, const std::string& s, double size, Rgb c,
                 Weight weight = Weight::Bold, double alpha = 1.0);
// Neon lettering: a wide soft halo, a coloured tube and a pale core.
void neonText(cairo_t* cr, double x, double y, const std::string& s, double size, Rgb c,
              Align align = Align::Centre, Weight weight = Weight::Bold, double halo = 1.0);
// The same halo for an arbitrary path already on the context (the path is kept).
void neonStroke(cairo_t* cr, Rgb c, double width, double halo = 1.0);

}  // namespace art

}  // namespace vantrel
