// The glyphs of the small font: hand-made pixel glyphs for 8-pixel lines, so that
// the clocks and captions stay crisp on the real screen.
#pragma once

namespace vantrel {

namespace pixelfont8 {

constexpr int Rows = 8;

// The rows of a glyph, top to bottom: '#' is ink, anything else is background.
// Capitals stand on rows 0..5, lower case letters on rows 2..5, descenders use
// rows 6 and 7. Returns null for characters outside '!'..'~'.
const char* const* glyph(char c);

}  // namespace pixelfont8

}  // namespace vantrel
