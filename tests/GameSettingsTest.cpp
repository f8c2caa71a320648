// The game's five settings are saved together: one save is one atomic rewrite of
// the settings file, not one per value, and they read back as they were saved.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <map>
#include <string>

#include "app/ProcessState.h"
#include "ScratchDirectory.h"
#include "app/GameApp.h"
#include "app/SettingsStore.h"

namespace vantrel {

namespace {

// Watches a folder for the two steps of a replacing write: a temporary file
// created beside the file, then renamed over it.
class ReplaceWatch {
public:
    explicit ReplaceWatch(const std::string& folder) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) watch_ = ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE | IN_MOVED_TO);
    }
    ~ReplaceWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReplaceWatch(const ReplaceWatch&) = delete;
    ReplaceWatch& operator=(const ReplaceWatch&) = delete;

    bool watching() const { return fd_ >= 0 && watch_ >= 0; }

    struct Counts {
        int temporaries = 0;  // files created under name + "."
        int renames = 0;      // files renamed onto name
    };
    // What happened to the name since the last call.
    Counts since(const std::string& name) {
        Counts counts;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const std::string file = event->len > 0 ? event->name : "";
                if ((event->mask & IN_CREATE) && file.rfind(name + ".", 0) == 0) ++counts.temporaries;
                if ((event->mask & IN_MOVED_TO) && file == name) ++counts.renames;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

private:
    int fd_ = -1;
    int watch_ = -1;
};

class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        dir_.makeFolder("config");
        setSettingsFile(dir_.at("config/settings"));
    }
    void TearDown() override { resetProcessState(); }

    ScratchDirectory dir_;
};

TEST_F(GameSettingsTest, OneSaveReplacesTheFileOnceWithAllFiveValues) {
    dir_.write("config/settings", "Software\\Orvantis lastlevel 3\nSoftware\\Other kept 9\n");
    ReplaceWatch watch(dir_.at("config"));
    ASSERT_TRUE(watch.watching());

    Settings settings;
    settings.currentLevel = 4;
    settings.highestLevel = 7;
    settings.musicOff = true;
    settings.soundOff = false;
    settings.save();
    ReplaceWatch::Counts counts = watch.since("settings");
    EXPECT_EQ(counts.temporaries, 1);
    EXPECT_EQ(counts.renames, 1);
    EXPECT_EQ(dir_.read("config/settings"),
              "# Vantrel settings: sub-key, value name, value\n"
              "Software\\Orvantis lastlevel 7\n"
              "Software\\Other kept 9\n"
              "Software\\Orvantis currentlevel 4\n"
              "Software\\Orvantis buserlevel 0\n"
              "Software\\Orvantis bmusic 1\n"
              "Software\\Orvantis bsound 0\n");

    settings.currentLevel = 5;
    settings.save();
    counts = watch.since("settings");
    EXPECT_EQ(counts.temporaries, 1);
    EXPECT_EQ(counts.renames, 1);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(dir_.names("config"), std::vector<std::string>{"settings"});

    GameApp later;
    later.loadSettings();
    EXPECT_EQ(later.settings().currentLevel, 5);
    EXPECT_EQ(later.settings().highestLevel, 7);
    EXPECT_TRUE(later.settings().musicOff);
    EXPECT_FALSE(later.settings().soundOff);
    EXPECT_FALSE(later.settings().userCollection);
}

// Best results: each part improves on its own, and they read back as saved.
TEST_F(GameSettingsTest, BestResultsImproveEachOnItsOwnAndReadBack) {
    Settings settings;
    EXPECT_EQ(settings.bestResult(3), BestResult{});
    EXPECT_TRUE(settings.recordWin(3, 42500, 9));
    EXPECT_FALSE(settings.recordWin(3, 50000, 9));  // slower, as many taps
    EXPECT_TRUE(settings.recordWin(3, 60000, 7));   // slower, fewer taps
    EXPECT_TRUE(settings.recordWin(3, 0, 12));      // a time below 1 ms counts as 1
    EXPECT_EQ(settings.bestResult(3), (BestResult{1, 7}));
    EXPECT_FALSE(settings.recordWin(0, 100, 1));
    EXPECT_FALSE(settings.recordWin(4, 100, -1));
    EXPECT_TRUE(settings.recordWin(12, 61000, 0));
    settings.save();
    EXPECT_NE(dir_.read("config/settings").find("Software\\Orvantis besttime12 61000\n"), std::string::npos);

    Settings later;
    later.load();
    EXPECT_EQ(later.bestResults, settings.bestResults);
}

