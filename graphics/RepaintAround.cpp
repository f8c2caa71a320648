#include "graphics/RepaintAround.h"

#include <algorithm>
#include <array>

#include "graphics/Primitives.h"

namespace vantrel {

namespace {

struct Span {
    int32_t left = 0;
    int32_t right = 0;
};

// A few controls share a band; more than this many are never kept.
constexpr size_t MaxKept = 8;

}  // namespace

bool repaintAround(const ImageInfo& picture, const Rect& band, std::initializer_list<Rect> kept, FramePtr frame) {
    if (!frame || !picture.bits) return false;
    std::array<Span, MaxKept> spans;
    size_t count = 0;
    for (const Rect& r : kept) {
        if (count == spans.size()) break;
        if (r.bottom <= band.top || r.top >= band.bottom) continue;
        const int32_t left = std::max(r.left, band.left);
        const int32_t right = std::min(r.right, band.right);
        if (left >= right) continue;
        // Kept in order of their left edges, as they are added.
        size_t i = count++;
        for (; i > 0 && spans[i - 1].left > left; --i) spans[i] = spans[i - 1];
        spans[i] = Span{left, right};
    }

    int32_t x = band.left;
    for (size_t i = 0; i <= count; ++i) {
        const int32_t end = i < count ? spans[i].left : band.right;
        if (end > x) blit(picture, x, band.top, Rect{x, band.top, end, band.bottom}, frame, false);
        if (i < count) x = std::max(x, spans[i].right);
    }
    return true;
}

}  // namespace vantrel
