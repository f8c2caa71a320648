// vantrel in the browser: the game on the page's canvas, run by the browser's
// animation frames. Each frame runs as many passes of the main loop as the time
// since the last one calls for (FrameClock: 60 a second whatever the display's
// rate), then shows the picture. With --stepped (the page's ?test) no frame runs
// by itself: the page's tests step the game pass by pass on the runner's clock.
//
// The game's data is preloaded into the program directory, which the player
// cannot write; the player's files (settings, best results, user levels, the
// editor's work files, the recording) live below the home folder, copied there
// from the browser's lasting store before the game starts and back after every
// save.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Entry.h"
#include "app/GameApp.h"
#include "app/LevelFiles.h"
#include "app/MainLoop.h"
#include "audio/AudioEngine.h"
#include "base/InputState.h"
#include "base/MessageBox.h"
#include "base/WaveOutput.h"
#include "platform/web/FrameClock.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebWaveOutput.h"

using namespace vantrel;

extern "C" {
void vantrel_store_load(const char* root);
void vantrel_audio_prepare();
void vantrel_page_ended();
}

namespace {

constexpr const char* ProgramDirectory = "/vantrel";
constexpr const char* ProgramFile = "/vantrel/vantrel";
// The home folder of the browser's file system: the settings go to its .config
// and the player's files to its .local/share, as on the desktop.
constexpr const char* PlayerRoot = "/home/web_user";
// A file of the player's other than a level, refused by the browser's store.
constexpr const char* FileRefusedMessage = "error: could not save the file <%s>%s.";
// Why: the browser keeps the player's files, and it said no (storage full, private mode).
constexpr const char* StoreRefusedReason = " (the browser refused to store it)";
// Passes at most run to take a game to where it stands when the page is hidden:
// a level in play reaches its pause screen in well under this.
constexpr int MaxPassesWhenHidden = 600;

struct WebGame {
    WebGame(bool stepped) : platform(ProgramFile, PlayerRoot, stepped), stepped(stepped) {}
    WebPlatform platform;
    WebWaveOutput sound;
    FrameClock clock;
    std::unique_ptr<GameApp> app;
    bool stepped;
    bool ended = false;
    // The level a link to the page names (#level=CODE): stored as a user level
    // and opened for play when the game starts.
    std::string levelLink;
};

WebGame* game = nullptr;

// A level file: ".lvl" in any letter case, as the game names them ("L0001.LVL").
bool isLevelFile(const std::string& path) {
    constexpr const char* Extension = ".lvl";
    const size_t n = std::strlen(Extension);
    if (path.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = path[path.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != Extension[i]) return false;
    }
    return true;
}

// The game has ended (its Exit, Ctrl+Q): it shuts down as on the desktop, saving
// what it keeps, and the page offers to start it again.
void endGame() {
    if (game->ended) return;
    game->ended = true;
    game->app.reset();
    resetAudioEngine();
    game->platform.present();
    vantrel_page_ended();
}

// One pass of the main loop; false once the game has ended.
bool pass() {
    if (game->ended) return false;
    if (mainLoopPass(*game->app)) return true;
    endGame();
    return false;
}

// The page is going out of sight: no frame comes until it is back, so the passes
// that take the game to where it stands without the focus (a level in play to
// its pause screen) run now, until one draws nothing.
void runToStill() {
    // A page out of sight may be closed without another event: the editor's
    // unsaved work goes into the recovery file, which the next start offers.
    if (game->app && !game->ended) game->app->keepWorkAside();
    for (int i = 0; i < MaxPassesWhenHidden && !game->ended && !game->platform.holding(); ++i) {
        const uint64_t drawn = game->platform.framesDrawn();
        if (!pass() || game->platform.framesDrawn() == drawn) break;
    }
    if (!game->ended) game->platform.present();
}

EM_BOOL animationFrame(double time, void*) {
    if (game->ended) return EM_FALSE;
    WebPlatform& platform = game->platform;
    platform.pollGamepads();
    const int steps = platform.holding() ? game->clock.holdFor(time) : game->clock.stepsFor(time);
    platform.addTimeHeld(game->clock.takeHeldMs());
    for (int i = 0; i < steps && !platform.holding(); ++i)
        if (!pass()) return EM_FALSE;
    platform.present();
    return EM_TRUE;
}

// Closing or leaving the page with unsaved work in the editor: the browser asks
// the player with its own words (a page may ask no more than that).
const char* beforeUnload(int, const void*, void*) {
    const bool unsaved = game && game->app && !game->ended && game->app->editorWorkUnsaved();
    return unsaved ? "Your level has changes that are not saved." : nullptr;
}

void reportRefused(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        showMessage(formatMessage(isLevelFile(path) ? SaveFailedMessage : FileRefusedMessage,
                                  std::vector<std::string>{path, StoreRefusedReason}));
    game->platform.present();
}

}  // namespace

