// The desktop platform: one SDL window showing the upright 240 x 320 screen
// scaled up by whole multiples (PictureLayout), in a window or on the full screen
// (F11 or Alt+Enter), the mouse as stylus, the keyboard and any gamepad as keys, and
// frames paced to 60 per second. The window's size and the full-screen choice are
// kept across runs (WindowSettings).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "platform/desktop/Gamepads.h"
#include "platform/desktop/PictureLayout.h"
#include "platform/desktop/SdlWaveOutput.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/WindowSettings.h"

namespace vantrel {

// The title of the window and of the game's message boxes, which name the game
// as every window of the desktop names its program.
inline constexpr const char* GameTitle = "Vantrel";

class SdlPlatform : public Platform {
public:
    SdlPlatform(SingleInstance* instance, int scale);
    ~SdlPlatform() override;

    // The file that keeps the window's size and the full-screen choice across runs;
    // read by createWindow, written by saveWindowSettings. Without one the window
    // opens at scale times the picture's size.
    void setWindowFile(const std::string& path) { windowFile_ = path; }

    // The sound device whose played buffers wake the wait between two frames, so
    // that they are refilled at once (not owned; null: the wait only sleeps).
    void setSoundOutput(SdlWaveOutput* output) { sound_ = output; }

    // Creates the window; false when there is no display.
    bool createWindow();
    // Writes the window file; false when it cannot be written.
    bool saveWindowSettings();
    bool fullscreen() const { return windowSettings_.fullscreen; }
    void setFullscreen(bool on);

    uint32_t tickCount() override;
    LocalTime localTime() override;
    std::string programFile() override;
    bool setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void messageBox(const std::string& text) override;
    // SDL's message box with the answers as buttons, left to right; Enter gives
    // the first and Escape the last. Nothing when no box can be shown.
    std::optional<int> askQuestion(const std::string& text, const std::vector<std::string>& answers) override;
    bool peekMessage(WindowMessage& out) override;
    void postMessage(const WindowMessage& message) override;
    bool openDisplay(DisplayProperties& properties) override;
    KeyList defaultKeys() override;
    // The frame memory is ours and the window stays on the desktop without the
    // focus, so drawing is never suspended: what the game draws then (its way to
    // the pause screen) is what the window shows when the focus comes back.
    uint16_t* beginDraw() override;
    void endDraw() override;
    void endOfPass() override;

private:
    void translate(const SDL_Event& event);
    // True when the key belongs to the window (full screen) and not to the game.
    bool windowKey(const SDL_KeyboardEvent& key);
    // A gamepad's button as the key it stands for (Gamepads).
    void pushButton(const SDL_ControllerButtonEvent& button);
    void pushMouse(uint32_t message, uint32_t wParam, int x, int y);
    void noteWindowSize();
    void setIcon();
    void present();
    void pace();

    SingleInstance* instance_;
    SdlWaveOutput* sound_ = nullptr;
    int scale_;
    std::string windowFile_;
    WindowSettings windowSettings_;
    // The key-up of a key that toggled the full screen is not the game's either.
    SDL_Keycode swallowedKeyUp_ = SDLK_UNKNOWN;
    Gamepads gamepads_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint16_t> memory_;
    std::deque<WindowMessage> messages_;
    bool frameChanged_ = true;
    bool buttonDown_ = false;
    int lastX_ = 0, lastY_ = 0;  // window points of the last mouse event
    uint64_t frameBase_ = 0;
    uint64_t framesSinceBase_ = 0;
    bool reportRate_ = false;
    uint64_t rateStart_ = 0;
    uint64_t ratePasses_ = 0;
};

// Virtual-key code of an SDL key, 0 for keys the game does not know.
int16_t virtualKeyOf(SDL_Keycode key);

}  // namespace vantrel
