// The screens' layout tables: every control a tap can reach lies on the screen and
// apart from the others (their order in the list then decides no tap), and the
// generator finds each picture's size in them.
#include <gtest/gtest.h>

#include "tools/datagen/ScreenLayouts.h"

namespace vantrel {

namespace {

bool tappable(ControlKind kind) {
    return kind == ControlKind::Push || kind == ControlKind::Repeat || kind == ControlKind::Toggle;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

template <class Row, std::size_t N>
void expectTapsReachOneControl(const char* screen, const Row (&table)[N]) {
    SCOPED_TRACE(screen);
    for (std::size_t i = 0; i < N; ++i) {
        const Rect& r = table[i].rect;
        EXPECT_GT(r.width(), 0) << "row " << i;
        EXPECT_GT(r.height(), 0) << "row " << i;
        if (!tappable(table[i].kind)) continue;
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= ScreenWidth && r.bottom <= ScreenHeight)
            << "row " << i << " leaves the screen";
        for (std::size_t j = i + 1; j < N; ++j) {
            if (!tappable(table[j].kind)) continue;
            EXPECT_FALSE(overlap(r, table[j].rect)) << "rows " << i << " and " << j;
        }
    }
}

TEST(ControlLayoutTest, EveryTapReachesAtMostOneControlOnTheScreen) {
    expectTapsReachOneControl("menu", MenuLayout);
    expectTapsReachOneControl("pause", PauseLayout);
    expectTapsReachOneControl("user levels", UserLevelLayout);
    expectTapsReachOneControl("game", GameScreenLayout);
    expectTapsReachOneControl("editor", EditorPanelLayout);
}

// The generator draws each picture at the size of the controls that show it, and
// stops on a picture that no control shows.
TEST(ControlLayoutTest, APictureHasTheSizeOfItsControls) {
    const layouts::Size exit = layouts::pictureSize("but_03.png");  // on the menu and the game screen
    EXPECT_EQ(exit.width, placeOf(GameScreenLayout, GameControl::Exit).rect.width());
    EXPECT_EQ(exit.height, placeOf(GameScreenLayout, GameControl::Exit).rect.height());
    const layouts::Size none = layouts::pictureSize("but_99.png");
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

}  // namespace

}  // namespace vantrel
