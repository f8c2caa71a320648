// The menu's controls: each one's picture, rectangle and command, in the order the
// menu adds them to its control list. No two of them overlap, so their order
// decides no tap.
#pragma once

#include "ui/ControlLayout.h"

namespace vantrel {

// What the player chose on the menu in a frame.
enum class MenuCommand { None, Exit, Credits, Help, Play, UserLevels, NextLevel, PreviousLevel, NextGrade, PreviousGrade };

enum class MenuControl {
    Play,
    Help,
    Credits,
    Exit,
    UserLevels,
    PreviousLevel,
    NextLevel,
    CollectionToggle,
    MusicToggle,
    SoundToggle,
    GeneratedToggle,
    DailyToggle,
    PreviousGrade,
    NextGrade,
    LevelNumber,
    Clock,
    GradeLine,
};

// clang-format off
inline constexpr ControlPlace<MenuControl, MenuCommand> MenuLayout[] = {
    {MenuControl::Play,             ControlKind::Push,   "Kwix\\but_05.png", {6, 282, 117, 297},   MenuCommand::Play},
    {MenuControl::Help,             ControlKind::Push,   "Kwix\\but_06.png", {6, 300, 117, 315},   MenuCommand::Help},
    {MenuControl::Credits,          ControlKind::Push,   "Kwix\\but_09.png", {124, 282, 235, 297}, MenuCommand::Credits},
    {MenuControl::Exit,             ControlKind::Push,   "Kwix\\but_03.png", {124, 300, 235, 315}, MenuCommand::Exit},
    {MenuControl::UserLevels,       ControlKind::Push,   "Kwix\\but_10.png", {53, 24, 186, 39},    MenuCommand::UserLevels},
    {MenuControl::PreviousLevel,    ControlKind::Repeat, "Kwix\\but_07.png", {74, 141, 94, 161},   MenuCommand::PreviousLevel},
    {MenuControl::NextLevel,        ControlKind::Repeat, "Kwix\\but_08.png", {148, 141, 168, 161}, MenuCommand::NextLevel},
    {MenuControl::CollectionToggle, ControlKind::Toggle, "Kwix\\but_24.png", {64, 49, 75, 62},     MenuCommand::None},
    {MenuControl::MusicToggle,      ControlKind::Toggle, "Kwix\\but_25.png", {21, 3, 34, 22},      MenuCommand::None},
    {MenuControl::SoundToggle,      ControlKind::Toggle, "Kwix\\but_26.png", {5, 3, 18, 22},       MenuCommand::None},
    {MenuControl::GeneratedToggle,  ControlKind::Toggle, "Kwix\\but_24.png", {146, 49, 157, 62},   MenuCommand::None},
    {MenuControl::DailyToggle,      ControlKind::Toggle, "Kwix\\but_24.png", {4, 49, 15, 62},      MenuCommand::None},
    {MenuControl::PreviousGrade,    ControlKind::Push,   "Kwix\\but_15.png", {4, 24, 19, 40},      MenuCommand::PreviousGrade},
    {MenuControl::NextGrade,        ControlKind::Push,   "Kwix\\but_16.png", {220, 24, 235, 40},   MenuCommand::NextGrade},
    {MenuControl::LevelNumber,      ControlKind::Text,   nullptr,            {98, 143, 146, 161},  MenuCommand::None},
    {MenuControl::Clock,            ControlKind::Text,   nullptr,            {200, 8, 260, 18},    MenuCommand::None},
    {MenuControl::GradeLine,        ControlKind::Text,   nullptr,            {22, 28, 218, 37},    MenuCommand::None},
};
// clang-format on
static_assert(inControlOrder(MenuLayout));

// Below the level number, over the skyline and above the flames: the player's best
// on the selected level, in the small font. Drawn only while there is one.
inline constexpr Rect BestResultsRect{4, 168, 236, 179};
// After the best results, the stars of the best win, small (screens/StarPictures.h),
// one pixel apart; the line of text moves left by half their width to make room.
constexpr int32_t BestStarsGap = 3;

}  // namespace vantrel
