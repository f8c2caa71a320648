// vantrel-headless: plays the game from a script without a window or sound device.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/InputReplay.h"
#include "base/Platform.h"
#include "play/DailyPuzzle.h"
#include "programs/headless/ScriptRunner.h"

using namespace vantrel;

namespace {

// Prints the three forms of invocation (script, replay, monkey) and returns 2, the status of every
// refused command line in this program.
int usage() {
    std::cerr << "usage: vantrel-headless [--root DIR] [--layout portrait|landscape] [--settings FILE] "
                 "[--audio-out FILE.wav] [--level CODE] [--date YYYY-MM-DD] SCRIPT\n"
                 "       vantrel-headless [--root DIR] [--layout portrait|landscape] [--settings FILE] "
                 "[--audio-out FILE.wav] --replay FILE.rcd\n"
                 "       vantrel-headless [--root DIR] [--layout portrait|landscape] --monkey SEED FRAMES\n";
    return 2;
}

// A whole decimal number without sign, at most 18 digits.
template <typename Number>
bool number(const std::string& text, Number& out) {
    // With at most 18 digits the value stays below 10^18, inside what std::stoll accepts, so it
    // cannot throw. A sign, a space or empty text is refused. The result is then cast to Number,
    // for example uint64_t for the seed.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = static_cast<Number>(std::stoll(text));
    return true;
}

}  // namespace

// Every argument is read in one pass. Conflicting modes are only checked after the loop, so
// options may come in any order.
int main(int argc, char** argv) {
    RunnerOptions options;
    options.root = executableDirectory();
    std::string scriptPath;
    std::string replayPath;
    bool monkey = false;
    uint64_t seed = 0;
    int64_t frames = 0;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it. It returns false when
        // the option is the last argument, which every caller turns into usage().
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--root") {
            if (!value(options.root)) return usage();
        } else if (arg == "--layout") {
            std::string layout;
            if (!value(layout)) return usage();
            if (layout == "portrait") options.layout = HeadlessPlatform::Layout::Portrait;
            else if (layout == "landscape") options.layout = HeadlessPlatform::Layout::Landscape;
            else return usage();
        } else if (arg == "--settings") {
            if (!value(options.settingsFile)) return usage();
        } else if (arg == "--date") {
            CalendarDate date;
            // The date is kept as text in options.date; parseDate here only checks that it is a
            // real YYYY-MM-DD day.
            if (!value(options.date) || !parseDate(options.date, date)) {
                std::cerr << "vantrel-headless: --date needs a day as YYYY-MM-DD\n";
                return usage();
            }
        } else if (arg == "--audio-out") {
            if (!value(options.audioOut)) return usage();
        } else if (arg == "--level") {
            // An empty level code or replay path, as in --level "", is refused like a missing one.
            if (!value(options.levelCode) || options.levelCode.empty()) return usage();
        } else if (arg == "--replay") {
            if (!value(replayPath) || replayPath.empty()) return usage();
        } else if (arg == "--monkey") {
            std::string seedText, framesText;
            // Both values are taken first and then checked as plain digit strings, so "--monkey 7
            // -5" is refused.
            if (!value(seedText) || !value(framesText) || !number(seedText, seed) || !number(framesText, frames))
                return usage();
            monkey = true;
        } else if (scriptPath.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
            scriptPath = arg;
        } else {
            return usage();
        }
    }
    while (options.root.size() > 1 && options.root.back() == '/') options.root.pop_back();
    // A level code opens a level for a script; a replay or the monkey starts as it was recorded.
    if ((monkey || !replayPath.empty()) && !options.levelCode.empty()) return usage();
    // The monkey plays on its own, so a script or a recording alongside it is refused.
    if (monkey) {
        if (!scriptPath.empty() || !replayPath.empty()) return usage();
        return runMonkey(options, seed, frames, std::cout, std::cerr);
    }
    // A replay takes no script. An unreadable recording exits with 2 after naming the file and the
    // reader's error.
    if (!replayPath.empty()) {
        if (!scriptPath.empty()) return usage();
        std::vector<RecordedEvent> events;
        std::string error;
        if (!InputReplay::readFile(replayPath, events, error)) {
            std::cerr << replayPath << ": " << error << '\n';
            return 2;
        }
        return runReplay(options, events, std::cout, std::cerr);
    }
    if (scriptPath.empty()) return usage();

    std::vector<ScriptCommand> script;
    int errorLine = 0;
    std::string error;
    bool parsed = false;
    // A script path of "-" reads the script from standard input.
    if (scriptPath == "-") {
        parsed = parseScript(std::cin, script, errorLine, error);
    } else {
        std::ifstream file(scriptPath);
        if (!file) {
            std::cerr << scriptPath << ": cannot open the script\n";
            return 2;
        }
        parsed = parseScript(file, script, errorLine, error);
    }
    if (!parsed) {
        // Names the file and the line that parseScript reported, as in "run.txt:7: up takes
        // nothing".
        std::cerr << scriptPath << ":" << errorLine << ": " << error << '\n';
        return 2;
    }
    return runScript(options, script, std::cout, std::cerr);
}
