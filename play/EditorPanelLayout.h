// The editor panel's controls: each one's picture, rectangle and command, in the
// order the panel adds them to its control list. The buttons come first, in the
// order of their commands; the two arrow pictures serve twice, for the palette
// (left column) and beside the time limit.
#pragma once

#include "ui/ControlLayout.h"

namespace vantrel {

// What the player chose on the editor panel in a frame: one command per button,
// in the order of the buttons.
enum class EditorCommand {
    None,
    PreviousItem,
    NextItem,
    LessTime,
    MoreTime,
    AddVehicle,
    Remove,
    ToBeStolen,
    Rotate,
    Test,
    Save,
    Cancel,
};

enum class EditorControl {
    PreviousItem,
    NextItem,
    LessTime,
    MoreTime,
    AddVehicle,
    Remove,
    ToBeStolen,
    Rotate,
    Test,
    Save,
    Cancel,
    ItemName,
    Clock,
};

// clang-format off
inline constexpr ControlPlace<EditorControl, EditorCommand> EditorPanelLayout[] = {
    {EditorControl::PreviousItem, ControlKind::Push, "Kwix\\but_15.png", {0, 282, 15, 298},    EditorCommand::PreviousItem},
    {EditorControl::NextItem,     ControlKind::Push, "Kwix\\but_16.png", {0, 301, 15, 317},    EditorCommand::NextItem},
    {EditorControl::LessTime,     ControlKind::Push, "Kwix\\but_15.png", {121, 282, 136, 298}, EditorCommand::LessTime},
    {EditorControl::MoreTime,     ControlKind::Push, "Kwix\\but_16.png", {180, 282, 195, 298}, EditorCommand::MoreTime},
    {EditorControl::AddVehicle,   ControlKind::Push, "Kwix\\but_17.png", {56, 283, 96, 298},   EditorCommand::AddVehicle},
    {EditorControl::Remove,       ControlKind::Push, "Kwix\\but_18.png", {56, 301, 96, 316},   EditorCommand::Remove},
    {EditorControl::ToBeStolen,   ControlKind::Push, "Kwix\\but_19.png", {98, 283, 120, 298},  EditorCommand::ToBeStolen},
    {EditorControl::Rotate,       ControlKind::Push, "Kwix\\but_20.png", {98, 301, 120, 316},  EditorCommand::Rotate},
    {EditorControl::Test,         ControlKind::Push, "Kwix\\but_21.png", {122, 301, 176, 316}, EditorCommand::Test},
    {EditorControl::Save,         ControlKind::Push, "Kwix\\but_23.png", {196, 283, 238, 298}, EditorCommand::Save},
    {EditorControl::Cancel,       ControlKind::Push, "Kwix\\but_22.png", {178, 301, 238, 316}, EditorCommand::Cancel},
    {EditorControl::ItemName,     ControlKind::Text, nullptr,            {35, 4, 205, 17},     EditorCommand::None},
    {EditorControl::Clock,        ControlKind::Text, nullptr,            {138, 286, 179, 299}, EditorCommand::None},
};
// clang-format on
static_assert(inControlOrder(EditorPanelLayout));

// Button i gives command i + 1: the panel finds a command's button by its number.
static_assert([] {
    for (int i = 0; i < static_cast<int>(EditorCommand::Cancel); ++i)
        if (static_cast<int>(EditorPanelLayout[i].command) != i + 1) return false;
    return true;
}());

}  // namespace vantrel
