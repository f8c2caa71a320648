// The desktop program's command line: no options to play, --help and --version to
// print and leave without opening a window. Anything else is refused.
#pragma once

#include <string>

namespace vantrel {

enum class CommandLineAction { Play, PrintHelp, PrintVersion, Refuse, Replay };

// What argv asks for. For Refuse, message says why (one line, without the
// program name); otherwise it is left empty. For Replay (--replay FILE) the
// file's path goes to replayFile when one is given.
CommandLineAction parseCommandLine(int argc, const char* const* argv, std::string& message,
                                   std::string* replayFile = nullptr);

// The text of --help and of --version, each ending with a line feed.
std::string commandLineHelp();
std::string commandLineVersion();

// Exit status of a refused command line.
constexpr int UsageExitStatus = 2;
// Exit status when the recording to replay cannot be read.
constexpr int ReplayExitStatus = 1;

}  // namespace vantrel
