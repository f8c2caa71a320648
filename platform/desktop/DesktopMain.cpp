// vantrel: the game in a desktop window.
#include <SDL.h>

#include <cstdio>

#include "app/Entry.h"
#include "audio/AudioEngine.h"
#include "platform/WaveOutput.h"
#include "platform/desktop/SdlWaveOutput.h"
#include "platform/desktop/SdlPlatform.h"
#include "platform/desktop/SingleInstance.h"

int main(int, char**) {
    SingleInstance instance(SingleInstance::defaultDirectory());
    if (!instance.acquire()) return 0;  // the running copy has been brought to the front

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0 &&
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "vantrel: cannot open a window: %s\n", SDL_GetError());
        return 0;
    }
    int result = 0;
    {
        SdlPlatform sdl(&instance, 2);
        SdlWaveOutput audioOut;
        if (sdl.createWindow()) {
            setPlatform(&sdl);
            setWaveOutput(&audioOut);
            installAudioEngine();
            result = runGame();
            // The engine stops its output (waiting up to 700 ms) before the device goes.
            resetAudioEngine();
            setWaveOutput(nullptr);
            setPlatform(nullptr);
        } else {
            std::fprintf(stderr, "vantrel: cannot open a window: %s\n", SDL_GetError());
        }
    }
    SDL_Quit();
    return result;
}
