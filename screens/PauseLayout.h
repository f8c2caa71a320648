// The pause screen's one control: the wide Resume button along the bottom.
#pragma once

#include "ui/ControlLayout.h"

namespace vantrel {

// What the player chose on the pause screen in a frame.
enum class PauseCommand { None, Resume };

enum class PauseControl { Resume };

inline constexpr ControlPlace<PauseControl, PauseCommand> PauseLayout[] = {
    {PauseControl::Resume, ControlKind::Push, "Kwix\\resume.png", {0, 278, 240, 320}, PauseCommand::Resume},
};
static_assert(inControlOrder(PauseLayout));

}  // namespace vantrel
