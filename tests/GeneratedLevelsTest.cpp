// The generated collection: recipes as texts, every recipe of the table making a
// level and no two the same, a sample of every grade checked the whole way (the
// search's start, the solver's shortest win within the grade and the hint's
// budget, the time limit by the rule), and the log of the search read back into
// the table.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "play/GeneratedLevels.h"
#include "play/TimeLimitRule.h"
#include "tools/levelgen/RecipeCheck.h"
#include "tools/levelgen/RecipeLog.h"

namespace vantrel {

namespace {

using levelgen::GeneratedRecipe;

// Round trip and refusal for recipe texts. The four recipes cover the edge values: zero and
// UINT64_MAX in the first field, an empty list, single-entry and sixteen-entry lists, and 65535
// and 100000 as values. Each encoded text may use only digits, letters, ':' and '~'.
TEST(GeneratedLevelsTest, RecipesReadBackAsWrittenAndDamagedTextsAreRefused) {
    const std::vector<GeneratedRecipe> recipes = {
        {0, {}, {3}, 20},
        {17, {1, 2, 61, 62, 63, 1000, 4000, 65535}, {0, 12, 5, 9, 11}, 255},
        {123456789, {5}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3}, 100000},
        {UINT64_MAX, {65535}, {7}, 45},
    };
    for (const GeneratedRecipe& r : recipes) {
        const std::string text = levelgen::encodeRecipe(r);
        // The encoded text is printed with any failure below, so a broken round trip shows what
        // was written.
        SCOPED_TRACE(text);
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz:~"),
                  std::string::npos);
        GeneratedRecipe back;
        ASSERT_TRUE(levelgen::decodeRecipe(text, back));
        EXPECT_EQ(back, r);
    }
    // Each bad text breaks one thing: it may be empty, have too few or too many ':' fields, have
    // an empty or non-digit field, or use stray characters. Others have a value too large, among
    // them a seed of 2^64, one past UINT64_MAX.
    for (const char* bad : {"", "5", "5:1:2", "5:1:2:3:4", "x:1:2:30", "5:1::30", "5:1:D:30", "5:~1:2:30",
                            "5:0:2:30", "5:1!:2:30", "5:~zzz:2:30", "5:1:2:", "5:1:2:1000000",
                            "18446744073709551616:1:2:30", "99999999999999999999:1:2:30"}) {
        GeneratedRecipe r;
        EXPECT_FALSE(levelgen::decodeRecipe(bad, r)) << bad;
    }
}

// Walks every grade's table from level 1 to its count. It builds each level and keys its board
// with puzzleKey, so two recipes that give the same puzzle are caught even if their recipes
// differ.
TEST(GeneratedLevelsTest, EveryRecipeMakesALevelAndNoTwoAreTheSame) {
    std::set<std::string> seen;
    int levels = 0;
    for (int g = 1; g <= levelgen::GradeCount; ++g) {
        for (int n = 1; n <= levelgen::generatedLevelCount(g); ++n) {
            levelgen::LevelDesign design;
            std::string why;
            ASSERT_TRUE(levelgen::makeGeneratedLevel(g, n, design, why)) << "grade " << g << ", level " << n << ": "
                                                                         << why;
            EXPECT_TRUE(seen.insert(levelgen::puzzleKey(levelgen::toBoard(design))).second)
                << "grade " << g << ", level " << n << " is an earlier level again";
            ++levels;
        }
    }
    // Each insert was already checked, so this equality is a summary: it confirms the count of
    // levels built matches the count of distinct boards.
    EXPECT_EQ(levels, static_cast<int>(seen.size()));
    // Beyond the table, and grades that are none.
    levelgen::LevelDesign design;
    std::string why;
    // Numbering is 1-based in both grade and level. Level 0, grade 0, one past a grade's count and
    // one past GradeCount are all refused. A grade that does not exist counts no levels.
    EXPECT_FALSE(levelgen::makeGeneratedLevel(1, levelgen::generatedLevelCount(1) + 1, design, why));
    EXPECT_FALSE(levelgen::makeGeneratedLevel(1, 0, design, why));
    EXPECT_FALSE(levelgen::makeGeneratedLevel(0, 1, design, why));
    EXPECT_FALSE(levelgen::makeGeneratedLevel(levelgen::GradeCount + 1, 1, design, why));
    EXPECT_EQ(levelgen::generatedLevelCount(levelgen::GradeCount + 1), 0);
}

