// The game screen's controls: each one's picture, rectangle and command, in the
// order the screen adds them to its control list. The buttons lie in two rows
// below the board, the toggles and the clock in the top bar.
#pragma once

#include "ui/ControlLayout.h"

namespace vantrel {

// What the player chose on the game screen's buttons in a frame.
// Hint and Undo come from keys only.
enum class GameCommand { None, Exit, Menu, Pause, Restart, Hint, Undo };

enum class GameControl { Restart, Pause, Menu, Exit, MusicToggle, SoundToggle, Clock };

// clang-format off
inline constexpr ControlPlace<GameControl, GameCommand> GameScreenLayout[] = {
    {GameControl::Restart,     ControlKind::Push,   "Kwix\\but_04.png", {6, 282, 117, 297},   GameCommand::Restart},
    {GameControl::Pause,       ControlKind::Push,   "Kwix\\but_01.png", {6, 300, 117, 315},   GameCommand::Pause},
    {GameControl::Menu,        ControlKind::Push,   "Kwix\\but_02.png", {124, 282, 235, 297}, GameCommand::Menu},
    {GameControl::Exit,        ControlKind::Push,   "Kwix\\but_03.png", {124, 300, 235, 315}, GameCommand::Exit},
    {GameControl::MusicToggle, ControlKind::Toggle, "Kwix\\but_25.png", {21, 3, 34, 22},      GameCommand::None},
    {GameControl::SoundToggle, ControlKind::Toggle, "Kwix\\but_26.png", {5, 3, 18, 22},       GameCommand::None},
    {GameControl::Clock,       ControlKind::Text,   nullptr,            {191, 12, 251, 22},   GameCommand::None},
};
// clang-format on
static_assert(inControlOrder(GameScreenLayout));

}  // namespace vantrel
