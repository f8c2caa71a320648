// vantrel-levelgen: designs the maker's level collection, and searches, checks and
// writes out the generated collection.
//
//   vantrel-levelgen OUTDIR [--count N] [--report FILE] [--sheet FILE] [--search] [--seeds K]
//                    [--only N[-M]] [--verbose] [--plain]
//
// writes OUTDIR/Kwix_Level/L0001.LVL upward, scrambled, with the game's level
// writer and the item packs that the data generator wrote into OUTDIR/Kwix_Level.
// Each level is made from its recipe in Seeds.h (the seed of its first design and
// the changes that the search kept), without searching; --search ignores the
// table, climbs from seeds 1000 n + K (K from --seeds, else 0) upward for level
// n, and prints a new table; --only limits it to one level or a range, so that
// it can run in parts; --plain searches with the slow plain search of hardest
// starts, to measure against. --sheet draws the curve of the collection into the
// contact sheet that the data generator wrote.
//
//   vantrel-levelgen --generated GRADE N OUT.LVL [--root DIR]
//
// writes level N of a grade of the generated collection as a plain level file,
// with the item packs under the program directory (or DIR).
//
//   vantrel-levelgen --daily YYYY-MM-DD OUT.LVL [--root DIR]
//
// writes the daily puzzle of that day the same way, and prints which level it is.
//
//   vantrel-levelgen --search-generated LOG [--grades G,...] [--wanted N] [--threads N]
//                    [--seeds FIRST-LAST] [--plain] [--trace]
//
// searches recipes for the generated collection (GradeSearch.h), run niced in the
// background: a line per seed tried is appended to LOG, and a search started
// again goes on after the seeds LOG holds. --plain searches as it was done before,
// to measure against (the plain search of hardest starts, climbs that never give
// up and give nothing when they fall short); --trace prints every kept change
// of every climb.
//
//   vantrel-levelgen --generated-table LOG OUT.H
//
// writes the game's table (play/GeneratedRecipeTable.h) from LOG (RecipeTable.h).
//
//   vantrel-levelgen --search-rates LOG
//
// prints what the climbs of LOG gave: the levels of each grade, the processor
// time of each grade's family, and the levels per processor hour of the whole.
//
//   vantrel-levelgen --check-generated [--every K]
//   vantrel-levelgen --generated-report FILE
//
// check every recipe of the table (or every K-th) the whole way, and write the
// report of the collection per grade.
#include <algorithm>
#include <atomic>
#include <cmath>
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
#include "play/DailyPuzzle.h"
#include "play/Level.h"
#include "play/TimeLimitRule.h"
#include "tools/datagen/ContactSheetLevels.h"
#include "play/GeneratedGrades.h"
#include "play/GeneratedLevels.h"
#include "tools/levelgen/GeneratedCollection.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/GradeSearch.h"
#include "tools/levelgen/RecipeLog.h"
#include "tools/levelgen/RecipeTable.h"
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
                 "[--only N[-M]] [--verbose] [--plain]\n"
                 "       vantrel-levelgen --generated GRADE N OUT.LVL [--root DIR]\n"
                 "       vantrel-levelgen --daily YYYY-MM-DD OUT.LVL [--root DIR]\n"
                 "       vantrel-levelgen --search-generated LOG [--grades G,...] [--wanted N] [--threads N] "
                 "[--seeds FIRST-LAST] [--plain] [--trace]\n"
                 "       vantrel-levelgen --generated-table LOG OUT.H\n"
                 "       vantrel-levelgen --search-rates LOG\n"
                 "       vantrel-levelgen --check-generated [--every K]\n"
                 "       vantrel-levelgen --generated-report FILE\n";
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

namespace {

// Numbers separated by commas, each within 1 .. most.
bool readList(const std::string& text, int most, std::vector<int>& out) {
    out.clear();
    size_t at = 0;
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        int value = 0;
        if (!readNumber(text.substr(at, comma - at).c_str(), value) || value < 1 || value > most) return false;
        out.push_back(value);
        at = comma + 1;
    }
    return !out.empty();
}

int searchGenerated(int argc, char** argv) {
    GradeSearchOptions options;
    options.logPath = argv[2];
    for (int g = 1; g <= GradeCount; ++g) options.families.push_back(g);
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--grades" && hasValue) {
            if (!readList(argv[++i], GradeCount, options.families)) return usage();
        } else if (a == "--wanted" && hasValue) {
            if (!readNumber(argv[++i], options.wanted) || options.wanted < 1) return usage();
        } else if (a == "--threads" && hasValue) {
            if (!readNumber(argv[++i], options.threads) || options.threads < 1 || options.threads > 64) return usage();
        } else if (a == "--seeds" && hasValue) {
            std::vector<int> range;
            const std::string text = argv[++i];
            const size_t dash = text.find('-');
            int first = 0, last = 0;
            if (dash == std::string::npos || !readNumber(text.substr(0, dash).c_str(), first) ||
                !readNumber(text.substr(dash + 1).c_str(), last) || first < 0 || last < first ||
                static_cast<uint64_t>(last) >= SeedsPerFamily)
                return usage();
            options.firstSeed = static_cast<uint64_t>(first);
            options.lastSeed = static_cast<uint64_t>(last);
        } else if (a == "--plain") {
            options.plain = true;
        } else if (a == "--trace") {
            options.traceClimbs = true;
        } else {
            return usage();
        }
    }
    return runGradeSearch(options) ? 0 : 1;
}

