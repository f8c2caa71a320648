// The notation the music is written in, and its translation into the cells of
// a pattern. A phrase is a line of tokens, one note or rest each, filling as
// many rows as its length says:
//
//   D-2/4       note D-2 (C-1 .. B-3, sharps as C#2), four rows long
//   r/2         two rows of rest: nothing is written, whatever sounds rings on
//   x/2         two rows of silence: the note before is let go, and dies away
//               within a row or so
//   D-1:m/8     (chords) D-1 with the arpeggio of a quality: m M 7 m7 dim sus
//
// followed by what is played over the note's rows:
//
//   .   let go at once: dies away from its own row on, and on through the rests
//       that follow when its rows are too few
//   ~   vibrato on the held rows             ^   slide into the note from the last
//   >   fading on the held rows              +   vibrato and fading on the held rows
//   %   a siren: up and down by turns        !   (chords) a stab, gone on the second row
//
// No note is ever stopped dead: a channel whose volume drops to nothing in one
// step clicks. A note that is let go slides down by the voice's release on
// every tick, a step small enough not to be heard as one.
//
// Drums are written one character a row: K kick, S snare, s soft snare,
// H hat, h soft hat, O open hat, - nothing.
#pragma once

#include <string>

#include "tools/sounddata/ModWriter.h"

namespace vantrel {

namespace score {

// How a channel plays: its instrument and the parameters of its effects.
struct Voice {
    int channel = 0;
    int instrument = 1;
    int vibrato = 0x44;     // speed and depth
    int portamento = 0x20;  // slide speed
    int fade = 0x02;        // volume lost per tick while fading
    int release = 0x06;     // volume lost per tick when let go (stabs included)
    int volume = 64;        // the instrument's own volume, at which its notes start
    int siren = 0x04;       // period change per tick of the siren
};

// Instruments of the drum characters.
struct DrumKit {
    int channel = 2;
    int kick = 0, snare = 0, softSnare = 0, hat = 0, softHat = 0, openHat = 0;
    int drumNote = 24;    // the note the drums were made to be played on
    int cymbalNote = 33;  // and the hats
};

class PatternWriter {
public:
    explicit PatternWriter(modwriter::Pattern& pattern) : pattern_(pattern) {}

    // Each writes from a row onwards and returns the row after the phrase.
    int melody(const Voice& voice, int row, const std::string& phrase);
    int chords(const Voice& voice, int row, const std::string& phrase);
    int drums(const DrumKit& kit, int row, const std::string& hits);
    // An effect for the whole song (speed, tempo, pattern break), put in the
    // first channel in the order given whose effect column is free on that row.
    void global(int row, int effect, int parameter, const int (&order)[modwriter::Channels]);

    // The first fault found (a token that cannot be read, a row outside the
    // pattern, a note or an effect column needed twice); empty when there was
    // none.
    const std::string& error() const { return error_; }

private:
    int phrase(const Voice& voice, int row, const std::string& text, bool chordNotes);
    void setEffect(int row, int channel, int effect, int parameter);
    // The cell of a new note; null (and the fault noted) when it has one.
    modwriter::Cell* noteCell(int row, int channel);
    // Lets the note on a channel go over rows from row on, from a volume;
    // returns the volume it may still have after them.
    int letGo(const Voice& voice, int row, int rows, int volume);
    bool fail(const std::string& message);

    modwriter::Pattern& pattern_;
    std::string error_;
};

}  // namespace score

}  // namespace vantrel
