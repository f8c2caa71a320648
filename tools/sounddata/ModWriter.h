// A 4-channel "M.K." tracker module as the music generator builds it, and the
// bytes of its file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel {

namespace modwriter {

constexpr int Channels = 4;
constexpr int Rows = 64;
constexpr int Notes = 36;  // C-1 .. B-3

struct Instrument {
    std::string name;           // up to 22 characters
    std::vector<int8_t> data;   // padded to an even length when written
    int volume = 64;            // 0..64
    int loopStart = 0;          // bytes, even
    int loopLength = 0;         // bytes, even; 0: plays once
};

struct Cell {
    int note = -1;        // semitones above C-1, 0..35; -1: none
    int instrument = 0;   // 1..31; 0: none
    int effect = 0;       // 0..15
    int parameter = 0;    // 0..255

    bool hasEffect() const { return effect != 0 || parameter != 0; }
};

struct Pattern {
    std::array<std::array<Cell, Channels>, Rows> rows{};
};

struct Module {
    std::string title;                     // up to 20 characters
    std::vector<Instrument> instruments;   // slot 1 onwards, at most 31
    std::vector<Pattern> patterns;
    std::vector<int> orders;               // 1..128 pattern numbers
};

// The period written for a note: the one whose note index, as the game's player
// computes it, is exactly the note's, so that no note plays an eighth of a
// semitone flat.
int periodOfNote(int note);

// The file's bytes; empty when the module cannot be written (a note, an
// instrument or an order out of range, too long a sample, no orders).
std::vector<uint8_t> write(const Module& module, std::string& error);

}  // namespace modwriter

}  // namespace vantrel
