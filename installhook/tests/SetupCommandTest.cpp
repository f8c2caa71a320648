// vantrel-setup end to end: run as a program on a pseudo terminal, the player's
// answer typed there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace installhook_test {
namespace {

// What one run of the program left behind.
struct Finished {
    // Stays -1 when the child was killed or died by a signal, since only WIFEXITED sets it.
    int status = -1;  // exit status, or -1 when the program did not end by itself
    std::string shown;  // everything it wrote, on the terminal
};

// Runs the program with its output on a fresh pseudo terminal. With `terminal`
// its standard input is that terminal, with `typed` already typed; otherwise
// standard input is /dev/null.
Finished run(const std::vector<std::string>& args, bool terminal, const std::string& typed = "") {
    Finished result;
    int master = -1, slave = -1;
    if (!openTerminal(master, slave)) {
        ADD_FAILURE() << "no pseudo terminal";
        // ADD_FAILURE does not return, so the caller gets status -1 and nothing shown.
        return result;
    }
    // Written before fork so the reply already waits in the terminal's buffer when the program
    // reads.
    if (!typed.empty() && ::write(master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
        ADD_FAILURE() << "cannot type";
    // Copied before fork because ptsname returns a static buffer.
    const std::string slaveName = ::ptsname(master);
    std::vector<char*> argv;
    // execv takes non-const pointers; the strings in args outlive the call, and the nullptr pushed
    // next ends the array as execv requires.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        int tty = ::open(slaveName.c_str(), O_RDWR);  // becomes the controlling terminal
        int in = terminal ? tty : ::open("/dev/null", O_RDONLY);
        // 125 for a failed open and 126 for a failed exec keep setup failures apart from the
        // statuses 0, 1 and 2 the tests expect.
        if (tty < 0 || in < 0) ::_exit(125);
        ::dup2(in, STDIN_FILENO);
        ::dup2(tty, STDOUT_FILENO);
        ::dup2(tty, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(126);
    }
    ::close(slave);
    // Read until the program has closed the terminal (EIO) or 20 s have passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // openTerminal opens the slave with O_CLOEXEC and the parent has closed its copy, so once the
    // program exits no slave descriptor remains and reading the master fails, ending the loop.
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // On timeout the child is killed, so status stays -1.
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            ADD_FAILURE() << "vantrel-setup did not end";
            break;
        }
        pollfd p{master, POLLIN, 0};
        // A poll timeout or interruption goes around again, where the deadline is rechecked.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[512];
        ssize_t n = ::read(master, buffer, sizeof buffer);
        // Zero or an error: the last slave descriptor was closed.
        if (n <= 0) break;
        result.shown.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only a normal exit fills status.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    ::close(master);
    return result;
}

class SetupCommandTest : public ::testing::Test {
protected:
    // With no display, the question goes to the terminal or nowhere.
    void SetUp() override { forgetTheDisplay(); }

    Finished setup(const std::string& step, bool terminal, const std::string& typed = "") {
        // The program's command line: step, then the install folder.
        return run({VANTREL_SETUP, step, scratch.install.string()}, terminal, typed);
    }

    ScratchInstall scratch;
};

// The prompt as printed: caption, text, then the choices.
const char* const Question = "Confirm: Do you wish to keep your user levels ? [y/n] ";

TEST_F(SetupCommandTest, RemovalAnsweredNoOnTheTerminalLeavesThreeEmptyLevels) {
    scratch.makeUserLevels();
    Finished f = setup("uninstall", true, "n\n");
    EXPECT_EQ(f.status, 0) << f.shown;
    EXPECT_NE(f.shown.find(Question), std::string::npos) << f.shown;
    EXPECT_EQ(listFolder(scratch.levels), ThreeEmptyLevels);
    EXPECT_TRUE(scratch.restUntouched());
}

TEST_F(SetupCommandTest, RemovalAnsweredYesOrWithoutATerminalKeepsTheLevels) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    Finished yes = setup("uninstall", true, "y\n");
    EXPECT_EQ(yes.status, 0) << yes.shown;
    EXPECT_NE(yes.shown.find(Question), std::string::npos) << yes.shown;

    // Standard input on /dev/null: the program exits 0, prints nothing and keeps the levels.
    Finished unattended = setup("uninstall", false);
    EXPECT_EQ(unattended.status, 0) << unattended.shown;
    EXPECT_EQ(unattended.shown, "");
    EXPECT_EQ(listFolder(scratch.levels), before);
}

TEST_F(SetupCommandTest, InstallingAsksNothing) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    // "n" is typed, but installing never reads it.
    Finished f = setup("install", true, "n\n");
    EXPECT_EQ(f.status, 0) << f.shown;
    EXPECT_EQ(f.shown.find(Question), std::string::npos) << f.shown;
    EXPECT_EQ(listFolder(scratch.levels), before);
}

