// Cost of the player's files at the start and at every save: the settings of a
// player with results on twelve thousand levels (three each, about 1.4 MB), read
// once at the start and rewritten at every arrow press in the menu; and the
// listing of a level folder with a link to the root of the file system in it,
// which its bounds keep short for the maker's levels and which the player's
// levels do not follow at all.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/Settings.h"
#include "app/SettingsStore.h"
#include "storage/LevelCollection.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

constexpr int32_t Levels = 12000;

// Writes the settings of a player who won every one of the levels.
bool writeGrownSettings(const std::string& path) {
    setSettingsFile(path);
    std::vector<NamedSetting> values = {{"currentlevel", 1}, {"lastlevel", static_cast<uint32_t>(Levels)}};
    for (int32_t level = 1; level <= Levels; ++level) {
        const std::string number = std::to_string(level);
        values.push_back({"besttime" + number, static_cast<uint32_t>(30000 + level)});
        values.push_back({"besttaps" + number, static_cast<uint32_t>(level % 40)});
        values.push_back({"beststars" + number, static_cast<uint32_t>(level % 4)});
    }
    return writeSettings("Software\\Orvantis", values);
}

void BM_SettingsOfTwelveThousandLevelsRead(benchmark::State& state) {
    ScratchDirectory dir;
    if (!writeGrownSettings(dir.at("settings"))) {
        state.SkipWithError("cannot write the settings");
        return;
    }
    for (auto _ : state) {
        Settings settings;
        settings.load();
        benchmark::DoNotOptimize(settings.bestResults.size());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dir.at("settings")));
    resetProcessState();
}
BENCHMARK(BM_SettingsOfTwelveThousandLevelsRead)->Unit(benchmark::kMillisecond);

// One save as the menu makes it: the whole file rewritten, flushed to the disk and
// renamed over the old one.
void BM_SettingsOfTwelveThousandLevelsSaved(benchmark::State& state) {
    ScratchDirectory dir;
    if (!writeGrownSettings(dir.at("settings"))) {
        state.SkipWithError("cannot write the settings");
        return;
    }
    Settings settings;
    settings.load();
    for (auto _ : state) {
        ++settings.currentLevel;
        if (!settings.save()) state.SkipWithError("cannot save the settings");
    }
    resetProcessState();
}
BENCHMARK(BM_SettingsOfTwelveThousandLevelsSaved)->Unit(benchmark::kMillisecond);

// A level folder with a link to "/" in it: the maker's listing follows it as far
// as its bounds allow, the player's does not go in.
void BM_LevelFolderWithALinkToTheRootListed(benchmark::State& state) {
    const bool maker = state.range(0) != 0;
    ScratchDirectory dir;
    dir.write("levels/L0001.LVL", "");
    if (::symlink("/", dir.at("levels/everything").c_str()) != 0) {
        state.SkipWithError("cannot make the link");
        return;
    }
    for (auto _ : state) {
        LevelCollection levels(maker ? DirectoryListing::FolderLinks::Followed
                                     : DirectoryListing::FolderLinks::KeptInside);
        levels.listDirectory(dir.at("levels"));
        benchmark::DoNotOptimize(levels.entryCount());
    }
    state.SetLabel(maker ? "maker's levels" : "player's levels");
}
BENCHMARK(BM_LevelFolderWithALinkToTheRootListed)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace vantrel
