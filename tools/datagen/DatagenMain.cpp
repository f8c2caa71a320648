// vantrel-datagen OUTDIR [--sheet PATH]
//
// Draws every picture, font, button and brick of the game and writes the item packs:
//   OUTDIR/Kwix            pictures, fonts, buttons and the board's marks
//   OUTDIR/Kwix_Level      item packs (*.pck) and their bricks (*.bmp)
//   OUTDIR/Kwix_UserLevel  created empty
// a contact sheet with everything on one page (OUTDIR/contact_sheet.png unless
// --sheet names another file), the desktop icon OUTDIR/vantrel.png (the window's)
// and OUTDIR/icons/hicolor/SIZExSIZE/apps/vantrel.png at 48, 64, 128 and 256 pixels
// (the icon theme's). The output depends on nothing but this program and the
// DejaVu fonts: the same bytes on every run.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "play/BoardMarkPictures.h"
#include "screens/StarPictures.h"
#include "tools/datagen/BrickArt.h"
#include "tools/datagen/ButtonArt.h"
#include "tools/datagen/Catalogue.h"
#include "tools/datagen/ContactSheet.h"
#include "tools/datagen/FontSheet.h"
#include "tools/datagen/IconArt.h"
#include "tools/datagen/ImageWriter.h"
#include "tools/datagen/MarkArt.h"
#include "tools/datagen/PackWriter.h"
#include "tools/datagen/ScreenArt.h"

using namespace vantrel;

namespace {

namespace fs = std::filesystem;

int usage() {
    std::fprintf(stderr, "usage: vantrel-datagen OUTDIR [--sheet PATH]\n");
    return 2;
}

bool writeText(const std::string& text, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "vantrel-datagen: cannot create <%s>\n", path.c_str());
        return false;
    }
    out << text;
    return out.good();
}

// Packs and bricks that an earlier run wrote but this one does not would still be
// loaded by the game: remove them. Level files and anything else stay.
void removeStaleFiles(const std::string& dir, const std::set<std::string>& written) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        std::string ext = entry.path().extension().string();
        for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if ((ext == ".pck" || ext == ".bmp") && !written.count(name)) fs::remove(entry.path(), ec);
    }
}

}  // namespace

