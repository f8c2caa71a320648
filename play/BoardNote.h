// A short note across the board in place of what it shows there: a dark strip of
// whole cells in the middle row, framed, with the text in the small font. Said
// when there is no hint, and on the user level screen when there is no level.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

class Level;

// The row the note lies across, and the fewest cells it covers.
constexpr int32_t BoardNoteRow = 6;
constexpr int32_t BoardNoteMinimumCells = 6;

// The note's strip on the board (exclusive): whole cells of the row, centred,
// wide enough for the text; empty without a board.
Rect boardNoteStrip(const Level& level, const std::string& text);
// Draws the note over the board just drawn.
void drawBoardNote(const Level& level, const std::string& text, FramePtr frame);
// The grid pieces under the note marked to be drawn again: the note goes.
void clearBoardNote(Level& level, const std::string& text);

}  // namespace vantrel
