// The game's five settings are saved together: one save is one atomic rewrite of
// the settings file, not one per value, and they read back as they were saved.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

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

}  // namespace

}  // namespace vantrel
