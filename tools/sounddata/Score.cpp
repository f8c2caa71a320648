/*
 * Builds one tracker pattern from text. PatternWriter fills pattern_ cell by cell and keeps only
 * the first error in error_. phrase reads tokens naming a note, chord, rest or let-go, each with a
 * row count and marks. It puts the note on its first row and per-row effects on the rows it is
 * held, while letGo adds volume slides that fade a voice out. drums puts one hit per row on one
 * channel. setEffect and noteCell refuse a cell already in use, so colliding parts report an error
 * instead of overwriting each other.
 */
#include "tools/sounddata/Score.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace vantrel {

namespace score {

namespace {

// Standard tracker effect numbers. Each acts only on the row it is written in, so an effect that
// must last is repeated row by row.
constexpr int EffectArpeggio = 0x0;
constexpr int EffectPortaUp = 0x1;
constexpr int EffectPortaDown = 0x2;
constexpr int EffectTonePorta = 0x3;
constexpr int EffectVibrato = 0x4;
constexpr int EffectVibratoFade = 0x6;
constexpr int EffectVolumeSlide = 0xA;
constexpr int MaxVolume = 64;
// The shortest row the song plays has 5 ticks, so a volume slide acts at least
// 4 times in a row.
constexpr int MinSlidesPerRow = 4;

// "C-1" .. "B-3", sharps as "C#2": semitones above C-1, or -1.
int parseNote(const std::string& s) {
    // The pitch class is the letter's index: C 0, D 2, E 4, F 5, G 7, A 9, B 11. For example, F#2
    // gives 5 + 1 + 12 = 18.
    static const char names[] = "C D EF G A B";  // pitch class by position
    if (s.size() != 3 || s[2] < '1' || s[2] > '3') return -1;
    int pitch = -1;
    for (int i = 0; i < 12; ++i)
        if (names[i] == s[0]) pitch = i;
    if (pitch < 0) return -1;
    if (s[1] == '#') {
        ++pitch;
        if (s[0] == 'E' || s[0] == 'B') return -1;
    } else if (s[1] != '-') {
        return -1;
    }
    return (s[2] - '1') * 12 + pitch;
}

// The arpeggio of a chord quality: semitones of its second and third notes.
int arpeggioOf(const std::string& quality) {
    // Each nibble is a semitone offset from the root, so 0x37 is a minor third and a fifth.
    if (quality == "m") return 0x37;
    if (quality == "M") return 0x47;
    if (quality == "7") return 0x4A;
    if (quality == "m7") return 0x3A;
    if (quality == "dim") return 0x36;
    if (quality == "sus") return 0x57;
    return -1;
}

}  // namespace

// Later errors are dropped, so error_ names the first thing that went wrong.
bool PatternWriter::fail(const std::string& message) {
    if (error_.empty()) error_ = message;
    return false;
}

void PatternWriter::setEffect(int row, int channel, int effect, int parameter) {
    if (row < 0 || row >= modwriter::Rows) {
        fail("row " + std::to_string(row) + " is outside the pattern");
        return;
    }
    modwriter::Cell& cell = pattern_.rows[static_cast<size_t>(row)][static_cast<size_t>(channel)];
    // A cell counts as free when its effect and parameter are both 0.
    if (cell.hasEffect()) {
        fail("the effect column of channel " + std::to_string(channel) + " on row " + std::to_string(row) +
             " is needed twice");
        return;
    }
    cell.effect = effect;
    cell.parameter = parameter;
}

modwriter::Cell* PatternWriter::noteCell(int row, int channel) {
    // Unlike setEffect, this does not range-check the row.
    modwriter::Cell& cell = pattern_.rows[static_cast<size_t>(row)][static_cast<size_t>(channel)];
    if (cell.note >= 0 || cell.instrument > 0) {
        fail("the note of channel " + std::to_string(channel) + " on row " + std::to_string(row) + " is needed twice");
        return nullptr;
    }
    return &cell;
}

int PatternWriter::letGo(const Voice& voice, int row, int rows, int volume) {
    // Down by the release on every tick after a row's first, until it is gone.
    const int release = std::max(voice.release & 15, 1);
    for (int r = row; r < row + rows && volume > 0; ++r) {
        setEffect(r, voice.channel, EffectVolumeSlide, release);
        volume -= release * MinSlidesPerRow;
    }
    return std::max(volume, 0);
}

int PatternWriter::melody(const Voice& voice, int row, const std::string& text) {
    return phrase(voice, row, text, false);
}

int PatternWriter::chords(const Voice& voice, int row, const std::string& text) {
    return phrase(voice, row, text, true);
}

int PatternWriter::phrase(const Voice& voice, int row, const std::string& text, bool chordNotes) {
    std::istringstream in(text);
    std::string token;
    int dying = 0;  // how loud the note let go before may still be
    while (in >> token) {
        const size_t slash = token.find('/');
        if (slash == std::string::npos) {
            fail("no length in <" + token + ">");
            return row;
        }
        const std::string head = token.substr(0, slash);
        size_t used = 0;
        int length = 0;
        // At most three digits are read, and anything after them is marks: <C-2/4~> has length 4
        // and marks ~.
        while (slash + 1 + used < token.size() && used < 3 && std::isdigit(static_cast<unsigned char>(token[slash + 1 + used]))) {
            length = length * 10 + (token[slash + 1 + used] - '0');
            ++used;
        }
        const std::string marks = token.substr(slash + 1 + used);
        if (used == 0 || length < 1 || row + length > modwriter::Rows) {
            fail("bad length in <" + token + ">");
            return row;
        }
        const int ch = voice.channel;
        if (head == "r") {
            // A rest keeps fading the note let go before, from the volume letGo left. After a held
            // note dying is 0, and the rest writes nothing.
            dying = letGo(voice, row, length, dying);
            row += length;
            continue;
        }
        if (head == "x") {
            // x writes no note; it fades whatever the channel is playing, starting from the
            // voice's full volume.
            dying = letGo(voice, row, length, std::clamp(voice.volume, 0, MaxVolume));
            row += length;
            continue;
        }
        dying = 0;

        std::string noteName = head;
        int arpeggio = 0;
        if (chordNotes) {
            const size_t colon = head.find(':');
            // Chord tokens read root:quality, as in <C-2:m/8>. The assignment inside the condition
            // keeps the arpeggio for later.
            if (colon == std::string::npos || (arpeggio = arpeggioOf(head.substr(colon + 1))) < 0) {
                fail("no chord quality in <" + token + ">");
                return row;
            }
            noteName = head.substr(0, colon);
        }
        const int note = parseNote(noteName);
        if (note < 0) {
            fail("no note in <" + token + ">");
            return row;
        }
        modwriter::Cell* cell = noteCell(row, ch);
        if (!cell) return row;
        cell->note = note;
        cell->instrument = voice.instrument;

        auto has = [&marks](char c) { return marks.find(c) != std::string::npos; };
        for (char c : marks)
            if (std::string(".~^>+%!").find(c) == std::string::npos) fail("unknown mark in <" + token + ">");

        // A short note dies away from its own row; a stab from its second.
        const int volume = std::clamp(voice.volume, 0, MaxVolume);
        // A short melody note fades from its own row; the '.' mark has no effect on chords.
        if (has('.') && !chordNotes) {
            dying = letGo(voice, row, length, volume);
            row += length;
            continue;
        }
        if (chordNotes && has('!')) {
            setEffect(row, ch, EffectArpeggio, arpeggio);
            // A stab plays its first row at full volume, then fades over the remaining rows.
            dying = letGo(voice, row + 1, length - 1, volume);
            row += length;
            continue;
        }

        // The note's own row.
        if (chordNotes)
            setEffect(row, ch, EffectArpeggio, arpeggio);
        else if (has('^'))
            setEffect(row, ch, EffectTonePorta, voice.portamento);

        // The rows it is held.
        for (int r = row + 1; r < row + length; ++r) {
            // held is 1 on the row after the note, so with % the rows 1 to 4 slide up and rows 5
            // to 8 slide down.
            const int held = r - row;
            // Only the first of ^, +, ~, >, % in this order applies. A chord repeats its arpeggio
            // on every row and ignores those marks.
            if (chordNotes) {
                setEffect(r, ch, EffectArpeggio, arpeggio);
            } else if (has('^')) {
                // Parameter 0 keeps sliding at the speed set on the note's row.
                setEffect(r, ch, EffectTonePorta, 0);
            } else if (has('+')) {
                setEffect(r, ch, EffectVibratoFade, voice.fade);
            } else if (has('~')) {
                setEffect(r, ch, EffectVibrato, voice.vibrato);
            } else if (has('>')) {
                setEffect(r, ch, EffectVolumeSlide, voice.fade);
            } else if (has('%')) {
                // Four rows up, four rows down, and so on.
                setEffect(r, ch, ((held - 1) / 4) % 2 == 0 ? EffectPortaUp : EffectPortaDown, voice.siren);
            }
        }
        row += length;
    }
    return row;
}

int PatternWriter::drums(const DrumKit& kit, int row, const std::string& hits) {
    for (char c : hits) {
        // Spaces and bars only group the text; they take up no row.
        if (c == ' ' || c == '|') continue;
        if (row >= modwriter::Rows) {
            fail("drums run past the pattern");
            return row;
        }
        int instrument = 0;
        switch (c) {
        case 'K': instrument = kit.kick; break;
        case 'S': instrument = kit.snare; break;
        case 's': instrument = kit.softSnare; break;
        case 'H': instrument = kit.hat; break;
        case 'h': instrument = kit.softHat; break;
        case 'O': instrument = kit.openHat; break;
        case '-': break;
        default: fail(std::string("unknown drum <") + c + ">"); return row;
        }
        if (instrument) {
            modwriter::Cell* cell = noteCell(row, kit.channel);
            if (!cell) return row;
            cell->instrument = instrument;
            // Hats sound at the cymbal note and every other drum at the drum note. '-' leaves its
            // row empty but still advances.
            cell->note = c == 'H' || c == 'h' || c == 'O' ? kit.cymbalNote : kit.drumNote;
        }
        ++row;
    }
    return row;
}

void PatternWriter::global(int row, int effect, int parameter, const int (&order)[modwriter::Channels]) {
    if (row < 0 || row >= modwriter::Rows) {
        fail("row " + std::to_string(row) + " is outside the pattern");
        return;
    }
    // The effect goes to the first channel in the given order whose effect column is free; if all
    // of them are taken, the call fails.
    for (int ch : order) {
        const modwriter::Cell& cell = pattern_.rows[static_cast<size_t>(row)][static_cast<size_t>(ch)];
        if (!cell.hasEffect()) {
            setEffect(row, ch, effect, parameter);
            return;
        }
    }
    fail("no free effect column on row " + std::to_string(row));
}

}  // namespace score

}  // namespace vantrel
