// Level codes: a level as a short text of letters, digits, '-' and '_' (the
// base64url alphabet), which survives a chat message and a web address. A code
// holds exactly the numbers of the level's file (LevelNumbers), so the level it
// decodes to is saved as the same bytes as the level it was made from.
//
// A code is its version (one character), its length (two characters), then the
// base64url of the packed level and a CRC-32 over all of it. A character mistyped
// anywhere, a code cut short or lengthened, and a code of another version are
// each refused with their own reason; no text at all decodes to a damaged level.
//
// What players do to a code on its way is forgiven: spaces and line breaks
// anywhere in it are dropped, and so is everything up to a "#level=" (a link
// whose address ends in #level=CODE).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelNumbers.h"

namespace vantrel {

// The version this game writes and reads: what the packed level means. Every
// version keeps the frame (version, length, CRC at the end) so that a code from
// another one is named as such.
constexpr int32_t LevelCodeVersion = 1;
// A code carries at most this many vehicles (a board holds at most 78 without
// overlaps) and is at most this long, so that a decoder never builds more.
constexpr int32_t MaxCodeVehicles = 255;
constexpr size_t MaxLevelCodeLength = 4095;

// Why a text is not a level code.
enum class LevelCodeFault {
    None,
    Empty,             // nothing but spaces
    ForeignCharacter,  // a character outside the alphabet
    CutShort,          // shorter than its length says
    TooLong,           // longer than its length says
    Damaged,           // the check fails: a character was changed
    OtherVersion,      // a whole code of a version this game does not read
    NotALevel,         // checked, but what it holds is no level (made by hand)
    UnknownItem,       // a whole level, with an item this game's catalogue lacks
};

// The code of the numbers; false, with the reason in the game's words, for
// numbers that no code holds: a board other than 13 x 12 cells, a number that
// a level file cannot hold (beyond -999 ... 9999), a direction beyond 0 ... 3,
// more than MaxCodeVehicles vehicles, a code longer than MaxLevelCodeLength.
bool encodeLevelCode(const LevelNumbers& level, std::string& code, std::string& reason);

// The frame alone: the code of a packed level under a version, with its length
// and check; empty when it would be longer than MaxLevelCodeLength. For tests and
// the fuzzer, which make codes of other versions and of any packed bytes.
std::string frameLevelCode(int32_t version, std::vector<uint8_t> packed);

// The numbers of the code in the text, as a player pastes it. On a fault the
// reason is in the game's words and level is left as it was.
LevelCodeFault decodeLevelCode(std::string_view text, LevelNumbers& level, std::string& reason);

}  // namespace vantrel
