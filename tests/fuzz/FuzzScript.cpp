// The headless runner's script parser.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "programs/headless/ScriptRunner.h"

namespace vantrel {

void fuzzScript(const uint8_t* data, size_t size) {
    // The string is built from the pointer and the size, so embedded null bytes reach the parser
    // too.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ScriptCommand> commands;
    int errorLine = 0;
    std::string error;
    // On success no Frames or Until command may hold a negative count; any breach aborts, which
    // the fuzzer reports as a crash.
    if (parseScript(in, commands, errorLine, error)) {
        for (const ScriptCommand& command : commands)
            if ((command.kind == ScriptCommand::Kind::Frames || command.kind == ScriptCommand::Kind::Until) &&
                command.count < 0)
                std::abort();
    } else if (errorLine < 1 || error.empty()) {
        std::abort();  // a refusal names its line and reason
    }
}

}  // namespace vantrel