TEST_F(SetupCommandTest, AMissingLibraryOrEntryPointIsAnErrorAndNothingIsCalled) {
    scratch.makeUserLevels();
    const Listing before = listFolder(scratch.levels);
    const std::string install = scratch.install.string();
    const std::string missing = (scratch.root / "libnothing.so").string();
    const std::string notALibrary = (scratch.install / "vantrel").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The partial library lacks both exit functions and marks the install folder if either init
    // function runs.
    const Case cases[] = {
        {{VANTREL_SETUP, "--library", missing, "uninstall", install}, "cannot load the setup library"},
        {{VANTREL_SETUP, "--library", notALibrary, "install", install}, "cannot load the setup library"},
        {{VANTREL_SETUP, "--library", INSTALLHOOK_PARTIAL_LIBRARY, "uninstall", install}, "has no function Uninstall_Exit"},
        {{VANTREL_SETUP, "--library", INSTALLHOOK_PARTIAL_LIBRARY, "install", install}, "has no function Install_Exit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2] + " " + c.args[3]);
        Finished f = run(c.args, true, "n\n");
        EXPECT_EQ(f.status, 1);
        // The terminal echoes "n\n" as "n\r\n", three bytes, so the error message must come right
        // after the echo with nothing printed before it.
        EXPECT_EQ(f.shown.find("vantrel-setup: "), 3u) << f.shown;  // after the echo of "n"
        EXPECT_NE(f.shown.find(c.message), std::string::npos) << f.shown;
        EXPECT_EQ(f.shown.find(Question), std::string::npos) << f.shown;
    }
    // No marks: the missing export is found before any function is called.
    EXPECT_FALSE(fs::exists(scratch.install / "Install_Init-called"));
    EXPECT_FALSE(fs::exists(scratch.install / "Uninstall_Init-called"));
    EXPECT_EQ(listFolder(scratch.levels), before);
}

TEST_F(SetupCommandTest, BadCommandLinesAreRefused) {
    const std::string install = scratch.install.string();
    const std::string nowhere = (scratch.root / "nowhere").string();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Missing arguments, an unknown step, an extra argument or a dangling --library give 2; a
    // missing install folder gives 1.
    const Case cases[] = {
        {{VANTREL_SETUP}, 2},
        {{VANTREL_SETUP, "install"}, 2},
        {{VANTREL_SETUP, "remove", install}, 2},
        {{VANTREL_SETUP, "install", install, "extra"}, 2},
        {{VANTREL_SETUP, "uninstall", install, "--library"}, 2},
        {{VANTREL_SETUP, "uninstall", nowhere}, 1},
    };
    for (const Case& c : cases) {
        Finished f = run(c.args, true, "n\n");
        EXPECT_EQ(f.status, c.status) << f.shown;
        EXPECT_EQ(f.shown.find(Question), std::string::npos) << f.shown;
    }
    // The missing install folder is not created.
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace
}  // namespace installhook_test
