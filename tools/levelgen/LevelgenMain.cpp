// vantrel-levelgen: designs the maker's level collection.
//
//   vantrel-levelgen OUTDIR [--count N] [--report FILE]
//
// writes OUTDIR/Kwix_Level/L0001.LVL upward, scrambled. The search for each level
// starts at the seed recorded in Seeds.h, so the build normally needs one attempt
// per level; --search ignores the table and prints a new one.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "base/FileSystem.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Seeds.h"

using namespace levelgen;

int main(int argc, char** argv) {
    std::string outDir;
    int count = 60;
    bool search = false;
    bool verbose = false;
    int only = 0;
    std::string reportPath;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--count" && i + 1 < argc) count = std::stoi(argv[++i]);
        else if (a == "--search") search = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--only" && i + 1 < argc) only = std::stoi(argv[++i]);
        else if (a == "--report" && i + 1 < argc) reportPath = argv[++i];
        else if (outDir.empty()) outDir = a;
        else {
            std::cerr << "usage: vantrel-levelgen OUTDIR [--count N] [--search] [--report FILE]\n";
            return 2;
        }
    }
    if (outDir.empty() || count < 1 || count > 9999) {
        std::cerr << "usage: vantrel-levelgen OUTDIR [--count N] [--search] [--report FILE]\n";
        return 2;
    }
    std::string levelDir = outDir + "/Kwix_Level";
    ::mkdir(outDir.c_str(), 0755);
    ::mkdir(levelDir.c_str(), 0755);

    std::vector<GeneratedLevel> levels(static_cast<size_t>(count));
    std::vector<char> ok(static_cast<size_t>(count), 0);
    std::atomic<int> next{2};
    auto worker = [&]() {
        for (int n; (n = next.fetch_add(1)) <= count;) {
            LevelPlan plan = planFor(n, count);
            uint64_t first = (!search && n - 1 < static_cast<int>(sizeof(levelSeeds) / sizeof(levelSeeds[0])))
                                 ? levelSeeds[n - 1]
                                 : static_cast<uint64_t>(n) * 1000;
            GeneratedLevel g;
            if (only && n != only) continue;
            if (generateLevel(plan, first, 4000, g)) {
                g.plannedNumber = n;
                if (verbose)
                    std::fprintf(stderr, "level %d: %zu taps (wanted %d..%d), %zu vehicles, %d attempts\n", n,
                                 g.solution.taps.size(), plan.minTaps, plan.maxTaps, g.design.vehicles.size(),
                                 g.attempts);
                levels[static_cast<size_t>(n - 1)] = g;
                ok[static_cast<size_t>(n - 1)] = 1;
            }
        }
    };
    unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    // The first level is the tutorial.
    GeneratedLevel& first = levels[0];
    first.design = tutorialLevel();
    first.solution = solver::solve(toBoard(first.design));
    ok[0] = first.solution.status == solver::Result::Status::Solved;

    // Levels follow one another in the order of their shortest wins, so the
    // difficulty never falls back; the time limits follow from the final place.
    std::stable_sort(levels.begin() + 1, levels.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) {
        return a.solution.taps.size() < b.solution.taps.size();
    });
    std::vector<char> found(ok.size(), 0);
    for (int n = 2; n <= count; ++n) found[static_cast<size_t>(n - 1)] = levels[static_cast<size_t>(n - 1)].plannedNumber > 0;
    for (int n = 2; n <= count; ++n) ok[static_cast<size_t>(n - 1)] = found[static_cast<size_t>(n - 1)];
    for (int n = 1; n <= count; ++n) {
        GeneratedLevel& g = levels[static_cast<size_t>(n - 1)];
        if (ok[static_cast<size_t>(n - 1)]) g.design.timeLimitSeconds = timeLimitFor(planFor(n, count), g.solution, count);
    }

    int failures = 0;
    std::string report;
    for (int n = 1; n <= count; ++n) {
        const GeneratedLevel& g = levels[static_cast<size_t>(n - 1)];
        char name[32];
        std::snprintf(name, sizeof name, "L%04d.LVL", n);
        if (!ok[static_cast<size_t>(n - 1)]) {
            std::cerr << "vantrel-levelgen: no level found for " << name << "\n";
            ++failures;
            continue;
        }
        if (!fs_platform::writeFileAtomically(levelDir + "/" + name, levelFileBytes(g.design, true))) {
            std::cerr << "vantrel-levelgen: cannot write " << levelDir << "/" << name << "\n";
            return 1;
        }
        report += std::string(name) + " " + std::to_string(g.solution.taps.size()) + " taps, " +
                  std::to_string(g.design.vehicles.size()) + " vehicles, " +
                  std::to_string(g.design.timeLimitSeconds) + " s, seed " + std::to_string(g.seed);
        // The rating: how many vehicles the win moves, and how easily the level
        // is lost (first taps into a position that can no longer be won).
        solver::Limits limits;
        limits.maxStates = 2'000'000;
        solver::Analysis a = solver::analyze(toBoard(g.design), limits);
        if (a.complete) {
            report += ", " + std::to_string(a.vehiclesMoved) + " vehicles moved, " +
                      std::to_string(a.losingFirstTaps) + " of " + std::to_string(a.firstTaps) + " first taps lose, " +
                      std::to_string(a.deadEnds) + " of " + std::to_string(a.reachable) + " positions lost";
        }
        report += "\n";
    }
    if (search) {
        std::cout << "// Seeds at which the search for each level succeeds.\n";
        std::cout << "inline constexpr uint64_t levelSeeds[] = {\n    0,";
        std::vector<uint64_t> seeds(static_cast<size_t>(count), 0);
        for (const GeneratedLevel& g : levels)
            if (g.plannedNumber > 0) seeds[static_cast<size_t>(g.plannedNumber - 1)] = g.seed;
        for (int n = 2; n <= count; ++n) std::cout << (n % 8 == 1 ? "\n    " : " ") << seeds[static_cast<size_t>(n - 1)] << ",";
        std::cout << "\n};\n";
    }
    if (!reportPath.empty()) std::ofstream(reportPath) << report;
    return failures == 0 ? 0 : 1;
}
