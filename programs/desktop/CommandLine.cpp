/*
 * Reads the desktop program's arguments into one action, a message for a refusal, and an optional
 * replay file or level code; it also supplies the help and version texts.
 */
#include "programs/desktop/CommandLine.h"

namespace vantrel {

#ifndef VANTREL_VERSION
#error "the build gives VANTREL_VERSION"
#endif

// The message is cleared first and set only on Refuse. replayFile and levelCode may be null and
// are written only when their option succeeds.
CommandLineAction parseCommandLine(int argc, const char* const* argv, std::string& message,
                                   std::string* replayFile, std::string* levelCode) {
    message.clear();
    // No arguments at all means a plain start of the game.
    if (argc <= 1) return CommandLineAction::Play;
    // A null first argument is read as empty and ends up refused as an unexpected argument.
    const std::string first = argv[1] ? argv[1] : "";
    if (first == "--replay") {
        const std::string file = argc > 2 && argv[2] ? argv[2] : "";
        // The count is checked before the file, so "--replay a b" reports too many arguments, not
        // a missing file.
        if (argc > 3) {
            message = "too many arguments";
            return CommandLineAction::Refuse;
        }
        if (file.empty()) {
            message = "--replay needs the recording to play (a record.rcd file)";
            return CommandLineAction::Refuse;
        }
        if (replayFile) *replayFile = file;
        return CommandLineAction::Replay;
    }
    if (first == "--level") {
        const std::string code = argc > 2 && argv[2] ? argv[2] : "";
        if (argc > 3) {
            message = "too many arguments";
            return CommandLineAction::Refuse;
        }
        if (code.empty()) {
            message = "--level needs the level's code";
            return CommandLineAction::Refuse;
        }
        if (levelCode) *levelCode = code;
        // A level code still plays the game; the code only goes back to the caller.
        return CommandLineAction::Play;
    }
    // Every remaining form takes exactly one argument; a second one is refused whatever the first
    // is.
    if (argc > 2) {
        message = "too many arguments";
        return CommandLineAction::Refuse;
    }
    if (first == "--help" || first == "-h") return CommandLineAction::PrintHelp;
    if (first == "--version") return CommandLineAction::PrintVersion;
    // A leading dash names an unknown option; anything else, an empty argument included, is an
    // unexpected argument.
    if (!first.empty() && first[0] == '-') message = "unknown option '" + first + "'";
    else message = "unexpected argument '" + first + "'";
    return CommandLineAction::Refuse;
}

std::string commandLineHelp() {
    return "Usage: vantrel [--help | --version | --replay FILE | --level CODE]\n"
           "\n"
           "A puzzle game of a night in the city: steal the marked cars and trucks by\n"
           "driving them out through the exits before the clock runs out.\n"
           "\n"
           "  --help           show this help and exit\n"
           "  --version        show the version and exit\n"
           "  --replay FILE    play a recording made by the game (record.rcd) back in the\n"
           "                   window from a fresh start, then go on playing; the replay\n"
           "                   reads your settings but changes none of them\n"
           "  --level CODE     keep the level of a shared code among your own levels (once:\n"
           "                   the same code again opens the level kept before) and play it\n"
           "\n"
           "In the game the left mouse button is the stylus, F11 or Alt+Enter switches\n"
           "between the window and the full screen, and Ctrl+Q quits.\n"
           "\n"
           "Files:\n"
           "  $XDG_CONFIG_HOME/vantrel/settings   the game's settings\n"
           "  $XDG_CONFIG_HOME/vantrel/window     the window's size and the full screen\n"
           "                                      ($XDG_CONFIG_HOME is ~/.config by default)\n"
           "  Kwix_UserLevel, record.rcd          your levels and the input recording, in\n"
           "                                      the program directory when you can write\n"
           "                                      it, else in $XDG_DATA_HOME/vantrel\n"
           "                                      (~/.local/share/vantrel by default)\n";
}

// The macro must expand to a string literal, which joins the two literals around it.
std::string commandLineVersion() { return "vantrel " VANTREL_VERSION "\n"; }

}  // namespace vantrel
