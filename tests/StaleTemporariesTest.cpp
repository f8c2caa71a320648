#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/SettingsStore.h"
#include "app/StaleTemporaries.h"
#include "tests/ProgramDirPlatform.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

// The id of a process that has ended.
int endedProcess() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return child;
}

class StaleTemporariesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        setPlatform(&platform_);
    }
    void TearDown() override {
        resetProcessState();
    }
    void make(const std::vector<std::string>& names) {
        for (const std::string& name : names) dir_.write(name, "partial");
    }
    std::vector<std::string> existing(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const std::string& name : names)
            if (std::filesystem::exists(std::filesystem::symlink_status(dir_.at(name)))) out.push_back(name);
        return out;
    }

    ScratchDirectory dir_;
    ProgramDirPlatform platform_{dir_.path()};
};

TEST_F(StaleTemporariesTest, SavesOfEndedProcessesAreClearedAndNothingElse) {
    const std::string ended = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {
        "Kwix_UserLevel/L0001.LVL.tmp" + ended + "_0",     "Kwix_UserLevel/l0002.lvl.tmp" + ended + "_41",
        "Kwix_UserLevel/more/Mine.LVL.tmp" + ended + "_3", "Kwix/temp.lvl.tmp" + ended + "_0",
        "Kwix/Cancel_Backup.LVL.tmp" + ended + "_2",       "Kwix/delete_backup.lvl.tmp" + ended + "_1",
        "record.rcd.tmp" + ended + "_0",
        // This process has saved nothing yet: one of its ids is left from an earlier run.
        "Kwix_UserLevel/L0003.LVL.tmp" + std::to_string(::getpid()) + "_0",
    };
    const std::vector<std::string> kept = {
        "Kwix_UserLevel/L0001.LVL",                       "Kwix_UserLevel/L0001.LVL.tmp" + alive + "_0",
        "Kwix_UserLevel/notes.txt.tmp" + ended + "_0",    "Kwix_UserLevel/L0001.LVL.tmp" + ended + "_0.bak",
        "Kwix_UserLevel/L0001.LVL.tmp" + ended,           "Kwix_UserLevel/L0001.LVL.tmp" + ended + "_",
        "Kwix/other.lvl.tmp" + ended + "_0",              "Kwix/temp.lvl.tmp" + ended,
        "Kwix/sub/temp.lvl.tmp" + ended + "_0",           "Kwix_Level/L0001.LVL.tmp" + ended + "_0",
        "record.rcd.tmp" + ended,                         "Kwix/record.rcd.tmp" + ended + "_0",
        "L0001.LVL.tmp" + ended + "_0",
    };
    make(stale);
    make(kept);
    // A folder named like a temporary is not a file to remove.
    dir_.makeFolder("Kwix_UserLevel/L0009.LVL.tmp" + ended + "_0");

    removeStaleSaveTemporaries();
    EXPECT_EQ(existing(stale), std::vector<std::string>{});
    EXPECT_EQ(existing(kept), kept);
    EXPECT_TRUE(std::filesystem::is_directory(dir_.at("Kwix_UserLevel/L0009.LVL.tmp" + ended + "_0")));
}

TEST_F(StaleTemporariesTest, WithoutAProgramDirectoryNothingIsTouched) {
    const std::string name = "Kwix_UserLevel/L0001.LVL.tmp" + std::to_string(endedProcess()) + "_0";
    make({name});
    platform_.setDirectory({});
    removeStaleSaveTemporaries();
    EXPECT_EQ(existing({name}), std::vector<std::string>{name});
}

// A settings save names its temporary "settings.XXXXXX", which does not say which
// process made it: it is left over once it has not been written for a minute.
TEST_F(StaleTemporariesTest, SettingsTemporariesAreClearedOnceOld) {
    setSettingsFile(dir_.at("config/settings"));
    const std::vector<std::string> stale = {"config/settings.Ab12Cd", "config/settings.zzzzzz"};
    const std::vector<std::string> kept = {
        "config/settings",          "config/settings.Ab12C",  "config/settings.Ab12Cde", "config/settings.Ab-2Cd",
        "config/settings.Fresh1",   "config/other.Ab12Cd",
    };
    make(stale);
    make(kept);
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& name : stale) std::filesystem::last_write_time(dir_.at(name), anHourAgo);
    for (const std::string& name : kept)
        if (name != "config/settings.Fresh1") std::filesystem::last_write_time(dir_.at(name), anHourAgo);
    // A link named like a temporary is not one of ours.
    ASSERT_EQ(::symlink(dir_.at("config/settings").c_str(), dir_.at("config/settings.Link01").c_str()), 0);

    removeStaleSettingsTemporaries();
    EXPECT_EQ(existing(stale), std::vector<std::string>{});
    EXPECT_EQ(existing(kept), kept);
    EXPECT_EQ(existing({"config/settings.Link01"}), std::vector<std::string>{"config/settings.Link01"});

    // A settings "file" that is no file (the runner's /dev/null): its folder is not looked at.
    make(stale);
    for (const std::string& name : stale) std::filesystem::last_write_time(dir_.at(name), anHourAgo);
    std::filesystem::remove(dir_.at("config/settings"));
    std::filesystem::create_directory(dir_.at("config/settings"));
    removeStaleSettingsTemporaries();
    EXPECT_EQ(existing(stale), stale);
}

}  // namespace

}  // namespace vantrel
