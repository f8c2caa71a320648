/*
 * Checks the generated levels on a pool of threads and reports on them. checkAll fills one Checked
 * entry per chosen level, and each worker takes the next index from a shared atomic counter, so
 * the entries keep the table's order whichever thread finishes first. countFailures then walks
 * them in that order, printing each failed check and each board whose puzzle key matches an
 * earlier one. checkGeneratedCollection prints counts per grade, while reportGeneratedCollection
 * also runs the analysis and the random tapper on each passing level and writes per-level lines
 * and per-grade summaries to a file.
 */
#include "tools/levelgen/GeneratedCollection.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <thread>
#include <vector>

#include "play/GeneratedLevels.h"
#include "tools/levelgen/RecipeCheck.h"
#include "tools/solver/RandomTapper.h"

namespace vantrel {

namespace levelgen {

namespace {

// One chosen level and its results; analysis and tapper keep their defaults when measuring is off
// or the check did not pass.
struct Checked {
    int grade = 0;
    int number = 0;
    RecipeCheck check;
    solver::Analysis analysis;
    solver::TapperResult tapper;
};

// The checks of the levels chosen, on several threads, in the table's order.
std::vector<Checked> checkAll(int every, int threads, bool measure) {
    std::vector<Checked> levels;
    for (int g = 1; g <= GradeCount; ++g)
        for (int n = 1; n <= generatedLevelCount(g); n += std::max(1, every)) levels.push_back(Checked{g, n, {}, {}, {}});
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back([&] {
            // next++ hands each index to exactly one worker, and each worker writes only the entry
            // at that index.
            for (size_t i; (i = next++) < levels.size();) {
                Checked& c = levels[i];
                GeneratedRecipe recipe;
                if (!generatedRecipe(c.grade, c.number, recipe)) {
                    // No check runs here, and the reason stays in the entry for countFailures to
                    // print.
                    c.check.why = "the recipe cannot be read";
                    continue;
                }
                c.check = checkRecipe(*gradeNumbered(c.grade), recipe);
                if (!c.check.ok || !measure) continue;
                c.analysis = solver::analyze(c.check.board);
                c.tapper = solver::playRandomly(c.check.board);
            }
        });
    // All workers must finish before returning, since their lambdas hold `levels` and `next` by
    // reference.
    for (std::thread& t : pool) t.join();
    return levels;
}

// Failures and levels that are an earlier one again, on standard error.
int countFailures(const std::vector<Checked>& levels) {
    int failures = 0;
    std::set<std::string> seen;
    for (const Checked& c : levels) {
        if (!c.check.ok) {
            std::fprintf(stderr, "vantrel-levelgen: grade %d, level %d: %s\n", c.grade, c.number, c.check.why.c_str());
            ++failures;
        } else if (!seen.insert(puzzleKey(c.check.board)).second) {
            std::fprintf(stderr, "vantrel-levelgen: grade %d, level %d is an earlier level again\n", c.grade,
                         c.number);
            ++failures;
        }
    }
    return failures;
}

}  // namespace

bool checkGeneratedCollection(int every, int threads) {
    const std::vector<Checked> levels = checkAll(every, threads, false);
    const int failures = countFailures(levels);
    int counts[GradeCount] = {};
    // Failed levels are counted here too, so the totals are the levels chosen, not the levels
    // passed.
    for (const Checked& c : levels) ++counts[c.grade - 1];
    std::printf("checked");
    for (int g = 0; g < GradeCount; ++g) std::printf("%s grade %d: %d", g ? "," : "", g + 1, counts[g]);
    std::printf("; %d failed\n", failures);
    return failures == 0;
}

bool reportGeneratedCollection(const std::string& path, int threads) {
    const std::vector<Checked> levels = checkAll(1, threads, true);
    const int failures = countFailures(levels);
    std::string lines, summary;
    for (int g = 1; g <= GradeCount; ++g) {
        const Grade& grade = *gradeNumbered(g);
        int count = 0, fewest = 0, most = 0, shortestLimit = 0, longestLimit = 0;
        double taps = 0, tapperTimes = 0, limits = 0, leftOver = 0, positions = 0;
        for (const Checked& c : levels) {
            if (c.grade != g || !c.check.ok) continue;
            const int t = static_cast<int>(c.check.shortestWin.taps.size());
            int frames = 0;
            // Frames of driving along the shortest win; divided by 60 below to get seconds.
            for (const solver::Tap& tap : c.check.shortestWin.taps) frames += solver::framesForTap(tap);
            const int limit = c.check.design.timeLimitSeconds;
            const double tapper = c.tapper.ok ? c.tapper.mean() : 0.0;
            char line[300];
            std::snprintf(line, sizeof line,
                          "grade %d level %4d: %2d taps, %2zu vehicles, %3d s (%3d s driving), %6llu positions, "
                          "random tapper %.0f taps (%.0f times)\n",
                          g, c.number, t, c.check.design.vehicles.size(), limit, (frames + 59) / 60,
                          static_cast<unsigned long long>(c.analysis.reachable), tapper, t ? tapper / t : 0.0);
            lines += line;
            // The first passing level of the grade sets fewest and shortestLimit outright, while
            // most and longestLimit simply grow from 0.
            fewest = count == 0 ? t : std::min(fewest, t);
            most = std::max(most, t);
            shortestLimit = count == 0 ? limit : std::min(shortestLimit, limit);
            longestLimit = std::max(longestLimit, limit);
            ++count;
            taps += t;
            tapperTimes += t ? tapper / t : 0.0;
            limits += limit;
            // The share of the time limit left after driving the shortest win: a 30 s limit and
            // 900 frames (15 s) add 0.5.
            leftOver += 1.0 - frames / 60.0 / limit;
            positions += static_cast<double>(c.analysis.reachable);
        }
        char line[400];
        // A grade with no passing level still gets a line, with no means divided by a zero count.
        if (count == 0) {
            std::snprintf(line, sizeof line, "grade %d (%d to %d taps): no levels\n", g, grade.minTaps, grade.maxTaps);
        } else {
            std::snprintf(line, sizeof line,
                          "grade %d (%d to %d taps): %d levels, shortest wins %d to %d taps (mean %.1f), random "
                          "tapper %.0f times the shortest win (mean), time limits %d to %d s (mean %.0f s, %.0f%% "
                          "left after driving the shortest win), %.0f positions (mean)\n",
                          g, grade.minTaps, grade.maxTaps, count, fewest, most, taps / count, tapperTimes / count,
                          shortestLimit, longestLimit, limits / count, 100.0 * leftOver / count, positions / count);
        }
        summary += line;
    }
    std::fputs(summary.c_str(), stdout);
    // The file is written even when levels failed; the result is false then, or when the write
    // fails.
    std::ofstream out(path);
    out << summary << "\n" << lines;
    if (!out) {
        std::cerr << "vantrel-levelgen: cannot write " << path << "\n";
        return false;
    }
    return failures == 0;
}

}  // namespace levelgen

}  // namespace vantrel
