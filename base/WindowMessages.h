// Window message numbers and key codes as the window procedure sees them.
#pragma once

#include <cstdint>

namespace vantrel {

constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_PAINT = 0x000F;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
// The player is leaving now (the session ends, the program is told to stop, the
// page is closed): no time to ask, only to keep what would be lost.
constexpr uint32_t WM_ENDSESSION = 0x0016;
constexpr uint32_t WM_SETTINGCHANGE = 0x001A;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_COMMAND = 0x0111;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;

constexpr uint32_t MK_LBUTTON = 0x0001;
// lParam bit of a WM_KEYDOWN that repeats a key already held down.
constexpr uint32_t KeyRepeatFlag = 1u << 30;
constexpr uint32_t WA_INACTIVE = 0;

// Virtual-key codes used by the desktop and the headless runner.
constexpr int16_t VK_BACK = 0x08;
constexpr int16_t VK_TAB = 0x09;
constexpr int16_t VK_RETURN = 0x0D;
constexpr int16_t VK_SHIFT = 0x10;
constexpr int16_t VK_CONTROL = 0x11;
constexpr int16_t VK_ESCAPE = 0x1B;
constexpr int16_t VK_SPACE = 0x20;
constexpr int16_t VK_LEFT = 0x25;
constexpr int16_t VK_UP = 0x26;
constexpr int16_t VK_RIGHT = 0x27;
constexpr int16_t VK_DOWN = 0x28;
constexpr int16_t VK_DELETE = 0x2E;
constexpr int16_t VK_F1 = 0x70;
constexpr int16_t VK_GAMEPAD_Y = 0xC6;

// Command ids of the accelerator table.
constexpr uint32_t CommandQuit = 1;

constexpr uint32_t makeLParam(int x, int y) {
    return (static_cast<uint32_t>(y) & 0xFFFF) << 16 | (static_cast<uint32_t>(x) & 0xFFFF);
}

}  // namespace vantrel
