#include "platform/desktop/SdlPlatform.h"

#include <SDL_image.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/PumpHook.h"
#include "base/WindowMessages.h"

namespace vantrel {

namespace {

constexpr int Width = 240;
constexpr int Height = 320;
constexpr uint64_t NanosPerSecond = 1000000000ull;
constexpr uint64_t FramesPerSecond = 60;

uint64_t monotonicNanos() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * NanosPerSecond + static_cast<uint64_t>(ts.tv_nsec);
}

}  // namespace

int16_t virtualKeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<int16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int16_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<int16_t>(VK_F1 + (key - SDLK_F1));
    switch (key) {
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    default: return 0;
    }
}

SdlPlatform::SdlPlatform(SingleInstance* instance, int scale)
    : instance_(instance), scale_(scale), memory_(static_cast<size_t>(Width) * Height, 0) {}

SdlPlatform::~SdlPlatform() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlPlatform::createWindow() {
    if (windowFile_.empty()) {
        windowSettings_.width = Width * scale_;
        windowSettings_.height = Height * scale_;
    } else {
        windowSettings_ = WindowSettings::load(windowFile_);
    }
    // A size kept from a larger screen is brought down to this one's free area.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= Width && usable.h >= Height) {
        windowSettings_.width = std::min(windowSettings_.width, usable.w);
        windowSettings_.height = std::min(windowSettings_.height, usable.h);
    }
    // Closing the window asks the game first (WM_CLOSE); it is no quit by itself.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    window_ = SDL_CreateWindow(GameTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowSettings_.width,
                               windowSettings_.height, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    if (!texture_) return false;
    SDL_SetWindowMinimumSize(window_, Width, Height);
    setIcon();
    gamepads_.start();
    if (windowSettings_.fullscreen) {
        windowSettings_.fullscreen = false;
        setFullscreen(true);
    }
    frameBase_ = monotonicNanos();
    rateStart_ = frameBase_;
    // VANTREL_FPS=1 prints the frame rate every five seconds.
    const char* fps = std::getenv("VANTREL_FPS");
    reportRate_ = fps && *fps && *fps != '0';
    return true;
}

// The game's icon, beside the program; a window without it is still a window.
void SdlPlatform::setIcon() {
    const std::string path = executableDirectory() + "/vantrel.png";
    if (SDL_Surface* icon = IMG_Load(path.c_str())) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

void SdlPlatform::setFullscreen(bool on) {
    if (!window_ || on == windowSettings_.fullscreen) return;
    if (on) noteWindowSize();
    // The desktop's own resolution: the picture is laid out in it like in a window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
    windowSettings_.fullscreen = on;
    if (!on) SDL_SetWindowSize(window_, windowSettings_.width, windowSettings_.height);
    frameChanged_ = true;
}

// Keeps the size of the window as the player left it, not the full screen's or a
// maximised one's.
void SdlPlatform::noteWindowSize() {
    if (!window_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    if (w >= Width && h >= Height) {
        windowSettings_.width = w;
        windowSettings_.height = h;
    }
}

bool SdlPlatform::saveWindowSettings() {
    if (windowFile_.empty()) return false;
    if (!windowSettings_.fullscreen) noteWindowSize();
    return windowSettings_.save(windowFile_);
}

uint32_t SdlPlatform::tickCount() { return SDL_GetTicks(); }

LocalTime SdlPlatform::localTime() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    return LocalTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000)};
}

std::string SdlPlatform::programFile() { return executablePath(); }

bool SdlPlatform::setClipboardText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string SdlPlatform::clipboardText() {
    // SDL gives an empty text, never null, when the clipboard holds none; the text is
    // the caller's to free.
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy = text;
    SDL_free(text);
    return copy;
}

void SdlPlatform::messageBox(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, GameTitle, text.c_str(), window_) != 0)
        std::fprintf(stderr, "%s\n", text.c_str());
    // The box may have swallowed the button release.
    frameChanged_ = true;
}

std::optional<int> SdlPlatform::askQuestion(const std::string& text, const std::vector<std::string>& answers) {
    if (answers.empty()) return std::nullopt;
    std::vector<SDL_MessageBoxButtonData> buttons(answers.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        buttons[i].buttonid = static_cast<int>(i);
        buttons[i].text = answers[i].c_str();
        buttons[i].flags = 0;
    }
    buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    buttons.back().flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.window = window_;
    box.title = "Vantrel";
    box.message = text.c_str();
    box.numbuttons = static_cast<int>(buttons.size());
    box.buttons = buttons.data();
    int chosen = -1;
    const bool shown = SDL_ShowMessageBox(&box, &chosen) == 0;
    // The box may have swallowed the button release.
    frameChanged_ = true;
    if (!shown) return std::nullopt;
    // Closed without a button: as going back.
    return chosen < 0 ? static_cast<int>(answers.size()) - 1 : chosen;
}

// x and y in window points; the game gets the point of the picture under them.
void SdlPlatform::pushMouse(uint32_t message, uint32_t wParam, int x, int y) {
    lastX_ = x;
    lastY_ = y;
    int w = Width, h = Height;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    int gameX = 0, gameY = 0;
    PictureLayout::fit(w, h).toGame(x, y, gameX, gameY);
    WindowMessage m{message, wParam, makeLParam(gameX, gameY), false};
    // Moves are coalesced: only the newest position of a run of moves counts.
    if (message == WM_MOUSEMOVE && !messages_.empty() && messages_.back().message == WM_MOUSEMOVE) {
        messages_.back() = m;
    } else {
        messages_.push_back(m);
    }
}