TEST(GeneratedLevelsTest, ASampleOfEveryGradeChecksOutTheWholeWay) {
    // The full check of every recipe is `vantrel-levelgen --check-generated`.
    for (int g = 1; g <= levelgen::GradeCount; ++g) {
        // Dereferenced unchecked: every grade from 1 to GradeCount must exist.
        const levelgen::Grade& grade = *levelgen::gradeNumbered(g);
        const int count = levelgen::generatedLevelCount(g);
        ASSERT_GT(count, 0) << "grade " << g << " has no levels";
        // The stride samples about six or seven levels a grade. For example, a count of 20 gives a
        // stride of 3, which checks levels 1, 4, 7, …, 19. Below 6 levels, count / 6 is 0, and max
        // makes the stride 1, so every level is checked.
        for (int n = 1; n <= count; n += std::max(1, count / 6)) {
            SCOPED_TRACE(testing::Message() << "grade " << g << ", level " << n);
            GeneratedRecipe recipe;
            ASSERT_TRUE(levelgen::generatedRecipe(g, n, recipe));
            const levelgen::RecipeCheck check = levelgen::checkRecipe(grade, recipe);
            ASSERT_TRUE(check.ok) << check.why;
            const int taps = static_cast<int>(check.shortestWin.taps.size());
            EXPECT_GE(taps, grade.minTaps);
            EXPECT_LE(taps, grade.maxTaps);
            // Driving the shortest win leaves at least a quarter of the time.
            int frames = 0;
            for (const solver::Tap& t : check.shortestWin.taps) frames += solver::framesForTap(t);
            // At 60 frames a second this means the win takes at most three quarters of the limit.
            // For example, a 30-second limit is 1800 frames, so the taps may drive for at most
            // 1350.
            EXPECT_LE(frames * 4, check.design.timeLimitSeconds * 60 * 3);
            // The stored time limit must be exactly what the rule gives for the shortest win. This
            // is why adding 5 seconds in the next test makes the check fail.
            EXPECT_EQ(check.design.timeLimitSeconds, levelgen::timeLimitFor(check.shortestWin));
        }
    }
}

TEST(GeneratedLevelsTest, TheCheckFindsARecipeThatNoLongerMakesItsLevel) {
    GeneratedRecipe recipe;
    ASSERT_TRUE(levelgen::generatedRecipe(3, 1, recipe));
    const levelgen::Grade& grade = *levelgen::gradeNumbered(3);
    ASSERT_TRUE(levelgen::checkRecipe(grade, recipe).ok);

    GeneratedRecipe longer = recipe;
    longer.timeLimitSeconds += 5;
    EXPECT_FALSE(levelgen::checkRecipe(grade, longer).ok);
    GeneratedRecipe otherGrade = recipe;
    EXPECT_FALSE(levelgen::checkRecipe(*levelgen::gradeNumbered(1), otherGrade).ok);
    GeneratedRecipe moved = recipe;
    // Moves the first start entry by one within uint8_t: down, or up to 1 when it is 0.
    moved.start[0] = static_cast<uint8_t>(moved.start[0] == 0 ? 1 : moved.start[0] - 1);
    EXPECT_FALSE(levelgen::checkRecipe(grade, moved).ok);
    GeneratedRecipe fewer = recipe;
    fewer.start.pop_back();
    EXPECT_FALSE(levelgen::checkRecipe(grade, fewer).ok);
}

// Formats a climb that found a level and one that did not, then parses each line back. cpuSeconds
// is left out of the comparison.
TEST(GeneratedLevelsTest, TheSearchLogReadsBackAndCutLinesAreSkipped) {
    levelgen::LoggedClimb found;
    found.seed = 4000812;
    found.found = true;
    found.taps = 25;
    found.steps = {3, 9, 1201};
    found.start = {4, 0, 12};
    found.timeLimitSeconds = 145;
    found.cpuSeconds = 3.25;
    found.searches = 301;
    // Only seed, cpuSeconds and searches are set; found, taps, steps, start and the time limit
    // keep their defaults.
    levelgen::LoggedClimb none;
    none.seed = 5000007;
    none.cpuSeconds = 40.5;
    none.searches = 2000;
    for (const levelgen::LoggedClimb& c : {found, none}) {
        const std::string line = levelgen::formatLoggedClimb(c);
        SCOPED_TRACE(line);
        levelgen::LoggedClimb back;
        ASSERT_TRUE(levelgen::parseLoggedClimb(line, back));
        EXPECT_EQ(back.seed, c.seed);
        EXPECT_EQ(back.found, c.found);
        EXPECT_EQ(back.taps, c.taps);
        EXPECT_EQ(back.steps, c.steps);
        EXPECT_EQ(back.start, c.start);
        EXPECT_EQ(back.timeLimitSeconds, c.timeLimitSeconds);
        EXPECT_EQ(back.searches, c.searches);
        // Cut anywhere, a line is no climb.
        for (size_t cut = 0; cut < line.size(); ++cut)
            EXPECT_FALSE(levelgen::parseLoggedClimb(line.substr(0, cut), back)) << cut;
    }
}

}  // namespace

}  // namespace vantrel
