/*
 * Implements the headless platform on plain memory. The frame is a zeroed 240 x 320 vector of
 * 16-bit pixels, times come from a virtual clock that endOfPass and the script move forward, and
 * message boxes and questions are answered at once with any delay or answer the script queued
 * beforehand. Events go to the log function when one was given. In the landscape layout the memory
 * holds 240 rows of 320 pixels, and origin and uprightPicture translate between that and upright
 * coordinates. writePicturePng widens the RGB565 pixels to 8-bit RGB and hands them to the picture
 * writer.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <strings.h>

#include "base/FileSystem.h"
#include "base/WindowMessages.h"
#include "platform/PictureWriter.h"

namespace vantrel {

namespace {

constexpr int Width = 240;
constexpr int Height = 320;

}  // namespace

HeadlessPlatform::HeadlessPlatform(Layout layout, std::string programFile,
                                   std::function<void(const std::string&)> log)
    // A relative program directory (a relative --root) would make the game's own
    // full paths relative again, and those are not looked for in the current folder.
    : layout_(layout), programFile_(fs_platform::absolutePath(programFile)), log_(std::move(log)),
      memory_(static_cast<size_t>(Width) * Height, 0) {}

uint32_t HeadlessPlatform::tickCount() { return clock_.tickCount(); }

LocalTime HeadlessPlatform::localTime() { return clock_.localTime(); }

namespace {

// A box's text on one log line, in quotes.
std::string quoted(const std::string& text) {
    std::string escaped;
    // Only newline, quote and backslash are escaped, so a text never breaks its log line: say "hi"
    // followed by a newline is logged as "say \"hi\"\n" with a literal backslash-n.
    for (char c : text) {
        if (c == '\n') escaped += "\\n";
        else if (c == '"' || c == '\\') { escaped += '\\'; escaped += c; }
        else escaped += c;
    }
    return "\"" + escaped + "\"";
}

}  // namespace

void HeadlessPlatform::messageBox(const std::string& text) {
    if (log_) log_("message " + quoted(text));
    // The script's delay is added once and then cleared, so only the next box waits on the virtual
    // clock and any later box closes at once.
    clock_.extraMs += nextBoxMs_;
    nextBoxMs_ = 0;
}

bool HeadlessPlatform::setClipboardText(const std::string& text) {
    clipboard_ = text;
    if (log_) log_("clipboard " + text);
    return true;
}

std::optional<int> HeadlessPlatform::askQuestion(const std::string& text, const std::vector<std::string>& answers) {
    // With no answers offered nothing is logged and there is no answer.
    if (answers.empty()) return std::nullopt;
    if (log_) log_("question " + quoted(text));
    // The default is the last answer: with three answers, index 2.
    int chosen = static_cast<int>(answers.size()) - 1;
    if (!nextAnswers_.empty()) {
        // The loop does not stop at a match, so if several answers share the name the last one
        // wins; the script's answer is used up by this question whether or not it matched.
        for (size_t i = 0; i < answers.size(); ++i)
            if (::strcasecmp(answers[i].c_str(), nextAnswers_.front().c_str()) == 0) chosen = static_cast<int>(i);
        nextAnswers_.pop_front();
    }
    if (log_) log_("answer " + answers[static_cast<size_t>(chosen)]);
    // Like messageBox, a question answered late moves the clock by the queued delay, once.
    clock_.extraMs += nextBoxMs_;
    nextBoxMs_ = 0;
    return chosen;
}

bool HeadlessPlatform::peekMessage(WindowMessage& out) {
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}

void HeadlessPlatform::postMessage(const WindowMessage& message) {
    // A posted quit ends nothing by itself; the loop ends through appRunning.
    messages_.push_back(message);
}

bool HeadlessPlatform::openDisplay(DisplayProperties& p) {
    // The landscape geometry swaps the sides: 320 wide with a stride of 640 bytes.
    if (layout_ == Layout::Portrait) {
        p = DisplayProperties{Width, Height, 2, Width * 2, 16, 0};
    } else {
        // The rotated device reports a geometry of its own that the device
        // check replaces with the built-in one.
        p = DisplayProperties{Height, Width, 2, Height * 2, 16, 0};
    }
    return true;
}

KeyList HeadlessPlatform::defaultKeys() { return keyboardKeys(); }

// For landscape the offset is 239 * 320 = 76480, the first pixel of the last of the 240 stored
// rows.
uint16_t* HeadlessPlatform::origin() {
    // Landscape memory holds rows of 320 pixels; upright (0, 0) is the first
    // pixel of the last physical row.
    return layout_ == Layout::Portrait ? memory_.data() : memory_.data() + (Width - 1) * Height;
}

// Portrait hands its memory out through beginDraw and landscape through fixedFrameAddress; for
// either layout exactly one of the two is non-null.
uint16_t* HeadlessPlatform::beginDraw() { return layout_ == Layout::Portrait ? origin() : nullptr; }

std::string HeadlessPlatform::oemInfo() {
    return layout_ == Layout::Landscape ? "Compaq iPAQ H3800" : "Vantrel headless";
}

uint16_t* HeadlessPlatform::fixedFrameAddress() { return layout_ == Layout::Landscape ? origin() : nullptr; }

// Only the pass count moves here; message delays and advanceClock add to extraMs instead.
void HeadlessPlatform::endOfPass() { ++clock_.passes; }

void HeadlessPlatform::onCue(const std::string& path) {
    if (log_) log_("cue " + path);
}

void HeadlessPlatform::onMusic(const std::string& path) {
    // Logged relative to the program directory, so that logs compare across machines.
    std::string shown = path;
    // Example: with programFile "/r/vantrel" the directory is "/r/", and "/r/music/a.mod" is
    // logged as "music/a.mod". A path outside it stays whole, and a programFile without a slash
    // strips nothing.
    size_t slash = programFile_.find_last_of('/');
    std::string directory = slash == std::string::npos ? std::string() : programFile_.substr(0, slash + 1);
    if (!directory.empty() && shown.rfind(directory, 0) == 0) shown.erase(0, directory.size());
    if (log_) log_("music " + shown);
}

std::vector<uint16_t> HeadlessPlatform::uprightPicture() const {
    std::vector<uint16_t> out(static_cast<size_t>(Width) * Height);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // In landscape, upright (x, y) is physical row Width - 1 - x, column y: (0, 0) reads
            // index 239 * 320, as origin gives, and (1, 0) reads index 238 * 320.
            size_t index = layout_ == Layout::Portrait
                               ? static_cast<size_t>(y) * Width + x
                               : static_cast<size_t>(Width - 1 - x) * Height + y;
            out[static_cast<size_t>(y) * Width + x] = memory_[index];
        }
    }
    return out;
}

bool writePicturePng(const std::vector<uint16_t>& picture, int width, int height, const std::string& path) {
    // Sizes below one or a picture shorter than width * height are refused; extra pixels beyond
    // that are ignored.
    if (width < 1 || height < 1 || picture.size() < static_cast<size_t>(width) * height) return false;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const uint16_t c = picture[i];
        // The top bits are repeated into the low bits, so full channels reach 255 exactly: r = 31
        // gives 248 | 7 = 255, g = 63 gives 252 | 3 = 255, and 0 stays 0.
        const int r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
        rgb[i * 3 + 0] = static_cast<uint8_t>((r << 3) | (r >> 2));
        rgb[i * 3 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
        rgb[i * 3 + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
    }
    return writePictureFile(fs_platform::nativePath(path), ImageKind::Png, width, height, rgb.data(), width * 3);
}

}  // namespace vantrel
