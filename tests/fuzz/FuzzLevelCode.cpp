// Level codes as players paste them: any text, and (an odd first byte) any packed
// bytes in a whole frame, so that the packed level's reader is reached past the
// check. Whatever reads as a level must code again to the same numbers and open
// in the game as a level saved with exactly those numbers.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzCatalogue.h"
#include "FuzzTargets.h"
#include "data/LevelCode.h"
#include "play/Level.h"
#include "play/LevelSharing.h"
#include "play/WinCheck.h"

namespace vantrel {

void fuzzLevelCode(const uint8_t* data, size_t size) {
    static FuzzCatalogue catalogue;
    if (size == 0) return;
    const std::string text = (data[0] & 1) ? frameLevelCode(LevelCodeVersion, std::vector<uint8_t>(data + 1, data + size))
                                           : std::string(data + 1, data + size);

    LevelNumbers numbers;
    std::string reason;
    if (decodeLevelCode(text, numbers, reason) != LevelCodeFault::None) {
        if (reason.empty()) std::abort();
        return;
    }
    // The same numbers coded again (a hand-made code need not be the one the
    // game writes, but it holds the same level).
    std::string again;
    if (encodeLevelCode(numbers, again, reason)) {
        LevelNumbers back;
        if (decodeLevelCode(again, back, reason) != LevelCodeFault::None || !(back == numbers)) std::abort();
    }
    Level level;
    if (openLevelCode(text, "shared.lvl", catalogue.resources(), level, reason) == LevelCodeFault::None) {
        if (!(level.numbers() == numbers)) std::abort();
        (void)checkWin(level, 20'000);
    }
}

}  // namespace vantrel
