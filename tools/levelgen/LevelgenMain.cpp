// vantrel-levelgen: designs the maker's level collection.
//
//   vantrel-levelgen OUTDIR [--count N] [--report FILE] [--sheet FILE] [--search] [--seeds K]
//                    [--only N[-M]] [--verbose]
//
// writes OUTDIR/Kwix_Level/L0001.LVL upward, scrambled, with the game's level
// writer and the item packs that the data generator wrote into OUTDIR/Kwix_Level.
// Each level is made from its recipe in Seeds.h (the seed of its first design and
// the changes that the search kept), without searching; --search ignores the
// table, climbs from seeds 1000 n + K (K from --seeds, else 0) upward for level
// n, and prints a new table; --only limits it to one level or a range, so that
// it can run in parts. --sheet draws the curve of the collection into the
// contact sheet that the data generator wrote.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "base/FileSystem.h"
#include "base/Platform.h"
#include "data/ItemCollection.h"
#include "platform/ToolPlatform.h"
#include "play/Level.h"
#include "play/TimeLimitRule.h"
#include "tools/datagen/ContactSheetLevels.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/Seeds.h"
#include "tools/solver/LevelBoard.h"
#include "tools/solver/RandomTapper.h"

using namespace vantrel;

using namespace levelgen;

namespace {

// The level through the game's own board and level writer, scrambled.
bool saveLevel(const LevelDesign& design, ItemCollection& items, const std::string& path, std::string& error) {
    LevelResources resources;
    resources.items = &items;
    Level level;
    if (!buildLevel(design, resources, path, level, error)) return false;
    if (!level.saveAs(path, true)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

int usage() {
    std::cerr << "usage: vantrel-levelgen OUTDIR [--count N] [--report FILE] [--sheet FILE] [--search] [--seeds K] "
                 "[--only N[-M]] [--verbose]\n";
    return 2;
}

bool readNumber(const char* text, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(text, &used);
        return used == std::string(text).size();
    } catch (...) {
        return false;
    }
}

}  // namespace

// Fontconfig, underneath Cairo's text in the contact sheet's curve, keeps a few
// allocations until the process ends; they are the library's, not ours. Read only
// by leak checkers.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    std::string outDir, reportPath, sheetPath;
    int count = 60, only = 0, onlyLast = 0, seedOffset = 0;
    bool search = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--count" && i + 1 < argc) {
            if (!readNumber(argv[++i], count)) return usage();
        } else if (a == "--only" && i + 1 < argc) {
            // One level, or a range of them: a long search can be run in parts.
            const std::string range = argv[++i];
            const size_t dash = range.find('-');
            if (!readNumber(range.substr(0, dash).c_str(), only)) return usage();
            onlyLast = only;
            if (dash != std::string::npos && !readNumber(range.substr(dash + 1).c_str(), onlyLast)) return usage();
            if (only < 1 || onlyLast < only) return usage();
        } else if (a == "--report" && i + 1 < argc) {
            reportPath = argv[++i];
        } else if (a == "--sheet" && i + 1 < argc) {
            sheetPath = argv[++i];
        } else if (a == "--seeds" && i + 1 < argc) {
            if (!readNumber(argv[++i], seedOffset) || seedOffset < 0 || seedOffset > 999) return usage();
        } else if (a == "--search") {
            search = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (outDir.empty() && a.rfind("--", 0) != 0) {
            outDir = a;
        } else {
            return usage();
        }
    }
    if (outDir.empty() || count < 1 || count > 9999) return usage();

    ToolPlatform tool("vantrel-levelgen", outDir + "/vantrel-levelgen");
    setPlatform(&tool);
    ItemCollection items;
    if (!solver::loadItemsWithoutPictures(items)) {
        std::cerr << "vantrel-levelgen: run vantrel-datagen " << outDir << " first: the item packs are missing\n";
        setPlatform(nullptr);
        return 1;
    }

    std::vector<GeneratedLevel> levels(static_cast<size_t>(count));
    // The longest levels first, so that the threads finish together.
    std::atomic<int> next{count};
    auto worker = [&]() {
        for (int n; (n = next.fetch_sub(1)) >= 2;) {
            if (only && (n < only || n > onlyLast)) continue;
            const LevelPlan plan = planFor(n, count);
            const size_t tableSize = sizeof(levelRecipes) / sizeof(levelRecipes[0]);
            GeneratedLevel g;
            bool made = false;
            if (!search && n - 1 < static_cast<int>(tableSize)) {
                std::string why;
                made = makeLevel(plan, levelRecipes[n - 1], g, why);
                if (!made)
                    std::fprintf(stderr,
                                 "vantrel-levelgen: the recipe of level %d no longer fits (%s); searching, which is "
                                 "slow: run vantrel-levelgen --search and update Seeds.h\n",
                                 n, why.c_str());
            }
            if (!made) made = findLevel(plan, static_cast<uint64_t>(n) * 1000 + static_cast<uint64_t>(seedOffset), search ? 2000 : 200, g);
            if (!made) continue;
            g.plannedNumber = n;
            if (verbose)
                std::fprintf(stderr,
                             "level %d: %zu taps (wanted %d..%d), %zu vehicles, %llu arrangements, %llu reachable, "
                             "tapper %.0f, seed %llu, %zu changes, %d attempts\n",
                             n, g.solution.taps.size(), plan.minTaps, plan.maxTaps, g.design.vehicles.size(),
                             static_cast<unsigned long long>(g.arrangements),
                             static_cast<unsigned long long>(g.reachable), g.tapperMean,
                             static_cast<unsigned long long>(g.recipe.seed), g.recipe.steps.size(), g.attempts);
            if (verbose && search) {
                // The recipe at once, so that a long search that is stopped keeps what it found.
                std::string steps;
                for (uint16_t s : g.recipe.steps) steps += (steps.empty() ? "" : ", ") + std::to_string(s);
                std::fprintf(stderr, "recipe %d: {%llu, {%s}},\n", n, static_cast<unsigned long long>(g.recipe.seed),
                             steps.c_str());
            }
            levels[static_cast<size_t>(n - 1)] = std::move(g);
        }
    };
    const unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    // The first level is the tutorial.
    GeneratedLevel& first = levels[0];
    first.design = tutorialLevel();
    first.solution = solver::solve(toBoard(first.design));
    first.plannedNumber = first.solution.status == solver::Result::Status::Solved ? 1 : 0;

    // Levels follow one another in the order of their shortest wins, so the
    // difficulty never falls back; the time limits follow from the wins.
    std::stable_sort(levels.begin() + 1, levels.end(), [](const GeneratedLevel& a, const GeneratedLevel& b) {
        if ((a.plannedNumber > 0) != (b.plannedNumber > 0)) return a.plannedNumber > 0;
        return a.solution.taps.size() < b.solution.taps.size();
    });

    int failures = 0;
    std::string report;
    std::vector<contactsheet::LevelFigures> figures;
    for (int n = 1; n <= count; ++n) {
        GeneratedLevel& g = levels[static_cast<size_t>(n - 1)];
        char name[32];
        std::snprintf(name, sizeof name, "L%04d.LVL", n);
        if (g.plannedNumber == 0) {
            if (!only) std::cerr << "vantrel-levelgen: no level found for " << name << "\n";
            failures += only ? 0 : 1;
            continue;
        }
        g.design.timeLimitSeconds = timeLimitFor(g.solution);
        std::string error;
        if (!saveLevel(g.design, items, outDir + "/Kwix_Level/" + name, error)) {
            std::cerr << "vantrel-levelgen: " << error << "\n";
            setPlatform(nullptr);
            return 1;
        }
        // How the level plays: how easily it is lost (first taps into a position
        // that can no longer be won) and how many positions a hint searches.
        const solver::Board board = toBoard(g.design);
        const solver::Analysis a = solver::analyze(board);
        // And how much thought it asks for: the taps of a player who taps at random.
        const solver::TapperResult tapper = solver::playRandomly(board);
        int frames = 0;
        for (const solver::Tap& t : g.solution.taps) frames += solver::framesForTap(t);
        const size_t taps = g.solution.taps.size();
        char line[400];
        std::snprintf(line, sizeof line,
                      "%s %2zu taps, %2zu vehicles, %3d s (%3d s driving), %6llu positions, %llu lost, "
                      "%d of %d first taps lose, %d vehicles moved, random tapper %.0f taps (%.0f times), seed %llu\n",
                      name, taps, g.design.vehicles.size(), g.design.timeLimitSeconds, (frames + 59) / 60,
                      static_cast<unsigned long long>(a.reachable), static_cast<unsigned long long>(a.deadEnds),
                      a.losingFirstTaps, a.firstTaps, a.vehiclesMoved, tapper.ok ? tapper.mean() : 0.0,
                      tapper.ok && taps ? tapper.mean() / static_cast<double>(taps) : 0.0,
                      static_cast<unsigned long long>(g.recipe.seed));
        report += line;
        figures.push_back(contactsheet::LevelFigures{n, static_cast<int>(g.solution.taps.size()),
                                                     g.design.timeLimitSeconds, (frames + 59) / 60, a.reachable});
        if (verbose) std::fputs(line, stderr);
    }
    setPlatform(nullptr);

    if (search) {
        // The table for Seeds.h, in the order of the plans the levels were found for.
        std::vector<const GeneratedLevel*> byPlan(static_cast<size_t>(count), nullptr);
        for (const GeneratedLevel& g : levels)
            if (g.plannedNumber > 1) byPlan[static_cast<size_t>(g.plannedNumber - 1)] = &g;
        std::cout << "inline const LevelRecipe levelRecipes[] = {\n    {0, {}},  // the tutorial\n";
        for (int n = 2; n <= count; ++n) {
            const GeneratedLevel* g = byPlan[static_cast<size_t>(n - 1)];
            std::cout << "    {" << (g ? g->recipe.seed : 0) << ", {";
            for (size_t k = 0; g && k < g->recipe.steps.size(); ++k) std::cout << (k ? ", " : "") << g->recipe.steps[k];
            std::cout << "}},  // " << n << ": " << (g ? std::to_string(g->solution.taps.size()) + " taps" : "none")
                      << "\n";
        }
        std::cout << "};\n";
    }
    if (!reportPath.empty()) {
        std::ofstream out(reportPath);
        out << report;
        if (!out) {
            std::cerr << "vantrel-levelgen: cannot write " << reportPath << "\n";
            return 1;
        }
    }
    if (!sheetPath.empty() && !only) {
        std::string error;
        if (!contactsheet::addLevelCurve(sheetPath, figures, error)) {
            std::cerr << "vantrel-levelgen: " << error << "\n";
            return 1;
        }
    }
    return failures == 0 ? 0 : 1;
}
