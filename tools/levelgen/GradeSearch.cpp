/*
 * Runs the resumable seed search over grade families on a pool of threads. runGradeSearch reads
 * the earlier climb log, a Scheduler rebuilds each family's progress from it, and each thread
 * loops take, climbOnce, finished until take returns false. The Scheduler's mutex guards the
 * shared counts and the log file, while climbOnce runs outside the lock. Each climb's line is
 * appended and flushed as soon as it finishes, so a stopped run resumes from the log.
 */
#include "tools/levelgen/GradeSearch.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <set>
#include <thread>

#include "play/TimeLimitRule.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/RecipeLog.h"

namespace vantrel {

namespace levelgen {

namespace {

// Progress of one family; running counts seeds handed out but not yet finished, so climbs still in
// flight count in the choice of family.
struct Family {
    int number = 0;
    uint64_t next = 0;             // the next seed never tried, within the family
    // Kept in descending order, so back() is the smallest gap; take drains it before advancing
    // next.
    std::vector<uint64_t> left;    // seeds below it that a stopped search never finished
    int running = 0;
    // This run's climbs.
    double cpuSeconds = 0;
    int climbs = 0;
    int found[GradeCount] = {};
};

class Scheduler {
public:
    Scheduler(const GradeSearchOptions& options, std::FILE* log) : options_(options), log_(log) {}

    // Rebuilds the counts from the earlier log: levels_ counts the found climbs of any family by
    // grade, and each family resumes after its highest tried seed with the untried ones below it
    // queued. Example: firstSeed 0 and tried 0, 1, 3, 5 give next 6 and left {4, 2}, so 2 comes
    // first.
    void start(const std::vector<LoggedClimb>& earlier) {
        for (const LoggedClimb& c : earlier)
            if (const Grade* g = c.found ? gradeOfTaps(c.taps) : nullptr) ++levels_[g->number - 1];
        for (int f : options_.families) {
            Family family;
            family.number = f;
            std::set<uint64_t> tried;
            for (const LoggedClimb& c : earlier)
                if (c.seed / SeedsPerFamily == static_cast<uint64_t>(f)) tried.insert(c.seed % SeedsPerFamily);
            // Seeds tried below firstSeed are ignored; a log that reaches past lastSeed leaves
            // next beyond it, so only left can still be taken.
            family.next = std::max(options_.firstSeed, tried.empty() ? uint64_t{0} : *tried.rbegin() + 1);
            for (uint64_t k = options_.firstSeed; k < family.next; ++k)
                if (!tried.count(k)) family.left.push_back(k);
            std::reverse(family.left.begin(), family.left.end());
            families_.push_back(std::move(family));
        }
    }

    // A seed of the family whose grade has the fewest levels; false when none is left.
    bool take(uint64_t& seed) {
        std::lock_guard<std::mutex> lock(mutex_);
        Family* pick = nullptr;
        for (Family& f : families_) {
            // Skips a family once its grade's found plus in-flight climbs reach wanted, or when no
            // gap and no seed up to lastSeed is left.
            if (levels_[f.number - 1] + f.running >= options_.wanted) continue;
            if (f.left.empty() && f.next > options_.lastSeed) continue;
            // Strict less-than keeps the earlier family in options order on a tie.
            if (!pick || levels_[f.number - 1] + f.running < levels_[pick->number - 1] + pick->running) pick = &f;
        }
        if (!pick) return false;
        uint64_t k = 0;
        if (!pick->left.empty()) {
            k = pick->left.back();
            pick->left.pop_back();
        } else {
            k = pick->next++;
        }
        ++pick->running;
        // Seed k of family f is f * SeedsPerFamily + k; finished divides back to find the family.
        seed = static_cast<uint64_t>(pick->number) * SeedsPerFamily + k;
        return true;
    }

