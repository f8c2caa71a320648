// vantrel: the game in a desktop window.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Entry.h"
#include "app/InputReplay.h"
#include "audio/AudioEngine.h"
#include "base/WaveOutput.h"
#include "platform/desktop/SdlPlatform.h"
#include "platform/desktop/SdlWaveOutput.h"
#include "platform/desktop/SingleInstance.h"
#include "programs/desktop/CommandLine.h"

using namespace vantrel;

// The command line is settled first, so help, version, a refusal or an unreadable recording all
// end the program before any check for a running copy and before SDL starts.
int main(int argc, char** argv) {
    std::string refusal;
    std::string replayFile;
    std::string levelCode;
    std::vector<RecordedEvent> replay;
    const CommandLineAction action = parseCommandLine(argc, argv, refusal, &replayFile, &levelCode);
    switch (action) {
    case CommandLineAction::PrintHelp:
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    case CommandLineAction::PrintVersion:
        std::fputs(commandLineVersion().c_str(), stdout);
        return 0;
    case CommandLineAction::Refuse:
        std::fprintf(stderr, "vantrel: %s\nTry 'vantrel --help' for more information.\n", refusal.c_str());
        return UsageExitStatus;
    case CommandLineAction::Replay: {
        std::string error;
        // The whole recording is read before SDL starts; replay stays empty when the action is
        // Play.
        if (!InputReplay::readFile(replayFile, replay, error)) {
            std::fprintf(stderr, "vantrel: %s: %s\n", replayFile.c_str(), error.c_str());
            return ReplayExitStatus;
        }
        break;
    }
    case CommandLineAction::Play:
        break;
    }

    // Only a first copy goes on to open a window. A later one either hands over to the running
    // copy and exits with 0, or reports that the copy cannot be reached.
    SingleInstance instance(SingleInstance::defaultDirectory());
    switch (instance.acquire()) {
    case SingleInstance::Start::First: break;
    case SingleInstance::Start::RunningCopyShown: return 0;  // it has been brought to the front
    case SingleInstance::Start::RunningCopyUnreachable:
        // Said on the terminal and, for a game started from the desktop's menu, in a box.
        std::fprintf(stderr, "vantrel: %s\n", RunningCopyUnreachableMessage);
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, GameTitle, RunningCopyUnreachableMessage, nullptr);
        return UnreachableCopyExitStatus;
    }

    // If SDL cannot start with audio, it is tried again with only video and events, so the game
    // can still run without a sound device.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vantrel: cannot open a window: %s\n", SDL_GetError());
        return 0;
    }
    int result = 0;
    {
        // This block ends before SDL_Quit, so the platform and the wave output are destroyed while
        // SDL is still running.
        SdlPlatform sdl(&instance, 2);
        SdlWaveOutput audioOut;
        const std::string windowFile = WindowSettings::defaultFile();
        sdl.setWindowFile(windowFile);
        sdl.setSoundOutput(&audioOut);
        if (sdl.createWindow()) {
            // The platform and the wave output are registered only while the window exists. They
            // are cleared in reverse order once runGame returns.
            setPlatform(&sdl);
            setWaveOutput(&audioOut);
            installAudioEngine();
            // runGame gets the recording only in replay mode, and levelCode is empty unless
            // --level gave one. Its result becomes the exit status.
            result = runGame(action == CommandLineAction::Replay ? &replay : nullptr, levelCode);
            // A replay saves nothing of the player's, the window's size neither.
            if (action != CommandLineAction::Replay && !windowFile.empty() && !sdl.saveWindowSettings())
                std::fprintf(stderr, "vantrel: cannot keep the window's size in %s\n", windowFile.c_str());
            // The engine stops its output (waiting up to 700 ms) before the device goes.
            resetAudioEngine();
            setWaveOutput(nullptr);
            setPlatform(nullptr);
        } else {
            std::fprintf(stderr, "vantrel: cannot open a window: %s\n", SDL_GetError());
        }
    }
    // Reached both after a game and after a window that failed to open; in the second case result
    // is still 0.
    SDL_Quit();
    return result;
}
