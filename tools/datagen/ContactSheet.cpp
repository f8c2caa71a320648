/*
 * Builds one large contact-sheet canvas that shows the generated pictures, mock-ups of each game
 * screen, every button in its three bands, every item's bricks and both fonts, with a band left at
 * the foot for levels. makeSheet draws the mock-ups first, then works out the whole layout from
 * top to bottom: picture rows, mock-up rows, button rows and brick rows. Only once the total
 * height is known does it create the sheet and draw each section at its place. The mock-ups draw
 * the way the game does: buttons are clipped to one band, pieces are rotated about their cell with
 * the magenta key made see-through, and text goes through a word-wrapping routine that reads
 * #-colour codes. The look-ups scan the Inputs lists by file or item name, and a picture, button
 * or item that is not found is left out of the drawing.
 */
#include "tools/datagen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "tools/datagen/ContactSheetLevels.h"
#include "tools/datagen/FontSheet.h"
#include "tools/datagen/ScreenLayouts.h"

namespace vantrel {

namespace contactsheet {

using namespace art;

namespace {

// Fixed sheet width in pixels; the button and brick rows wrap against SheetWidth - Gap.
constexpr int SheetWidth = 1536;
// Left margin of the sheet and the spacing between cells and sections.
constexpr int Gap = 16;

// ------------------------------------------------------------ look-ups ---

const Canvas* pictureNamed(const Inputs& in, const std::string& file) {
    // Linear search by file name; the first match wins, and nullptr means the picture is absent.
    for (const auto& p : *in.pictures)
        if (p.file == file) return p.canvas.get();
    return nullptr;
}

// Searches the numbered buttons first, then the resume button, which is held apart from the vector
// and may be null.
const buttonart::ButtonPicture* buttonNamed(const Inputs& in, const std::string& file) {
    for (const auto& b : *in.buttons)
        if (b.file == file) return &b;
    if (in.resume && in.resume->file == file) return in.resume;
    return nullptr;
}

// Matches by catalogue item name and skips entries without an item; the catalogue names are
// distinct, so at most one entry matches.
const ItemArt* itemNamed(const Inputs& in, const std::string& name) {
    for (const auto& i : *in.items)
        if (i.item && name == i.item->name) return &i;
    return nullptr;
}

// ------------------------------------------------ drawing as the game does ---

// A copy of a picture in which the transparent colour is see-through.
std::unique_ptr<Canvas> keyed(const Canvas& src) {
    // Makes an alpha canvas of the same size as the source.
    auto out = std::make_unique<Canvas>(src.width(), src.height(), true);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // Masking to 0xFFFFFF drops the source's alpha byte, so 0x12FF00FF still counts as the
            // key colour.
            const uint32_t p = src.pixel(x, y) & 0xFFFFFF;
            // Key pixels become fully transparent 0, and every other pixel is forced opaque.
            out->setPixel(x, y, p == 0xFF00FF ? 0u : (0xFF000000u | p));
        }
    return out;
}

// x and y give the top-left corner of src in target pixels.
void blit(Canvas& target, const Canvas& src, double x, double y) { target.paste(src, x, y); }

// band 0 is the normal look, 1 is pressed or on, and 2 is dimmed. The clip keeps a control-sized
// rectangle, and shifting the source up by band * height brings that band into it. For example,
// with band 1 of a 40-high button the source sits at y - 40, so its rows 40..79 fill the clip.
void drawButton(Canvas& target, const Inputs& in, const std::string& file, int x, int y, int band) {
    const auto* b = buttonNamed(in, file);
    if (!b) return;
    cairo_t* cr = target.cr();
    cairo_save(cr);
    cairo_rectangle(cr, x, y, b->width, b->height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, b->canvas->surface(), x, y - band * b->height);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A piece: the item's bricks at cell (row, col) of the board, facing dir
// (0 up, 1 right, 2 down, 3 left), drawn like the board does.
void drawPiece(Canvas& target, const Inputs& in, const std::string& name, int row, int col, int dir) {
    // Nothing is drawn when the item or its strip is missing.
    const ItemArt* art = itemNamed(in, name);
    if (!art || !art->strip) return;
    const auto sprite = keyed(*art->strip);
    // n is the strip's height in pixels: 20 per cell, so a 3-cell truck gives 60.
    const double n = art->item->length * 20.0;
    cairo_t* cr = target.cr();
    cairo_save(cr);
    // The board uses 20-pixel cells with its origin at (0, 22) on the screen. Whatever the facing,
    // (row, col) is the top-left of the cells the piece covers.
    cairo_translate(cr, col * 20, 22 + row * 20);
    // dir & 3 folds any integer into 0..3. Facing 1 puts the front at the right end and facing 3
    // puts it at the left. For example, the 2-cell taxi at row 4, col 1 facing right covers
    // columns 1 and 2, with its front in column 2.
    switch (dir & 3) {
    case 1: cairo_translate(cr, n, 0); cairo_rotate(cr, M_PI / 2); break;
    case 2: cairo_translate(cr, 20, n); cairo_rotate(cr, M_PI); break;
    case 3: cairo_translate(cr, 0, 20); cairo_rotate(cr, -M_PI / 2); break;
    default: break;
    }
    cairo_set_source_surface(cr, sprite->surface(), 0, 0);
    // Nearest sampling keeps the bricks' pixel edges hard under rotation.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A sample board: grid letters to items and facings.
void drawSampleBoard(Canvas& target, const Inputs& in, bool withVehicles) {
    // 13 rows of 12 cells, since 12 * 20 = 240 is the screen width. A character not in the legend
    // leaves its cell as the background.
    const char* rows[13] = {
        "wwwwwEEwwwww",
        "BRBBs..sBRBB",
        "BBRBs..sRBBB",
        "ssLsc..csLss",
        "............",
        "------------",
        "............",
        "ssTsC..CsTss",
        "pppps..sWWWW",
        "pppps..sWWWW",
        "shssL..Lsbss",
        "............",
        "xx--------xx",
    };
    // Maps each letter to an item name and a facing; facing 1 turns the road and crossing bricks
    // so they run across the board.
    const std::map<char, std::pair<const char*, int>> legend = {
        {'w', {"wall", 0}},     {'E', {"exit", 0}},     {'B', {"building", 0}}, {'R', {"rooftop", 0}},
        {'s', {"sidewalk", 0}}, {'L', {"lamp", 0}},     {'c', {"crossing", 1}}, {'C', {"crossing", 1}},
        {'.', {"asphalt", 0}},  {'-', {"road", 1}},     {'T', {"tree", 0}},     {'p', {"parking", 0}},
        {'W', {"water", 0}},    {'h', {"hydrant", 0}},  {'b', {"barrier", 1}},  {'x', {"tunnel", 3}},
    };
    for (int r = 0; r < 13; ++r)
        for (int c = 0; c < 12; ++c) {
            const auto it = legend.find(rows[r][c]);
            if (it != legend.end()) drawPiece(target, in, it->second.first, r, c, it->second.second);
        }
    // Hand-drawn exits on the left edge of the bottom road.
    drawPiece(target, in, "exit", 12, 0, 3);
    // The vehicles follow the whole grid so that they lie on top of the ground bricks.
    if (!withVehicles) return;
    drawPiece(target, in, "taxi", 4, 1, 1);
    drawPiece(target, in, "cruiser", 6, 9, 3);
    drawPiece(target, in, "truck", 4, 7, 1);
    drawPiece(target, in, "sedan", 1, 5, 0);
    drawPiece(target, in, "van", 8, 0, 1);
    drawPiece(target, in, "coupe", 9, 2, 1);
    drawPiece(target, in, "limo", 11, 3, 1);
    drawPiece(target, in, "pickup", 6, 2, 3);
    drawPiece(target, in, "tanker", 11, 7, 3);
    drawPiece(target, in, "sedan", 7, 6, 2);
}

// Pairs a font sheet with its line height, the pair that every fontsheet call takes.
struct FontUse {
    const Canvas* image;
    int lineHeight;
};

// Measures a one-character string and subtracts one; drawTextBox adds that one back per glyph when
// it sums up a word's width.
int glyphWidthOf(const FontUse& f, char c) {
    const char s[2] = {c, 0};
    return fontsheet::measureText(*f.image, f.lineHeight, s) - 1;
}

// Widest of the printable ASCII glyphs '!'..'~'. drawTextBox uses it as the tab step and half of
// it as the space step.
int maxGlyphWidthOf(const FontUse& f) {
    int m = 0;
    for (char c = '!'; c <= '~'; ++c) m = std::max(m, glyphWidthOf(f, c));
    return m;
}

// An unknown code keeps the current colour, but the caller still consumes the code character.
Rgb markupColour(char code, Rgb current) {
    switch (code) {
    case 'l': return hex(0x000000);
    case 'w': return hex(0xFFFFFF);
    case 'r': return hex(0xFF0000);
    case 'g': return hex(0x009900);
    case 'b': return hex(0xA552FF);
    case 'c': return hex(0x00FFFF);
    case 'm': return hex(0xFF00FF);
    case 'y': return hex(0xFFFF00);
    default: return current;
    }
}

// The word-wrapping text box layout of the game (tabs, line breaks, spaces that
// never start a line, words moved whole to the next line, #-colour codes).
void drawTextBox(Canvas& target, const FontUse& f, int left, int top, int right, const std::string& text, Rgb colour) {
    // Pen position: x runs from left toward right, and y drops by lineHeight at each new line.
    int x = left, y = top;
    const int maxW = maxGlyphWidthOf(f);
    auto newLine = [&] {
        x = left;
        y += f.lineHeight;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // A tab advances by the widest glyph and wraps once the pen reaches the right edge.
        if (ch == '\t') {
            x += maxW;
            if (x >= right) newLine();
        } else if (ch == '\n') {
            newLine();
        } else if (ch == ' ') {
            // A space at the start of a line is dropped, so spaces after a line break never
            // indent; the mission text uses tabs to indent instead.
            if (x <= left) continue;
            x += maxW / 2;
            if (x >= right) newLine();
        } else if (ch == '#' && i + 1 < text.size()) {
            colour = markupColour(text[++i], colour);
        } else {
            // Measures from the current character to the next space, newline or tab. Each #-code
            // inside the word adds no width and skips two characters. This runs for every
            // character, so it always measures the rest of the word.
            int w = 0;
            size_t j = i;
            while (j < text.size() && text[j] != ' ' && text[j] != '\n' && text[j] != '\t') {
                if (text[j] == '#') {
                    j += 2;
                    continue;
                }
                w += glyphWidthOf(f, text[j]) + 1;
                ++j;
            }
            // A word that runs to the end of the text gets width 0, so it never moves to the next
            // line before it starts; only the check after each glyph can wrap it.
            if (j >= text.size()) w = 0;
            // Example: with right at 203, the pen at 180 and a 30-pixel word, 210 >= 203, so the
            // word starts on a new line.
            if (x + w >= right) newLine();
            const char s[2] = {ch, 0};
            // Glyphs are drawn one at a time in the current colour; drawText returns how far the
            // pen moves.
            x += fontsheet::drawText(*f.image, f.lineHeight, target, x, y, s, colour);
            // Wrapping after a glyph can split a word that is wider than the box.
            if (x >= right) newLine();
        }
    }
}

void drawCentred(Canvas& target, const FontUse& f, int left, int top, int right, int bottom, const std::string& s,
                 Rgb colour) {
    // Centres the text in both directions, halving with >> 1. Example: a 100-wide box with 40-wide
    // text starts at left + 30.
    const int w = fontsheet::measureText(*f.image, f.lineHeight, s);
    fontsheet::drawText(*f.image, f.lineHeight, target, left + ((right - left - w) >> 1),
                        top + ((bottom - top - f.lineHeight) >> 1), s, colour);
}

// The digits of a clock from its box's left edge, centred in its height.
void drawClockText(Canvas& target, const FontUse& f, const Rect& box, const std::string& s) {
    // Left-aligned, with only the height centred.
    fontsheet::drawText(*f.image, f.lineHeight, target, box.left, box.top + ((box.height() - f.lineHeight) >> 1), s,
                        hex(0xFFFFFF));
}

// ----------------------------------------------------------- mock-ups ---

// The pictured controls of a screen's layout at their places: the pictures that
// others sit on first, then the buttons, each in the band bandOf(control) gives.
template <class Row, std::size_t N, class BandOf>
void drawControls(Canvas& target, const Inputs& in, const Row (&table)[N], BandOf bandOf) {
    // First pass: pictures that other controls sit on, so the buttons of the second pass land on
    // top of them.
    for (const Row& row : table)
        if (row.kind == ControlKind::Picture)
            if (const Canvas* p = pictureNamed(in, std::string(layouts::fileName(row.picture))))
                blit(target, *p, row.rect.left, row.rect.top);
    // Rows without a picture are skipped; Picture rows were already drawn in the first pass.
    for (const Row& row : table)
        if (row.picture && row.kind != ControlKind::Picture)
            drawButton(target, in, std::string(layouts::fileName(row.picture)), row.rect.left, row.rect.top,
                       bandOf(row.control));
}

// A 240 x 320 screen with its background pasted at the origin; when the background is missing, the
// canvas stays as the Canvas constructor made it.
std::unique_ptr<Canvas> screenFrom(const Inputs& in, const std::string& background) {
    auto c = std::make_unique<Canvas>(240, 320);
    if (const Canvas* bg = pictureNamed(in, background)) blit(*c, *bg, 0, 0);
    return c;
}

// A rough still of the menu flames under the tyre mask.
void sampleFlames(Canvas& target, const Inputs& in) {
    const Canvas* mask = pictureNamed(in, "atires.png");
    const Canvas* menu = pictureNamed(in, "level.jpg");
    // Fixed seed 77, so the still comes out the same on every run.
    Rng rng(77);
    double height = 40;
    for (int x = 6; x < 234; ++x) {
        // The flame height takes a random walk from column to column, clamped to 18..76 pixels.
        height = std::clamp(height + rng.range(-6, 6), 18.0, 76.0);
        for (int y = 191; y < 269; ++y) {
            // t is the distance above the bottom row 269 divided by the flame height. With height
            // 40, y = 249 gives t = 0.5 and heat of about 0.4..0.5.
            const double t = std::clamp((269 - y) / height, 0.0, 1.2);
            const double heat = std::max(0.0, 1.0 - t) * rng.range(0.8, 1.0);
            // Heat below 0.5 ramps from black to red, and heat above 0.5 ramps from red to pink.
            Rgb c = heat < 0.5 ? mix(hex(0x000000), hex(0xE0301C), heat * 2) : mix(hex(0xE0301C), hex(0xFF7AD8), (heat - 0.5) * 2);
            // Rows from 252 down lie under the tyre mask, whose row 0 is screen row 252; this step
            // runs only when both the mask and the menu picture are present.
            if (y >= 252 && mask && menu) {
                const int g = (mask->pixel(x, y - 252) >> 8) & 0xFF;
                // The mask's green channel g dims the flame. g = 0 gives m = 255/256, almost full.
                // g = 255 gives (255 - 252)/256 = 3/256, which the next test skips, leaving the
                // menu background pixel as it was.
                const double m = (255 - 4 * (g >> 2)) / 256.0;
                if (m <= 4 / 256.0) continue;
                c = Rgb{c.r * m, c.g * m, c.b * m};
            }
            // Packs the 0..1 channels into an opaque 0xAARRGGBB pixel.
            target.setPixel(x, y, 0xFF000000u | static_cast<uint32_t>(c.r * 255) << 16 |
                                      static_cast<uint32_t>(c.g * 255) << 8 | static_cast<uint32_t>(c.b * 255));
        }
    }
}

std::unique_ptr<Canvas> mockMenu(const Inputs& in, const FontUse& large, const FontUse& small) {
    auto c = screenFrom(in, "level.jpg");
    sampleFlames(*c, in);
    // The next arrow and the credits button held, the user collection on, the sound off.
    drawControls(*c, in, MenuLayout, [](MenuControl control) {
        return control == MenuControl::NextLevel || control == MenuControl::Credits ||
                       control == MenuControl::CollectionToggle || control == MenuControl::SoundToggle
                   ? 1
                   : 0;
    });
    // placeOf finds the control's row in the layout table; its rect frames the level number.
    const Rect number = placeOf(MenuLayout, MenuControl::LevelNumber).rect;
    drawCentred(*c, large, number.left, number.top, number.right, number.bottom, "12", hex(0xFFFFFF));
    drawClockText(*c, small, placeOf(MenuLayout, MenuControl::Clock).rect, "21:47:05");
    return c;
}

std::unique_ptr<Canvas> mockGame(const Inputs& in, const FontUse& small) {
    auto c = screenFrom(in, "game.png");
    drawSampleBoard(*c, in, true);
    // The pause button held, the music off.
    drawControls(*c, in, GameScreenLayout, [](GameControl control) {
        return control == GameControl::Pause || control == GameControl::MusicToggle ? 1 : 0;
    });
    drawClockText(*c, small, placeOf(GameScreenLayout, GameControl::Clock).rect, "00:00:42.7");
    return c;
}

std::unique_ptr<Canvas> mockEditor(const Inputs& in, const FontUse& large, const FontUse& small) {
    auto c = screenFrom(in, "lev.png");
    drawSampleBoard(*c, in, true);
    drawControls(*c, in, EditorPanelLayout, [](EditorControl) { return 0; });
    const Rect name = placeOf(EditorPanelLayout, EditorControl::ItemName).rect;
    drawCentred(*c, large, name.left, name.top, name.right, name.bottom, "taxi", hex(0xFFFFFF));
    drawClockText(*c, small, placeOf(EditorPanelLayout, EditorControl::Clock).rect, "00:01:30.0");
    // The taxi strip is pasted keyed, so the panel shows through its magenta background.
    if (const ItemArt* taxi = itemNamed(in, "taxi")) {
        const auto sprite = keyed(*taxi->strip);
        c->paste(*sprite, 25, 281);
    }
    return c;
}

std::unique_ptr<Canvas> mockUserLevels(const Inputs& in, const FontUse& large) {
    auto c = screenFrom(in, "lev.png");
    drawSampleBoard(*c, in, true);
    // The New button held.
    drawControls(*c, in, UserLevelLayout,
                 [](UserLevelControl control) { return control == UserLevelControl::New ? 1 : 0; });
    const Rect number = placeOf(UserLevelLayout, UserLevelControl::Number).rect;
    drawCentred(*c, large, number.left, number.top, number.right, number.bottom, "3", hex(0xFFFFFF));
    const Rect name = placeOf(UserLevelLayout, UserLevelControl::Name).rect;
    drawCentred(*c, large, name.left, name.top, name.right, name.bottom, "L0003", hex(0xFFFFFF));
    return c;
}

std::unique_ptr<Canvas> mockPause(const Inputs& in) {
    auto c = screenFrom(in, "paused.jpg");
    drawControls(*c, in, PauseLayout, [](PauseControl) { return 0; });
    return c;
}

// #l switches to black and #r to red. The spaces after #r fall at the start of a line, so
// drawTextBox drops them.
const char* HelpText =
    "#lRead the mission description before each level.\n\nTap the front part of the vehicles to move them "
    "forward, tap the rear part to move them backwards and drive them through the exits.  Keep your eye on the "
    "time!\n\nYou can always replay levels you completed or make your own user levels.\n\n#r             Good "
    "luck!";

std::unique_ptr<Canvas> mockHelp(const Inputs& in, const FontUse& large) {
    auto c = screenFrom(in, "textscreen.png");
    // The title goes in the narrower box 78..198, and the body text below it in 39..203.
    drawTextBox(*c, large, 78, 52, 198, "HELP", hex(0xFFFFFF));
    drawTextBox(*c, large, 39, 90, 203, HelpText, hex(0xFFFFFF));
    return c;
}

std::unique_ptr<Canvas> mockMission(const Inputs& in, const FontUse& large) {
    auto c = screenFrom(in, "textscreen.png");
    drawTextBox(*c, large, 78, 52, 198, "LEVEL DIAGNOSTICS", hex(0xFFFFFF));
    // The four tabs each advance the pen by the widest glyph, indenting the closing line.
    drawTextBox(*c, large, 39, 90, 203,
                "#lSteal the 2 taxis and the van.\n\nYou have 45 seconds.\n\n#bTap the screen to continue.\n\n"
                "#r\t\t\t\tGood Luck!",
                hex(0xFFFFFF));
    return c;
}

std::unique_ptr<Canvas> mockVictory(const Inputs& in, const FontUse& large) {
    auto c = screenFrom(in, "congrat.png");
    drawTextBox(*c, large, 39, 90, 203,
                "#lCongratulations, you did it in 1 minute and 5 seconds !\n\nNow get ready for your\nnext "
                "assignment...",
                hex(0xFFFFFF));
    return c;
}

std::unique_ptr<Canvas> mockBusted(const Inputs& in, const FontUse& large) {
    auto c = screenFrom(in, "lost.png");
    // This body starts at 120 rather than the 90 the other text screens use.
    drawTextBox(*c, large, 39, 120, 203,
                "#lYou were busted!\nServe a few years in jail and test your skills at this level\nagain later...",
                hex(0xFFFFFF));
    return c;
}

// ------------------------------------------------------------- layout ---

struct ButtonSlot {
    // Points into in.buttons; x and y are the slot's top-left on the sheet, worked out before the
    // sheet exists.
    const buttonart::ButtonPicture* button;
    int x, y;
};

struct BrickSlot {
    // Points at the item's strip or the empty brick; line1 and line2 are the two caption lines
    // above it.
    const Canvas* strip;
    int x, y;
    std::string line1, line2;
};

void heading(cairo_t* cr, double y, const std::string& s) {
    // The label at y, with a half-transparent line across the sheet width 5 pixels below it.
    text(cr, Gap, y, s, 18, pal::Sodium, Align::Left, Weight::Bold);
    fillRect(cr, Gap, y + 5, SheetWidth - 2 * Gap, 1, pal::Sodium, 0.5);
}

void caption(cairo_t* cr, double x, double y, const std::string& s, Rgb c = pal::White) {
    // 10-point bold text, white unless another colour is given.
    text(cr, x, y, s, 10, c, Align::Left, Weight::Bold);
}

}  // namespace

std::unique_ptr<Canvas> makeSheet(const Inputs& in) {
    const FontUse large{in.largeFont, fontsheet::LargeLineHeight};
    const FontUse small{in.smallFont, fontsheet::SmallLineHeight};

    // Mock-ups first: they need the pictures only.
    std::vector<std::pair<std::string, std::unique_ptr<Canvas>>> mocks;
    // The mock-ups are made before the layout, since their count sets mockRows.
    mocks.emplace_back("main menu (user collection on, sound off)", mockMenu(in, large, small));
    mocks.emplace_back("game screen (music off)", mockGame(in, small));
    mocks.emplace_back("editor panel", mockEditor(in, large, small));
    mocks.emplace_back("user level screen", mockUserLevels(in, large));
    mocks.emplace_back("pause screen", mockPause(in));
    mocks.emplace_back("help", mockHelp(in, large));
    mocks.emplace_back("diagnostics / mission", mockMission(in, large));
    mocks.emplace_back("victory", mockVictory(in, large));
    mocks.emplace_back("busted", mockBusted(in, large));

    const int perRow = 6;
    // Each grid cell is one 240 x 320 screen plus spacing: the caption sits 12 below the cell top,
    // and the picture 20 below it.
    const int cellW = 240 + Gap, cellH = 320 + 36;
    int fullScreens = 0;
    // Only full-screen pictures go in the grid; all other sizes go to the strip of small pictures.
    for (const auto& p : *in.pictures)
        if (p.canvas->width() == 240 && p.canvas->height() == 320) ++fullScreens;
    // Ceiling division: 7 screens at 6 per row need 2 rows.
    const int pictureRows = (fullScreens + perRow - 1) / perRow;
    const int mockRows = (static_cast<int>(mocks.size()) + perRow - 1) / perRow;

    // 60 is the first heading; 150 covers the small-picture strip; of the 100, 60 is the screens
    // heading and 40 is spacing before the buttons heading, which sits at buttonsTop - 10.
    const int buttonsTop = 60 + (pictureRows + mockRows) * cellH + 150 + 100;
    std::vector<ButtonSlot> buttonSlots;
    int buttonsHeight = 0;
    {
        int x = Gap, rowTop = buttonsTop + 10, rowHeight = 0;
        for (const auto& b : *in.buttons) {
            // The three bands at double size plus two 4-pixel gaps, and at least 220. A 40-wide
            // button takes 248, and a 20-wide one takes 220.
            const int w = std::max(b.width * 2 * 3 + 8, 220);
            // A slot that would cross the right margin starts a new row, 30 below the tallest
            // button of the row before.
            if (x + w > SheetWidth - Gap) {
                x = Gap;
                rowTop += rowHeight + 30;
                rowHeight = 0;
            }
            buttonSlots.push_back(ButtonSlot{&b, x, rowTop});
            rowHeight = std::max(rowHeight, b.height * 2);
            x += w + Gap;
        }
        // The section ends 30 below the last row.
        buttonsHeight = rowTop + rowHeight + 30 - buttonsTop;
    }
    const int bricksTop = buttonsTop + buttonsHeight + 40;
    std::vector<BrickSlot> brickSlots;
    int bricksHeight = 0;
    {
        int x = Gap, rowTop = bricksTop + 10, rowHeight = 0;
        const catalogue::Entry* previous = nullptr;
        // Brick cells are 66 apart, and a new row starts on request or when the right margin would
        // be crossed. A row's height is 30 for the captions plus the tallest strip at triple size.
        auto place = [&](const Canvas* strip, const std::string& line1, const std::string& line2, bool newRow) {
            if (newRow || x + 62 > SheetWidth - Gap) {
                x = Gap;
                rowTop += rowHeight + 16;
                rowHeight = 0;
            }
            brickSlots.push_back(BrickSlot{strip, x, rowTop, line1, line2});
            rowHeight = std::max(rowHeight, 30 + strip->height() * 3);
            x += 66;
        };
        // The empty brick, if there is one, takes the first cell.
        if (in.emptyBrick) place(in.emptyBrick, "empty", "see-through", false);
        for (const auto& ia : *in.items) {
            if (!ia.strip) continue;
            // A new row starts when the pack or section changes from the previous drawn item. The
            // first item has no previous one, so it follows the empty brick in the same row. Items
            // without a strip never become previous.
            const bool newRow = previous && (std::strcmp(previous->pack, ia.item->pack) != 0 ||
                                             previous->section != ia.item->section);
            previous = ia.item;
            const bool vehicle = ia.item->section == catalogue::Section::Vehicle;
            // Example captions: "truck" over "len 3  #512", and "lamp" over "surf 1  #114".
            place(ia.strip.get(), ia.item->name,
                  (vehicle ? "len " + std::to_string(ia.item->length) : "surf " + std::to_string(ia.item->surface)) +
                      "  #" + std::to_string(ia.item->firstBrickId),
                  newRow);
        }
        bricksHeight = rowTop + rowHeight - bricksTop;
    }
    const int fontsTop = bricksTop + bricksHeight + 40;
    // The maker's levels are designed after this sheet is drawn: their band at
    // the foot is filled in by the level generator.
    const int levelsTop = fontsTop + 260;
    // The sheet reaches LevelBandHeight below levelsTop, and that band holds the levels.
    const int sheetHeight = levelsTop + LevelBandHeight;

    // The sheet is created only now that every section's height is known.
    auto sheet = std::make_unique<Canvas>(SheetWidth, sheetHeight);
    cairo_t* cr = sheet->cr();
    fillRect(cr, 0, 0, SheetWidth, sheetHeight, hex(0x303240));

    // Pictures at their real size.
    heading(cr, 30, "Pictures (Kwix)");
    int i = 0;
    for (const auto& p : *in.pictures) {
        if (p.canvas->width() != 240 || p.canvas->height() != 320) continue;
        // Grid position from the count of full screens so far; for example, i = 7 gives column 1,
        // row 1.
        const int x = Gap + (i % perRow) * cellW, y = 60 + (i / perRow) * cellH;
        caption(cr, x, y + 12, p.file + (p.scrambled ? "  (scrambled)" : ""));
        blit(*sheet, *p.canvas, x, y + 20);
        ++i;
    }
    int y = 60 + pictureRows * cellH;
    // Masks and small pictures.
    {
        int x = Gap;
        for (const auto& p : *in.pictures) {
            if (p.canvas->width() == 240 && p.canvas->height() == 320) continue;
            caption(cr, x, y + 12, p.file);
            // Small pictures at double size in a single row, each advancing by its doubled width
            // plus two gaps, with no wrapping.
            sheet->paste(*p.canvas, x, y + 20, 2.0);
            x += p.canvas->width() * 2 + Gap * 2;
        }
        // The resume picture goes at real size after them; its whole canvas is pasted, so all
        // three bands show.
        if (in.resume) {
            caption(cr, x, y + 12, in.resume->file + " (3 bands)");
            blit(*sheet, *in.resume->canvas, x, y + 20);
        }
    }
    y += 150;
    heading(cr, y + 30, "Screens with their controls and sample text");
    y += 60;
    for (size_t m = 0; m < mocks.size(); ++m) {
        const int x = Gap + static_cast<int>(m % perRow) * cellW, top = y + static_cast<int>(m / perRow) * cellH;
        caption(cr, x, top + 12, mocks[m].first);
        blit(*sheet, *mocks[m].second, x, top + 20);
    }

    // Buttons at twice their size, the three bands side by side.
    heading(cr, buttonsTop - 10, "Buttons (normal | pressed or on | unused), twice the size");
    for (const ButtonSlot& slot : buttonSlots) {
        const auto& b = *slot.button;
        caption(cr, slot.x, slot.y + 10, b.file + "  " + b.role, hex(0xD0D4E0));
        for (int band = 0; band < 3; ++band) {
            cairo_save(cr);
            // Band b sits at slot.x + b * (2w + 4), and the clip holds one doubled band.
            cairo_rectangle(cr, slot.x + band * (b.width * 2 + 4), slot.y + 16, b.width * 2, b.height * 2);
            cairo_clip(cr);
            // Translating up by band * height * 2 before the 2x scale brings band b into the clip;
            // for a 30-high button, band 2 moves the source up 120 sheet pixels.
            cairo_translate(cr, slot.x + band * (b.width * 2 + 4), slot.y + 16 - band * b.height * 2);
            cairo_scale(cr, 2, 2);
            cairo_set_source_surface(cr, b.canvas->surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }

    // Bricks at three times their size, with name, surface or length, and first
    // brick id; one row per pack section.
    heading(cr, bricksTop - 10, "Bricks (Kwix_Level), three times the size: name, surface or length, first brick id");
    for (const BrickSlot& slot : brickSlots) {
        // The strip is tripled below the two caption lines, which sit 10 and 22 below the slot
        // top.
        sheet->paste(*slot.strip, slot.x, slot.y + 30, 3.0);
        caption(cr, slot.x, slot.y + 10, slot.line1);
        text(cr, slot.x, slot.y + 22, slot.line2, 9, hex(0xB8BCC8), Align::Left, Weight::Regular);
    }

    // Fonts: every glyph, and sample lines on the dark strips and on paper.
    heading(cr, fontsTop - 10, "Fonts: naaFont13 (large) and naaFont8 (small), real size and three times");
    {
        std::string all;
        // All 94 printable ASCII characters, split into two halves of 47 so that each line fits.
        for (char ch = '!'; ch <= '~'; ++ch) all.push_back(ch);
        const std::string half1 = all.substr(0, 47), half2 = all.substr(47);
        // Dark Panel strip on the left for white text, Paper strip on the right for black text.
        fillRect(cr, Gap, fontsTop + 10, 700, 120, pal::Panel);
        fillRect(cr, Gap + 710, fontsTop + 10, 700, 120, pal::Paper);
        fontsheet::drawText(*large.image, large.lineHeight, *sheet, Gap + 8, fontsTop + 18, half1, hex(0xFFFFFF));
        fontsheet::drawText(*large.image, large.lineHeight, *sheet, Gap + 8, fontsTop + 34, half2, hex(0xFFFFFF));
        fontsheet::drawText(*small.image, small.lineHeight, *sheet, Gap + 8, fontsTop + 54, half1, hex(0xFFFFFF));
        fontsheet::drawText(*small.image, small.lineHeight, *sheet, Gap + 8, fontsTop + 66, half2, hex(0xFFFFFF));
        fontsheet::drawText(*small.image, small.lineHeight, *sheet, Gap + 8, fontsTop + 82,
                            "Loading Vantrel   00:00:49.7   21:47:05", hex(0xFFFFFF));
        fontsheet::drawText(*large.image, large.lineHeight, *sheet, Gap + 718, fontsTop + 18,
                            "Steal the 2 taxis and the van. Good Luck!", hex(0x000000));
        fontsheet::drawText(*large.image, large.lineHeight, *sheet, Gap + 718, fontsTop + 34, half1, hex(0x000000));
        fontsheet::drawText(*large.image, large.lineHeight, *sheet, Gap + 718, fontsTop + 50, half2, hex(0x000000));
        // Three times: draw into a small canvas, then scale it up.
        Canvas zoom(230, 40);
        // 230 x 40 at triple size fills 690 x 120, which fits under the 700-wide strips.
        fillRect(zoom.cr(), 0, 0, 230, 40, pal::Panel);
        fontsheet::drawText(*large.image, large.lineHeight, zoom, 2, 2, "Taxi 00:42 Wg@", hex(0xFFFFFF));
        fontsheet::drawText(*small.image, small.lineHeight, zoom, 2, 20, "00:00:49.7 Loading Vantrel", hex(0xFFFFFF));
        fontsheet::drawText(*small.image, small.lineHeight, zoom, 2, 30, "The quick brown fox jumps", hex(0xFFFFFF));
        // Placed at fontsTop + 130, just below the 120-high strips that start at fontsTop + 10.
        sheet->paste(zoom, Gap, fontsTop + 130, 3.0);
    }
    drawLevelBand(*sheet, levelsTop, {});
    return sheet;
}

}  // namespace contactsheet

}  // namespace vantrel