    // Holds the same lock as take, so log lines never interleave; the flush lets a stopped search
    // keep every finished climb.
    void finished(const LoggedClimb& climb) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string line = formatLoggedClimb(climb) + "\n";
        std::fputs(line.c_str(), log_);
        std::fflush(log_);
        const Grade* grade = climb.found ? gradeOfTaps(climb.taps) : nullptr;
        // Counted under the grade of its taps, which need not be this family's own grade.
        if (grade) ++levels_[grade->number - 1];
        for (Family& f : families_) {
            if (static_cast<uint64_t>(f.number) != climb.seed / SeedsPerFamily) continue;
            --f.running;
            f.cpuSeconds += climb.cpuSeconds;
            ++f.climbs;
            if (grade) ++f.found[grade->number - 1];
            std::string rates;
            // The rate per hour is found * 3600 / the family's cpuSeconds: 3 levels in 1800 s
            // prints 6 an hour.
            for (int g = 0; g < GradeCount; ++g)
                if (f.found[g] > 0)
                    rates += " grade " + std::to_string(g + 1) + ": " + std::to_string(f.found[g]) + " (" +
                             std::to_string(static_cast<int>(f.found[g] * 3600.0 / f.cpuSeconds)) + " an hour)";
            std::fprintf(stderr, "seed %llu: %s in %.1f s; family %d, %d climbs in %.0f s:%s\n",
                         static_cast<unsigned long long>(climb.seed),
                         grade ? ("grade " + std::to_string(grade->number) + ", " + std::to_string(climb.taps) +
                                  " taps")
                                     .c_str()
                               : "nothing",
                         climb.cpuSeconds, f.number, f.climbs, f.cpuSeconds, rates.c_str());
        }
    }

private:
    const GradeSearchOptions& options_;
    std::FILE* log_;
    std::mutex mutex_;
    std::vector<Family> families_;
    int levels_[GradeCount] = {};
};

LoggedClimb climbOnce(uint64_t seed, bool asBefore, bool traceClimbs) {
    LevelPlan plan = planForSeed(seed);
    // The plain mode's climbs, which never give up and give nothing when they fall short.
    if (asBefore) {
        plan.stallSearches = 0;
        plan.settleForBest = false;
    }
    GeneratedLevel level;
    ClimbLog log;
    LoggedClimb out;
    out.seed = seed;
    // Counts as found only if the solution's tap count falls in some grade, even when searchLevel
    // succeeds.
    out.found = searchLevel(plan, seed, level, &log) && gradeOfTaps(static_cast<int>(level.solution.taps.size()));
    out.cpuSeconds = log.cpuSeconds;
    out.searches = log.searches;
    if (out.found) {
        out.taps = static_cast<int>(level.solution.taps.size());
        out.steps = level.recipe.steps;
        out.start = level.startCodes;
        out.timeLimitSeconds = timeLimitFor(level.solution);
    }
    if (traceClimbs) {
        std::string kept;
        char point[64];
        for (const ClimbLog::Kept& k : log.kept) {
            std::snprintf(point, sizeof point, " %d:%.3f:%d", k.searches, k.cpuSeconds, k.taps);
            kept += point;
        }
        std::fprintf(stderr, "climb %llu %s %d %.3f%s\n", static_cast<unsigned long long>(seed),
                     out.found ? "found" : "none", log.searches, log.cpuSeconds, kept.c_str());
    }
    return out;
}

}  // namespace

bool runGradeSearch(const GradeSearchOptions& options) {
    for (int f : options.families)
        if (!gradeNumbered(f)) {
            std::cerr << "vantrel-levelgen: there is no grade " << f << "\n";
            return false;
        }
    std::vector<LoggedClimb> earlier;
    // The result is ignored: a missing log leaves earlier empty and the search starts fresh.
    readClimbLog(options.logPath, earlier);  // none yet is a fresh start
    // A line cut short by a stopped search is ended, so that the next one stands apart.
    bool endsInLineBreak = true;
    {
        // Opened at the end so tellg gives the size; an empty or missing log counts as ending
        // cleanly.
        std::ifstream in(options.logPath, std::ios::binary | std::ios::ate);
        if (in && in.tellg() > 0) {
            in.seekg(-1, std::ios::end);
            endsInLineBreak = in.get() == '\n';
        }
    }
    std::FILE* log = std::fopen(options.logPath.c_str(), "a");
    if (!log) {
        std::cerr << "vantrel-levelgen: cannot write " << options.logPath << "\n";
        return false;
    }
    if (!endsInLineBreak) std::fputc('\n', log);
    usePlainClusterSearch(options.plain);
    Scheduler scheduler(options, log);
    scheduler.start(earlier);
    std::vector<std::thread> pool;
    // At least one thread, whatever threads holds.
    for (int t = 0; t < std::max(1, options.threads); ++t)
        pool.emplace_back([&] {
            for (uint64_t seed = 0; scheduler.take(seed);) scheduler.finished(climbOnce(seed, options.plain, options.traceClimbs));
        });
    for (std::thread& t : pool) t.join();
    const bool written = std::fclose(log) == 0;
    if (!written) std::cerr << "vantrel-levelgen: cannot write " << options.logPath << "\n";
    return written;
}

}  // namespace levelgen

}  // namespace vantrel
