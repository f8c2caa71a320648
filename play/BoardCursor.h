// The keyboard's way onto the board during play: a cell marked with corner
// brackets (the editor's cursor, held steady), moved with the arrow keys; Enter,
// Space or A taps the vehicle part in it as the stylus would. It stays hidden
// until the first arrow or tap key, so that a player of the stylus sees the
// board as it always was.
#pragma once

#include <cstdint>

#include "graphics/Display.h"
#include "play/TapReport.h"

namespace vantrel {

class Level;

class BoardCursor {
public:
    // Where a level starts: the middle of the board. Whether it shows is kept, so
    // that a player of the keys has it from the first frame of the next level.
    static constexpr int32_t StartRow = 6;
    static constexpr int32_t StartColumn = 5;

    // Back to the starting cell (a new level).
    void reset();
    // One key (GameKey) of a play frame: an arrow moves one cell, not beyond the
    // board, and marks the cell left to be drawn again; a confirm key taps the
    // cell, and what the tap did goes to tapped when given. The first such key only
    // shows the cursor. True when the key was the cursor's.
    bool takeKey(int32_t key, Level& level, TapReport* tapped = nullptr);
    // Draws the brackets over the board just drawn; nothing while hidden.
    void draw(const Level& level, FramePtr frame) const;

    bool shown() const { return shown_; }
    int32_t row() const { return row_; }
    int32_t column() const { return column_; }

private:
    bool shown_ = false;
    int32_t row_ = StartRow;
    int32_t column_ = StartColumn;
};

}  // namespace vantrel
