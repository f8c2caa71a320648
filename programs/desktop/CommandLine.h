// The desktop program's command line: no options to play, --help and --version to
// print and leave without opening a window. Anything else is refused.
#pragma once

#include <string>

namespace vantrel {

enum class CommandLineAction { Play, PrintHelp, PrintVersion, Refuse };

// What argv asks for. For Refuse, message says why (one line, without the
// program name); otherwise it is left empty.
CommandLineAction parseCommandLine(int argc, const char* const* argv, std::string& message);

// The text of --help and of --version, each ending with a line feed.
std::string commandLineHelp();
std::string commandLineVersion();

// Exit status of a refused command line.
constexpr int UsageExitStatus = 2;

}  // namespace vantrel
