/*
 * Draws the foot band of the contact sheet and can put it back into a PNG that is already on disk.
 * drawLevelBand paints an opaque panel with a heading. With no figures it writes a note and stops.
 * Otherwise it draws a bar per level for the shortest win, a white tick at that win's driving
 * time, a cyan line of time limits, dashed floors for the taps the collection must reach, and a
 * column of figures at the right. addLevelCurve loads the sheet, redraws only its last
 * LevelBandHeight rows with drawLevelBand, and replaces the file.
 */
#include "tools/datagen/ContactSheetLevels.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace vantrel {

namespace contactsheet {

using namespace art;

namespace {

constexpr int Gap = 16;

// Every argument is passed as a double, so patterns may use only floating conversions such as
// %.0f. Text longer than 159 characters is cut short.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

}  // namespace

void drawLevelBand(Canvas& sheet, int top, const std::vector<LevelFigures>& levels) {
    cairo_t* cr = sheet.cr();
    const int width = sheet.width();
    fillRect(cr, 0, top, width, LevelBandHeight, hex(0x303240));
    text(cr, Gap, top + 30, "Maker's levels: shortest win (bars, taps) and time limit (line, seconds) of every level", 18,
         pal::Sodium, Align::Left, Weight::Bold);
    fillRect(cr, Gap, top + 35, width - 2 * Gap, 1, pal::Sodium, 0.5);
    if (levels.empty()) {
        text(cr, Gap, top + 70, "Drawn by vantrel-levelgen once it has designed the levels.", 12, pal::Grey,
             Align::Left, Weight::Regular);
        return;
    }

    // The starting values 10 and 60 keep both scales above zero, so the divisions in yOfTaps and
    // yOfSeconds stay defined.
    int mostTaps = 10, mostSeconds = 60;
    for (const LevelFigures& l : levels) {
        mostTaps = std::max(mostTaps, l.taps);
        mostSeconds = std::max(mostSeconds, l.seconds);
    }
    // Rounds up to whole grid steps. For example, 43 taps gives a scale of 50, and 130 seconds
    // gives a scale of 180.
    const int tapScale = (mostTaps + 9) / 10 * 10, secondScale = (mostSeconds + 59) / 60 * 60;
    const double left = 70, right = width - 400, plotTop = top + 60, bottom = top + LevelBandHeight - 50;
    const int count = static_cast<int>(levels.size());
    // The count is at least one here, because the empty case has already returned.
    const double slot = (right - left) / count;
    auto yOfTaps = [&](double taps) { return bottom - (bottom - plotTop) * taps / tapScale; };
    auto yOfSeconds = [&](double s) { return bottom - (bottom - plotTop) * s / secondScale; };

    fillRect(cr, left, plotTop, right - left, bottom - plotTop, pal::Panel);
    for (int t = 0; t <= tapScale; t += 10) {
        fillRect(cr, left, yOfTaps(t), right - left, 1, pal::PanelLight);
        text(cr, left - 8, yOfTaps(t) + 4, std::to_string(t), 10, pal::Sodium, Align::Right, Weight::Regular);
        // Labels each tap gridline with the seconds at the same height on the second scale. For
        // example, with scales of 50 and 180, the line for 10 taps reads 36 s.
        const double s = static_cast<double>(t) * secondScale / tapScale;
        text(cr, right + 8, yOfTaps(t) + 4, format("%.0f s", s), 10, pal::NeonCyan, Align::Left, Weight::Regular);
    }

    for (int i = 0; i < count; ++i) {
        const LevelFigures& l = levels[static_cast<size_t>(i)];
        const double x = left + i * slot;
        fillRect(cr, x + 2, yOfTaps(l.taps), slot - 4, bottom - yOfTaps(l.taps), pal::Sodium, 0.85);
        fillRect(cr, x + 2, yOfSeconds(l.drivingSeconds), slot - 4, 2, pal::White, 0.6);
        text(cr, x + slot / 2, yOfTaps(l.taps) - 4, std::to_string(l.taps), 9, pal::White, Align::Centre,
             Weight::Regular);
        if (l.number == 1 || l.number % 5 == 0)
            text(cr, x + slot / 2, bottom + 16, std::to_string(l.number), 10, pal::Grey, Align::Centre,
                 Weight::Regular);
    }
    // What the collection must reach: 15 taps by level 30, 32 from level 51, 40 at level 60.
    cairo_save(cr);
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    setColor(cr, pal::NeonPink, 0.9);
    cairo_set_line_width(cr, 1.5);
    struct Floor {
        int from, to, taps;
    };
    for (const Floor& f : {Floor{30, 50, 15}, Floor{51, 59, 32}, Floor{60, 60, 40}}) {
        // A floor that starts beyond the last level is skipped. One that only partly fits is cut
        // at the last slot. With 40 levels, the 30-to-50 floor spans levels 30 to 40.
        if (f.from > count) continue;
        cairo_move_to(cr, left + (f.from - 1) * slot, yOfTaps(f.taps));
        cairo_line_to(cr, left + std::min(f.to, count) * slot, yOfTaps(f.taps));
        cairo_stroke(cr);
    }
    cairo_restore(cr);

    setColor(cr, pal::NeonCyan);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < count; ++i) {
        const double x = left + (i + 0.5) * slot, y = yOfSeconds(levels[static_cast<size_t>(i)].seconds);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    text(cr, (left + right) / 2, bottom + 36, "level", 11, pal::Grey, Align::Centre, Weight::Regular);

    // The figures in words.
    const LevelFigures* most = &levels.front();
    int lowestShare = 100, fewestSeconds = levels.front().seconds;
    for (const LevelFigures& l : levels) {
        if (l.positions > most->positions) most = &l;
        fewestSeconds = std::min(fewestSeconds, l.seconds);
        // Integer percentage of the limit that is left after the driving. For example, 45 of 120
        // seconds gives 100 - 37 = 63. Levels with no limit are left out.
        if (l.seconds > 0) lowestShare = std::min(lowestShare, 100 - 100 * l.drivingSeconds / l.seconds);
    }
    const double x = right + 70;
    double y = plotTop + 14;
    auto line = [&](const std::string& s, Rgb c = pal::White) {
        text(cr, x, y, s, 12, c, Align::Left, Weight::Regular);
        y += 20;
    };
    line(std::to_string(count) + " levels", pal::Sodium);
    line(format("shortest wins %.0f to %.0f taps", levels.front().taps, levels.back().taps));
    // Index 29 is the thirtieth entry, and the text calls it level 30.
    if (count >= 30) line(format("level 30: %.0f taps", levels[29].taps));
    if (count >= 51) line(format("levels 51 to %.0f: %.0f to %.0f taps", count, levels[50].taps, levels.back().taps));
    line(format("time limits %.0f to %.0f s", fewestSeconds, mostSeconds), pal::NeonCyan);
    line(format("at least %.0f %% of the time left", lowestShare), pal::NeonCyan);
    line("  after the shortest win's driving (white ticks)", pal::Grey);
    line(format("most positions: %.0f (level %.0f)", static_cast<double>(most->positions), most->number));
    line("dashed: 15 taps by level 30, 32 from 51, 40 at 60", pal::NeonPink);
}

// Returns false with a message in error when the PNG cannot be read, is shorter than the band, or
// cannot be written or renamed.
bool addLevelCurve(const std::string& path, const std::vector<LevelFigures>& levels, std::string& error) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    // A failed load still returns a surface object, which must be destroyed.
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(picture);
        error = "cannot read the contact sheet " + path;
        return false;
    }
    const int width = cairo_image_surface_get_width(picture), height = cairo_image_surface_get_height(picture);
    if (height < LevelBandHeight) {
        cairo_surface_destroy(picture);
        error = "the contact sheet " + path + " has no band for the levels";
        return false;
    }
    Canvas sheet(width, height);
    cairo_set_source_surface(sheet.cr(), picture, 0, 0);
    cairo_paint(sheet.cr());
    cairo_surface_destroy(picture);
    // The band's opaque fill covers whatever the copied picture held in those rows.
    drawLevelBand(sheet, height - LevelBandHeight, levels);
    // Flushes Cairo's pending drawing so the surface holds it before it is encoded.
    sheet.flush();

    // Through a file beside it, so that a failed write keeps the sheet as it was.
    const std::string temporary = path + ".part";
    if (cairo_surface_write_to_png(sheet.surface(), temporary.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        error = "cannot write the contact sheet " + path;
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace the contact sheet " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace contactsheet

}  // namespace vantrel
