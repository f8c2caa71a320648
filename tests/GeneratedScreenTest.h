// A fixture for the screens' tests: UiTest's portrait frame and fake platform, with
// the pictures, buttons and fonts that the build generates (target vantrel-data)
// copied into the scratch program directory beside its silent sounds. The game's
// two fonts are loaded and installed. Skipped when the data has not been generated.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ProcessState.h"
#include "UiTestSupport.h"
#include "base/GameState.h"
#include "base/Platform.h"
#include "graphics/BitmapFont.h"
#include "graphics/FlameEffect.h"
#include "graphics/ImageInfo.h"
#include "graphics/LoadedImage.h"

namespace vantrel {

class GeneratedScreenTest : public UiTest {
protected:
    static std::string generatedKwix() { return std::string(VANTREL_BINARY_DIR) + "/Kwix"; }

    void SetUp() override {
        resetProcessState();
        UiTest::SetUp();
        if (!std::filesystem::exists(generatedKwix() + "/level.jpg"))
            GTEST_SKIP() << "no generated data under " << generatedKwix() << " (build the vantrel-data target)";
        for (const auto& entry : std::filesystem::directory_iterator(generatedKwix()))
            std::filesystem::copy_file(entry.path(), dir.at("Kwix/" + entry.path().filename().string()),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(large.loadFont(LargeFontFile));
        ASSERT_TRUE(small.loadFont(SmallFontFile));
        largeFont = &large;
        smallFont = &small;
        seedRandom(7);
        appRunning = true;
        initFlames();
    }
    void TearDown() override {
        resetProcessState();
        appRunning = true;
        UiTest::TearDown();
    }

    // True when every pixel of the rectangle (exclusive) shows the picture.
    bool showsPicture(const ImageInfo& picture, const Rect& r) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) != picture.pixel(x, y)) return false;
        return true;
    }

    // True when the rectangle (exclusive) shows the button picture's band, from the
    // picture's column `fromColumn` on.
    bool showsBand(const ImageInfo& button, int band, const Rect& r, int fromColumn = 0) const {
        const int bandHeight = button.height / 3;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (at(x, y) != button.pixel(fromColumn + x - r.left, band * bandHeight + y - r.top)) return false;
        return true;
    }

    BitmapFont large;
    BitmapFont small;
};

}  // namespace vantrel
