#include "tools/datagen/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/datagen/ButtonArt.h"
#include "tools/datagen/Scenery.h"
#include "tools/datagen/ScreenLayouts.h"

namespace vantrel {

namespace screenart {

using namespace art;

namespace {

constexpr int W = 240;
constexpr int H = 320;

// The board area, where the game and the editor draw their 13 x 12 cells.
constexpr double BoardTop = 22, BoardBottom = 282;

std::unique_ptr<Canvas> screen() { return std::make_unique<Canvas>(W, H); }

Picture picture(const std::string& file, Format format, std::unique_ptr<Canvas> canvas, bool scrambled = false) {
    Picture p;
    p.file = file;
    p.format = format;
    p.scrambled = scrambled;
    p.canvas = std::move(canvas);
    return p;
}

// Night asphalt with a faint cell grid: the board area under the pieces.
void boardGround(cairo_t* cr) {
    verticalGradient(cr, 0, BoardTop, W, BoardBottom - BoardTop, hex(0x1C1D25), hex(0x14151B));
    for (int x = 0; x <= W; x += 20) fillRect(cr, x, BoardTop, 1, BoardBottom - BoardTop, pal::NeonCyan, 0.06);
    for (int y = static_cast<int>(BoardTop); y <= BoardBottom; y += 20) fillRect(cr, 0, y, W, 1, pal::NeonCyan, 0.06);
}

// The top bar of the game and the editor: the control colour with a cyan line.
void topBar(cairo_t* cr) { scenery::controlStrip(cr, 0, 22, pal::NeonCyan, false); }

// The strip under the board that holds the buttons.
void buttonStrip(cairo_t* cr, double top) {
    scenery::controlStrip(cr, top, H - top, pal::NeonCyan, true, 0.0);
    fillRect(cr, 0, H - 1, W, 1, pal::NeonCyan, 0.35);
}

void sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
    glow(cr, x, y, r * 1.6, c, 0.6);
    setColor(cr, mix(c, hex(0xFFFFFF), 0.6));
    cairo_move_to(cr, x - r, y);
    cairo_line_to(cr, x, y - r * 0.18);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x, y + r * 0.18);
    cairo_close_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.18, y);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - r * 0.18, y);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// ------------------------------------------------------------------ splash ---

std::unique_ptr<Canvas> makeSplash() {
    auto c = screen();
    cairo_t* cr = c->cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(120, 140, 10, 120, 160, 230);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.10, 0.26);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.01, 0.01, 0.04);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    scenery::skyline(cr, 0, W, 320, 20, 70, 11, true);
    // Emblem: a ring of sodium light around a road that bends away into the night.
    glow(cr, 120, 130, 80, pal::SodiumDeep, 0.35);
    cairo_arc(cr, 120, 130, 46, 0, 2 * M_PI);
    neonStroke(cr, pal::Sodium, 3.0, 0.8);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_arc(cr, 120, 130, 43, 0, 2 * M_PI);
    cairo_clip(cr);
    verticalGradient(cr, 70, 84, 100, 92, hex(0x0B0B18), hex(0x221838));
    scenery::skyline(cr, 74, 166, 134, 8, 30, 5, false);
    setColor(cr, hex(0x2A2C36));
    cairo_move_to(cr, 88, 176);
    cairo_curve_to(cr, 110, 150, 140, 150, 122, 134);
    cairo_line_to(cr, 126, 134);
    cairo_curve_to(cr, 150, 150, 140, 160, 156, 176);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, pal::Sodium, 0.9);
    cairo_set_line_width(cr, 1.4);
    const double dashes[] = {4, 4};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, 122, 176);
    cairo_curve_to(cr, 126, 156, 138, 150, 124, 135);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
    neonText(cr, 120, 212, "ORVANTIS", 24, pal::Sodium, Align::Centre, Weight::Bold, 0.8);
    text(cr, 120, 234, "presents", 11, hex(0xC8C0DC), Align::Centre, Weight::Regular);
    return c;
}

// Greyscale: where it is bright the splash picture shows first.
std::unique_ptr<Canvas> makeSplashMask() {
    auto c = screen();
    cairo_t* cr = c->cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(120, 150, 20, 120, 150, 210);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 0.55, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.1, 0.1);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    // Light rays from the emblem.
    cairo_save(cr);
    cairo_translate(cr, 120, 130);
    for (int i = 0; i < 16; ++i) {
        cairo_rotate(cr, 2 * M_PI / 16);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 260, -14);
        cairo_line_to(cr, 260, 14);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFFFFF), 0.22);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_arc(cr, 120, 130, 52, 0, 2 * M_PI);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_rectangle(cr, 40, 190, 160, 50);
    setColor(cr, hex(0xE0E0E0));
    cairo_fill(cr);
    return c;
}

