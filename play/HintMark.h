// What a hint shows during play: the end of the vehicle to tap framed by blinking
// corner brackets (the board cursor's, in its yellow) for about two seconds, or,
// when there is no hint to give, a short note across the middle of the board for
// as long. It also
// keeps the last hint given and how many were, for the programs that watch the game.
#pragma once

#include <cstdint>

#include "graphics/Display.h"
#include "play/Hint.h"

namespace vantrel {

class Level;

class HintMark {
public:
    // Frames a mark or a note stays: about two seconds at 60 frames a second.
    static constexpr int32_t ShownFrames = 120;
    // The brackets blink: shown for the first BlinkOn frames of every BlinkCycle.
    static constexpr int32_t BlinkCycle = 30;
    static constexpr int32_t BlinkOn = 20;
    // The note of a hint that cannot be given, on a dark strip of board cells.
    static constexpr const char* NoHintText = "no hint";
    static constexpr int32_t NoteRow = 6;
    static constexpr int32_t NoteFirstColumn = 3;
    static constexpr int32_t NoteLastColumn = 8;

    // Takes the mark, the note and a hint asked for away without drawing (a new
    // level, a restart: the board is drawn afresh).
    void reset();
    // A hint is asked for; it is given once the vehicles stand, so that its tap
    // is one the player can make on the board as it is.
    void ask() { asked_ = true; }
    bool asked() const { return asked_; }
    // Shows the hint: its mark for a tap, the note for none; the mark or note of
    // an earlier hint goes.
    void show(const Hint& hint);
    // The mark or note shown goes before its time (the board it was given for
    // has changed: a tap was taken back); its cells are drawn again at the next draw.
    void withdraw();
    // After the board is drawn in a play frame: the brackets while they blink on,
    // the note while it lasts. The cells under them are drawn again from the
    // board when the brackets go off and when either ends.
    void draw(Level& level, FramePtr frame);

    bool marking() const { return markLeft_ > 0; }
    bool noting() const { return noteLeft_ > 0; }
    // Whether the brackets are drawn in the frame now being drawn.
    bool bracketsOn() const { return marking() && (ShownFrames - markLeft_) % BlinkCycle < BlinkOn; }
    const Hint& last() const { return last_; }
    // Hints given since the program started: a watcher logs each new one.
    uint32_t given() const { return given_; }

private:
    void redrawNoteCells(Level& level);

    Hint last_;
    uint32_t given_ = 0;
    bool asked_ = false;
    // What a new hint took away before its time: drawn again at the next draw.
    bool staleMark_ = false;
    int32_t staleRow_ = 0;
    int32_t staleColumn_ = 0;
    bool staleNote_ = false;
    int32_t markLeft_ = 0;
    int32_t noteLeft_ = 0;
};

}  // namespace vantrel
