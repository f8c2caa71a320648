/*
 * Tests the settings store, which keeps unsigned 32-bit values under a sub-key and a value name as
 * text lines in one file. Each test points the store at a file in its own scratch folder and
 * resets the process state afterwards. The tests cover reads, single and grouped writes, and names
 * that differ only in letter case. They also cover damaged or oversized files, things that are not
 * plain files, links, setting an unreadable file aside, keeping no settings, and where the default
 * file lives.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "app/SettingsStore.h"
#include "tests/ScopedEnv.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

// The sub-key most tests use; other spellings of it reach the same lines because names are
// compared without letter case.
const std::string Key = "Software\\Orvantis";

// Each test gets a fresh scratch folder, so no file or state carries over from an earlier test.
class SettingsStoreTest : public ::testing::Test {
protected:
    // Only the path is chosen here; the config folder does not exist yet, so the first write must
    // create it.
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        setSettingsFile(file());
    }
    // Undoes setSettingsFile and keepNoSettings so that the next test starts from the defaults.
    void TearDown() override { resetProcessState(); }

    std::string file() const { return dir_.at("config/settings"); }
    bool settingsFileExists() const { return std::filesystem::exists(file()); }

    // The value read, or the marker the read must leave untouched.
    static uint32_t readOr(const std::string& name, uint32_t marker = 0xDEADBEEF) {
        uint32_t value = marker;
        bool ok = readSetting(value, Key, name);
        // A read that succeeds must change the marker, so a test must never store the marker value
        // itself.
        EXPECT_EQ(ok, value != marker) << name;
        return value;
    }

    ScratchDirectory dir_;
};

TEST_F(SettingsStoreTest, MissingFileLeavesTheValueAndWritesCreateTheFolderAndFile) {
    uint32_t value = 7;
    // On a missing file the read fails without creating anything, and the caller's value stays as
    // it was.
    EXPECT_FALSE(readSetting(value, Key, "currentlevel"));
    EXPECT_EQ(value, 7u);
    EXPECT_FALSE(settingsFileExists());

    ASSERT_TRUE(writeSetting(3, Key, "currentlevel"));
    ASSERT_TRUE(writeSetting(12, Key, "lastlevel"));
    // The largest uint32 is written in decimal and read back exactly.
    ASSERT_TRUE(writeSetting(0xFFFFFFFFu, Key, "bmusic"));
    ASSERT_TRUE(writeSetting(0, Key, "bsound"));
    // A second sub-key with the same value name gets a line of its own.
    ASSERT_TRUE(writeSetting(5, "Software\\Other", "currentlevel"));
    // Overwriting keeps one line per name, in its old place.
    ASSERT_TRUE(writeSetting(4, Key, "currentlevel"));

    EXPECT_EQ(readOr("currentlevel"), 4u);
    EXPECT_EQ(readOr("lastlevel"), 12u);
    EXPECT_EQ(readOr("bmusic"), 0xFFFFFFFFu);
    EXPECT_EQ(readOr("bsound"), 0u);
    EXPECT_EQ(readOr("buserlevel"), 0xDEADBEEFu);  // never written
    uint32_t other = 0;
    ASSERT_TRUE(readSetting(other, "Software\\Other", "currentlevel"));
    EXPECT_EQ(other, 5u);

    // A header comment comes first; the lines follow in the order the names were first written.
    EXPECT_EQ(dir_.read("config/settings"),
              "# Vantrel settings: sub-key, value name, value\n"
              "Software\\Orvantis currentlevel 4\n"
              "Software\\Orvantis lastlevel 12\n"
              "Software\\Orvantis bmusic 4294967295\n"
              "Software\\Orvantis bsound 0\n"
              "Software\\Other currentlevel 5\n");
    // The temporary files of the writes are gone.
    EXPECT_EQ(dir_.names("config"), std::vector<std::string>{"settings"});
}

TEST_F(SettingsStoreTest, SeveralValuesAreWrittenInOneGo) {
    // This file has no header and no final line feed, and it holds a second line for bsound
    // spelled in capitals.
    dir_.write("config/settings",
               "Software\\Orvantis bsound 1\n"
               "Software\\Other bsound 4\n"
               "Software\\Orvantis BSOUND 2\n"
               "Software\\Orvantis lastlevel 6");
    // Traced through: bsound keeps line one with value 0, the BSOUND line is dropped as a repeat,
    // and the Other line and lastlevel stay. Of the two currentlevel entries the 8 wins, and it is
    // added after the old lines, followed by bmusic.
    ASSERT_TRUE(writeSettings(Key, {{"currentlevel", 3}, {"bsound", 0}, {"bmusic", 1}, {"currentlevel", 8}}));
    // Old names keep their first place, repeated old lines go, new names follow in
    // the order given, and a name given twice keeps its last value.
    EXPECT_EQ(dir_.read("config/settings"),
              "# Vantrel settings: sub-key, value name, value\n"
              "Software\\Orvantis bsound 0\n"
              "Software\\Other bsound 4\n"
              "Software\\Orvantis lastlevel 6\n"
              "Software\\Orvantis currentlevel 8\n"
              "Software\\Orvantis bmusic 1\n");

    // One name that cannot be stored refuses the whole write.
    const std::string before = dir_.read("config/settings");
    // The space in "bad name" cannot be stored, so the valid currentlevel entry is not written
    // either.
    EXPECT_FALSE(writeSettings(Key, {{"currentlevel", 5}, {"bad name", 1}}));
    // A sub-key with a space is refused in the same way.
    EXPECT_FALSE(writeSettings("bad key", {{"currentlevel", 5}}));
    // Both refused writes leave the file byte for byte as it was, with no leftover temporary
    // files.
    EXPECT_EQ(dir_.read("config/settings"), before);
    EXPECT_EQ(dir_.names("config"), std::vector<std::string>{"settings"});
}

TEST_F(SettingsStoreTest, NamesAreComparedWithoutLetterCase) {
    ASSERT_TRUE(writeSetting(9, "software\\ORVANTIS", "CurrentLevel"));
    EXPECT_EQ(readOr("currentlevel"), 9u);
    ASSERT_TRUE(writeSetting(2, Key, "currentlevel"));
    EXPECT_EQ(readOr("CURRENTLEVEL"), 2u);
    // One line remains, spelled as in the last write.
    EXPECT_EQ(dir_.read("config/settings"),
              "# Vantrel settings: sub-key, value name, value\nSoftware\\Orvantis currentlevel 2\n");
}

TEST_F(SettingsStoreTest, DamagedFilesGiveTheDefaultsForTheDamagedLinesOnly) {
    struct Case {
        const char* what;
        std::string text;
        // The expected lastlevel uses the same marker convention.
        uint32_t currentLevel;  // 0xDEADBEEF: left untouched
        uint32_t lastLevel;
    };
    const uint32_t none = 0xDEADBEEF;
    std::string binary;
    // 37 is odd, so the first 256 steps hit every byte value once; the garbage therefore holds
    // NULs and line feeds.
    for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 37) & 0xFF);
    // sizeof minus one drops the terminating NUL, so the NUL inside the name is the only one.
    const char nulInside[] = "Software\\Orvantis curr\0entlevel 3\n";
    // The good first line is not read, because the whole file is over the size limit.
    std::string oversized = "Software\\Orvantis currentlevel 5\n" + std::string(MaxSettingsFileSize, '#') + "\n";
    const std::vector<Case> cases = {
        {"empty", "", none, none},
        {"binary garbage", binary, none, none},
        {"garbage then a good line", binary + "\nSoftware\\Orvantis lastlevel 8\n", none, 8},
        {"last line without its line feed", "Software\\Orvantis lastlevel 8\nSoftware\\Orvantis currentlevel 1", 1, 8},
        {"one line without a line feed", "Software\\Orvantis lastlevel 5", none, 5},
        {"cut off before the value", "Software\\Orvantis lastlevel 8\nSoftware\\Orvantis currentlevel", none, 8},
        {"cut inside the name", "Software\\Orvantis lastlevel 8\nSoftware\\Orvan", none, 8},
        {"value too large", "Software\\Orvantis currentlevel 4294967296\n", none, none},
        {"negative value", "Software\\Orvantis currentlevel -1\n", none, none},
        {"value with a sign", "Software\\Orvantis currentlevel +1\n", none, none},
        {"hexadecimal value", "Software\\Orvantis currentlevel 0x10\n", none, none},
        {"missing value", "Software\\Orvantis currentlevel\n", none, none},
        {"extra field", "Software\\Orvantis currentlevel 3 4\n", none, none},
        {"commented out", "# Software\\Orvantis currentlevel 3\n#Software\\Orvantis lastlevel 3\n", none, none},
        {"nul inside", std::string(nulInside, sizeof nulInside - 1), none, none},
        {"oversized file", oversized, none, none},
        {"tabs, CRLF and the last of two lines",
         "Software\\Orvantis\tcurrentlevel\t3\r\nSoftware\\Orvantis currentlevel 6\r\n", 6, none},
    };
    // Each case replaces the file and checks both names, so a damaged line spoils only its own
    // value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.write("config/settings", c.text);
        EXPECT_EQ(readOr("currentlevel"), c.currentLevel);
        EXPECT_EQ(readOr("lastlevel"), c.lastLevel);
    }
}

TEST_F(SettingsStoreTest, WritingOverADamagedFileKeepsItsGoodLines) {
    // Traced through: the garbage line, the out-of-range bmusic and the cut-off last line are
    // dropped, lastlevel is kept, and bsound is added after it.
    dir_.write("config/settings",
               "\x01\x02garbage\xFF\n"
               "Software\\Orvantis lastlevel 8\n"
               "Software\\Orvantis bmusic 99999999999\n"
               "Software\\Orvantis currentl");
    ASSERT_TRUE(writeSetting(1, Key, "bsound"));
    EXPECT_EQ(dir_.read("config/settings"),
              "# Vantrel settings: sub-key, value name, value\n"
              "Software\\Orvantis lastlevel 8\n"
              "Software\\Orvantis bsound 1\n");

}

// Whatever stands in the file's place is neither read nor replaced, and the
// refusal says why in the player's words.
TEST_F(SettingsStoreTest, SomethingThatIsNotAFileIsNeitherReadNorReplaced) {
    dir_.makeFolder("config/settings");  // a folder in the file's place
    ASSERT_EQ(::mkfifo(dir_.at("pipe").c_str(), 0600), 0);  // reading must not wait for a writer
    dir_.write("plain", "x");                                // a folder that cannot be made
    // One byte over the limit.
    dir_.write("large", std::string(MaxSettingsFileSize + 1, '#'));
    dir_.write("readonly", "Software\\Orvantis currentlevel 5\n");
    ASSERT_EQ(::chmod(dir_.at("readonly").c_str(), 0444), 0);
    // Each path is paired with the exact reason a write must report for it.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {file(), "is a directory"},           {dir_.at("pipe"), "not a file"},
        {dir_.at("plain/settings"), "not a directory"}, {dir_.at("large"), "larger than 8 MB"},
        {dir_.at("readonly"), "the file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        setSettingsFile(c.path);
        // When the path does not exist, both stat results stay zeroed and still compare equal.
        struct stat before {};
        ::stat(c.path.c_str(), &before);
        std::string reason;
        EXPECT_FALSE(writeSettings(Key, {{"currentlevel", 1}}, &reason));
        EXPECT_EQ(reason, c.reason);
        struct stat after {};
        ::stat(c.path.c_str(), &after);
        // The same inode and mtime show that the path was neither replaced by a new file nor
        // rewritten in place.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtime, before.st_mtime);
    }
    // After the loop, each odd object is checked to still be what it was.
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_TRUE(std::filesystem::is_fifo(dir_.at("pipe")));
    EXPECT_EQ(dir_.read("plain"), "x");
    // The read-only file is still read.
    EXPECT_EQ(readOr("currentlevel"), 5u);
}

// The file the game writes for thousands of levels with results reads back
// whole: what the game writes, it reads.
TEST_F(SettingsStoreTest, AFileOfThousandsOfResultsReadsBackWhole) {
    // 1 + 3 × 12000 = 36001 entries.
    std::vector<NamedSetting> values = {{"currentlevel", 4000}};
    for (uint32_t level = 1; level <= 12000; ++level) {
        values.push_back({"besttime" + std::to_string(level), 100000 + level});
        values.push_back({"besttaps" + std::to_string(level), level % 50});
        values.push_back({"beststars" + std::to_string(level), level % 4});
    }
    ASSERT_TRUE(writeSettings(Key, values));
    // The file passes one megabyte, well beyond a handful of lines.
    EXPECT_GT(std::filesystem::file_size(file()), 1000000u);
    // Another write changes one value and keeps every other.
    ASSERT_TRUE(writeSetting(4001, Key, "currentlevel"));
    // Entries come back in file order; the rewrite of currentlevel keeps it in first place.
    const std::vector<NamedSetting> back = readSettings(Key);
    ASSERT_EQ(back.size(), values.size());
    EXPECT_EQ(back[0].value, 4001u);
    for (size_t i = 1; i < values.size(); ++i) {
        ASSERT_EQ(back[i].name, values[i].name);
        ASSERT_EQ(back[i].value, values[i].value);
    }
    // More than the reader takes is not written.
    values.resize(300000, NamedSetting{"x", 1});
    for (size_t i = 36001; i < values.size(); ++i) values[i].name = "dailyresult" + std::to_string(i);
    std::string reason;
    EXPECT_FALSE(writeSettings(Key, values, &reason));
    EXPECT_EQ(reason, "the settings would be larger than 8 MB");
    // The refused write leaves the earlier file readable.
    EXPECT_EQ(readOr("currentlevel"), 4001u);
}

// A file that cannot be read is set aside at the start, never overwritten: under
// a name of its own that no earlier one has taken.
TEST_F(SettingsStoreTest, AnUnreadableFileIsSetAsideUnderANewName) {
    std::string keptAs;
    std::string reason;
    // A missing file counts as usable, because there is nothing to set aside.
    EXPECT_EQ(setAsideUnreadableSettings(keptAs, reason), SettingsFileCheck::Usable);  // none yet
    dir_.write("config/settings", "Software\\Orvantis currentlevel 5\n");
    EXPECT_EQ(setAsideUnreadableSettings(keptAs, reason), SettingsFileCheck::Usable);
    EXPECT_TRUE(keptAs.empty());

    const std::string large = "Software\\Orvantis currentlevel 5\n" + std::string(MaxSettingsFileSize, '#');
    // The second round finds the first name taken and picks the next numbered one.
    for (const char* expected : {"config/settings.unreadable", "config/settings.unreadable-2"}) {
        dir_.write("config/settings", large);
        EXPECT_EQ(setAsideUnreadableSettings(keptAs, reason), SettingsFileCheck::SetAside);
        EXPECT_EQ(keptAs, dir_.at(expected));
        EXPECT_EQ(reason, "larger than 8 MB");
        EXPECT_EQ(dir_.read(expected), large);
        // The original path is now free, so the next write starts a new file.
        EXPECT_FALSE(settingsFileExists());
    }
    ASSERT_TRUE(writeSetting(2, Key, "currentlevel"));
    EXPECT_EQ(readOr("currentlevel"), 2u);

    // What is no file is no file to set aside: the saves say what it is.
    std::filesystem::remove(file());
    // A folder is not set aside; it is left alone for later writes to report.
    dir_.makeFolder("config/settings");
    EXPECT_EQ(setAsideUnreadableSettings(keptAs, reason), SettingsFileCheck::Usable);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

// A settings file kept elsewhere and linked in (as a set of dotfiles does it) is
// written where the link leads; the link stays.
TEST_F(SettingsStoreTest, ALinkedFileIsWrittenWhereTheLinkLeads) {
    dir_.write("dotfiles/vantrel/settings", "Software\\Orvantis lastlevel 7\n");
    dir_.makeFolder("config");
    // The relative target is resolved from the link's own folder, config.
    ASSERT_EQ(::symlink("../dotfiles/vantrel/settings", file().c_str()), 0);  // relative, one of two links
    // A link to the first link, so two links must be followed.
    ASSERT_EQ(::symlink(file().c_str(), dir_.at("outer").c_str()), 0);
    for (const std::string& link : {file(), dir_.at("outer")}) {
        setSettingsFile(link);
        ASSERT_TRUE(writeSetting(3, Key, "currentlevel"));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(dir_.read("dotfiles/vantrel/settings"),
                  "# Vantrel settings: sub-key, value name, value\n"
                  "Software\\Orvantis lastlevel 7\n"
                  "Software\\Orvantis currentlevel 3\n");
        // The link stays a link and no temporary file is left beside it.
        EXPECT_EQ(dir_.names("config"), std::vector<std::string>{"settings"});
    }
    // A loop of links is refused.
    ASSERT_EQ(::symlink(dir_.at("loop2").c_str(), dir_.at("loop1").c_str()), 0);
    ASSERT_EQ(::symlink(dir_.at("loop1").c_str(), dir_.at("loop2").c_str()), 0);
    setSettingsFile(dir_.at("loop1"));
    std::string reason;
    EXPECT_FALSE(writeSettings(Key, {{"currentlevel", 1}}, &reason));
    EXPECT_EQ(reason, "too many levels of symbolic links");
    EXPECT_TRUE(std::filesystem::is_symlink(dir_.at("loop1")));
}

TEST_F(SettingsStoreTest, KeepingNoSettingsReadsNothingAndWritesNothing) {
    dir_.write("config/settings", "Software\\Orvantis currentlevel 5\n");
    // From here on, reads find nothing and valid writes report success without touching the file.
    keepNoSettings();
    EXPECT_EQ(readOr("currentlevel"), 0xDEADBEEFu);
    EXPECT_TRUE(writeSetting(3, Key, "currentlevel"));
    // A name that cannot be stored is still refused.
    EXPECT_FALSE(writeSetting(3, Key, "bad name"));
    EXPECT_EQ(dir_.read("config/settings"), "Software\\Orvantis currentlevel 5\n");
    // Reading works again only after the state is reset and the file is chosen again.
    resetProcessState();
    setSettingsFile(file());
    EXPECT_EQ(readOr("currentlevel"), 5u);
}

TEST_F(SettingsStoreTest, NamesThatCannotBeStoredAreRefused) {
    ASSERT_TRUE(writeSetting(1, Key, "currentlevel"));
    const std::string before = dir_.read("config/settings");
    // Each of these names is empty or holds a space, tab, line feed, leading '#' or NUL, which
    // would break the line format of sub-key, name and value.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "currentlevel"},     {Key, ""},           {"Software Orvantis", "x"}, {Key, "current level"},
        {Key, "a\nb 5\nc"},       {Key, "tab\there"},  {"#comment", "x"},          {Key, "#x"},
        {Key, std::string("a\0b", 3)},
    };
    for (const auto& [subKey, name] : bad) {
        SCOPED_TRACE(subKey + "/" + name);
        EXPECT_FALSE(writeSetting(2, subKey, name));
        uint32_t value = 77;
        // Reads with such names also fail and leave the value untouched.
        EXPECT_FALSE(readSetting(value, subKey, name));
        EXPECT_EQ(value, 77u);
    }
    EXPECT_EQ(dir_.read("config/settings"), before);
}

TEST_F(SettingsStoreTest, TheFileCanBeChosenAndReset) {
    // ScopedEnv sets the variable for this scope only.
    ScopedEnv config("XDG_CONFIG_HOME", "/xdg/conf");
    ScopedEnv home("HOME", "/home/player");
    // The path chosen in SetUp is still in effect.
    EXPECT_EQ(settingsFile(), file());
    // An empty path goes back to the default.
    setSettingsFile("");
    EXPECT_EQ(settingsFile(), "/xdg/conf/vantrel/settings");
    setSettingsFile(dir_.at("other"));
    EXPECT_EQ(settingsFile(), dir_.at("other"));
    resetSettingsFile();
    EXPECT_EQ(settingsFile(), "/xdg/conf/vantrel/settings");
}

TEST_F(SettingsStoreTest, DefaultFileFollowsTheConfigFolderOrHome) {
    struct Case {
        const char* config;
        const char* home;
        std::string expected;
    };
    // An absolute XDG_CONFIG_HOME is used as given. An unset, empty or relative one falls back to
    // HOME/.config, and a trailing slash on HOME is not doubled.
    const std::vector<Case> cases = {
        {"/xdg/conf", "/home/player", "/xdg/conf/vantrel/settings"},
        {nullptr, "/home/player", "/home/player/.config/vantrel/settings"},
        {"", "/home/player/", "/home/player/.config/vantrel/settings"},
        {"relative/conf", "/home/player", "/home/player/.config/vantrel/settings"},
    };
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(defaultSettingsFile(), c.expected);
    }
}

}  // namespace

}  // namespace vantrel