// ------------------------------------------------------------------- intro ---

std::unique_ptr<Canvas> makeIntro() {
    auto c = screen();
    cairo_t* cr = c->cr();
    scenery::nightSky(cr, 0, 0, W, 190, 21, 60);
    scenery::skyline(cr, 0, W, 190, 40, 110, 22, true);
    scenery::skyline(cr, 0, W, 190, 20, 80, 23, false);
    // Title sign.
    glow(cr, 120, 70, 110, pal::NeonPink, 0.18);
    neonText(cr, 120, 80, "VANTREL", 40, pal::NeonPink, Align::Centre, Weight::Bold, 1.0);
    neonText(cr, 120, 104, "a night in the city", 13, pal::NeonCyan, Align::Centre, Weight::Bold, 0.7);
    // Wet street with the lights mirrored in it.
    scenery::wetStreet(cr, 190, 108, 24);
    fillRect(cr, 0, 190, W, 2, hex(0x3A3C48));
    for (int x = 6; x < W; x += 40) fillRect(cr, x, 246, 20, 2, pal::Marking, 0.55);
    scenery::streetLamp(cr, 30, 196, 70, +1);
    scenery::streetLamp(cr, 212, 196, 70, -1);
    scenery::sideCar(cr, 96, 238, 72, hex(0xC8302A), +1);
    scenery::rain(cr, 0, 0, W, 298, 25, 160, 0.35);
    // The strip under the ripples.
    scenery::controlStrip(cr, 298, 22, pal::Sodium, true, 0.7);
    text(cr, 120, 313, "tap the screen to start", 10, pal::Sodium, Align::Centre, Weight::Bold);
    return c;
}

// ----------------------------------------------------------------- credits ---

std::unique_ptr<Canvas> makeCredits() {
    auto c = screen();
    cairo_t* cr = c->cr();
    scenery::nightSky(cr, 0, 0, W, H, 31, 70);
    scenery::skyline(cr, 0, W, 320, 30, 90, 32, true);
    scenery::skyline(cr, 0, W, 320, 15, 50, 33, false);
    neonText(cr, 120, 52, "VANTREL", 34, pal::NeonPink, Align::Centre, Weight::Bold, 0.9);
    text(cr, 120, 70, "a night in the city", 10, pal::NeonCyan, Align::Centre, Weight::Bold);
    struct Line {
        const char* heading;
        const char* body;
    };
    const Line lines[] = {{"DESIGN & CODE", "the Vantrel team"},
                          {"PICTURES", "the Vantrel team"},
                          {"SOUND & MUSIC", "the Vantrel team"},
                          {"PUBLISHED BY", "Orvantis"}};
    double y = 104;
    for (const Line& l : lines) {
        text(cr, 120, y, l.heading, 9, pal::Sodium, Align::Centre, Weight::Bold);
        text(cr, 120, y + 15, l.body, 12, pal::White, Align::Centre, Weight::Bold);
        y += 38;
    }
    neonText(cr, 120, 266, "Thanks for playing!", 14, pal::NeonGreen, Align::Centre, Weight::Bold, 0.6);
    return c;
}

// ------------------------------------------------------- message screens ---

// The title plate of the text screen: the title box (78, 52, 198, 65) shows white
// text on it.
void titlePlate(cairo_t* cr, double x, double y, double w, double h, Rgb neon) {
    roundedRect(cr, x, y, w, h, 5);
    setColor(cr, hex(0x12142A));
    cairo_fill_preserve(cr);
    neonStroke(cr, neon, 1.3, 0.7);
    cairo_new_path(cr);
}

void paperClip(cairo_t* cr, double x, double y) {
    cairo_set_line_width(cr, 1.3);
    setColor(cr, hex(0xB8BCC8));
    roundedRect(cr, x, y, 7, 20, 3.5);
    cairo_stroke(cr);
    roundedRect(cr, x + 2, y + 4, 3, 12, 1.5);
    cairo_stroke(cr);
}

std::unique_ptr<Canvas> makeTextScreen() {
    auto c = screen();
    cairo_t* cr = c->cr();
    scenery::nightSky(cr, 0, 0, W, H, 41, 50);
    scenery::skyline(cr, 0, W, 96, 20, 60, 42, true);
    scenery::rain(cr, 0, 0, W, 90, 43, 50, 0.3);
    // The sheet: the body box (39, 90, 203, 375) types black text on it; its lines
    // are ruled under the 13-pixel text lines.
    scenery::paperSheet(cr, 31, 78, 180, 260, pal::Paper, 90 + 12, 13, 35);
    paperClip(cr, 44, 70);
    titlePlate(cr, 72, 46, 132, 25, pal::NeonCyan);
    return c;
}

