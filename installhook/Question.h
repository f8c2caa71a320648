// The question asked before the player's levels are deleted, and the ways it can
// be put to the player: a desktop message box, or the terminal.
#pragma once

namespace installhook {

enum class Answer {
    Unavailable,  // this way cannot ask here (no display, no terminal)
    Yes,
    No,
    Other,        // asked, but neither Yes nor No came back (box closed, end of input, anything else typed)
};

// One way of asking; text and caption are UTF-8.
using AskFunction = Answer (*)(const char* text, const char* caption);

struct QuestionWays {
    AskFunction onDesktop = nullptr;
    AskFunction onTerminal = nullptr;
};

// A message box with Yes and No buttons when a display is there: DISPLAY or
// WAYLAND_DISPLAY is set and SDL_VIDEODRIVER does not ask for the dummy or
// offscreen driver. Unavailable when there is none or the box cannot be shown.
Answer askOnDesktop(const char* text, const char* caption);

// On standard input when it is a terminal, the prompt on standard error: "y" or
// "yes", "n" or "no" in any letter case, blanks around ignored. One line is read.
Answer askOnTerminal(const char* text, const char* caption);

// The message box, else the terminal.
QuestionWays defaultQuestionWays();

// Asks the first way that is available: the desktop, then the terminal.
// Unavailable when neither is.
Answer ask(const char* text, const char* caption, const QuestionWays& ways);

}  // namespace installhook
