// The desktop program's command line: no options to play, --level CODE to play a
// shared level, --help and --version to print and leave without opening a window.
// Anything else is refused.
#pragma once

#include <string>

namespace vantrel {

enum class CommandLineAction { Play, PrintHelp, PrintVersion, Refuse, Replay };

// What argv asks for. For Refuse, message says why (one line, without the
// program name); otherwise it is left empty. For Replay (--replay FILE) the
// file's path goes to replayFile when one is given. For Play with --level CODE the
// code goes to levelCode when one is given (it is read by the game, which says
// when it is no level code).
CommandLineAction parseCommandLine(int argc, const char* const* argv, std::string& message,
                                   std::string* replayFile = nullptr, std::string* levelCode = nullptr);

// The text of --help and of --version, each ending with a line feed.
std::string commandLineHelp();
std::string commandLineVersion();

// Exit status of a refused command line.
constexpr int UsageExitStatus = 2;
// Exit status when the recording to replay cannot be read.
constexpr int ReplayExitStatus = 1;
// Exit status when another copy runs but cannot be asked to come to the front.
constexpr int UnreachableCopyExitStatus = 1;

// What a player starting the game while a copy that does not answer runs is told.
inline constexpr const char* RunningCopyUnreachableMessage =
    "Vantrel is already running, but the running copy does not answer, so it cannot be brought to the front. "
    "Close it (or end its process) and start the game again.";

}  // namespace vantrel
