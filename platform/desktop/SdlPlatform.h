// The desktop platform: one SDL window showing the upright 240 x 320 screen
// scaled up, the mouse as stylus, the keyboard as hardware keys, and frames paced
// to 60 per second.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/desktop/SingleInstance.h"

class SdlPlatform : public Platform {
public:
    SdlPlatform(SingleInstance* instance, int scale);
    ~SdlPlatform() override;

    // Creates the window; false when there is no display.
    bool createWindow();

    uint32_t tickCount() override;
    LocalTime localTime() override;
    std::string programFile() override;
    void messageBox(const std::string& text) override;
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
    void pushMouse(uint32_t message, uint32_t wParam, int x, int y);
    void present();
    void pace();

    SingleInstance* instance_;
    int scale_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    std::vector<uint16_t> memory_;
    std::deque<WindowMessage> messages_;
    bool frameChanged_ = true;
    bool buttonDown_ = false;
    int lastX_ = 0, lastY_ = 0;
    uint64_t frameBase_ = 0;
    uint64_t framesSinceBase_ = 0;
    bool reportRate_ = false;
    uint64_t rateStart_ = 0;
    uint64_t ratePasses_ = 0;
};

// Virtual-key code of an SDL key, 0 for keys the game does not know.
int16_t virtualKeyOf(SDL_Keycode key);
