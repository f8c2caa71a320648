// The user level screen's controls: each one's picture, rectangle and command, in
// the order the screen adds them to its control list. The arrows and the level
// number sit on the panel; Share and Import stand in the top bar, left of the
// level's name.
#pragma once

#include "ui/ControlLayout.h"

namespace vantrel {

// What the player chose on the user level screen in a frame.
enum class UserLevelCommand { None, Next, Previous, Back, Edit, New, Delete, Share, Import };

enum class UserLevelControl { Edit, Delete, New, Back, Previous, Next, Panel, Number, Name, Share, Import };

// clang-format off
inline constexpr ControlPlace<UserLevelControl, UserLevelCommand> UserLevelLayout[] = {
    {UserLevelControl::Edit,     ControlKind::Push,    "Kwix\\but_11.png", {91, 283, 161, 298},  UserLevelCommand::Edit},
    {UserLevelControl::Delete,   ControlKind::Push,    "Kwix\\but_12.png", {91, 301, 161, 316},  UserLevelCommand::Delete},
    {UserLevelControl::New,      ControlKind::Push,    "Kwix\\but_13.png", {165, 283, 235, 298}, UserLevelCommand::New},
    {UserLevelControl::Back,     ControlKind::Push,    "Kwix\\but_14.png", {165, 301, 235, 316}, UserLevelCommand::Back},
    {UserLevelControl::Previous, ControlKind::Push,    "Kwix\\but_07.png", {10, 289, 30, 309},   UserLevelCommand::Previous},
    {UserLevelControl::Next,     ControlKind::Push,    "Kwix\\but_08.png", {63, 289, 83, 309},   UserLevelCommand::Next},
    {UserLevelControl::Panel,    ControlKind::Picture, "Kwix\\panlev.png", {6, 283, 87, 316},    UserLevelCommand::None},
    {UserLevelControl::Number,   ControlKind::Text,    nullptr,            {34, 291, 61, 309},   UserLevelCommand::None},
    {UserLevelControl::Name,     ControlKind::Text,    nullptr,            {175, 5, 239, 18},    UserLevelCommand::None},
    {UserLevelControl::Share,    ControlKind::Push,    "Kwix\\but_27.png", {33, 4, 101, 19},     UserLevelCommand::Share},
    {UserLevelControl::Import,   ControlKind::Push,    "Kwix\\but_28.png", {105, 4, 173, 19},    UserLevelCommand::Import},
};
// clang-format on
static_assert(inControlOrder(UserLevelLayout));

}  // namespace vantrel
