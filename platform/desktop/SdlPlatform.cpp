#include "platform/desktop/SdlPlatform.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/WindowMessages.h"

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
    window_ = SDL_CreateWindow("Vantrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width * scale_,
                               Height * scale_, SDL_WINDOW_RESIZABLE);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return false;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer_, Width, Height);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, Width, Height);
    if (!texture_) return false;
    SDL_SetWindowMinimumSize(window_, Width, Height);
    frameBase_ = monotonicNanos();
    rateStart_ = frameBase_;
    // VANTREL_FPS=1 prints the frame rate every five seconds.
    const char* fps = std::getenv("VANTREL_FPS");
    reportRate_ = fps && *fps && *fps != '0';
    return true;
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

void SdlPlatform::messageBox(const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "", text.c_str(), window_) != 0)
        std::fprintf(stderr, "%s\n", text.c_str());
    // The box may have swallowed the button release.
    frameChanged_ = true;
}

void SdlPlatform::pushMouse(uint32_t message, uint32_t wParam, int x, int y) {
    x = std::clamp(x, 0, Width - 1);
    y = std::clamp(y, 0, Height - 1);
    WindowMessage m{message, wParam, makeLParam(x, y), false};
    // Moves are coalesced: only the newest position of a run of moves counts.
    if (message == WM_MOUSEMOVE && !messages_.empty() && messages_.back().message == WM_MOUSEMOVE) {
        messages_.back() = m;
    } else {
        messages_.push_back(m);
    }
    lastX_ = x;
    lastY_ = y;
}

void SdlPlatform::translate(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        messages_.push_back(WindowMessage{WM_CLOSE, 0, 0, false});
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            messages_.push_back(WindowMessage{WM_CLOSE, 0, 0, false});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            messages_.push_back(WindowMessage{WM_SETFOCUS, 0, 0, false});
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
        int16_t vk = virtualKeyOf(e.key.keysym.sym);
        if (vk == 0) break;
        bool control = (e.key.keysym.mod & KMOD_CTRL) != 0;
        messages_.push_back(WindowMessage{e.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP,
                                          static_cast<uint16_t>(vk), 0, control});
        break;
    }
    default:
        break;
    }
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

// Sleeps until the next sixtieth of a second, counted from a fixed base so that
// the rate is exact; a long stall restarts the count instead of racing to catch up.
void SdlPlatform::pace() {
    ++framesSinceBase_;
    uint64_t deadline = frameBase_ + framesSinceBase_ * NanosPerSecond / FramesPerSecond;
    uint64_t now = monotonicNanos();
    if (now > deadline + NanosPerSecond / 10) {
        frameBase_ = now;
        framesSinceBase_ = 0;
        return;
    }
    if (now < deadline) {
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
