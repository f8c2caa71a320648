// One row of a screen's layout table: which control, its picture, its rectangle
// and the command a tap on it gives. Each screen keeps one table beside it; the
// screen makes its controls from it, the data generator draws the pictures to the
// rectangles' sizes and the backgrounds around them, and the tests tap the same
// rectangles. A table lists its controls in the order of its control enum, which
// is the order the screen adds them to its control list.
#pragma once

#include <cstddef>

#include "graphics/SharedConstants.h"

namespace vantrel {

enum class ControlKind {
    Push,     // a button: its command once per press
    Repeat,   // a button that fires again while held
    Toggle,   // flips its value with every press; no command
    Picture,  // a picture other controls sit on; no command
    Text,     // a text box or a clock the screen fills; no picture, no command
};

template <class Id, class Command>
struct ControlPlace {
    Id control;
    ControlKind kind;
    const char* picture;  // the file in the game's data; null for text
    Rect rect;
    Command command;  // Command::None where a tap issues nothing
};

// True when row i of the table names control i: then a control's row is found by
// its number, and the rows come in the order of the control enum.
template <class Id, class Command, std::size_t N>
constexpr bool inControlOrder(const ControlPlace<Id, Command> (&table)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        const ControlPlace<Id, Command>& row = table[i];
        if (static_cast<std::size_t>(row.control) != i) return false;
        if ((row.kind == ControlKind::Text) != (row.picture == nullptr)) return false;
        const bool commands = row.kind == ControlKind::Push || row.kind == ControlKind::Repeat;
        if (!commands && row.command != Command::None) return false;
    }
    return true;
}

// The row of a control in a table that is in control order.
template <class Id, class Command, std::size_t N>
constexpr const ControlPlace<Id, Command>& placeOf(const ControlPlace<Id, Command> (&table)[N], Id control) {
    return table[static_cast<std::size_t>(control)];
}

}  // namespace vantrel
