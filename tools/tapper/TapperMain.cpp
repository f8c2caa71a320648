// vantrel-tapper: how many taps a player who does not think needs to win each
// level: every tap drawn uniformly from the taps that move something, the level
// restarted when it can no longer be won. Prints one line per level with the
// shortest win and the tapper's mean, median and range over the games.
//
//   vantrel-tapper [--root DIR] [--games N] [--seed S] LEVEL...
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "tools/solver/LevelTool.h"
#include "tools/solver/RandomTapper.h"
#include "play/Solver.h"

using namespace vantrel;

namespace {

int usage() {
    std::cerr << "usage: vantrel-tapper [--root DIR] [--games N] [--seed S] LEVEL...\n";
    return 2;
}

bool readCount(const std::string& text, uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
    out = std::stoull(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    solver::LevelTool tool("vantrel-tapper", argc, argv, {}, {"--games", "--seed"});
    if (!tool.commandLineRead()) return usage();
    solver::TapperLimits limits;
    for (const auto& [option, text] : tool.options()) {
        uint64_t value = 0;
        if (!readCount(text, value)) return usage();
        if (option == "--games") {
            if (value < 1 || value > 100000) return usage();
            limits.games = static_cast<int>(value);
        } else {
            limits.seed = value;
        }
    }
    if (!tool.start()) return 2;
    return tool.forEachBoard([&](const std::string& path, const solver::Board& board) {
        const solver::Result shortest = solver::solve(board);
        const solver::TapperResult tapper = solver::playRandomly(board, limits);
        if (shortest.status != solver::Result::Status::Solved || !tapper.ok) {
            std::cout << path << ": cannot be played: " << (tapper.ok ? "no win found" : tapper.reason) << '\n';
            return false;
        }
        const size_t taps = shortest.taps.size();
        const auto [fewest, most] = std::minmax_element(tapper.taps.begin(), tapper.taps.end());
        char line[300];
        std::snprintf(line, sizeof line,
                      "%s: shortest %zu taps; random tapper over %d games: mean %.0f taps (%.1f times), median "
                      "%llu, %llu to %llu, %d restarts%s",
                      path.c_str(), taps, limits.games, tapper.mean(), taps ? tapper.mean() / taps : 0.0,
                      static_cast<unsigned long long>(tapper.median()), static_cast<unsigned long long>(*fewest),
                      static_cast<unsigned long long>(*most), tapper.restarts,
                      tapper.cutOff ? (", " + std::to_string(tapper.cutOff) + " games cut off").c_str() : "");
        std::cout << line << '\n';
        return true;
    });
}
