#include "tools/datagen/MarkArt.h"

#include <cmath>

#include "play/BoardMarkPictures.h"
#include "screens/StarPictures.h"

namespace vantrel {

namespace markart {

namespace {

using art::Canvas;

constexpr art::Rgb Covered = art::pal::White;

// Step k of the pulse as a share of the whole, 0 to 1.
double pulseStep(int k) { return static_cast<double>(k) / (HintRingFrames - 1); }

void ring(cairo_t* cr, double cx, double cy, double radius, double width) {
    art::setColor(cr, Covered);
    cairo_set_line_width(cr, width);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_stroke(cr);
}

constexpr uint32_t KeyMagenta = 0xFFFF00FF;

// A five-pointed star, point up, filling a square of side `size` at (x, y) less
// `inset` on every side.
void starPath(cairo_t* cr, double x, double y, double size, double inset) {
    const double cx = x + size / 2.0, cy = y + size / 2.0 + size * 0.04;
    const double outer = size / 2.0 - inset, inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double px = cx + radius * std::cos(angle), py = cy + radius * std::sin(angle);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// The star in whole pixels over the key colour (a pixel half magenta would show
// pink at its edge): the dark rim where the outer star covers half a pixel or
// more, the fill where the inner star does, a lighter glint in its upper half.
void pixelStar(Canvas& out, int x, int y, int size, art::Rgb fill, art::Rgb rim, art::Rgb glint) {
    Canvas outer(size, size, true), inner(size, size, true);
    art::setColor(outer.cr(), art::pal::White);
    starPath(outer.cr(), 0, 0, size, 0.0);
    cairo_fill(outer.cr());
    art::setColor(inner.cr(), art::pal::White);
    starPath(inner.cr(), 0, 0, size, size >= 16 ? 2.2 : 1.4);
    cairo_fill(inner.cr());
    const auto argb = [](art::Rgb c) {
        return 0xFF000000u | (static_cast<uint32_t>(c.r * 255 + 0.5) << 16) |
               (static_cast<uint32_t>(c.g * 255 + 0.5) << 8) | static_cast<uint32_t>(c.b * 255 + 0.5);
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            uint32_t colour = KeyMagenta;
            if ((inner.pixel(px, py) >> 24) >= 128) colour = argb(py < size * 2 / 5 ? glint : fill);
            else if ((outer.pixel(px, py) >> 24) >= 128) colour = argb(rim);
            out.setPixel(x + px, y + py, colour);
        }
    }
}

}  // namespace

std::unique_ptr<Canvas> makeStars() {
    auto c = std::make_unique<Canvas>(StarsPictureWidth, StarsPictureHeight);
    art::fillRect(c->cr(), 0, 0, c->width(), c->height(), art::hex(0xFF00FF));
    const art::Rgb earned = art::pal::Sodium, earnedGlint = art::hex(0xFFD27A);
    const art::Rgb missing = art::hex(0x3A3C4A), missingGlint = art::hex(0x4A4D5E);
    pixelStar(*c, 0, 0, LargeStarSize, earned, art::pal::Ink, earnedGlint);
    pixelStar(*c, LargeStarSize, 0, LargeStarSize, missing, art::pal::Grey, missingGlint);
    pixelStar(*c, 0, LargeStarSize, SmallStarSize, earned, art::pal::Ink, earnedGlint);
    pixelStar(*c, SmallStarSize, LargeStarSize, SmallStarSize, missing, art::pal::Grey, missingGlint);
    return c;
}

std::unique_ptr<Canvas> makeHintRing() {
    constexpr int S = HintRingSize;
    auto c = std::make_unique<Canvas>(S * HintRingFrames, 2 * S);
    cairo_t* cr = c->cr();
    art::fillRect(cr, 0, 0, c->width(), c->height(), art::pal::Ink);
    for (int k = 0; k < HintRingFrames; ++k) {
        // The ring grows from the middle of the cell to beyond its edges and thins
        // as it goes, like a ripple where a finger touched.
        const double t = pulseStep(k);
        const double radius = 4.5 + 8.0 * t;
        const double width = 2.6 - 1.0 * t;
        const double cx = k * S + S / 2.0, cy = S / 2.0;
        ring(cr, cx, cy, radius, width + 2.6);
        ring(cr, cx, cy + S, radius, width);
    }
    return c;
}

std::unique_ptr<Canvas> makeStolenMark() {
    // A key lying across the square, bow on the left with its hole, two teeth
    // below the shaft, in whole pixels as the bricks' pixel art (a pixel half
    // magenta would show pink at its edge): G gold, D its dark halo, which sets it
    // off from any paint, '.' the bricks' transparent magenta.
    static constexpr const char* Key[StolenMarkSize] = {
        "...........",  //
        "...........",  //
        ".DDDD......",  //
        "DGGGGDDDDDD",  //
        "DGDDGGGGGGD",  //
        "DGDDGGGGGGD",  //
        "DGGGGDDGDGD",  //
        ".DDDD.DGDGD",  //
        "......DDDDD",  //
        "...........",  //
        "...........",  //
    };
    constexpr int S = StolenMarkSize;
    auto c = std::make_unique<Canvas>(S, S);
    cairo_t* cr = c->cr();
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const char p = Key[y][x];
            art::fillRect(cr, x, y, 1, 1, p == 'G' ? art::pal::Sodium : p == 'D' ? art::pal::Ink : art::hex(0xFF00FF));
        }
    }
    return c;
}

}  // namespace markart

}  // namespace vantrel
