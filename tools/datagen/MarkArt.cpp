#include "tools/datagen/MarkArt.h"

#include <cmath>

#include "play/BoardMarkPictures.h"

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

}  // namespace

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
