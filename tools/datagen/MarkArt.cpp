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

namespace {

// A key lying across the square, bow on the left, bit below the shaft on the
// right: a path to fill (the bow's hole cut out) and, wider, to stroke for its halo.
void keyPath(cairo_t* cr, double s) {
    const double mid = s / 2.0;
    const double bowX = s * 0.27, bowR = s * 0.25;
    cairo_new_path(cr);
    cairo_arc(cr, bowX, mid, bowR, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The hole of the bow, the other way round, so that it stays open.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, bowX, mid, bowR * 0.42, 2 * M_PI, 0);
    cairo_close_path(cr);
    const double shaftTop = mid - s * 0.08, shaftBottom = mid + s * 0.08;
    cairo_rectangle(cr, bowX + bowR * 0.8, shaftTop, s * 0.95 - (bowX + bowR * 0.8), shaftBottom - shaftTop);
    // Two teeth hanging from the shaft.
    cairo_rectangle(cr, s * 0.66, shaftBottom, s * 0.1, s * 0.16);
    cairo_rectangle(cr, s * 0.84, shaftBottom, s * 0.11, s * 0.22);
}

}  // namespace

std::unique_ptr<Canvas> makeStolenMark() {
    constexpr int S = StolenMarkSize;
    auto c = std::make_unique<Canvas>(2 * S, S);
    cairo_t* cr = c->cr();
    art::fillRect(cr, 0, 0, c->width(), c->height(), art::pal::Ink);
    art::setColor(cr, Covered);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The halo: the key grown by a pixel all round, which the game darkens.
    keyPath(cr, S);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // The key itself on the second square.
    cairo_translate(cr, S, 0);
    keyPath(cr, S);
    cairo_fill(cr);
    return c;
}

}  // namespace markart

}  // namespace vantrel
