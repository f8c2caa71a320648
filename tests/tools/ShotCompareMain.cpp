// vantrel-shotcompare A.png B.png [LEFT TOP RIGHT BOTTOM]
//
// Compares two screenshots of the runner pixel for pixel, over the whole picture or
// over a rectangle (inclusive edges). Prints "same" or how many pixels differ with
// the first of them, and exits 0 when they are the same, 1 when they differ and 2
// when a file cannot be read, the sizes differ or the rectangle lies outside.
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Picture {
    cairo_surface_t* surface = nullptr;
    ~Picture() {
        if (surface) cairo_surface_destroy(surface);
    }
    bool load(const char* path) {
        surface = cairo_image_surface_create_from_png(path);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return false;
        cairo_surface_flush(surface);
        return true;
    }
    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    // The colour without alpha, 0xRRGGBB (the runner writes opaque pictures).
    uint32_t pixel(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
    }
};

bool number(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: vantrel-shotcompare A.png B.png [LEFT TOP RIGHT BOTTOM]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7) return usage();
    Picture a, b;
    if (!a.load(argv[1])) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    if (!b.load(argv[2])) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 2;
    }
    if (a.width() != b.width() || a.height() != b.height()) {
        std::fprintf(stderr, "sizes differ: %d x %d and %d x %d\n", a.width(), a.height(), b.width(), b.height());
        return 2;
    }
    int left = 0, top = 0, right = a.width() - 1, bottom = a.height() - 1;
    if (argc == 7) {
        if (!number(argv[3], left) || !number(argv[4], top) || !number(argv[5], right) || !number(argv[6], bottom))
            return usage();
        if (left > right || top > bottom || right >= a.width() || bottom >= a.height()) {
            std::fprintf(stderr, "the rectangle %d %d %d %d is not inside the %d x %d picture\n", left, top, right,
                         bottom, a.width(), a.height());
            return 2;
        }
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) {
        std::printf("same\n");
        return 0;
    }
    std::printf("%ld pixels differ, the first at %d %d: #%06X and #%06X\n", differing, firstX, firstY,
                a.pixel(firstX, firstY), b.pixel(firstX, firstY));
    return 1;
}