// A file from before the best results loads as it did; damaged best values are
// left out, the others kept.
TEST_F(GameSettingsTest, OldFilesLoadUnchangedAndDamagedBestValuesAreIgnored) {
    dir_.write("config/settings", "Software\\Orvantis currentlevel 3\nSoftware\\Orvantis lastlevel 5\n");
    Settings old;
    old.load();
    EXPECT_EQ(old.currentLevel, 3);
    EXPECT_EQ(old.highestLevel, 5);
    EXPECT_TRUE(old.bestResults.empty());

    dir_.write("config/settings",
               "Software\\Orvantis besttime2 30000\n"
               "Software\\Orvantis besttaps2 6\n"
               "Software\\Orvantis BESTTAPS3 0\n"            // letter case does not matter; 0 taps can be
               "Software\\Orvantis besttime4 0\n"            // no time
               "Software\\Orvantis besttime5 4294967295\n"   // reads back negative
               "Software\\Orvantis besttaps05 4\n"           // not as the game writes numbers
               "Software\\Orvantis besttaps0 4\n"            // no level 0
               "Software\\Orvantis besttaps99999999999 4\n"  // no such level
               "Software\\Orvantis besttaps 4\n"
               "Software\\Orvantis besttimex 4\n"
               "Software\\Other besttaps7 4\n"
               "Software\\Orvantis besttaps2 x\n");           // a damaged line: the 6 stays
    Settings damaged;
    damaged.load();
    const std::map<int32_t, BestResult> expected{{2, {30000, 6}}, {3, {BestResult::NoBest, 0}}};
    EXPECT_EQ(damaged.bestResults, expected);
}

