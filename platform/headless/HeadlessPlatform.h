// The platform of the headless runner: frame memory in RAM, a virtual clock that
// advances one sixtieth of a second per pass (and as the script says, for a
// message box answered late or a suspended machine), message boxes answered at
// once unless told otherwise, and a log of what happened on standard output.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "platform/VirtualClock.h"

namespace vantrel {

class HeadlessPlatform : public Platform {
public:
    enum class Layout { Portrait, Landscape };

    // programFile: the path the program directory is taken from ("ROOT/vantrel").
    HeadlessPlatform(Layout layout, std::string programFile, std::function<void(const std::string&)> log);

    uint32_t tickCount() override;
    LocalTime localTime() override;
    std::string programFile() override { return programFile_; }
    void messageBox(const std::string& text) override;
    // Logged as `question "TEXT"`, answered with the answer the script gave for it
    // (answerNextQuestion) or, without one, with the last answer, the one that
    // goes back; the answer is logged as `answer NAME`.
    std::optional<int> askQuestion(const std::string& text, const std::vector<std::string>& answers) override;
    bool peekMessage(WindowMessage& out) override;
    void postMessage(const WindowMessage& message) override;
    bool openDisplay(DisplayProperties& properties) override;
    KeyList defaultKeys() override;
    uint16_t* beginDraw() override;
    void endDraw() override {}
    std::string oemInfo() override;
    uint16_t* fixedFrameAddress() override;
    void endOfPass() override;
    void onCue(const std::string& path) override;
    void onMusic(const std::string& path) override;
    // The runner's own clipboard: what the game puts there is logged as
    // `clipboard TEXT`; a script puts text there with setClipboard.
    bool setClipboardText(const std::string& text) override;
    std::string clipboardText() override { return clipboard_; }
    void setClipboard(const std::string& text) { clipboard_ = text; }

    // Queues a message as if it came from the window system.
    void queue(const WindowMessage& message) { messages_.push_back(message); }
    bool hasPendingMessages() const { return !messages_.empty(); }
    void clearMessages() { messages_.clear(); }
    uint64_t passes() const { return clock_.passes; }

    // The next message box stays open this long on the virtual clock.
    void answerNextBoxAfter(uint32_t milliseconds) { nextBoxMs_ = milliseconds; }
    // The next question is answered with the answer of this name (letter case
    // aside); a name it does not offer gives the last answer.
    void answerNextQuestion(const std::string& name) { nextAnswers_.push_back(name); }
    // The virtual clock moves on without a pass, as over a suspended machine.
    void advanceClock(uint64_t milliseconds) { clock_.extraMs += milliseconds; }

    // The upright 240 x 320 picture of the frame memory, row by row.
    std::vector<uint16_t> uprightPicture() const;

private:
    uint16_t* origin();

    Layout layout_;
    std::string programFile_;
    std::function<void(const std::string&)> log_;
    std::deque<WindowMessage> messages_;
    std::vector<uint16_t> memory_;
    VirtualClock clock_;
    uint32_t nextBoxMs_ = 0;
    std::deque<std::string> nextAnswers_;
    std::string clipboard_;
};

// Writes a 240 x 320 RGB565 picture as a PNG; false on failure.
bool writePicturePng(const std::vector<uint16_t>& picture, int width, int height, const std::string& path);

}  // namespace vantrel
