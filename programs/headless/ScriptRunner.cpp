/*
 * Runs the game without a window from three sources of input: a parsed text script, a recorded
 * replay, or the monkey. parseScript turns each non-empty line into a ScriptCommand and stops at
 * the first bad line. Runner owns the headless platform and the file audio output. session
 * registers them and the settings, opens the display, builds the GameApp and tears everything down
 * in reverse. pass runs one main-loop pass and logs state changes, hints, stars and the exit to
 * out, unless the monkey has made it quiet.
 */
#include "programs/headless/ScriptRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <strings.h>

#include "app/Entry.h"
#include "app/GameApp.h"
#include "app/GameView.h"
#include "app/MainLoop.h"
#include "app/SettingsStore.h"
#include "audio/AudioEngine.h"
#include "base/InputState.h"
#include "base/WaveOutput.h"
#include "base/WindowMessages.h"
#include "graphics/Display.h"
#include "platform/headless/FileWaveOutput.h"
#include "play/GameScreen.h"
#include "play/HintMark.h"
#include "play/DailyPuzzle.h"
#include "play/Level.h"
#include "programs/headless/Monkey.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/UserLevelScreen.h"
#include "ui/Button.h"

namespace vantrel {

namespace {

// Accepts an optional leading '-' and then digits only, with at most 12 characters in all, so
// std::stoll cannot overflow. The value must lie in [lo, hi] inclusive. "+5", "-" and "1e3" are
// refused.
bool parseNumber(const std::string& text, int64_t& out, int64_t lo, int64_t hi) {
    if (text.empty() || text.size() > 12) return false;
    size_t i = (text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return false;
    int64_t v = std::stoll(text);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// boxtime and suspend move the virtual clock by at most a day.
constexpr int64_t MaxClockStepMs = 24 * 3600 * 1000;

struct NamedKey {
    const char* name;
    int16_t key;
};

constexpr NamedKey namedKeys[] = {
    {"Up", VK_UP},         {"Down", VK_DOWN},       {"Left", VK_LEFT},      {"Right", VK_RIGHT},
    {"Start", VK_RETURN},  {"Enter", VK_RETURN},    {"Return", VK_RETURN},  {"Escape", VK_ESCAPE},
    {"Space", VK_SPACE},   {"Tab", VK_TAB},         {"Backspace", VK_BACK}, {"Control", VK_CONTROL},
    {"Ctrl", VK_CONTROL},  {"Shift", VK_SHIFT},
};

}  // namespace

// Tries the names in namedKeys first, without regard to case, so "ctrl" and "Control" both give
// VK_CONTROL. Then a single letter or digit is taken uppercased ('a' gives 'A'). Last come F1 to
// F12, where "F5" gives VK_F1 + 4. A lone "F" is caught by the single-character rule and means the
// letter key.
bool keyByName(const std::string& name, int16_t& out) {
    for (const NamedKey& k : namedKeys) {
        if (::strcasecmp(k.name, name.c_str()) == 0) {
            out = k.key;
            return true;
        }
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        out = static_cast<int16_t>(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        int64_t n = 0;
        if (parseNumber(name.substr(1), n, 1, 12)) {
            out = static_cast<int16_t>(VK_F1 + n - 1);
            return true;
        }
    }
    return false;
}

// Line numbers count every line read, blank and comment-only lines too, so errors point at the
// file's own lines. On the first bad line it returns false with errorLine and error set; out then
// holds the commands parsed before that line.
bool parseScript(std::istream& in, std::vector<ScriptCommand>& out, int& errorLine, std::string& error) {
    out.clear();
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        errorLine = number;
        error = why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        size_t hash = line.find('#');
        // Everything from '#' on is a comment. This applies to the clipboard text as well, which
        // therefore cannot contain '#'.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        ScriptCommand c;
        c.line = number;
        const std::string& verb = w[0];
        // Arguments must match the count exactly; extra words make the command fail.
        auto needArgs = [&](size_t n) { return w.size() == n + 1; };
        auto point = [&](size_t at) {
            int64_t x = 0, y = 0;
            // Coordinates run from 0 to 65535 and are not checked against the screen here.
            if (!parseNumber(w[at], x, 0, 65535) || !parseNumber(w[at + 1], y, 0, 65535)) return false;
            c.x = static_cast<int>(x);
            c.y = static_cast<int>(y);
            return true;
        };
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (!needArgs(1) || !parseNumber(w[1], c.count, 0, 100000000)) return fail("frames needs a count");
        } else if (verb == "down" || verb == "move" || verb == "tap") {
            c.kind = verb == "down" ? ScriptCommand::Kind::Down
                     : verb == "move" ? ScriptCommand::Kind::Move : ScriptCommand::Kind::Tap;
            if (!needArgs(2) || !point(1)) return fail(verb + " needs X and Y");
        } else if (verb == "up") {
            c.kind = ScriptCommand::Kind::Up;
            if (!needArgs(0)) return fail("up takes nothing");
        } else if (verb == "keydown" || verb == "keyup") {
            c.kind = verb == "keydown" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
            if (!needArgs(1) || !keyByName(w[1], c.key)) return fail(verb + " needs a key name");
        } else if (verb == "focus") {
            if (!needArgs(1) || (w[1] != "out" && w[1] != "in")) return fail("focus needs out or in");
            c.kind = w[1] == "out" ? ScriptCommand::Kind::FocusOut : ScriptCommand::Kind::FocusIn;
        } else if (verb == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (!needArgs(0)) return fail("quit takes nothing");
        } else if (verb == "until") {
            c.kind = ScriptCommand::Kind::Until;
            // Without a limit, until waits at most 5000 passes; a given limit may be 0, which only
            // checks the current state.
            c.count = 5000;
            if (w.size() < 2 || w.size() > 3 || !parseGameState(w[1], c.state)) return fail("until needs a state");
            if (w.size() == 3 && !parseNumber(w[2], c.count, 0, 100000000)) return fail("until's limit must be a number");
        } else if (verb == "boxtime" || verb == "suspend") {
            c.kind = verb == "boxtime" ? ScriptCommand::Kind::BoxTime : ScriptCommand::Kind::Suspend;
            // The value is capped at MaxClockStepMs, so "suspend 86400001" is refused.
            if (!needArgs(1) || !parseNumber(w[1], c.count, 0, MaxClockStepMs))
                return fail(verb + " needs milliseconds up to a day");
        } else if (verb == "answer") {
            c.kind = ScriptCommand::Kind::Answer;
            if (w.size() < 2) return fail("answer needs the name of an answer");
            // A name of several words ("Go back").
            c.path = w[1];
            // Words are joined with single spaces, so runs of spaces in the name collapse to one.
            for (size_t k = 2; k < w.size(); ++k) c.path += " " + w[k];
        } else if (verb == "clipboard") {
            // The rest of the line as it stands, spaces inside kept: what a player
            // copied (a code with a space in it, a link).
            c.kind = ScriptCommand::Kind::Clipboard;
            // The verb is the first word, so the first "clipboard" in the line is the verb itself.
            // Nothing after it leaves path empty, and a trailing "\r" from a file with CRLF line
            // ends is trimmed.
            const size_t start = line.find("clipboard") + std::string("clipboard").size();
            const size_t first = line.find_first_not_of(" \t", start);
            const size_t last = line.find_last_not_of(" \t\r");
            if (first != std::string::npos && last != std::string::npos && last >= first)
                c.path = line.substr(first, last - first + 1);
        } else if (verb == "leave") {
            c.kind = ScriptCommand::Kind::Leave;
            if (!needArgs(0)) return fail("leave takes nothing");
        } else if (verb == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            if (!needArgs(0)) return fail("clock takes nothing");
        } else if (verb == "text") {
            c.kind = ScriptCommand::Kind::Text;
            if (!needArgs(0)) return fail("text takes nothing");
        } else if (verb == "menu") {
            c.kind = ScriptCommand::Kind::Menu;
            if (!needArgs(0)) return fail("menu takes nothing");
        } else if (verb == "date") {
            // The game's day from here on, as a clock passing midnight changes it.
            c.kind = ScriptCommand::Kind::Date;
            CalendarDate date;
            if (!needArgs(1) || !parseDate(w[1], date)) return fail("date needs a day as YYYY-MM-DD");
            // The day is only checked here and kept as text; the runner parses it again when the
            // command runs.
            c.path = w[1];
        } else if (verb == "shot") {
            c.kind = ScriptCommand::Kind::Shot;
            if (!needArgs(1)) return fail("shot needs a path");
            c.path = w[1];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(c);
    }
    // Reaching end of file is success; only a stream error while reading fails, with the last line
    // number read.
    if (in.bad()) return fail("cannot read the script");
    return true;
}

namespace {

// Holds one run of the game: the platform, the audio sink, the options that launch needs again,
// the current GameApp and the script's pen. ended_ turns true once the main loop stops or the
// script leaves, and every loop checks it before another pass.
class Runner {
public:
    // The platform keeps its files under root + "/vantrel-headless" and sends its log lines to
    // logLine. The audio output records only when an --audio-out path was given.
    Runner(const RunnerOptions& options, std::ostream& out, std::ostream& err)
        : out_(out), err_(err),
          platform_(options.layout, options.root + "/vantrel-headless",
                    [this](const std::string& line) { logLine(line); }),
          audioOut_(!options.audioOut.empty()), audioPath_(options.audioOut), settingsPath_(options.settingsFile),
          levelCode_(options.levelCode),
          date_(options.date) {}

    // A level code from --level that the game refused ends the run with 1 before any command runs.
    int run(const std::vector<ScriptCommand>& script) {
        return session([&] {
            if (!app_->startCodeRefusal().empty()) {
                err_ << "--level: " << app_->startCodeRefusal() << '\n';
                return 1;
            }
            return execute(script);
        });
    }

    // Passes run until the game ends or the app stops replaying. The run fails with 1 if the game
    // diverged from the recording or did not use every event; the message says how many events
    // were delivered.
    int replay(const std::vector<RecordedEvent>& events) {
        replayEvents_ = &events;
        return session([&] {
            while (!ended_ && app_->replaying()) pass();
            const InputReplay& replay = app_->replay();
            if (replay.diverged() || !replay.finished()) {
                err_ << "replay: the game went another way than the recording: " << replay.delivered() << " of "
                     << events.size() << " events played\n";
                return 1;
            }
            return 0;
        });
    }

    // Random play for the number of passes; the game starts again whenever it
    // ends. Only the summary is written.
    int monkey(uint64_t seed, int64_t frames) {
        // Set before session so that no event line is written, not even those of the launch.
        quiet_ = true;
        bool started = false;
        const int status = session([&] {
            started = true;
            return playMonkey(seed, frames);
        });
        // started stays false only when the window or the first launch failed, so the messages
        // counted so far are the only clue.
        if (started) return status;
        // Nothing to play: say why instead of a summary of no play at all.
        err_ << "monkey: the game did not start\n";
        for (const auto& [text, count] : messages_) err_ << "message " << text << '\n';
        return 1;
    }

private:
    // Everything around one run: platform, audio, settings, window and the game.
    int session(const std::function<int()>& body) {
        // The order matters: the platform and the wave output must be in place before the audio
        // engine is installed, and the settings before the GameApp exists.
        setPlatform(&platform_);
        setWaveOutput(&audioOut_);
        installAudioEngine();
        // The runner keeps its settings where the script says, never in the
        // player's own file; without a file it keeps none.
        if (settingsPath_.empty()) keepNoSettings();
        else setSettingsFile(settingsPath_);
        resetInputState();
        int status = 0;
        if (openWindowAndDisplay()) {
            if (launch()) {
                // A failed launch is not an error here: status stays 0 and only "exit" is written.
                status = body();
            } else {
                ended_ = true;
                out_ << "exit\n";
            }
            // The game goes first, while audio, settings and display are still registered.
            appHolder_.reset();
            app_ = nullptr;
        } else {
            out_ << "exit\n";
        }
        // The engine stops its output before the virtual device goes away.
        resetAudioEngine();
        // The wave file is written only after the engine has stopped, so it holds the complete
        // sound of the run.
        setWaveOutput(nullptr);
        if (!audioPath_.empty() && !audioOut_.writeWav(audioPath_)) {
            err_ << "cannot write " << audioPath_ << '\n';
        }
        resetSettingsFile();
        resetDisplay();
        setPlatform(nullptr);
        out_.flush();
        return status;
    }

    // Each launch builds a fresh GameApp. The date, the recording and the level to open are
    // applied before startGame, so the game starts with them.
    bool launch() {
        appHolder_ = std::make_unique<GameApp>();
        app_ = appHolder_.get();
        ended_ = false;
        setDate(date_);
        if (replayEvents_) app_->startReplay(*replayEvents_);
        if (!levelCode_.empty()) app_->openLevelAtStart(levelCode_);
        return startGame(*app_);
    }

    // As if the program were started anew: game, audio, input and display.
    bool relaunch() {
        appHolder_.reset();
        app_ = nullptr;
        resetAudioEngine();
        resetInputState();
        resetGameStateGlobals();
        resetDisplay();
        installAudioEngine();
        if (!openWindowAndDisplay()) return false;
        return launch();
    }

    // While quiet, only lines starting with "message " are kept, counted by the text after that
    // 8-character prefix. Every other line is dropped.
    void logLine(const std::string& line) {
        if (!quiet_) {
            out_ << line << '\n';
        } else if (line.rfind("message ", 0) == 0) {
            ++messages_[line.substr(8)];
        }
    }

    // The second field of /proc/self/statm is the resident size in pages. With 4096-byte pages,
    // 1000 pages give 4000 kB. The result is -1 when the file cannot be read.
    static int64_t residentKb() {
        std::ifstream statm("/proc/self/statm");
        int64_t size = 0, resident = 0;
        if (!(statm >> size >> resident)) return -1;
        return resident * (::sysconf(_SC_PAGESIZE) / 1024);
    }

    // Keeps only non-empty rectangles that overlap the screen at least partly. Their full bounds
    // are kept, not clipped.
    static void addTarget(std::vector<MonkeyTarget>& to, const Rect& r, int weight) {
        if (r.right > r.left && r.bottom > r.top && r.right > 0 && r.left < ScreenWidth && r.bottom > 0 &&
            r.top < ScreenHeight)
            to.push_back(MonkeyTarget{r.left, r.top, r.right, r.bottom, weight});
    }

    // Every button of the screen, met by walking its controls, with the share of
    // taps the weigh function gives it.
    template <class ScreenType, class Weigh>
    static void addButtons(std::vector<MonkeyTarget>& to, const ScreenType& screen, Weigh weigh) {
        // Walks the screen's linked list of controls; controls that are not buttons get no target.
        for (const Control* c = screen.controls; c; c = c->next)
            if (const auto* button = dynamic_cast<const Button*>(c)) addTarget(to, button->rect, weigh(*button));
    }

    // In the menu, Play gets 12 shares, Exit only 1, and the rest 2 to 4.
    static int menuWeight(const MenuScreen& menu, const Button& button) {
        switch (menu.commandOf(button)) {
        case MenuCommand::Play: return 12;
        case MenuCommand::Help:
        case MenuCommand::Credits: return 4;
        case MenuCommand::Exit: return 1;
        case MenuCommand::NextLevel:
        case MenuCommand::PreviousLevel: return 3;
        case MenuCommand::NextGrade:
        case MenuCommand::PreviousGrade:
        case MenuCommand::UserLevels:
        case MenuCommand::None: return 2;  // and the toggles
        }
        return 2;
    }

    // In play, Pause gets 3 shares, Restart 2, and every other command, Exit included, 1.
    static int playWeight(const GameScreen& screen, const Button& button) {
        switch (screen.commandOf(button)) {
        case GameCommand::Pause: return 3;
        case GameCommand::Restart: return 2;
        case GameCommand::Exit:
        case GameCommand::Menu:
        case GameCommand::Hint:
        case GameCommand::Undo:
        case GameCommand::None: return 1;  // and the toggles
        }
        return 1;
    }

    // What the current screen offers to tap: its buttons (the exits seldom, so
    // that play goes deep) and, in play, every brick of every vehicle. The editor
    // and the message screens get taps anywhere.
    MonkeyView monkeyView() const {
        // Screens not listed get no targets, so the monkey's taps there fall back to anywhere.
        const GameView game = app_->view();
        MonkeyView view;
        view.state = game.state();
        auto& b = view.buttons;
        switch (game.state()) {
        case StateMenu: {
            const MenuScreen& m = game.menu();
            addButtons(b, m, [&](const Button& button) { return menuWeight(m, button); });
            break;
        }
        case StatePlay: {
            const GameScreen& g = game.gameScreen();
            addButtons(b, g, [&](const Button& button) { return playWeight(g, button); });
            view.isPlay = true;
            const Level& level = game.level();
            // Each brick of each present vehicle becomes its own CellSize square with weight 4, so
            // a longer vehicle draws more taps.
            for (int32_t i = 0; i < level.vehicleCount(); ++i) {
                const Piece* vehicle = level.vehicleAt(i);
                if (!vehicle || !vehicle->isPresent()) continue;
                for (int32_t k = 0; k < vehicle->length(); ++k) {
                    int32_t x = 0, y = 0;
                    vehicle->brickPosition(k, x, y);
                    addTarget(view.vehicles, Rect{x, y, x + CellSize, y + CellSize}, 4);
                }
            }
            break;
        }
        case StatePause: addButtons(b, game.pauseScreen(), [](const Button&) { return 10; }); break;
        case StateUserLevels: addButtons(b, game.userLevelScreen(), [](const Button&) { return 3; }); break;
        default: break;
        }
        return view;
    }

    // Plays until frames passes have run, relaunching whenever the game ends. It then writes the
    // seed, the passes played, the number of games, the visits per state, the counted messages and
    // the memory figures.
    int playMonkey(uint64_t seed, int64_t frames) {
        Monkey monkey(seed);
        std::map<int32_t, int64_t> visits;
        int64_t played = 0;
        int64_t games = 1;
        // 3600 passes; resident memory is sampled once per 3600 passes and written once per 36000.
        constexpr int64_t Minute = 60 * 60;
        int64_t firstMinuteKb = -1, lowKb = 0, highKb = 0, lastKb = 0;
        ++visits[app_->view().state()];

        auto step = [&]() {
            // Once the game has ended or the pass budget is spent, the remaining steps of an
            // action do nothing, so played never exceeds frames.
            if (ended_ || played >= frames) return;
            const GameState before = app_->view().state();
            pass();
            ++played;
            const GameState now = app_->view().state();
            if (!ended_ && now != before) ++visits[now];
            if (played % Minute == 0) {
                lastKb = residentKb();
                if (firstMinuteKb < 0) {
                    // The first sample sets all three figures; later samples move the lowest and
                    // highest.
                    firstMinuteKb = lowKb = highKb = lastKb;
                } else {
                    lowKb = std::min(lowKb, lastKb);
                    highKb = std::max(highKb, lastKb);
                }
                if (played % (10 * Minute) == 0)
                    out_ << "memory frame " << played << " resident " << lastKb << " kB\n" << std::flush;
            }
        };

        while (played < frames) {
            if (ended_) {
                // A failed relaunch ends the monkey with 1 and names the pass it reached.
                if (!relaunch()) {
                    err_ << "monkey: the game did not start again after frame " << played << '\n';
                    return 1;
                }
                ++games;
                ++visits[app_->view().state()];
                continue;
            }
            const MonkeyAction a = monkey.next(monkeyView());
            switch (a.kind) {
            case MonkeyAction::Kind::Tap:
                queue(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(a.x, a.y));
                step();
                queue(WM_LBUTTONUP, 0, makeLParam(a.x, a.y));
                step();
                break;
            case MonkeyAction::Kind::Drag:
                queue(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(a.x, a.y));
                step();
                for (int i = 1; i <= a.steps; ++i) {
                    // Integer steps from the start to the end point; the last move lands exactly
                    // on x2, y2. From x 10 to 40 in 3 steps the moves go to 20, 30 and 40.
                    const int x = a.x + (a.x2 - a.x) * i / a.steps, y = a.y + (a.y2 - a.y) * i / a.steps;
                    queue(WM_MOUSEMOVE, MK_LBUTTON, makeLParam(x, y));
                    step();
                }
                queue(WM_LBUTTONUP, 0, makeLParam(a.x2, a.y2));
                step();
                break;
            case MonkeyAction::Kind::Key:
                queue(WM_KEYDOWN, static_cast<uint16_t>(a.key), 0);
                step();
                queue(WM_KEYUP, static_cast<uint16_t>(a.key), 0);
                step();
                break;
            // Ctrl+Q is only queued; the waits below run the passes that deliver it.
            case MonkeyAction::Kind::Quit: queue(WM_KEYDOWN, 'Q', 0, true); break;
            case MonkeyAction::Kind::Wait: break;
            }
            for (int i = 0; i < a.frames; ++i) step();
            // Input queued for a game that has just ended must not reach the next one.
            if (ended_) platform_.clearMessages();
        }

        out_ << "monkey seed " << seed << " frames " << played << " games " << games << '\n';
        for (const auto& [state, count] : visits) out_ << "state " << gameStateName(state) << ' ' << count << '\n';
        for (const auto& [text, count] : messages_) out_ << "message " << text << ' ' << count << '\n';
        if (firstMinuteKb >= 0)
            out_ << "memory after the first minute " << firstMinuteKb << " kB, at the end " << lastKb
                 << " kB, lowest " << lowKb << " kB, highest " << highKb << " kB\n";
        return 0;
    }

    // One pass of the main loop; false once the game has ended.
    bool pass() {
        if (ended_) return false;
        const GameState before = app_->view().state();
        const uint32_t hintsBefore = hintsGiven();
        const int32_t ratedBefore = app_ ? app_->view().ratings().rated : 0;
        uint64_t frame = platform_.passes();
        bool running = mainLoopPass(*app_);
        audioOut_.advancePass();
        // Hints and stars are logged only when their counters changed during this pass.
        if (hintsGiven() != hintsBefore && !quiet_) logHint();
        if (app_ && app_->view().ratings().rated != ratedBefore && !quiet_)
            out_ << "stars " << app_->view().ratings().lastStars << '\n';
        const GameState after = app_->view().state();
        if (after != before && !quiet_)
            out_ << "frame " << frame << " state " << gameStateName(before) << " -> " << gameStateName(after) << '\n';
        // The main loop returning false is the only way the game ends on its own; nothing runs
        // after that.
        if (!running) {
            ended_ = true;
            if (!quiet_) out_ << "exit\n";
        }
        return running;
    }

    // Text that is empty or not a valid day leaves the game's date as it is, and nothing happens
    // while there is no app.
    void setDate(const std::string& text) {
        CalendarDate date;
        if (app_ && !text.empty() && parseDate(text, date)) app_->setDate(date);
    }

    // 0 when the view has no hint mark.
    uint32_t hintsGiven() const {
        const HintMark* hints = app_ ? app_->view().hints() : nullptr;
        return hints ? hints->given() : 0;
    }

    // A hint as a script can follow it: the point to tap, or none.
    void logHint() {
        const Hint& hint = app_->view().hints()->last();
        if (hint.kind == Hint::Kind::Tap) out_ << "hint tap " << hint.x << ' ' << hint.y << '\n';
        else out_ << "hint none\n";
    }

    // control sends the message with Ctrl held, which is how Quit makes Ctrl+Q.
    void queue(uint32_t message, uint32_t wParam, uint32_t lParam, bool control = false) {
        platform_.queue(WindowMessage{message, wParam, lParam, control});
    }

    // Commands run in order until the game ends, which returns 0 with the rest of the script
    // skipped. Input commands only queue messages, which the next pass delivers; only frames, tap
    // and until run passes.
    int execute(const std::vector<ScriptCommand>& script) {
        for (const ScriptCommand& c : script) {
            if (ended_) return 0;
            switch (c.kind) {
            case ScriptCommand::Kind::Frames:
                // Stops early as soon as a pass ends the game.
                for (int64_t i = 0; i < c.count && pass(); ++i) {
                }
                break;
            case ScriptCommand::Kind::Down:
                penX_ = c.x;
                penY_ = c.y;
                penDown_ = true;
                queue(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(c.x, c.y));
                break;
            case ScriptCommand::Kind::Move:
                penX_ = c.x;
                penY_ = c.y;
                queue(WM_MOUSEMOVE, penDown_ ? MK_LBUTTON : 0, makeLParam(c.x, c.y));
                break;
            // The stylus is lifted where it last went down or moved, not at a new point.
            case ScriptCommand::Kind::Up:
                penDown_ = false;
                queue(WM_LBUTTONUP, 0, makeLParam(penX_, penY_));
                break;
            // Two passes, one with the stylus down and one after lifting it. If the first pass
            // ends the game, the lift is never queued.
            case ScriptCommand::Kind::Tap:
                penX_ = c.x;
                penY_ = c.y;
                queue(WM_LBUTTONDOWN, MK_LBUTTON, makeLParam(c.x, c.y));
                if (!pass()) break;
                queue(WM_LBUTTONUP, 0, makeLParam(c.x, c.y));
                penDown_ = false;
                pass();
                break;
            case ScriptCommand::Kind::KeyDown:
                queue(WM_KEYDOWN, static_cast<uint16_t>(c.key), 0);
                break;
            case ScriptCommand::Kind::KeyUp:
                queue(WM_KEYUP, static_cast<uint16_t>(c.key), 0);
                break;
            case ScriptCommand::Kind::Quit:
                queue(WM_KEYDOWN, 'Q', 0, true);
                break;
            case ScriptCommand::Kind::FocusOut:
                // As on the desktop: a stylus held down is lifted when the focus goes.
                if (penDown_) {
                    penDown_ = false;
                    queue(WM_LBUTTONUP, 0, makeLParam(penX_, penY_));
                }
                queue(WM_KILLFOCUS, 0, 0);
                break;
            case ScriptCommand::Kind::FocusIn:
                queue(WM_SETFOCUS, 0, 0);
                break;
            // Runs at most c.count passes until the state is reached. If the game ends first, that
            // is no failure, and the loop then stops at the next command.
            case ScriptCommand::Kind::Until: {
                int64_t runs = 0;
                while (!ended_ && app_->view().state() != c.state && runs < c.count) {
                    pass();
                    ++runs;
                }
                if (!ended_ && app_->view().state() != c.state) {
                    err_ << "line " << c.line << ": state " << gameStateName(c.state) << " not reached after "
                         << c.count << " frames (state is " << gameStateName(app_->view().state()) << ")\n";
                    return 1;
                }
                break;
            }
            case ScriptCommand::Kind::BoxTime:
                // These four only prime the platform for later: a delay for the next box, a jump
                // of the clock, the answer to the next question, or the clipboard text.
                platform_.answerNextBoxAfter(static_cast<uint32_t>(c.count));
                break;
            case ScriptCommand::Kind::Suspend:
                platform_.advanceClock(static_cast<uint64_t>(c.count));
                break;
            case ScriptCommand::Kind::Answer:
                platform_.answerNextQuestion(c.path);
                break;
            case ScriptCommand::Kind::Clipboard:
                platform_.setClipboard(c.path);
                break;
            // Any commands after leave are ignored.
            case ScriptCommand::Kind::Leave:
                // The player leaves now, as a closed page does: no more passes.
                app_->leaveNow();
                ended_ = true;
                if (!quiet_) out_ << "exit\n";
                return 0;
            case ScriptCommand::Kind::Clock:
                // The countdown as the game screen shows it.
                out_ << "clock " << app_->view().gameScreen().clock.text << '\n';
                break;
            case ScriptCommand::Kind::Text: {
                // The message screen's text on one line, its line breaks written as \n.
                std::string text = app_->view().messageText();
                // The search goes on two characters past each replacement, skipping the inserted
                // "\n". So "a\nb" is written as a\nb on one line.
                for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                    text.replace(at, 1, "\\n");
                out_ << "text " << text << '\n';
                break;
            }
            case ScriptCommand::Kind::Menu: {
                // What the menu says of the selection: its row over the number,
                // the number, the best results and their stars.
                const MenuScreen& menu = app_->view().menu();
                out_ << "menu row '" << (menu.gradeRowShown() ? menu.gradeText() : std::string()) << "' level '"
                     << menu.levelBox.text << "' best '" << menu.bestResults() << "' stars " << menu.bestStars()
                     << '\n';
                break;
            }
            case ScriptCommand::Kind::Date:
                // Kept in date_ as well, so a later launch would start with this day.
                date_ = c.path;
                setDate(date_);
                break;
            case ScriptCommand::Kind::Shot:
                // The platform's upright picture is written as a 240 by 320 PNG; a failure is
                // reported but does not stop the script.
                if (!writePicturePng(platform_.uprightPicture(), 240, 320, c.path))
                    err_ << "line " << c.line << ": cannot write " << c.path << '\n';
                break;
            }
        }
        return 0;
    }

    std::ostream& out_;
    std::ostream& err_;
    HeadlessPlatform platform_;
    FileWaveOutput audioOut_;
    std::string audioPath_;
    std::string settingsPath_;
    std::string levelCode_;
    std::string date_;
    std::unique_ptr<GameApp> appHolder_;
    GameApp* app_ = nullptr;
    // True once the game has stopped; session, pass and execute all check it.
    bool ended_ = false;
    bool quiet_ = false;                     // the monkey: a summary instead of the event lines
    std::map<std::string, int64_t> messages_;  // message boxes shown while quiet
    // The pen position comes from the last down, move or tap, and up and focus out reuse it.
    int penX_ = 0;
    int penY_ = 0;
    bool penDown_ = false;  // the stylus as the script left it
    const std::vector<RecordedEvent>* replayEvents_ = nullptr;  // a replay's recording
};

}  // namespace

// Each entry point builds its own Runner, so no platform, game or pen state carries over between
// runs.
int runScript(const RunnerOptions& options, const std::vector<ScriptCommand>& script, std::ostream& out,
              std::ostream& err) {
    Runner runner(options, out, err);
    return runner.run(script);
}

int runReplay(const RunnerOptions& options, const std::vector<RecordedEvent>& events, std::ostream& out,
              std::ostream& err) {
    Runner runner(options, out, err);
    return runner.replay(events);
}

int runMonkey(const RunnerOptions& options, uint64_t seed, int64_t frames, std::ostream& out, std::ostream& err) {
    Runner runner(options, out, err);
    return runner.monkey(seed, frames);
}

}  // namespace vantrel
