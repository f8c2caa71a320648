// What a hint shows during play: a ring that pulses out from the end of the
// vehicle to tap, in the neon cyan of the city's signs, for about two seconds; or,
// when there is no hint to give, a short note across the board for as long. The
// ring is round, coloured and moving so that it is never taken for the keyboard's
// cursor (steady yellow corner brackets). It also keeps the last hint given and
// how many were, for the programs that watch the game.
#pragma once

#include <cstdint>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "play/BoardMarkPictures.h"
#include "play/Hint.h"

namespace vantrel {

class Level;

class HintMark {
public:
    // Frames a mark or a note stays: about two seconds at 60 frames a second.
    static constexpr int32_t ShownFrames = 120;
    // Frames each step of the ring's pulse is shown: a pulse (HintRingFrames steps)
    // is half a second.
    static constexpr int32_t FramesPerRingStep = 5;
    // The note of a hint that cannot be given (play/BoardNote.h).
    static constexpr const char* NoHintText = "no hint";

    // The ring's picture, "Kwix\\hintring.png" (play/BoardMarkPictures.h); without
    // one the ring is not drawn (the hint still counts).
    void attach(const ImageInfo* ring) { ring_ = ring; }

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
    // After the board is drawn in a play frame: the ring at its step of the pulse,
    // the note while it lasts. The cells under the ring (the marked cell and its
    // eight neighbours, which the ring reaches into) are drawn again from the board
    // at the next frame, and so are those under the note when it ends.
    void draw(Level& level, FramePtr frame);

    bool marking() const { return markLeft_ > 0; }
    bool noting() const { return noteLeft_ > 0; }
    // The step of the pulse drawn in the frame now being drawn (0 the smallest
    // ring), or -1 when no ring is shown.
    int32_t ringStep() const {
        return marking() ? (ShownFrames - markLeft_) / FramesPerRingStep % HintRingFrames : -1;
    }
    const Hint& last() const { return last_; }
    // Hints given since the program started: a watcher logs each new one.
    uint32_t given() const { return given_; }

private:
    // The marked cell and its neighbours to be drawn again.
    static void redrawAround(Level& level, int32_t row, int32_t column);

    const ImageInfo* ring_ = nullptr;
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
