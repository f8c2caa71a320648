// The setup library as an installer sees it: loaded at run time, the four entry
// points found by name, the question answered on the terminal.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include "InstallHook.h"
#include "TestSupport.h"

namespace installhook_test {
namespace {

// Must match what askOnTerminal writes: caption, ": ", the question and " [y/n] ".
const std::string Prompt = "Confirm: Do you wish to keep your user levels ? [y/n] ";

// How often the question was put on the terminal (the echo of the typing shows too).
size_t timesAsked(const std::string& shown) {
    size_t n = 0;
    // Each match resumes one byte further on, so every full occurrence of the prompt is counted
    // once.
    for (size_t at = shown.find(Prompt); at != std::string::npos; at = shown.find(Prompt, at + 1)) ++n;
    return n;
}

class HookLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        forgetTheDisplay();
        // Loaded the same way the setup tool loads it, with immediate binding and local symbols.
        library_ = ::dlopen(INSTALLHOOK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << ::dlerror();
        installInit = reinterpret_cast<Install_Init_Function>(::dlsym(library_, "Install_Init"));
        installExit = reinterpret_cast<Install_Exit_Function>(::dlsym(library_, "Install_Exit"));
        uninstallInit = reinterpret_cast<Uninstall_Init_Function>(::dlsym(library_, "Uninstall_Init"));
        uninstallExit = reinterpret_cast<Uninstall_Exit_Function>(::dlsym(library_, "Uninstall_Exit"));
        // A failed assertion in SetUp stops the test body from running with null function
        // pointers.
        ASSERT_TRUE(installInit && installExit && uninstallInit && uninstallExit);
    }
    void TearDown() override {
        if (library_) ::dlclose(library_);
    }

    // Uninstall_Init on the scratch installation with `typed` on the terminal;
    // returns what the terminal showed.
    std::string uninstallAnswering(const std::string& typed, const char* dir = nullptr) {
        // The typed text is in place only while this object lives, which spans the call below.
        TypedOnTerminal terminal(typed);
        EXPECT_TRUE(terminal.ok());
        EXPECT_EQ(uninstallInit(nullptr, dir ? dir : scratch.install.c_str()), INSTALLHOOK_CONTINUE);
        return terminal.shown();
    }

    ScratchInstall scratch;
    void* library_ = nullptr;
    Install_Init_Function installInit = nullptr;
    Install_Exit_Function installExit = nullptr;
    Uninstall_Init_Function uninstallInit = nullptr;
    Uninstall_Exit_Function uninstallExit = nullptr;
};

TEST_F(HookLibraryTest, OnlyTheFourEntryPointsAreVisible) {
    // Internal functions, both by plain name and by their C++ mangled names, must not be found:
    // the visibility attribute exports only the four entry points.
    for (const char* name : {"installhook_set_question", "askOnTerminal", "askOnDesktop", "removeUserLevels",
                             "_ZN11installhook16removeUserLevelsEPKc", "_ZN11installhook3askEPKcS1_RKNS_12QuestionWaysE"})
        EXPECT_EQ(::dlsym(library_, name), nullptr) << name;
}

TEST_F(HookLibraryTest, InstallingAndTheEndOfRemovalAskNothingAndTouchNothing) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    TypedOnTerminal terminal("n\n");
    EXPECT_EQ(installInit(nullptr, 1, 0, scratch.install.c_str()), INSTALLHOOK_CONTINUE);
    // A null installation folder does not stop installation.
    EXPECT_EQ(installInit(nullptr, 0, 1, nullptr), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(installExit(nullptr, scratch.install.c_str(), 1, 2, 3, 4, 5), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(uninstallExit(nullptr), INSTALLHOOK_CONTINUE);
    EXPECT_EQ(timesAsked(terminal.shown()), 0u);
    // Input still waiting shows that none of these calls read standard input.
    EXPECT_GT(terminal.unread(), 0);
    EXPECT_EQ(listFolder(scratch.levels), before);
    EXPECT_TRUE(scratch.restUntouched());
}

TEST_F(HookLibraryTest, AnyAnswerButNoKeepsEverything) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    // Yes, an empty line, other words, the end of input.
    for (const char* typed : {"y\n", "YES\n", "\n", "maybe\n", "nope\n", "n o\n", "\x04"}) {
        SCOPED_TRACE(typed);
        std::string shown = uninstallAnswering(typed);
        EXPECT_EQ(timesAsked(shown), 1u) << shown;
        EXPECT_EQ(listFolder(scratch.levels), before);
    }
    EXPECT_TRUE(scratch.restUntouched());
}

TEST_F(HookLibraryTest, WithoutATerminalOrADisplayNothingIsAskedAndEverythingKept) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    int devNull = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(devNull, 0);
    // Standard input is replaced by /dev/null, which is not a terminal, so the terminal way
    // reports Unavailable and the levels are kept. The original input is restored afterwards.
    int saved = ::dup(STDIN_FILENO);
    ::dup2(devNull, STDIN_FILENO);
    EXPECT_EQ(uninstallInit(nullptr, scratch.install.c_str()), INSTALLHOOK_CONTINUE);
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(devNull);
    EXPECT_EQ(listFolder(scratch.levels), before);
}