namespace {

int generate(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string outDir;
    std::string sheetPath;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sheet") == 0) {
            if (++i >= argc) return usage();
            sheetPath = argv[i];
        } else if (outDir.empty()) {
            outDir = argv[i];
        } else {
            return usage();
        }
    }
    if (outDir.empty()) return usage();
    if (sheetPath.empty()) sheetPath = outDir + "/contact_sheet.png";

    const std::string kwix = outDir + "/Kwix";
    const std::string levelDir = outDir + "/Kwix_Level";
    const std::string userDir = outDir + "/Kwix_UserLevel";
    if (!imagewriter::makeDirectory(kwix) || !imagewriter::makeDirectory(levelDir) ||
        !imagewriter::makeDirectory(userDir))
        return 1;

    bool ok = true;

    // Pictures.
    std::vector<screenart::Picture> pictures = screenart::makePictures();
    for (const auto& p : pictures) {
        const auto scramble = p.scrambled ? imagewriter::Scramble::Yes : imagewriter::Scramble::No;
        const std::string path = kwix + "/" + p.file;
        ok &= p.format == screenart::Format::Jpeg ? imagewriter::writeJpeg(*p.canvas, path, scramble)
                                                  : imagewriter::writePng(*p.canvas, path, scramble);
    }

    // Fonts: every glyph must hold ink, or the game measures it as a full-width blank.
    const auto largeFont = fontsheet::makeLargeFont();
    const auto smallFont = fontsheet::makeSmallFont();
    for (const auto& [font, lineHeight, name] :
         {std::tuple{largeFont.get(), fontsheet::LargeLineHeight, "naaFont13.png"},
          std::tuple{smallFont.get(), fontsheet::SmallLineHeight, "naaFont8.png"}}) {
        const std::string missing = fontsheet::glyphsWithoutInk(*font, lineHeight);
        if (!missing.empty()) {
            std::fprintf(stderr, "vantrel-datagen: %s: glyphs without ink: %s\n", name, missing.c_str());
            ok = false;
        }
        ok &= imagewriter::writePng(*font, kwix + "/" + name);
    }

    // Buttons.
    std::vector<buttonart::ButtonPicture> buttons = buttonart::makeButtons();
    for (const auto& b : buttons) ok &= imagewriter::writePng(*b.canvas, kwix + "/" + b.file);
    buttonart::ButtonPicture resume = buttonart::makeResume();
    ok &= imagewriter::writePng(*resume.canvas, kwix + "/" + resume.file);

    // The marks over the board's pieces, under the names the game reads them by.
    const auto inKwix = [&kwix](const std::string& gamePath) {
        return kwix + "/" + gamePath.substr(gamePath.find('\\') + 1);
    };
    ok &= imagewriter::writePng(*markart::makeHintRing(), inKwix(HintRingFile));
    ok &= imagewriter::writePng(*markart::makeStolenMark(), inKwix(StolenMarkFile));
    ok &= imagewriter::writePng(*markart::makeStars(), inKwix(StarsFile));

    // Bricks and packs.
    std::set<std::string> written;
    std::vector<contactsheet::ItemArt> items;
    for (const catalogue::Entry& item : catalogue::Items) {
        contactsheet::ItemArt art;
        art.item = &item;
        art.strip = brickart::makeItemStrip(item);
        if (!art.strip) {
            std::fprintf(stderr, "vantrel-datagen: no drawing for item <%s>\n", item.name);
            ok = false;
            continue;
        }
        for (int k = 0; k < item.length; ++k) {
            const std::string file = catalogue::brickFileName(item, k);
            ok &= imagewriter::writeBmp(*brickart::sliceBrick(*art.strip, k), levelDir + "/" + file);
            written.insert(file);
        }
        items.push_back(std::move(art));
    }
    const auto emptyBrick = brickart::makeEmptyBrick();
    ok &= imagewriter::writeBmp(*emptyBrick, levelDir + "/empty.bmp");
    written.insert("empty.bmp");
    for (const catalogue::Pack& pack : catalogue::Packs) {
        ok &= writeText(packwriter::packText(pack), levelDir + "/" + pack.fileName);
        written.insert(pack.fileName);
    }
    removeStaleFiles(levelDir, written);

    // Contact sheet.
    contactsheet::Inputs inputs;
    inputs.pictures = &pictures;
    inputs.buttons = &buttons;
    inputs.resume = &resume;
    inputs.items = &items;
    inputs.emptyBrick = emptyBrick.get();
    inputs.largeFont = largeFont.get();
    inputs.smallFont = smallFont.get();
    const auto sheet = contactsheet::makeSheet(inputs);
    ok &= imagewriter::writePng(*sheet, sheetPath);

    // The desktop icon: the window's, beside the program, and the icon theme's
    // sizes that an installation puts beside its menu entry.
    const auto icon = iconart::makeIcon();
    if (!icon) std::fprintf(stderr, "vantrel-datagen: no drawing for the icon\n");
    ok &= icon && imagewriter::writePng(*icon, outDir + "/vantrel.png");
    for (int size : iconart::ThemeSizes) {
        const std::string folder = outDir + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::error_code ignored;
        fs::create_directories(folder, ignored);
        const auto themed = iconart::makeIcon(size);
        ok &= themed && imagewriter::writePng(*themed, folder + "/vantrel.png");
    }

    if (!ok) {
        std::fprintf(stderr, "vantrel-datagen: failed\n");
        return 1;
    }
    return 0;
}

}  // namespace

// Fontconfig, underneath Cairo's text, keeps a few allocations until the process
// ends; they are the library's, not ours. Read only by leak checkers.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    const int result = generate(argc, argv);
    // Every picture is gone by now: let Cairo release its font caches, so that
    // leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    return result;
}