std::unique_ptr<Canvas> makeCongrat() {
    auto c = screen();
    cairo_t* cr = c->cr();
    // The city behind the sheet, with the getaway street at its foot.
    scenery::nightSky(cr, 0, 0, W, 210, 51, 50);
    scenery::skyline(cr, 0, W, 210, 60, 140, 52, true);
    scenery::skyline(cr, 0, W, 210, 30, 100, 53, false);
    scenery::wetStreet(cr, 210, 110, 54);
    scenery::streetLamp(cr, 14, 250, 60, +1);
    scenery::streetLamp(cr, 226, 250, 60, -1);
    glow(cr, 120, 44, 90, pal::NeonGreen, 0.16);
    neonText(cr, 120, 55, "NICE JOB!", 30, pal::NeonGreen, Align::Centre, Weight::Bold, 1.0);
    sparkle(cr, 22, 24, 6, pal::Sodium);
    sparkle(cr, 214, 18, 5, pal::NeonPink);
    sparkle(cr, 204, 68, 4, pal::NeonCyan);
    sparkle(cr, 34, 70, 4, pal::Sodium);
    // The sheet for the victory box (39, 90, 203, 375).
    scenery::paperSheet(cr, 31, 82, 180, 256, pal::Paper, 90 + 12, 13, 0);
    // Cash stamp in the corner of the sheet, below the text's usual length.
    cairo_save(cr);
    cairo_translate(cr, 170, 292);
    cairo_rotate(cr, -0.25);
    roundedRect(cr, -30, -11, 60, 22, 3);
    setColor(cr, hex(0x2E8A4A), 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    text(cr, 0, 5, "$ PAID", 12, hex(0x2E8A4A), Align::Centre, Weight::Bold, 0.45);
    cairo_restore(cr);
    return c;
}

std::unique_ptr<Canvas> makeLost() {
    auto c = screen();
    cairo_t* cr = c->cr();
    verticalGradient(cr, 0, 0, W, H, hex(0x0A0812), hex(0x0E080C));
    // Police lights flooding the scene.
    glow(cr, 20, 20, 120, pal::CopRed, 0.45);
    glow(cr, 220, 20, 120, pal::CopBlue, 0.5);
    scenery::skyline(cr, 0, W, 112, 18, 55, 61, false);
    // Jail bars behind the title.
    for (int x = 18; x < W; x += 22) {
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + 6, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.12, 0.16);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.45, 0.46, 0.52);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.1, 0.13);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x, 0, 6, 104);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The cell's brick wall below, lit red and blue from the corners.
    for (int row = 0; row < 26; ++row) {
        const double y = 104 + row * 8;
        for (int i = -1; i < 13; ++i) {
            const double x = i * 20 + (row % 2 ? 10 : 0);
            roundedRect(cr, x + 1, y + 1, 18, 6, 1);
            setColor(cr, hex(0x24161C));
            cairo_fill(cr);
        }
    }
    glow(cr, 0, 320, 130, pal::CopRed, 0.35);
    glow(cr, 240, 320, 130, pal::CopBlue, 0.4);
    neonText(cr, 120, 72, "BUSTED!", 36, pal::CopRed, Align::Centre, Weight::Bold, 1.0);
    // The panel for the busted box (39, 120, 203, 405).
    scenery::paperSheet(cr, 31, 112, 180, 226, hex(0xE4E6EE), 0, 0, 0);
    // Police tape across the top of the panel, above the text.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 96, W, 22);
    cairo_clip(cr);
    cairo_translate(cr, 120, 106);
    cairo_rotate(cr, -0.05);
    fillRect(cr, -140, -7, 280, 13, hex(0xF2C81E));
    const std::string tape = "POLICE LINE  \xE2\x80\xA2  DO NOT CROSS  \xE2\x80\xA2  ";
    const double step = textWidth(cr, tape, 7, Weight::Bold);
    for (double x = -150; x < 140; x += step) text(cr, x, 3.5, tape, 7, hex(0x111111), Align::Left, Weight::Bold);
    cairo_restore(cr);
    return c;
}

// ------------------------------------------------------------- the flames ---

std::unique_ptr<Canvas> makeFlameMask() {
    auto c = std::make_unique<Canvas>(W, 18);
    scenery::tyres(c->cr(), 0, true);
    return c;
}

