/*
 * Checks which action parseCommandLine picks (play, print help, print version, replay or refuse)
 * and the message it leaves, by running tables of argument lists through it with the program name
 * put in front as argv[0]. Each case starts the message at "old", so an expected empty message
 * shows that the parser clears it whenever it does not refuse. The replay and level tests also
 * pass the optional out-parameters for the recording file and the level code, and the last test
 * checks the printed version and help text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/desktop/CommandLine.h"

namespace vantrel {

namespace {

// Takes args by value so the program name can go in front without touching the case's list:
// {"--help"} becomes argc 2, argv {"vantrel", "--help"}.
CommandLineAction parse(std::vector<const char*> args, std::string& message) {
    args.insert(args.begin(), "vantrel");
    return parseCommandLine(static_cast<int>(args.size()), args.data(), message);
}

TEST(CommandLine, PlaysWithoutArgumentsPrintsOnRequestAndRefusesTheRest) {
    struct Case {
        std::vector<const char*> args;
        CommandLineAction action;
        std::string message;
    };
    // Each option must be the whole argument and the only one: "--help=yes" is refused as unknown
    // rather than read as --help, an empty string still counts as an argument, and two valid
    // options together are refused as too many.
    const std::vector<Case> cases = {
        {{}, CommandLineAction::Play, ""},
        {{"--help"}, CommandLineAction::PrintHelp, ""},
        {{"-h"}, CommandLineAction::PrintHelp, ""},
        {{"--version"}, CommandLineAction::PrintVersion, ""},
        {{"--fullscreen"}, CommandLineAction::Refuse, "unknown option '--fullscreen'"},
        {{"-v"}, CommandLineAction::Refuse, "unknown option '-v'"},
        {{"--help=yes"}, CommandLineAction::Refuse, "unknown option '--help=yes'"},
        {{"level.lvl"}, CommandLineAction::Refuse, "unexpected argument 'level.lvl'"},
        {{""}, CommandLineAction::Refuse, "unexpected argument ''"},
        {{"--help", "--version"}, CommandLineAction::Refuse, "too many arguments"},
    };
    for (const Case& c : cases) {
        std::string message = "old";
        // The first argument labels a failing case; an empty list shows "(none)" because c.args[0]
        // would not exist.
        EXPECT_EQ(parse(c.args, message), c.action) << (c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(message, c.message);
    }
}

TEST(CommandLine, ReplayTakesOneRecording) {
    struct Case {
        std::vector<const char*> args;
        CommandLineAction action;
        std::string file;
        std::string message;
    };
    // The argument after --replay is the file whatever it looks like, and the file stays empty on
    // every refusal; --replay must come first, since "a.rcd --replay" is refused as too many
    // arguments.
    const std::vector<Case> cases = {
        {{"--replay", "record.rcd"}, CommandLineAction::Replay, "record.rcd", ""},
        {{"--replay", "--help"}, CommandLineAction::Replay, "--help", ""},  // a file of that name
        {{"--replay"}, CommandLineAction::Refuse, "", "--replay needs the recording to play (a record.rcd file)"},
        {{"--replay", ""}, CommandLineAction::Refuse, "", "--replay needs the recording to play (a record.rcd file)"},
        {{"--replay", "a.rcd", "b.rcd"}, CommandLineAction::Refuse, "", "too many arguments"},
        {{"a.rcd", "--replay"}, CommandLineAction::Refuse, "", "too many arguments"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "vantrel");
        std::string message = "old";
        std::string file;
        // The file's address goes in the fourth parameter; the level code's is left out here.
        EXPECT_EQ(parseCommandLine(static_cast<int>(args.size()), args.data(), message, &file), c.action)
            << c.args.size();
        EXPECT_EQ(file, c.file);
        EXPECT_EQ(message, c.message);
    }
    EXPECT_NE(commandLineHelp().find("--replay FILE"), std::string::npos);
}

TEST(CommandLine, LevelTakesOneCodeToPlay) {
    struct Case {
        std::vector<const char*> args;
        CommandLineAction action;
        std::string code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--level", "AbC-_9"}, CommandLineAction::Play, "AbC-_9", ""},
        // Whatever follows is the code: the game says when it is none.
        {{"--level", "--help"}, CommandLineAction::Play, "--help", ""},
        {{"--level"}, CommandLineAction::Refuse, "", "--level needs the level's code"},
        {{"--level", ""}, CommandLineAction::Refuse, "", "--level needs the level's code"},
        {{"--level", "a", "b"}, CommandLineAction::Refuse, "", "too many arguments"},
        {{"a", "--level"}, CommandLineAction::Refuse, "", "too many arguments"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "vantrel");
        std::string message = "old";
        std::string code;
        // nullptr for the recording file, then the level code's address as the fifth parameter.
        EXPECT_EQ(parseCommandLine(static_cast<int>(args.size()), args.data(), message, nullptr, &code), c.action)
            << c.args.size();
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(message, c.message);
    }
    EXPECT_NE(commandLineHelp().find("--level CODE"), std::string::npos);
}

TEST(CommandLine, VersionAndHelpAreWholeLines) {
    const std::string version = commandLineVersion();
    // rfind from position 0 only matches at the start, so this checks that the text begins with
    // "vantrel "; the next line checks that its one newline is the last character.
    EXPECT_EQ(version.rfind("vantrel ", 0), 0u);
    EXPECT_EQ(version.find('\n'), version.size() - 1);
    const std::string help = commandLineHelp();
    EXPECT_EQ(help.rfind("Usage: vantrel", 0), 0u);
    EXPECT_EQ(help.back(), '\n');
    EXPECT_NE(help.find("--version"), std::string::npos);
}

}  // namespace

}  // namespace vantrel
