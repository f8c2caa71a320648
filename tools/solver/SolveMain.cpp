// vantrel-solve: prints a shortest winning sequence of taps for each level, as
// lines that a headless runner script can use.
//
//   vantrel-solve [--root DIR] [--stats] LEVEL...
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "play/Solver.h"
#include "graphics/SharedConstants.h"
#include "play/Piece.h"
#include "tools/solver/LevelTool.h"

using namespace vantrel;

namespace {

int usage() {
    std::cerr << "usage: vantrel-solve [--root DIR] [--stats] LEVEL...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // --stats is the only flag the program accepts, and it takes no options with a value.
    solver::LevelTool tool("vantrel-solve", argc, argv, {"--stats"}, {});
    if (!tool.commandLineRead()) return usage();
    // Since --stats is the only option that can appear, a non-empty list means it was given.
    const bool stats = !tool.options().empty();
    // start() has already printed its message, so this only sets the exit status.
    if (!tool.start()) return 2;

    uint64_t totalStates = 0;
    double totalSeconds = 0;
    // The status is 1 when any level is unreadable, unsolvable or beyond the solver's limits.
    const int status = tool.forEachBoard([&](const std::string& path, const solver::Board& board) {
        auto start = std::chrono::steady_clock::now();
        solver::Result r = solver::solve(board);
        // Only the time spent in solve is measured, not the loading or the printing.
        totalSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        totalStates += r.statesExplored;
        switch (r.status) {
        case solver::Result::Status::Solved:
            std::cout << path << ": " << r.taps.size() << " taps\n";
            for (const solver::Tap& t : r.taps) {
                // A runner's tap takes two frames (down, up); the tap frame is the first.
                int rest = std::max(0, solver::framesForTap(t) - 2);
                // Each tap is printed as the screen centre of the tapped cell, followed by the
                // frames to wait after the two tap frames. Example: a 2-cell drive takes 41
                // frames, so 39 are printed.
                const CellCentre centre = cellCentre(BoardArea, t.row, t.col);
                std::cout << "tap " << centre.x << ' ' << centre.y << '\n';
                std::cout << "frames " << rest << '\n';
            }
            return true;
        case solver::Result::Status::Unsolvable:
            std::cout << path << ": unsolvable\n";
            return false;
        // This covers Unsupported and TooLarge, which carry a reason.
        default:
            std::cout << path << ": cannot solve: " << r.reason << '\n';
            return false;
        }
    });
    // The statistics go to standard error, and only when some time was measured, which keeps the
    // division from dividing by zero.
    if (stats && totalSeconds > 0)
        std::cerr << totalStates << " positions in " << totalSeconds << " s: "
                  << static_cast<uint64_t>(totalStates / totalSeconds) << " positions per second\n";
    return status;
}
