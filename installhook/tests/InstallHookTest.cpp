/*
 * Tests the setup library's C exports against a scratch game folder that SetUp builds under a
 * fresh temporary root: the program, a data file, and an outside file that must never change. Each
 * test may add a user level folder, calls Install_Init, Uninstall_Init or the exit functions, and
 * checks that folder, the rest of the installation and what was asked. The globals asked and
 * answer are shared with recordQuestion, which SetUp installs as the question callback, so SetUp
 * resets them and TearDown puts back the default way of asking before removing the root. Only the
 * answer INSTALLHOOK_ANSWER_NO empties the folder, leaving three empty level files.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "InstallHook.h"

namespace fs = std::filesystem;

namespace {

// What the question callback was asked and what it answers.
std::vector<std::pair<std::string, std::string>> asked;
// Reset to yes by SetUp; a test sets it before uninstall() to choose what the callback returns.
int answer = INSTALLHOOK_ANSWER_YES;

// Stands in for the player: logs each (text, caption) pair and returns whatever answer holds at
// that moment.
int recordQuestion(const char* text, const char* caption) {
    asked.emplace_back(text, caption);
    return answer;
}

// Puts a descriptor in place of standard input for one scope.
class StdinReplacement {
public:
    // The dup comes first so the original standard input survives the dup2 over descriptor 0; the
    // destructor puts that copy back.
    explicit StdinReplacement(int fd) : saved_(::dup(STDIN_FILENO)) { ::dup2(fd, STDIN_FILENO); }
    ~StdinReplacement() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
        // Reads from /dev/null or the terminal can leave stdin's end-of-file or error flag set;
        // clearing it keeps later reads in this process from seeing that state.
        std::clearerr(stdin);
    }

private:
    // A duplicate owned by this object and closed in the destructor.
    int saved_;
};

class InstallHookTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable NUL-terminated
        // array; the vector copy provides one.
        std::string pattern = (fs::temp_directory_path() / "installhook-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // A fatal assertion in SetUp stops the test before anything is written outside the
        // temporary root.
        ASSERT_NE(::mkdtemp(buffer.data()), nullptr);
        root_ = buffer.data();
        install_ = root_ / "install";
        levels_ = install_ / "Kwix_UserLevel";
        outside_ = root_ / "outside";
        fs::create_directories(install_ / "Kwix");
        fs::create_directories(outside_);
        // These three files are what expectInstallationUntouched compares afterwards.
        write(install_ / "vantrel", "program");
        write(install_ / "Kwix" / "Tick.wav", "sound");
        write(outside_ / "keep.lvl", "precious");
        // The globals outlive each test, so a previous test's answer or log must not leak in.
        asked.clear();
        answer = INSTALLHOOK_ANSWER_YES;
        // With the callback in place, no test reaches the default question unless it removes it.
        installhook_set_question(recordQuestion);
    }
    void TearDown() override {
        // Runs before the root is removed; nullptr restores the default way of asking.
        installhook_set_question(nullptr);
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(root_, ignored);
    }

    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Names in a folder with their sizes (-1: not a regular file), in name order.
    static std::vector<std::pair<std::string, long>> contents(const fs::path& folder) {
        std::vector<std::pair<std::string, long>> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            // is_regular_file follows links, so a link to the 8-byte keep.lvl would report 8; the
            // is_symlink check lists it as -1 instead.
            long size = e.is_regular_file() && !e.is_symlink() ? static_cast<long>(e.file_size()) : -1;
            out.emplace_back(e.path().filename().string(), size);
        }
        // Sorting by name makes the listing independent of directory_iterator's unspecified order.
        std::sort(out.begin(), out.end());
        return out;
    }
    // Three numbered levels plus notes.txt; after a no, L0007.lvl and notes.txt are expected gone
    // and L0001 to L0003 empty.
    void makeUserLevels() {
        fs::create_directories(levels_);
        write(levels_ / "L0001.lvl", "level one");
        write(levels_ / "L0002.lvl", "level two");
        write(levels_ / "L0007.lvl", "level seven");
        write(levels_ / "notes.txt", "notes");
    }
    // The installed files outside the user level folder are never touched.
    void expectInstallationUntouched() {
        EXPECT_EQ(read(install_ / "vantrel"), "program");
        EXPECT_EQ(read(install_ / "Kwix" / "Tick.wav"), "sound");
        EXPECT_EQ(read(outside_ / "keep.lvl"), "precious");
    }
    int uninstall() { return Uninstall_Init(nullptr, install_.c_str()); }

    const std::vector<std::pair<std::string, long>> threeEmptyLevels = {
        {"L0001.lvl", 0}, {"L0002.lvl", 0}, {"L0003.lvl", 0}};

    fs::path root_, install_, levels_, outside_;
};

TEST_F(InstallHookTest, TheExportsAreFoundByTheirPlainNames) {
    // Looking exports up by plain name with dlsym fails for any function without C linkage.
    void* library = ::dlopen(INSTALLHOOK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const char* name : {"Install_Init", "Install_Exit", "Uninstall_Init", "Uninstall_Exit",
                             "installhook_set_question"})
        EXPECT_NE(::dlsym(library, name), nullptr) << name;
    // The terminal helper must not be visible under that plain name.
    EXPECT_EQ(::dlsym(library, "askOnTerminal"), nullptr);
    ::dlclose(library);
}

TEST_F(InstallHookTest, InstallingAndTheEndOfRemovalDoNothing) {
    makeUserLevels();
    const auto before = contents(levels_);
    // Arbitrary arguments, including a null folder; none may ask or change anything.
    EXPECT_EQ(Install_Init(nullptr, 1, 0, install_.c_str()), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(Install_Init(nullptr, 0, 1, nullptr), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(Install_Exit(nullptr, install_.c_str(), 1, 2, 3, 4, 5), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(Uninstall_Exit(nullptr), INSTALLHOOK_CONTINUE);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(contents(levels_), before);
    expectInstallationUntouched();
}

TEST_F(InstallHookTest, AnyAnswerButNoKeepsTheLevels) {
    makeUserLevels();
    const auto before = contents(levels_);
    // Values other than INSTALLHOOK_ANSWER_NO, each run against the same folder, must keep every
    // file.
    for (int a : {INSTALLHOOK_ANSWER_YES, 0, -1, 3, 6, 7}) {
        SCOPED_TRACE(a);
        answer = a;
        asked.clear();
        EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
        // Fatal so that asked[0] is never read from an empty log.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, "Do you wish to keep your user levels ?");
        EXPECT_EQ(asked[0].second, "Confirm");
        EXPECT_EQ(contents(levels_), before);
    }
    expectInstallationUntouched();
}

TEST_F(InstallHookTest, NoLeavesThreeEmptyLevelsAndOnlyDeletesFilesInTheFolder) {
    makeUserLevels();
    fs::create_directories(levels_ / "sub");
    write(levels_ / "sub" / "L0005.lvl", "nested");
    // A file link, a folder link and a subfolder: none are plain files directly in the folder, so
    // all must survive.
    fs::create_symlink(outside_ / "keep.lvl", levels_ / "link.lvl");
    fs::create_symlink(outside_, levels_ / "linkdir");
    answer = INSTALLHOOK_ANSWER_NO;

    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(contents(levels_), (std::vector<std::pair<std::string, long>>{
                                     {"L0001.lvl", 0}, {"L0002.lvl", 0}, {"L0003.lvl", 0},
                                     {"link.lvl", -1}, {"linkdir", -1}, {"sub", -1}}));
    EXPECT_EQ(read(levels_ / "sub" / "L0005.lvl"), "nested");
    // keep.lvl still has 8 bytes, so nothing was truncated through link.lvl.
    EXPECT_EQ(contents(outside_), (std::vector<std::pair<std::string, long>>{{"keep.lvl", 8}}));
    expectInstallationUntouched();

    // Plain level files only: exactly the three empty ones remain.
    fs::remove(levels_ / "link.lvl");
    fs::remove(levels_ / "linkdir");
    fs::remove_all(levels_ / "sub");
    // L0003.lvl now has content; the second removal must truncate it to 0 bytes.
    write(levels_ / "L0003.lvl", "again");
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(contents(levels_), threeEmptyLevels);
}

TEST_F(InstallHookTest, TheFolderIsFoundWithoutRegardToCase) {
    fs::create_directories(install_ / "KWIX_USERLEVEL");
    write(install_ / "KWIX_USERLEVEL" / "L0009.LVL", "x");
    answer = INSTALLHOOK_ANSWER_NO;
    // A trailing slash on the install folder must still locate the level folder.
    std::string withSlash = install_.string() + "/";
    EXPECT_EQ(Uninstall_Init(nullptr, withSlash.c_str()), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(contents(install_ / "KWIX_USERLEVEL"), threeEmptyLevels);

    // With two spellings, the game's own folder is the one emptied.
    makeUserLevels();
    write(install_ / "KWIX_USERLEVEL" / "L0009.LVL", "x");
    // Both Kwix_UserLevel and KWIX_USERLEVEL now exist; only the exact spelling is emptied, and
    // L0009.LVL in the other stays.
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(contents(levels_), threeEmptyLevels);
    EXPECT_EQ(read(install_ / "KWIX_USERLEVEL" / "L0009.LVL"), "x");
}

TEST_F(InstallHookTest, AnEmptyOrMissingFolderGetsNoFiles) {
    answer = INSTALLHOOK_ANSWER_NO;
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    // A missing folder is not created.
    EXPECT_FALSE(fs::exists(levels_));

    fs::create_directories(levels_);
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    // An empty folder receives no level files, unlike a folder that had files removed.
    EXPECT_TRUE(fs::is_empty(levels_));

    // A file in the folder's place.
    fs::remove(levels_);
    // A regular file where the folder should be is left as it is.
    write(levels_, "not a folder");
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(read(levels_), "not a folder");
    expectInstallationUntouched();
}

TEST_F(InstallHookTest, AFolderThatIsALinkIsNotEntered) {
    // levels_ itself is a link to outside_; a no must not reach keep.lvl through it.
    fs::create_directory_symlink(outside_, levels_);
    answer = INSTALLHOOK_ANSWER_NO;
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(contents(outside_), (std::vector<std::pair<std::string, long>>{{"keep.lvl", 8}}));
    expectInstallationUntouched();
}

TEST_F(InstallHookTest, PipesInTheFolderAreLeftAndNeverWaitedOn) {
    makeUserLevels();
    // Opening a pipe for writing blocks until a reader appears, so removal has to skip it rather
    // than truncate or recreate L0003.lvl.
    ASSERT_EQ(::mkfifo((levels_ / "L0003.lvl").c_str(), 0600), 0);
    answer = INSTALLHOOK_ANSWER_NO;
    EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(contents(levels_), (std::vector<std::pair<std::string, long>>{
                                     {"L0001.lvl", 0}, {"L0002.lvl", 0}, {"L0003.lvl", -1}}));
    EXPECT_TRUE(fs::is_fifo(levels_ / "L0003.lvl"));
}

TEST_F(InstallHookTest, UnusableDirectoriesAreIgnored) {
    makeUserLevels();
    const auto before = contents(levels_);
    answer = INSTALLHOOK_ANSWER_NO;
    // Nothing to look at: not even the question.
    std::string overlong(PATH_MAX, 'a');
    std::string longInstall = install_.string() + std::string(PATH_MAX, '/');
    for (const char* dir : {static_cast<const char*>(nullptr), "", overlong.c_str(), longInstall.c_str()})
        EXPECT_EQ(Uninstall_Init(nullptr, dir), INSTALLHOOK_CONTINUE);
    EXPECT_TRUE(asked.empty());

    // A folder that is not there, or a file: asked, nothing found.
    std::string missing = (root_ / "nowhere").string();
    std::string file = (install_ / "vantrel").string();
    for (const std::string& dir : {missing, file})
        EXPECT_EQ(Uninstall_Init(nullptr, dir.c_str()), INSTALLHOOK_CONTINUE);
    // Both usable-looking paths were asked about, yet nothing was created or removed.
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(contents(levels_), before);
    expectInstallationUntouched();
}

TEST_F(InstallHookTest, WithoutATerminalTheDefaultKeepsTheLevels) {
    makeUserLevels();
    const auto before = contents(levels_);
    // Removing the callback brings back the default, which with standard input on /dev/null cannot
    // ask and keeps the levels.
    installhook_set_question(nullptr);
    int devNull = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(devNull, 0);
    {
        StdinReplacement input(devNull);
        EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    }
    ::close(devNull);
    EXPECT_EQ(contents(levels_), before);
}

TEST_F(InstallHookTest, OnATerminalTheDefaultAsksThere) {
    makeUserLevels();
    const auto before = contents(levels_);
    installhook_set_question(nullptr);
    // The master side is where the test types; O_NOCTTY keeps the terminal from becoming this
    // process's controlling terminal.
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    {
        StdinReplacement input(terminal);
        // Each line is a reply other than no and each removal consumes one line, so every reply
        // keeps the levels.
        for (const char* typed : {"yes\n", "\n", "maybe\n", "nope\n"}) {
            ASSERT_GT(::write(master, typed, std::strlen(typed)), 0);
            EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
            EXPECT_EQ(contents(levels_), before) << typed;
        }
        // Spaces around it and a capital letter still count as no; five bytes, newline included.
        ASSERT_GT(::write(master, " No \n", 5), 0);
        EXPECT_EQ(uninstall(), INSTALLHOOK_CONTINUE);
    }
    ::close(terminal);
    ::close(master);
    // Checked after the scope has put standard input back.
    EXPECT_EQ(contents(levels_), threeEmptyLevels);
}

}  // namespace