TEST_F(HookLibraryTest, NoLeavesExactlyThreeEmptyLevels) {
    // Blanks including a trailing "\r" are trimmed and letters are lower-cased, so all four
    // spellings read as "no".
    for (const char* typed : {"n\n", "no\n", " No \n", "NO\r\n"}) {
        SCOPED_TRACE(typed);
        scratch.makeUserLevels();
        // The third level has content, so the test checks that the recreated file is truncated to
        // empty.
        writeFile(scratch.levels / "L0003.lvl", "level three");
        std::string shown = uninstallAnswering(typed);
        EXPECT_EQ(timesAsked(shown), 1u) << shown;
        EXPECT_EQ(listFolder(scratch.levels), ThreeEmptyLevels);
        EXPECT_TRUE(scratch.restUntouched());
    }
}

TEST_F(HookLibraryTest, NoNeitherEntersSubfoldersNorFollowsLinks) {
    scratch.makeUserLevels();
    fs::create_directories(scratch.levels / "sub");
    writeFile(scratch.levels / "sub" / "L0005.lvl", "nested");
    fs::create_symlink(scratch.outside / "keep.lvl", scratch.levels / "link.lvl");
    fs::create_symlink(scratch.outside, scratch.levels / "linkdir");
    // A link in place of one of the three files is not written through.
    fs::remove(scratch.levels / "L0002.lvl");
    // Opening with O_NOFOLLOW fails on this link, so L0002.lvl stays a link and the file outside
    // keeps its content.
    fs::create_symlink(scratch.outside / "keep.lvl", scratch.levels / "L0002.lvl");
    // A pipe is not a regular file, so it is not deleted, and the non-blocking open fails instead
    // of waiting for a reader.
    ASSERT_EQ(::mkfifo((scratch.levels / "L0003.lvl").c_str(), 0600), 0);

    uninstallAnswering("n\n");
    // Only L0001.lvl is recreated as a plain empty file. Every other entry stays in the form it
    // had.
    EXPECT_EQ(listFolder(scratch.levels), (Listing{{"L0001.lvl", 0},
                                                   {"L0002.lvl", -1},
                                                   {"L0003.lvl", -1},
                                                   {"link.lvl", -1},
                                                   {"linkdir", -1},
                                                   {"sub", -1}}));
    EXPECT_EQ(readFile(scratch.levels / "sub" / "L0005.lvl"), "nested");
    EXPECT_TRUE(fs::is_fifo(scratch.levels / "L0003.lvl"));
    EXPECT_TRUE(scratch.restUntouched());
}

TEST_F(HookLibraryTest, NoWithAnEmptyOrMissingFolderDeletesAndCreatesNothing) {
    // A missing folder fails to open, so nothing is created.
    uninstallAnswering("n\n");
    EXPECT_FALSE(fs::exists(scratch.levels));

    fs::create_directories(scratch.levels);
    uninstallAnswering("n\n");
    // An empty folder returns before the three files are written.
    EXPECT_TRUE(fs::is_empty(scratch.levels));

    // A file in the folder's place.
    fs::remove(scratch.levels);
    // Opening with O_DIRECTORY fails on a plain file, so its content survives.
    writeFile(scratch.levels, "not a folder");
    uninstallAnswering("n\n");
    EXPECT_EQ(readFile(scratch.levels), "not a folder");
    EXPECT_TRUE(scratch.restUntouched());
}

TEST_F(HookLibraryTest, TheFolderIsFoundWithoutRegardToCase) {
    const fs::path upper = scratch.install / "KWIX_USERLEVEL";
    fs::create_directories(upper);
    writeFile(upper / "L0009.LVL", "x");
    // A trailing slash on the installation path still finds the folder.
    const std::string withSlash = scratch.install.string() + "/";
    uninstallAnswering("n\n", withSlash.c_str());
    EXPECT_EQ(listFolder(upper), ThreeEmptyLevels);

    // With two spellings, the game's own folder is the one emptied.
    scratch.makeUserLevels();
    writeFile(upper / "L0009.LVL", "x");
    uninstallAnswering("n\n");
    EXPECT_EQ(listFolder(scratch.levels), ThreeEmptyLevels);
    EXPECT_EQ(readFile(upper / "L0009.LVL"), "x");
}

TEST_F(HookLibraryTest, AFolderThatIsALinkIsNotEntered) {
    // Opening with O_NOFOLLOW refuses the link, so nothing outside it is emptied.
    fs::create_directory_symlink(scratch.outside, scratch.levels);
    uninstallAnswering("n\n");
    EXPECT_TRUE(fs::is_symlink(scratch.levels));
    EXPECT_TRUE(scratch.restUntouched());
}

TEST_F(HookLibraryTest, UnusableFoldersAreIgnoredWithoutAsking) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    const std::string overlong(PATH_MAX, 'a');
    // A real folder padded with PATH_MAX slashes is still rejected by the length check before any
    // question is asked.
    const std::string longInstall = scratch.install.string() + std::string(PATH_MAX, '/');
    for (const char* dir : {static_cast<const char*>(nullptr), "", overlong.c_str(), longInstall.c_str()}) {
        TypedOnTerminal terminal("n\n");
        EXPECT_EQ(uninstallInit(nullptr, dir), INSTALLHOOK_CONTINUE);
        EXPECT_EQ(timesAsked(terminal.shown()), 0u);
    }
    // A folder that is not there, or a file: asked, nothing found, nothing made.
    const fs::path missing = scratch.root / "nowhere";
    // Only the path itself is checked before asking, so these are asked. The folder then fails to
    // open and nothing is changed.
    for (const fs::path& dir : {missing, scratch.install / "vantrel"}) uninstallAnswering("n\n", dir.c_str());
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(listFolder(scratch.levels), before);
    EXPECT_TRUE(scratch.restUntouched());
}

}  // namespace
}  // namespace installhook_test