// Stars, the generated collection and the daily puzzles keep their bests apart,
// each kind under its own names, and read back as saved; stars only ever rise.
TEST_F(GameSettingsTest, StarsGeneratedAndDailyBestsReadBackApart) {
    Settings settings;
    const PlayedLevel maker = PlayedLevel::maker(4);
    const PlayedLevel generated = PlayedLevel::generated(3, 4);
    const PlayedLevel daily = PlayedLevel::daily(20261214);
    EXPECT_TRUE(settings.recordWin(generated, 20000, 18));
    EXPECT_TRUE(settings.recordStars(generated, 2));
    EXPECT_FALSE(settings.recordStars(generated, 1));  // fewer stars keep the best
    EXPECT_TRUE(settings.recordStars(generated, 3));
    EXPECT_FALSE(settings.recordStars(generated, 4));  // no such rating
    EXPECT_FALSE(settings.recordStars(generated, 0));
    EXPECT_TRUE(settings.recordWin(daily, 31000, 22));
    EXPECT_TRUE(settings.recordStars(daily, 1));
    EXPECT_TRUE(settings.recordWin(maker, 5000, 3));
    EXPECT_TRUE(settings.recordStars(maker, 2));
    EXPECT_FALSE(settings.recordWin(PlayedLevel::generated(6, 1), 100, 1));  // no grade 6
    EXPECT_FALSE(settings.recordWin(PlayedLevel::generated(0, 1), 100, 1));
    EXPECT_FALSE(settings.recordStars(PlayedLevel::daily(0), 3));

    // The same number in another kind is another level.
    EXPECT_EQ(settings.bestResult(generated), (BestResult{20000, 18, 3}));
    EXPECT_EQ(settings.bestResult(PlayedLevel::generated(2, 4)), BestResult{});
    EXPECT_EQ(settings.bestResult(maker), (BestResult{5000, 3, 2}));
    EXPECT_EQ(settings.bestResult(daily), (BestResult{31000, 22, 1}));
    EXPECT_EQ(settings.bestResult(PlayedLevel::daily(20261215)), BestResult{});

    EXPECT_TRUE(settings.recordWin(PlayedLevel::generated(3, 9), 9000, 20));
    EXPECT_TRUE(settings.recordWin(PlayedLevel::generated(4, 50), 9000, 25));
    EXPECT_EQ(settings.generatedDone(3), 2);
    EXPECT_EQ(settings.highestGeneratedWon(3), 9);
    EXPECT_EQ(settings.highestGeneratedWon(5), 0);

    settings.generatedCollection = true;
    settings.generatedGrade = 3;
    settings.selectGeneratedLevel(3, 10);
    settings.selectGeneratedLevel(9, 10);  // no grade: nothing
    ASSERT_TRUE(settings.save());
    const std::string file = dir_.read("config/settings");
    for (const char* line : {"Software\\Orvantis g3time4 20000\n", "Software\\Orvantis g3stars4 3\n",
                             "Software\\Orvantis daytaps20261214 22\n", "Software\\Orvantis beststars4 2\n",
                             "Software\\Orvantis genlevel3 10\n", "Software\\Orvantis bgenerated 1\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;

    Settings later;
    later.load();
    EXPECT_EQ(later.bestResults, settings.bestResults);
    EXPECT_EQ(later.generatedBests, settings.generatedBests);
    EXPECT_EQ(later.dailyBests, settings.dailyBests);
    EXPECT_TRUE(later.generatedCollection);
    EXPECT_FALSE(later.dailyCollection);
    EXPECT_EQ(later.generatedGrade, 3);
    EXPECT_EQ(later.selectedGeneratedLevel(3), 10);
    EXPECT_EQ(later.selectedGeneratedLevel(1), 1);

    // Back to the defaults, the choice is written as undone, not left as it was.
    later.generatedCollection = false;
    later.generatedGrade = 1;
    later.selectGeneratedLevel(3, 1);
    ASSERT_TRUE(later.save());
    Settings again;
    again.load();
    EXPECT_FALSE(again.generatedCollection);
    EXPECT_EQ(again.selectedGeneratedLevel(3), 1);
}

// New names are damaged as the old ones are: out-of-range stars, grades and
// levels are left out; more than one collection chosen by hand keeps one.
TEST_F(GameSettingsTest, DamagedGeneratedDailyAndStarValuesAreIgnored) {
    dir_.write("config/settings",
               "Software\\Orvantis buserlevel 1\n"
               "Software\\Orvantis bgenerated 1\n"
               "Software\\Orvantis bdaily 1\n"
               "Software\\Orvantis gengrade 6\n"        // no grade 6: 1 stays
               "Software\\Orvantis genlevel2 0\n"       // no level 0
               "Software\\Orvantis genlevel4 7\n"
               "Software\\Orvantis beststars2 4\n"      // at most 3 stars
               "Software\\Orvantis beststars3 0\n"
               "Software\\Orvantis besttaps3 5\n"
               "Software\\Orvantis g6time1 100\n"       // no grade 6
               "Software\\Orvantis g0taps1 3\n"
               "Software\\Orvantis G2TAPS8 11\n"        // letter case does not matter
               "Software\\Orvantis g2time8 0\n"         // no time
               "Software\\Orvantis g2stars8 3\n"
               "Software\\Orvantis daystars20261214 2\n"
               "Software\\Orvantis daytime020261214 2\n");  // not as the game writes numbers
    Settings settings;
    settings.load();
    EXPECT_TRUE(settings.userCollection);
    EXPECT_FALSE(settings.generatedCollection);
    EXPECT_FALSE(settings.dailyCollection);
    EXPECT_EQ(settings.generatedGrade, 1);
    EXPECT_EQ(settings.selectedGeneratedLevel(2), 1);
    EXPECT_EQ(settings.selectedGeneratedLevel(4), 7);
    const std::map<int32_t, BestResult> maker{{3, {BestResult::NoBest, 5, 0}}};
    EXPECT_EQ(settings.bestResults, maker);
    const std::map<std::pair<int32_t, int32_t>, BestResult> generated{{{2, 8}, {BestResult::NoBest, 11, 3}}};
    EXPECT_EQ(settings.generatedBests, generated);
    const std::map<int32_t, BestResult> daily{{20261214, {BestResult::NoBest, BestResult::NoBest, 2}}};
    EXPECT_EQ(settings.dailyBests, daily);
}

}  // namespace

}  // namespace vantrel
