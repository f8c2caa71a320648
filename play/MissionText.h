// The sentence shown before a level: which vehicles to steal and in how much
// time, in the text markup of the fonts.
#pragma once

#include <string>

namespace vantrel {

class Level;

// The complete marked-up mission text of the level.
std::string missionText(const Level& level);

}  // namespace vantrel
