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

}  // namespace

}  // namespace vantrel
