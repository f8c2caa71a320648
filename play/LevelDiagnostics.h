// The logical tests a level designed in the editor must pass before it can be
// test-played, with their report in the text markup of the fonts.
#pragma once

#include <string>

namespace vantrel {

class Level;

// Rebuilds the level's occupancy map, runs the tests and writes the report into
// out (replacing its content); true when every test passed. The exits list is
// taken as it stands: the editor rebuilds it before testing.
bool diagnose(Level& level, std::string& out);

}  // namespace vantrel
