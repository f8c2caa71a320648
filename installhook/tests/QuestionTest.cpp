// Which way the question is put, tried behind the library's exports with ways of
// asking that answer on cue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Question.h"
#include "TestSupport.h"
#include "UserLevels.h"

namespace installhook_test {
namespace {

using installhook::Answer;
using installhook::QuestionWays;

// What each fake way answers, and who was asked what.
Answer desktopAnswer = Answer::Unavailable;
Answer terminalAnswer = Answer::Unavailable;
std::vector<std::string> asked;

Answer fakeDesktop(const char* text, const char* caption) {
    asked.push_back(std::string("desktop: ") + caption + ": " + text);
    return desktopAnswer;
}

Answer fakeTerminal(const char* text, const char* caption) {
    asked.push_back(std::string("terminal: ") + caption + ": " + text);
    return terminalAnswer;
}

const QuestionWays Fakes{fakeDesktop, fakeTerminal};

struct WayCase {
    Answer desktop, terminal;
    std::vector<std::string> asked;  // which ways were asked, in order
    bool levelsKept;
};

TEST(QuestionTest, TheDesktopFirstThenTheTerminalAndOnlyNoDeletes) {
    const std::string q = ": Confirm: Do you wish to keep your user levels ?";
    const std::string d = "desktop" + q, t = "terminal" + q;
    const WayCase cases[] = {
        {Answer::No, Answer::Yes, {d}, false},
        {Answer::Yes, Answer::No, {d}, true},
        {Answer::Other, Answer::No, {d}, true},  // the box was closed: no second chance to delete
        {Answer::Unavailable, Answer::No, {d, t}, false},
        {Answer::Unavailable, Answer::Other, {d, t}, true},
        {Answer::Unavailable, Answer::Unavailable, {d, t}, true},
    };
    for (const WayCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.desktop) * 10 + static_cast<int>(c.terminal));
        ScratchInstall scratch;
        scratch.makeUserLevels();
        const Listing before = listFolder(scratch.levels);
        desktopAnswer = c.desktop;
        terminalAnswer = c.terminal;
        asked.clear();
        installhook::offerToRemoveUserLevels(scratch.install.c_str(), Fakes);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(listFolder(scratch.levels), c.levelsKept ? before : ThreeEmptyLevels);
    }
}

TEST(QuestionTest, AMissingWayIsSkipped) {
    desktopAnswer = Answer::No;
    asked.clear();
    EXPECT_EQ(installhook::ask("q", "c", QuestionWays{nullptr, fakeDesktop}), Answer::No);
    EXPECT_EQ(installhook::ask("q", "c", QuestionWays{}), Answer::Unavailable);
    EXPECT_EQ(asked.size(), 1u);
}

// Puts an environment variable back as it was.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        const char* value = std::getenv(name);
        if (value) value_ = value, set_ = true;
    }
    ~SavedVariable() {
        if (set_) ::setenv(name_, value_.c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string value_;
    bool set_ = false;
};

TEST(QuestionTest, TheDesktopCannotAskWithoutADisplay) {
    SavedVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    forgetTheDisplay();
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(installhook::askOnDesktop("q", "c"), Answer::Unavailable);

    // A display asked away by the dummy video driver.
    ::setenv("DISPLAY", ":0", 1);
    for (const char* name : {"dummy", "offscreen"}) {
        ::setenv("SDL_VIDEODRIVER", name, 1);
        EXPECT_EQ(installhook::askOnDesktop("q", "c"), Answer::Unavailable) << name;
    }

    // A display that cannot be reached: the box fails, so the terminal is next.
    ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("DISPLAY", "unix:/nonexistent/vantrel-test-display", 1);
    EXPECT_EQ(installhook::askOnDesktop("q", "c"), Answer::Unavailable);
}

TEST(QuestionTest, TheTerminalIsOnlyAskedWhenStandardInputIsOne) {
    int devNull = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(devNull, 0);
    int saved = ::dup(STDIN_FILENO);
    ::dup2(devNull, STDIN_FILENO);
    Answer answer = installhook::askOnTerminal("q", "c");
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(devNull);
    EXPECT_EQ(answer, Answer::Unavailable);

    // One line is read and no more: the next answer is still there.
    TypedOnTerminal terminal("no\nyes\n");
    EXPECT_EQ(installhook::askOnTerminal("Keep?", "Confirm"), Answer::No);
    EXPECT_EQ(terminal.unread(), 4);
    EXPECT_EQ(installhook::askOnTerminal("Keep?", "Confirm"), Answer::Yes);
    EXPECT_NE(terminal.shown().find("Confirm: Keep? [y/n] "), std::string::npos);
}

}  // namespace
}  // namespace installhook_test