int generatedTable(int argc, char** argv) {
    if (argc != 4) return usage();
    std::vector<LoggedClimb> log;
    if (!readClimbLog(argv[2], log)) {
        std::cerr << "vantrel-levelgen: cannot read " << argv[2] << "\n";
        return 1;
    }
    TableSummary summary;
    if (!writeRecipeTable(log, argv[3], 2, summary)) return 1;
    std::cout << "levels by grade:";
    for (int g = 0; g < GradeCount; ++g) std::cout << " " << summary.levels[g] << " (" << summary.added[g] << " new)";
    std::cout << "; " << summary.duplicates << " the same as another, " << summary.failed << " failed\n";
    return summary.failed == 0 ? 0 : 1;
}

// vantrel-levelgen --search-rates LOG: what the search's climbs gave, per grade,
// and the levels found per hour of processor time.
int searchRates(int argc, char** argv) {
    if (argc != 3) return usage();
    std::vector<LoggedClimb> log;
    if (!readClimbLog(argv[2], log)) {
        std::cerr << "vantrel-levelgen: cannot read " << argv[2] << "\n";
        return 1;
    }
    double cpu = 0;
    int levels[GradeCount] = {};
    for (int f = 1; f <= GradeCount; ++f) {
        double cpuOfFamily = 0;
        int climbs = 0, found[GradeCount] = {};
        for (const LoggedClimb& c : log) {
            if (c.seed / SeedsPerFamily != static_cast<uint64_t>(f)) continue;
            cpuOfFamily += c.cpuSeconds;
            ++climbs;
            if (const Grade* g = c.found ? gradeOfTaps(c.taps) : nullptr) ++found[g->number - 1];
        }
        if (climbs == 0) continue;
        std::string by;
        for (int g = 0; g < GradeCount; ++g) {
            levels[g] += found[g];
            if (found[g]) by += " " + std::to_string(found[g]) + " of grade " + std::to_string(g + 1) + ",";
        }
        std::printf("climbs for grade %d: %d in %.1f s:%s %s of grade %d per processor hour\n", f, climbs,
                    cpuOfFamily, by.c_str(),
                    cpuOfFamily > 0 ? std::to_string(std::lround(found[f - 1] * 3600.0 / cpuOfFamily)).c_str() : "-",
                    f);
        cpu += cpuOfFamily;
    }
    std::printf("in all: %.0f s;", cpu);
    for (int g = 0; g < GradeCount; ++g) std::printf(" grade %d: %d levels%s", g + 1, levels[g], g + 1 < GradeCount ? "," : "\n");
    return 0;
}

// Level N of a grade written as a level file, with the item packs under root.
int writeGeneratedFile(int grade, int number, const char* out, const std::string& root);

// vantrel-levelgen --generated GRADE N OUT.LVL [--root DIR]
int writeGenerated(int argc, char** argv) {
    if (argc != 5 && !(argc == 7 && std::string(argv[5]) == "--root")) return usage();
    int grade = 0, number = 0;
    if (!readNumber(argv[2], grade) || !readNumber(argv[3], number)) return usage();
    return writeGeneratedFile(grade, number, argv[4], argc == 7 ? argv[6] : executableDirectory());
}

// vantrel-levelgen --daily YYYY-MM-DD OUT.LVL [--root DIR]: the day's puzzle,
// its grade and number printed ("grade 3 level 52").
int writeDaily(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--root")) return usage();
    CalendarDate date;
    if (!parseDate(argv[2], date)) {
        std::cerr << "vantrel-levelgen: " << argv[2] << " is no day (YYYY-MM-DD)\n";
        return 1;
    }
    const DailyLevel daily = dailyLevelOf(date);
    std::printf("grade %d level %d\n", static_cast<int>(daily.grade), static_cast<int>(daily.number));
    std::fflush(stdout);
    return writeGeneratedFile(daily.grade, daily.number, argv[3], argc == 6 ? argv[5] : executableDirectory());
}

int writeGeneratedFile(int grade, int number, const char* out, const std::string& root) {
    LevelDesign design;
    std::string why;
    if (!makeGeneratedLevel(grade, number, design, why)) {
        std::cerr << "vantrel-levelgen: " << why << "\n";
        return 1;
    }
    ToolPlatform tool("vantrel-levelgen", root + "/vantrel-levelgen");
    setPlatform(&tool);
    ItemCollection items;
    if (!solver::loadItemsWithoutPictures(items) || items.itemCount() == 0) {
        std::cerr << "vantrel-levelgen: the item packs are missing under " << root << "\n";
        setPlatform(nullptr);
        return 1;
    }
    LevelResources resources;
    resources.items = &items;
    Level level;
    const bool built = buildLevel(design, resources, out, level, why);
    const bool saved = built && level.saveAs(out);
    setPlatform(nullptr);
    if (!saved) {
        std::cerr << "vantrel-levelgen: " << (built ? "cannot write " + std::string(out) : why) << "\n";
        return 1;
    }
    return 0;
}

// vantrel-levelgen --check-generated [--every K] / --generated-report FILE
int checkOrReport(int argc, char** argv) {
    const bool report = std::string(argv[1]) == "--generated-report";
    if (report) return argc == 3 && reportGeneratedCollection(argv[2], 2) ? 0 : argc == 3 ? 1 : usage();
    int every = 1;
    if (argc == 4 && std::string(argv[2]) == "--every") {
        if (!readNumber(argv[3], every) || every < 1) return usage();
    } else if (argc != 2) {
        return usage();
    }
    return checkGeneratedCollection(every, 2) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--search-generated") return searchGenerated(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--generated-table") return generatedTable(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--search-rates") return searchRates(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--generated") return writeGenerated(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--daily") return writeDaily(argc, argv);
    if (argc >= 2 && (std::string(argv[1]) == "--check-generated" || std::string(argv[1]) == "--generated-report"))
        return checkOrReport(argc, argv);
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
        } else if (a == "--plain") {
            usePlainClusterSearch(true);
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
