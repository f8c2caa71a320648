/*
 * Tests how relative game paths, written with backslashes, are turned into paths under the program
 * directory or a per-user data folder, and how files there are found, named and played. A fixture
 * points a test platform at a scratch directory and sends sound playback into a list, so each test
 * starts from a reset process state. playCue is checked through that list and through the
 * platform's recorded cues and messages. The player-path tests set XDG_DATA_HOME and HOME through
 * scoped environment changes and move the program directory between a writable, a missing and a
 * read-only folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/EditorWorkFiles.h"
#include "app/ProcessState.h"
#include "base/FilePaths.h"
#include "base/InputState.h"
#include "base/SoundCue.h"
#include "base/SoundOutput.h"
#include "tests/ProgramDirPlatform.h"
#include "tests/ScopedEnv.h"
#include "tests/ScratchDirectory.h"

namespace vantrel {

namespace {

// Filled by the sound hook installed in SetUp. The hook's lambda captures nothing, so it reaches
// the list as a namespace-scope variable; SetUp clears it before each test.
std::vector<std::string> playedFiles;

class FilePathsTest : public ::testing::Test {
protected:
    // The order matters: the process state is reset first, then the platform that resolves the
    // program directory is installed, and then the sound hook is set.
    void SetUp() override {
        resetProcessState();
        platform_.setDirectory(dir_.path());
        setPlatform(&platform_);
        appRunning = true;
        playedFiles.clear();
        SoundOutputHooks hooks;
        hooks.playFile = [](const std::string& path) { playedFiles.push_back(path); };
        setSoundOutputHooks(hooks);
    }
    void TearDown() override {
        resetProcessState();
    }

    ScratchDirectory dir_;
    ProgramDirPlatform platform_;
};

TEST_F(FilePathsTest, ToProgramPathAppendsTheRelativePathToTheProgramDirectory) {
    // Each backslash becomes a slash, and the result is appended to the program directory with one
    // slash between them.
    std::string path = "Kwix\\Tick.wav";
    ASSERT_TRUE(toProgramPath(path));
    EXPECT_EQ(path, dir_.path() + "/Kwix/Tick.wav");

    path = "record.rcd";
    ASSERT_TRUE(toProgramPath(path));
    EXPECT_EQ(path, dir_.path() + "/record.rcd");

    // The program directory is looked up on every call.
    platform_.setDirectory("/elsewhere");
    path = "Kwix_Level";
    ASSERT_TRUE(toProgramPath(path));
    EXPECT_EQ(path, "/elsewhere/Kwix_Level");
}

TEST_F(FilePathsTest, ToProgramPathFailsWithoutAProgramDirectory) {
    // A program file with no slash in it leaves no directory that could be cut from it.
    struct NoSeparator : ProgramDirPlatform {
        std::string programFile() override { return "vantrel"; }
    };
    NoSeparator noSeparator;
    ProgramDirPlatform unknown;  // empty program file
    // Both platforms must refuse the path and leave it exactly as it was given.
    for (Platform* p : std::vector<Platform*>{&unknown, &noSeparator}) {
        setPlatform(p);
        std::string path = "Kwix\\Tick.wav";
        EXPECT_FALSE(toProgramPath(path));
        EXPECT_EQ(path, "Kwix\\Tick.wav");
    }
}

// The program directory is taken as the system writes it, a backslash in a
// folder's name included, and no path is cut, however deep the directory.
TEST_F(FilePathsTest, ToProgramPathKeepsTheWholeProgramDirectory) {
    // The path is over 400 characters: two 200-character folders, plus a folder whose name holds a
    // backslash.
    const std::string deep = dir_.path() + "/" + std::string(200, 'd') + "/with\\backslash/" + std::string(200, 'e');
    // The write is relative to the scratch directory, so the scratch path and its following slash
    // are cut off the front.
    dir_.write(deep.substr(dir_.path().size() + 1) + "/Kwix_Level/crossing.bmp", "x");
    platform_.setDirectory(deep);
    std::string path = "Kwix_Level\\crossing.bmp";
    ASSERT_TRUE(toProgramPath(path));
    EXPECT_EQ(path, deep + "/Kwix_Level/crossing.bmp");
    EXPECT_GT(path.size(), 400u);
    EXPECT_TRUE(fileExists(path));
}

// The lookup ignores letter case in every component, and a trailing slash after a directory still
// counts as existing.
TEST_F(FilePathsTest, FileExistsForFilesAndDirectoriesInAnyLetterCase) {
    dir_.write("Kwix_Level/empty.bmp", "x");
    EXPECT_TRUE(fileExists(dir_.at("Kwix_Level/empty.bmp")));
    EXPECT_TRUE(fileExists(dir_.path() + "/Kwix_level/EMPTY.BMP"));
    EXPECT_TRUE(fileExists(dir_.path() + "/kwix_level"));
    EXPECT_TRUE(fileExists(dir_.path() + "/kwix_level/"));
    EXPECT_FALSE(fileExists(dir_.path() + "/Kwix_Level/full.bmp"));
    EXPECT_FALSE(fileExists(dir_.path() + "/Kwix/empty.bmp"));
    EXPECT_FALSE(fileExists(""));
    // A backslash is a character of a name, never a separator.
    EXPECT_FALSE(fileExists(dir_.path() + "/Kwix_Level\\empty.bmp"));
    // This writes a file whose single name contains a backslash, so it is reached only through
    // that exact name.
    dir_.write("a\\b.lvl", "x");
    EXPECT_TRUE(fileExists(dir_.path() + "/a\\b.lvl"));
    EXPECT_FALSE(fileExists(dir_.path() + "/a/b.lvl"));
}

// Only a single plain name is joined; backslashes and colons stay part of it. ".", "..", the empty
// name and any name with a slash all give an empty string.
TEST(PathInFolder, JoinsANameAndRefusesWhatIsNoName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"L0001.LVL", "/levels/L0001.LVL"},
        {"..\\..\\outside\\victim.lvl", "/levels/..\\..\\outside\\victim.lvl"},
        {"C:name.lvl", "/levels/C:name.lvl"},
        {"..", ""},
        {".", ""},
        {"", ""},
        {"../outside.lvl", ""},
        {"sub/L0001.lvl", ""},
    };
    // Each case runs with and without a trailing slash on the folder, and the joined path has no
    // doubled slash.
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(pathInFolder("/levels", name), expected) << name;
        EXPECT_EQ(pathInFolder("/levels/", name), expected) << name;
    }
}

// Only the last extension is cut, so "c.d.lvl" gives "c.d". A leading dot also counts as an
// extension, so ".hidden" gives "".
TEST(BareName, CutsFolderAndExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/game/Kwix_UserLevel/L0003.LVL", "L0003"},
        {"L0003", "L0003"},
        {"", ""},
        {"/dir.v2/file", "file"},  // a dot in a folder's name is no extension
        {"/levels/C:name.lvl", "C:name"},
        {"/levels/..\\..\\outside\\victim.lvl", "..\\..\\outside\\victim"},  // one name
        {"/a/b/c.d.lvl", "c.d"},
        {"trailing/", ""},
        {".hidden", ""},
    };
    for (const auto& [input, expected] : cases) {
        std::string s = input;
        bareName(s);
        EXPECT_EQ(s, expected) << input;
    }
}

// The hook gets the resolved absolute path, while the platform records the cue exactly as it was
// passed.
TEST_F(FilePathsTest, PlayCuePlaysAnExistingSoundByItsFullPath) {
    dir_.write("Kwix/Tick.wav", "RIFF");
    playCue("Kwix\\Tick.wav");
    EXPECT_TRUE(appRunning);
    EXPECT_TRUE(platform_.messages.empty());
    ASSERT_EQ(playedFiles.size(), 1u);
    EXPECT_EQ(playedFiles[0], dir_.path() + "/Kwix/Tick.wav");
    EXPECT_EQ(platform_.cues, std::vector<std::string>{"Kwix\\Tick.wav"});
}

// A missing sound clears appRunning, plays nothing, and produces exactly one message that names
// the resolved path.
TEST_F(FilePathsTest, PlayCueOfAMissingSoundStopsTheProgramWithOneMessage) {
    playCue("Kwix\\Tick.wav");
    EXPECT_FALSE(appRunning);
    EXPECT_TRUE(playedFiles.empty());
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0],
              "error: cannot find file <" + dir_.path() + "/Kwix/Tick.wav>. Please re-install the product.");
}

// With no program directory, the path cannot be resolved, so the message names the relative path
// unchanged.
TEST_F(FilePathsTest, PlayCueWithoutAProgramDirectoryNamesTheRelativePath) {
    platform_.setDirectory("");
    playCue("Kwix\\NoSuchCue.wav");
    EXPECT_FALSE(appRunning);
    ASSERT_EQ(platform_.messages.size(), 1u);
    EXPECT_EQ(platform_.messages[0], "error: cannot find file <Kwix\\NoSuchCue.wav>. Please re-install the product.");
}

// The scratch program directory is writable, so each player path is the same as its program path.
TEST_F(FilePathsTest, PlayerFilesStayInAProgramDirectoryThePlayerCanWrite) {
    ScopedEnv data("XDG_DATA_HOME", dir_.at("data").c_str());
    for (const char* relative : {"Kwix_UserLevel", "record.rcd", TestFile}) {
        std::string player = relative;
        std::string program = relative;
        ASSERT_TRUE(toPlayerPath(player));
        ASSERT_TRUE(toProgramPath(program));
        EXPECT_EQ(player, program);
    }
    EXPECT_TRUE(preparePlayerDirectory());
    EXPECT_FALSE(fileExists(dir_.at("data")));  // nothing made for an installation of one's own
}

// A directory that cannot be written sends player files to the data folder. Game data is still
// read from the program directory.
TEST_F(FilePathsTest, PlayerFilesOfAProgramDirectoryThatCannotBeWrittenGoToTheDataFolder) {
    // A directory this user cannot write: one that does not exist, and (for a user
    // whom permissions bind) one without write permission. The read-only mount of
    // a system-wide installation is played end to end by the packaging tests.
    std::vector<std::string> programDirectories = {dir_.at("not/there")};
    dir_.makeFolder("installed/Kwix_UserLevel");
    // The root user bypasses write permission, so the read-only case is added only for other
    // users.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(dir_.at("installed").c_str(), 0555), 0);
        programDirectories.push_back(dir_.at("installed"));
    }
    for (const std::string& programDirectory : programDirectories) {
        SCOPED_TRACE(programDirectory);
        platform_.setDirectory(programDirectory);
        {
            ScopedEnv data("XDG_DATA_HOME", dir_.at("data").c_str());
            std::string path = "Kwix\\cancel_backup.lvl";
            ASSERT_TRUE(toPlayerPath(path));
            // An absolute XDG_DATA_HOME gives <data>/vantrel/<relative path with slashes>.
            EXPECT_EQ(path, dir_.at("data/vantrel/Kwix/cancel_backup.lvl"));
            // The game's data is still read from the program directory.
            path = "Kwix\\Tick.wav";
            ASSERT_TRUE(toProgramPath(path));
            EXPECT_EQ(path, programDirectory + "/Kwix/Tick.wav");

            // Preparing the data folder creates Kwix_UserLevel with mode 0700, and creates Kwix
            // beside it.
            EXPECT_TRUE(preparePlayerDirectory());
            struct stat st {};
            ASSERT_EQ(::stat(dir_.at("data/vantrel/Kwix_UserLevel").c_str(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_TRUE(fileExists(dir_.at("data/vantrel/Kwix")));
        }
        {
            // Without XDG_DATA_HOME (or with a relative one): ~/.local/share.
            ScopedEnv data("XDG_DATA_HOME", "relative/data");
            ScopedEnv home("HOME", dir_.at("home").c_str());
            std::string path = "record.rcd";
            ASSERT_TRUE(toPlayerPath(path));
            EXPECT_EQ(path, dir_.at("home/.local/share/vantrel/record.rcd"));
            EXPECT_TRUE(preparePlayerDirectory());
            EXPECT_TRUE(fileExists(dir_.at("home/.local/share/vantrel/Kwix_UserLevel")));
        }
    }
    ::chmod(dir_.at("installed").c_str(), 0755);
}

// The data folder would lie under a regular file and the program directory does not exist, so no
// folder can be made.
TEST_F(FilePathsTest, PreparingThePlayerDirectoryFailsWhereNothingCanBeMade) {
    platform_.setDirectory(dir_.at("not/there"));
    dir_.write("file", "x");
    ScopedEnv data("XDG_DATA_HOME", dir_.at("file/data").c_str());
    EXPECT_FALSE(preparePlayerDirectory());
}

}  // namespace

}  // namespace vantrel
