/*
 * Drawing helpers over cairo for generated art. A Canvas owns an image surface and its context.
 * Its pixel and setPixel methods reach surface memory directly, flushing first and marking the
 * surface dirty after a write, so raw access and cairo drawing stay in step. Free functions set
 * colours, build rounded and gradient shapes, place text and draw neon looks by stacking
 * translucent strokes. Rng is a small xorshift generator that feeds uniform, range and below.
 */
#include "tools/datagen/Art.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

namespace art {

// Per-channel linear blend: t of 0 gives a and t of 1 gives b; t is not clamped.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas::Canvas(int width, int height, bool withAlpha)
    : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
    if (!withAlpha) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

uint32_t Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    uint32_t v = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
    // RGB24 leaves the top byte undefined, so it is forced to FF; ARGB32 values come back
    // premultiplied, as cairo stores them.
    if (cairo_image_surface_get_format(surface_) == CAIRO_FORMAT_RGB24) v |= 0xFF000000u;
    return v;
}

void Canvas::setPixel(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The value is stored raw, so an ARGB32 value must already be premultiplied.
    reinterpret_cast<uint32_t*>(data + y * stride)[x] = argb;
    cairo_surface_mark_dirty(surface_);
}

void Canvas::flush() const { cairo_surface_flush(surface_); }
void Canvas::markDirty() const { cairo_surface_mark_dirty(surface_); }

void Canvas::paste(const Canvas& other, double x, double y, double scale) const {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, other.surface(), 0, 0);
    // Nearest filtering keeps scaled pastes blocky: at scale 2 each source pixel becomes a 2 by 2
    // block, and the rectangle, set in scaled space, covers twice the source size.
    if (scale != 1.0) cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, 0, 0, other.width(), other.height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

uint32_t Rng::next() {
    // xorshift32
    uint32_t x = state_;
    // A state of 0 stays 0 forever.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

// The top 24 bits divided by 2^24 give values in [0, 1), never 1.
double Rng::uniform() { return (next() >> 8) / 16777216.0; }
double Rng::range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
// An n of 0 or less gives 0; otherwise the result runs from 0 to n-1.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

void setColor(cairo_t* cr, Rgb c, double alpha) {
    if (alpha >= 1.0)
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
    else
        cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is clamped to half the shorter side: a 10 by 4 box with r 5 gets r 2, which makes
    // the short ends semicircles.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
    setColor(cr, c, alpha);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

void verticalGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void glow(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // The middle stop, 45% alpha at 35% of the radius, makes the glow drop fast near the centre
    // and fade to nothing at the edge.
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void setFont(cairo_t* cr, double size, Weight weight) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, const std::string& s, double size, Weight weight) {
    setFont(cr, size, weight);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

static double alignedX(cairo_t* cr, double x, const std::string& s, Align align) {
    cairo_text_extents_t e;
    // x_advance is the pen's movement, not the ink, so trailing spaces count; the caller must have
    // set the font first.
    cairo_text_extents(cr, s.c_str(), &e);
    switch (align) {
    case Align::Left: return x;
    case Align::Centre: return x - e.x_advance / 2;
    case Align::Right: return x - e.x_advance;
    }
    return x;
}

void text(cairo_t* cr, double x, double y, const std::string& s, double size, Rgb c, Align align,
          Weight weight, double alpha) {
    setFont(cr, size, weight);
    // Rounding the start to whole pixels keeps the glyphs on the pixel grid.
    double left = std::round(alignedX(cr, x, s, align));
    setColor(cr, c, alpha);
    cairo_move_to(cr, left, std::round(y));
    cairo_show_text(cr, s.c_str());
    // Clearing the path stops the text's current point from joining later drawing.
    cairo_new_path(cr);
}

// cy is the middle of the capitals: at size 20 the baseline sits 7.3 below it.
void textCentred(cairo_t* cr, double cx, double cy, const std::string& s, double size, Rgb c,
                 Weight weight, double alpha) {
    // DejaVu Sans capitals are 0.73 em tall.
    text(cr, cx, cy + size * 0.73 / 2, s, size, c, Align::Centre, weight, alpha);
}

void neonStroke(cairo_t* cr, Rgb c, double width, double halo) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double widths[] = {9.0, 6.0, 3.8, 2.2};
    const double alphas[] = {0.07, 0.12, 0.22, 0.45};
    for (int i = 0; i < 4; ++i) {
        setColor(cr, c, alphas[i] * halo);
        // halo scales both alpha and width: at halo 1 the four passes run from 9 to 2.2 times the
        // width, and at halo 0 they are invisible and half as wide.
        cairo_set_line_width(cr, width * widths[i] * (0.5 + 0.5 * halo));
        cairo_stroke_preserve(cr);
    }
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    // The core, 40% as wide and blended 70% toward white, goes last over the full-colour line.
    setColor(cr, mix(c, hex(0xFFFFFF), 0.7));
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke_preserve(cr);
    // cairo_restore keeps the path, so the caller still holds it after the call.
    cairo_restore(cr);
}

void neonText(cairo_t* cr, double x, double y, const std::string& s, double size, Rgb c, Align align,
              Weight weight, double halo) {
    setFont(cr, size, weight);
    const double left = alignedX(cr, x, s, align);
    // Halo around the letters.
    cairo_save(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double widths[] = {size * 0.55, size * 0.32, size * 0.16};
    const double alphas[] = {0.06, 0.12, 0.25};
    for (int i = 0; i < 3; ++i) {
        setColor(cr, c, alphas[i] * halo);
        cairo_set_line_width(cr, widths[i]);
        cairo_stroke_preserve(cr);
    }
    // The path is cleared before restore, since restore would not drop it.
    cairo_new_path(cr);
    cairo_restore(cr);
    // The tube: a pale core inside a coloured rim.
    cairo_save(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    // Clipping to the glyphs shows only the inner half of the rim stroke, drawn over the pale
    // fill.
    cairo_clip_preserve(cr);
    setColor(cr, mix(c, hex(0xFFFFFF), 0.65));
    cairo_fill(cr);
    // The fill used up the path, so it is built again for the rim.
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    setColor(cr, c);
    // The rim is at least 1.2 wide, so text under about size 8.6 still gets a visible rim.
    cairo_set_line_width(cr, std::max(1.2, size * 0.14));
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace art

}  // namespace vantrel