// ------------------------------------------------------- game and editor ---

std::unique_ptr<Canvas> makeGame() {
    auto c = screen();
    cairo_t* cr = c->cr();
    topBar(cr);
    // Title between the toggles and the clock.
    neonText(cr, 108, 16, "VANTREL", 14, pal::NeonPink, Align::Centre, Weight::Bold, 0.6);
    // Label over the countdown clock (191, 12, 251, 22).
    text(cr, 191, 9, "TIME LEFT", 6.5, pal::Sodium, Align::Left, Weight::Bold);
    boardGround(cr);
    buttonStrip(cr, BoardBottom);
    return c;
}

void pencil(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    setColor(cr, c);
    cairo_rectangle(cr, -s * 0.45, -s * 0.14, s * 0.66, s * 0.28);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.25, -s * 0.14);
    cairo_line_to(cr, s * 0.5, 0);
    cairo_line_to(cr, s * 0.25, s * 0.14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

std::unique_ptr<Canvas> makeEditorBackground() {
    auto c = screen();
    cairo_t* cr = c->cr();
    topBar(cr);
    // Only the left corner is free of text boxes: the item name (35..205) and the
    // level name (175..239) are drawn over this bar.
    pencil(cr, 17, 11, 16, pal::Sodium);
    boardGround(cr);
    buttonStrip(cr, BoardBottom);
    return c;
}

// The panel of the user level screen: the arrows sit on it, the level number box
// repaints itself from the screen's background, so the panel's face is the same
// flat colour. The brackets stand in the free columns between the box and the
// arrows, apart from both arrows.
std::unique_ptr<Canvas> makeLevelPanel() {
    const Rect panel = placeOf(UserLevelLayout, UserLevelControl::Panel).rect;
    const Rect number = placeOf(UserLevelLayout, UserLevelControl::Number).rect;
    const int w = panel.width(), h = panel.height();
    auto c = std::make_unique<Canvas>(w, h);
    cairo_t* cr = c->cr();
    fillRect(cr, 0, 0, w, h, buttonart::ButtonGround);
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 5);
    setColor(cr, pal::Sodium, 0.85);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Brackets around the number box: on the rows just above and below it, two
    // columns left of it and on the first column right of it.
    setColor(cr, pal::Sodium, 0.6);
    cairo_set_line_width(cr, 1);
    const double top = number.top - panel.top - 0.5, bottom = number.bottom - panel.top + 0.5;
    for (const auto& [x, inward] :
         {std::pair{number.left - panel.left - 1.5, 2.0}, std::pair{number.right - panel.left + 0.5, -2.0}}) {
        cairo_move_to(cr, x + inward, top);
        cairo_line_to(cr, x, top);
        cairo_line_to(cr, x, bottom);
        cairo_line_to(cr, x + inward, bottom);
    }
    cairo_stroke(cr);
    return c;
}

// -------------------------------------------------------------- main menu ---

std::unique_ptr<Canvas> makeMenu() {
    auto c = screen();
    cairo_t* cr = c->cr();
    // Sky, logo and skyline.
    scenery::nightSky(cr, 0, 68, W, 122, 71, 40);
    scenery::skyline(cr, 0, W, 190, 30, 70, 72, true);
    scenery::skyline(cr, 0, W, 190, 12, 40, 73, false);
    glow(cr, 120, 98, 100, pal::NeonPink, 0.18);
    neonText(cr, 120, 112, "VANTREL", 38, pal::NeonPink, Align::Centre, Weight::Bold, 1.0);
    // Level chooser: a plate around the arrows and the level number box between them.
    const Rect previous = placeOf(MenuLayout, MenuControl::PreviousLevel).rect;
    const Rect next = placeOf(MenuLayout, MenuControl::NextLevel).rect;
    roundedRect(cr, previous.left - 5.5, previous.top - 4.5, next.right - previous.left + 11, previous.height() + 9, 8);
    setColor(cr, buttonart::ButtonGround);
    cairo_fill_preserve(cr);
    neonStroke(cr, pal::Sodium, 1.0, 0.5);
    cairo_new_path(cr);
    text(cr, 120, 133, "LEVEL", 8, pal::Sodium, Align::Centre, Weight::Bold);
    for (const auto& [arrow, direction] : {std::pair{previous, -1}, std::pair{next, +1}}) {
        cairo_save(cr);
        cairo_translate(cr, arrow.left, arrow.top);
        buttonart::drawLevelArrow(cr, direction);
        cairo_restore(cr);
    }
    // Header: sound and music toggles (5..34, 3..22), the clock (200.., 8..18), the
    // user-levels button (53..186, 24..39) or the grade row (4..235, 24..40) over
    // the hidden credits line (29..42), the collection toggles (daily, user levels,
    // generated) with their labels.
    scenery::controlStrip(cr, 0, 68, pal::NeonCyan, false);
    text(cr, 38, 16, "\xE2\x97\x82 mute", 8, pal::Grey, Align::Left, Weight::Bold);
    const auto label = [cr](MenuControl toggle, const char* words) {
        const Rect box = placeOf(MenuLayout, toggle).rect;
        text(cr, box.right + 5, 59, words, 9, pal::White, Align::Left, Weight::Bold);
    };
    label(MenuControl::DailyToggle, "daily");
    label(MenuControl::CollectionToggle, "user levels");
    label(MenuControl::GeneratedToggle, "generated");
    // The flame area (4, 190, 236, 275) stays dark; the tyres at its foot (252..270)
    // show through the flame mask.
    fillRect(cr, 0, 190, W, 92, hex(0x000000));
    scenery::tyres(cr, 252, false);
    // Kerb and street under the tyres.
    fillRect(cr, 0, 270, W, 12, hex(0x1A1A20));
    fillRect(cr, 0, 270, W, 1, hex(0x4A4C58));
    buttonStrip(cr, placeOf(MenuLayout, MenuControl::Play).rect.top);
    return c;
}

