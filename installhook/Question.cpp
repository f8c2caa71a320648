/*
 * Puts a yes/no question to the player through an SDL message box or the terminal. ask tries the
 * desktop first and falls back to the terminal only when the desktop reports Unavailable. An Other
 * answer from the box therefore ends the asking. The terminal way prompts on standard error and
 * reads exactly one line from standard input, and only the exact words y, yes, n and no count.
 */
#include "Question.h"

#include <SDL.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace installhook {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // These drivers cannot show a box to a person, so they count as having no display.
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return false;
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Any other error, or a zero-byte write, gives up silently and leaves the prompt partly
        // written.
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// One line from standard input, byte by byte so that nothing past it is taken
// from a host program's input. False at end of input before any byte.
bool readLine(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        char c;
        ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        // End of input after some bytes but before a newline still counts as a line and is
        // answered.
        if (n <= 0) return any;
        any = true;
        if (c == '\n') return true;
        // Only the first 64 bytes are kept, but the rest of the line is still read and dropped.
        // For example, "n" followed by 70 spaces keeps "n" and 63 spaces, which trims to "n".
        if (line.size() < 64) line += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

}  // namespace

Answer askOnDesktop(const char* text, const char* caption) {
    if (!displayAvailable()) return Answer::Unavailable;
    enum { YesButton = 1, NoButton = 2 };
    // Return and Escape both keep the levels: only a deliberate No deletes.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, YesButton, "Yes"},
        {0, NoButton, "No"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption;
    box.message = text;
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = -1;
    // A failure to show the box yields Unavailable, so the terminal still gets a chance to ask.
    if (SDL_ShowMessageBox(&box, &pressed) != 0) return Answer::Unavailable;
    if (pressed == YesButton) return Answer::Yes;
    if (pressed == NoButton) return Answer::No;
    return Answer::Other;
}

Answer askOnTerminal(const char* text, const char* caption) {
    if (!::isatty(STDIN_FILENO)) return Answer::Unavailable;
    writeAll(STDERR_FILENO, std::string(caption) + ": " + text + " [y/n] ");
    std::string line;
    if (!readLine(line)) {
        // Ends the prompt's line, since no newline was typed.
        writeAll(STDERR_FILENO, "\n");
        return Answer::Other;
    }
    const char* blanks = " \t\r";
    size_t first = line.find_first_not_of(blanks);
    size_t last = line.find_last_not_of(blanks);
    // For example, " no \r" trims to "no". An all-blank line gives an empty word, which is Other.
    std::string word = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
    if (word == "y" || word == "yes") return Answer::Yes;
    if (word == "n" || word == "no") return Answer::No;
    return Answer::Other;
}

QuestionWays defaultQuestionWays() { return QuestionWays{askOnDesktop, askOnTerminal}; }

Answer ask(const char* text, const char* caption, const QuestionWays& ways) {
    // Desktop before terminal. A null way is skipped.
    for (AskFunction way : {ways.onDesktop, ways.onTerminal}) {
        if (!way) continue;
        Answer answer = way(text, caption);
        if (answer != Answer::Unavailable) return answer;
    }
    return Answer::Unavailable;
}

}  // namespace installhook