extern "C" {

// The player's files are in place: the game starts.
EMSCRIPTEN_KEEPALIVE void vantrelStart() {
    if (!game || game->app) return;
    if (!openWindowAndDisplay()) return;
    game->app = std::make_unique<GameApp>();
    if (!game->levelLink.empty()) game->app->openLevelAtStart(game->levelLink);
    if (!startGame(*game->app)) {
        endGame();
        return;
    }
    game->platform.present();
    if (!game->stepped) emscripten_request_animation_frame_loop(animationFrame, nullptr);
}

// The test mode's frames: runs up to count passes (none while a message box is
// open) and shows the picture. Returns the passes run.
EMSCRIPTEN_KEEPALIVE int vantrelSteps(int count) {
    if (!game || !game->app || game->ended) return 0;
    int run = 0;
    for (; run < count && !game->platform.holding(); ++run)
        if (!pass()) break;
    if (!game->ended) game->platform.present();
    return run;
}

// The name of the game's state ("Menu", "Play", ...), for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* vantrelStateName() {
    static std::string name;
    name = game && game->app && !game->ended ? gameStateName(game->app->view().state()) : std::string("Ended");
    return name.c_str();
}

// The text of the message screen typed last, for the page's tests.
EMSCRIPTEN_KEEPALIVE const char* vantrelMessageText() {
    static std::string text;
    text = game && game->app && !game->ended ? game->app->view().messageText() : std::string();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE double vantrelPasses() { return game ? static_cast<double>(game->platform.passes()) : 0.0; }

EMSCRIPTEN_KEEPALIVE void vantrelMessageAnswered() {
    if (game) game->platform.messageAnswered();
}

// The lasting store refused these files (full paths, one a line).
EMSCRIPTEN_KEEPALIVE void vantrelStoreRefused(const char* paths) {
    if (!game || !paths) return;
    std::vector<std::string> list;
    std::string text = paths;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = text.find('\n', start);
        const std::string path = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!path.empty()) list.push_back(path);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    game->platform.storeRefused(list);
}

EMSCRIPTEN_KEEPALIVE uint32_t vantrelAudioRender(float* left, float* right, uint32_t count, double rate) {
    if (!game || game->ended) return 0;
    return game->sound.render(left, right, count, rate);
}

}  // extern "C"

int main(int argc, char** argv) {
    bool stepped = false;
    std::string levelLink;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--stepped") stepped = true;
        else if (arg == "--level" && i + 1 < argc) levelLink = argv[++i];
    }
    game = new WebGame(stepped);
    game->levelLink = levelLink;
    WebPlatform& platform = game->platform;
    platform.setHiddenHandler(runToStill);
    emscripten_set_beforeunload_callback(nullptr, beforeUnload);
    platform.setRefusalHandler(reportRefused);
    setPlatform(&platform);
    setWaveOutput(&game->sound);
    installAudioEngine();
    // The data came with the page: the player's files go to the home folder.
    chmod(ProgramDirectory, 0555);
    platform.listen();
    vantrel_audio_prepare();
    // The game starts once the player's files are copied from the store (vantrelStart).
    vantrel_store_load(PlayerRoot);
    return 0;
}
