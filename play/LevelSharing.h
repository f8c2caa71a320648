// A level shared as a code (data/LevelCode.h) and a code opened as a level: the
// code carries the numbers the level is saved with, so the level opened from it
// is saved as the same bytes as the level it was made from.
#pragma once

#include <string>
#include <string_view>

#include "data/LevelCode.h"
#include "graphics/SharedConstants.h"

namespace vantrel {

class Level;
struct LevelResources;

// The code of the level as saveAs would write it (vehicles where they stand);
// false, with the reason, for a level that has none: one with a piece whose
// item the catalogue lacks, or one that no code holds (LevelCode.h).
bool levelCode(const Level& level, std::string& code, std::string& reason);

// Makes level a new level at path (nothing is written) from the code in the
// text, ready for play. On a fault level is untouched and reason says what is
// wrong in the game's words; a code naming an item that the resources' catalogue
// lacks is refused (UnknownItem), so nothing opens other than what was shared.
LevelCodeFault openLevelCode(std::string_view text, const std::string& path, const LevelResources& resources,
                             Level& level, std::string& reason, const Rect& area = BoardArea);

}  // namespace vantrel