void SdlPlatform::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        // Closing the window is its own event (below); a quit without one is the
        // program told to stop (SIGTERM, SIGINT): no time to ask.
        messages_.push_back(WindowMessage{WM_ENDSESSION, 0, 0, false});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            messages_.push_back(WindowMessage{WM_CLOSE, 0, 0, false});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            messages_.push_back(WindowMessage{WM_SETFOCUS, 0, 0, false});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (!windowSettings_.fullscreen) noteWindowSize();
            frameChanged_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (buttonDown_) {
                buttonDown_ = false;
                SDL_CaptureMouse(SDL_FALSE);
                pushMouse(WM_LBUTTONUP, 0, lastX_, lastY_);
            }
            messages_.push_back(WindowMessage{WM_KILLFOCUS, 0, 0, false});
            break;
        default:
            frameChanged_ = true;
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            buttonDown_ = true;
            SDL_CaptureMouse(SDL_TRUE);
            pushMouse(WM_LBUTTONDOWN, MK_LBUTTON, e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && buttonDown_) {
            buttonDown_ = false;
            SDL_CaptureMouse(SDL_FALSE);
            pushMouse(WM_LBUTTONUP, 0, e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        pushMouse(WM_MOUSEMOVE, buttonDown_ ? MK_LBUTTON : 0, e.motion.x, e.motion.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (windowKey(e.key)) break;
        int16_t vk = virtualKeyOf(e.key.keysym.sym);
        if (vk == 0) break;
        bool control = (e.key.keysym.mod & KMOD_CTRL) != 0;
        const uint32_t repeat = e.key.repeat ? KeyRepeatFlag : 0;
        messages_.push_back(WindowMessage{e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP,
                                          static_cast<uint16_t>(vk), repeat, control});
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        gamepads_.added(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads_.removed(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        pushButton(e.cbutton);
        break;
    default:
        break;
    }
}

void SdlPlatform::pushButton(const SDL_ControllerButtonEvent& button) {
    const int16_t vk = virtualKeyOfButton(button.button);
    if (vk == 0) return;
    messages_.push_back(WindowMessage{button.type == SDL_CONTROLLERBUTTONDOWN ? WM_KEYDOWN : WM_KEYUP,
                                      static_cast<uint16_t>(vk), 0, false});
}

// F11 and Alt+Enter switch between the window and the full screen; a held key
// does not switch again.
bool SdlPlatform::windowKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    if (key.type == SDL_KEYUP) {
        if (sym != swallowedKeyUp_ || sym == SDLK_UNKNOWN) return false;
        swallowedKeyUp_ = SDLK_UNKNOWN;
        return true;
    }
    const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
    if (sym != SDLK_F11 && !(enter && (key.keysym.mod & KMOD_ALT))) return false;
    if (!key.repeat) setFullscreen(!windowSettings_.fullscreen);
    swallowedKeyUp_ = sym;
    return true;
}

bool SdlPlatform::peekMessage(WindowMessage& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) translate(e);
    if (instance_ && instance_->raiseRequested() && window_) {
        SDL_RestoreWindow(window_);
        SDL_RaiseWindow(window_);
    }
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}

void SdlPlatform::postMessage(const WindowMessage& message) { messages_.push_back(message); }

bool SdlPlatform::openDisplay(DisplayProperties& p) {
    if (!window_) return false;
    p = DisplayProperties{Width, Height, 2, Width * 2, 16, 0};
    return true;
}

KeyList SdlPlatform::defaultKeys() { return keyboardKeys(); }

uint16_t* SdlPlatform::beginDraw() { return memory_.data(); }

void SdlPlatform::endDraw() { frameChanged_ = true; }

void SdlPlatform::present() {
    if (!renderer_) return;
    if (frameChanged_) {
        SDL_UpdateTexture(texture_, nullptr, memory_.data(), Width * 2);
        frameChanged_ = false;
    }
    int w = Width, h = Height;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PictureLayout layout = PictureLayout::fit(w, h);
    const SDL_Rect picture{layout.x, layout.y, layout.width, layout.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

// Waits until the next sixtieth of a second, counted from a fixed base so that
// the rate is exact; a long stall restarts the count instead of racing to catch up.
// While it waits the sound is kept fed: the audio pump runs at once (a sound the
// frame just started is mixed now, not a frame later) and again whenever the
// device has played a buffer, as the loop of a program that never waits would.
void SdlPlatform::pace() {
    ++framesSinceBase_;
    uint64_t deadline = frameBase_ + framesSinceBase_ * NanosPerSecond / FramesPerSecond;
    uint64_t now = monotonicNanos();
    if (now > deadline + NanosPerSecond / 10) {
        frameBase_ = now;
        framesSinceBase_ = 0;
        return;
    }
    if (sound_) {
        for (; now < deadline; now = monotonicNanos()) {
            audioPump();
            sound_->waitForPlayed(deadline);
        }
    } else if (now < deadline) {
        timespec ts;
        ts.tv_sec = static_cast<time_t>(deadline / NanosPerSecond);
        ts.tv_nsec = static_cast<long>(deadline % NanosPerSecond);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
}

void SdlPlatform::endOfPass() {
    present();
    pace();
    if (reportRate_) {
        ++ratePasses_;
        uint64_t now = monotonicNanos();
        if (now - rateStart_ >= 5 * NanosPerSecond) {
            std::fprintf(stderr, "vantrel: %.2f frames per second\n",
                         static_cast<double>(ratePasses_) * NanosPerSecond / static_cast<double>(now - rateStart_));
            rateStart_ = now;
            ratePasses_ = 0;
        }
    }
}

}  // namespace vantrel