// ------------------------------------------------------------------ pause ---

std::unique_ptr<Canvas> makePaused() {
    auto c = screen();
    cairo_t* cr = c->cr();
    scenery::nightSky(cr, 0, 0, W, 150, 81, 50);
    scenery::skyline(cr, 0, W, 150, 30, 90, 82, true);
    scenery::skyline(cr, 0, W, 150, 15, 60, 83, false);
    // A big puddle: the city mirrored upside down, darker.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 150, W, 130);
    cairo_clip(cr);
    cairo_translate(cr, 0, 300);
    cairo_scale(cr, 1, -1);
    scenery::nightSky(cr, 0, 0, W, 150, 81, 50);
    scenery::skyline(cr, 0, W, 150, 30, 90, 82, true);
    scenery::skyline(cr, 0, W, 150, 15, 60, 83, false);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 150, 0, 280);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.02, 0.03, 0.08, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.02, 0.03, 0.08, 0.85);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 150, W, 130);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    fillRect(cr, 0, 150, W, 1, hex(0x3A3C48));
    // The sign and its reflection.
    neonText(cr, 120, 108, "PAUSED", 40, pal::NeonCyan, Align::Centre, Weight::Bold, 1.0);
    cairo_save(cr);
    cairo_translate(cr, 0, 300);
    cairo_scale(cr, 1, -1);
    cairo_push_group(cr);
    neonText(cr, 120, 108, "PAUSED", 40, pal::NeonCyan, Align::Centre, Weight::Bold, 1.0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.35);
    cairo_restore(cr);
    text(cr, 120, 136, "the clock is stopped", 10, pal::Sodium, Align::Centre, Weight::Bold);
    const int resumeTop = placeOf(PauseLayout, PauseControl::Resume).rect.top;
    scenery::rain(cr, 0, 0, W, resumeTop, 84, 140, 0.3);
    buttonStrip(cr, resumeTop);
    return c;
}

}  // namespace

std::vector<Picture> makePictures() {
    std::vector<Picture> out;
    out.push_back(picture("i_splash.jpg", Format::Jpeg, makeSplash()));
    out.push_back(picture("a_splash.png", Format::Png, makeSplashMask()));
    out.push_back(picture("intro.jpg", Format::Jpeg, makeIntro()));
    // Written scrambled, so that every installation exercises the unscrambling path.
    out.push_back(picture("credits.png", Format::Png, makeCredits(), true));
    out.push_back(picture("textscreen.png", Format::Png, makeTextScreen()));
    out.push_back(picture("atires.png", Format::Png, makeFlameMask()));
    out.push_back(picture("congrat.png", Format::Png, makeCongrat()));
    out.push_back(picture("lost.png", Format::Png, makeLost()));
    out.push_back(picture("game.png", Format::Png, makeGame()));
    out.push_back(picture("lev.png", Format::Png, makeEditorBackground()));
    out.push_back(picture("level.jpg", Format::Jpeg, makeMenu()));
    // Also scrambled: a JPEG this time.
    out.push_back(picture("paused.jpg", Format::Jpeg, makePaused(), true));
    out.push_back(picture("panlev.png", Format::Png, makeLevelPanel()));
    return out;
}

}  // namespace screenart

}  // namespace vantrel
