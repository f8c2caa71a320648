// vantrel-code: the level code of each level file, one a line, or the level file
// of a code.
//
//   vantrel-code [--root DIR] LEVEL...
//   vantrel-code [--root DIR] --decode CODE OUT.LVL
//
// Exit status 1 when a level has no code or cannot be read (each named on
// standard error with the reason, the other codes still printed), or when the
// code to decode is not one (its reason on standard error); 2 for a command line
// that cannot be read or a game that cannot start.
#include <iostream>
#include <string>

#include "play/Level.h"
#include "play/LevelSharing.h"
#include "play/WinCheck.h"
#include "tools/solver/LevelTool.h"

using namespace vantrel;

namespace {

int usage() {
    std::cerr << "usage: vantrel-code [--root DIR] LEVEL...\n"
                 "       vantrel-code [--root DIR] --decode CODE OUT.LVL\n";
    return 2;
}

// The level of the code, written as a plain level file; a level the solver
// cannot win is still written (it is what was shared), with a note.
int decode(solver::LevelTool& tool, const std::string& code, const std::string& out) {
    Level level;
    std::string reason;
    if (openLevelCode(code, out, tool.resources(), level, reason) != LevelCodeFault::None) {
        std::cerr << reason << '\n';
        return 1;
    }
    if (!level.saveAs(out)) {
        std::cerr << out << ": cannot write the level\n";
        return 1;
    }
    const WinCheck check = checkWin(level);
    if (check.answer == WinCheck::Answer::Unwinnable)
        std::cerr << out << ": the solver finds no way to win this level\n";
    else if (check.answer == WinCheck::Answer::Unknown)
        std::cerr << out << ": the solver cannot tell whether this level can be won (" << check.reason << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    solver::LevelTool tool("vantrel-code", argc, argv, {}, {"--decode"});
    if (!tool.commandLineRead()) return usage();
    const bool decoding = !tool.options().empty();
    if (decoding && (tool.options().size() != 1 || tool.levels().size() != 1)) return usage();
    if (!tool.start()) return 2;
    if (decoding) return decode(tool, tool.options().front().second, tool.levels().front());

    return tool.forEachLevel(
        [](const std::string& path, const Level& level) {
            std::string code, reason;
            if (!levelCode(level, code, reason)) {
                std::cerr << path << ": " << reason << '\n';
                return false;
            }
            std::cout << code << '\n';
            return true;
        },
        std::cerr);
}
