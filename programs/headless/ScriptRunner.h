// Plays the real game from a script on the headless platform: stylus and key
// input, the window's focus, frame counts, waits for states and screenshots.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/InputRecorder.h"
#include "platform/headless/HeadlessPlatform.h"

namespace vantrel {

struct ScriptCommand {
    enum class Kind {
        Frames, Down, Move, Up, Tap, KeyDown, KeyUp, Quit, Until, Shot, Clock, Text, BoxTime, Suspend, FocusOut, FocusIn,
        Answer, Leave, Clipboard, Date, Menu
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int64_t count = 0;   // frames N, until's limit, boxtime and suspend milliseconds
    int x = 0, y = 0;    // stylus position
    int16_t key = 0;     // virtual key
    int32_t state = 0;   // until STATE
    std::string path;    // shot PATH; answer NAME; clipboard TEXT; date YYYY-MM-DD
};

// Parses a script. On a line that cannot be read, returns false with its number
// and the reason.
bool parseScript(std::istream& in, std::vector<ScriptCommand>& out, int& errorLine, std::string& error);

// The virtual key of a key name (Up, Down, Left, Right, A, B, C, Start, letters,
// digits, Escape, Space, Enter, Tab, Backspace, Control, Shift, F1..F12).
bool keyByName(const std::string& name, int16_t& out);

struct RunnerOptions {
    std::string root;  // program directory
    HeadlessPlatform::Layout layout = HeadlessPlatform::Layout::Portrait;
    std::string settingsFile;
    std::string audioOut;
    std::string levelCode;  // --level CODE: the level the game opens for play
    // The day the game believes it is (YYYY-MM-DD, checked by parseDate); empty
    // for the machine's local date.
    std::string date;
};

// Runs the game with the script. Returns the exit status: 0 when the script ran
// to its end or the game ended, 1 when an until ran out or the level code of the
// options is no level (said on err; the script is not run).
int runScript(const RunnerOptions& options, const std::vector<ScriptCommand>& script, std::ostream& out,
              std::ostream& err);

// Plays the recording back from a fresh start (GameApp::startReplay) and logs as
// runScript does: a recording made by the runner gives the log of the run that
// made it. The replay stops after the pass of its last event, or with the game.
// Returns 0 when the whole recording was played, 1 (with the reason on err) when
// the game went another way or ended first.
int runReplay(const RunnerOptions& options, const std::vector<RecordedEvent>& events, std::ostream& out,
              std::ostream& err);

// Plays the game with random taps, drags and keys from the seed for the number of
// passes, starting it again whenever it ends, and writes what it visited: the
// states with how often each was entered, the message boxes, and the resident
// memory after the first minute of play and at the end (a line every 10 minutes
// of play in between). Returns 0, or 1 when the game would not start again.
int runMonkey(const RunnerOptions& options, uint64_t seed, int64_t frames, std::ostream& out, std::ostream& err);

}  // namespace vantrel
