// Every screen's layout table, as the generator reads them: each button picture is
// drawn to the size of the controls that show it, and the backgrounds and the
// contact sheet's mock-ups put things where the screens put their controls.
#pragma once

#include <string_view>

#include "play/EditorPanelLayout.h"
#include "play/GameScreenLayout.h"
#include "screens/MenuLayout.h"
#include "screens/PauseLayout.h"
#include "screens/UserLevelLayout.h"

namespace vantrel {

namespace layouts {

struct Size {
    int width = 0;
    int height = 0;
};

// Calls visit(row) for every row of every screen's table.
template <class Visit>
constexpr void forEachRow(Visit&& visit) {
    for (const auto& row : MenuLayout) visit(row);
    for (const auto& row : PauseLayout) visit(row);
    for (const auto& row : UserLevelLayout) visit(row);
    for (const auto& row : GameScreenLayout) visit(row);
    for (const auto& row : EditorPanelLayout) visit(row);
}

// The picture's name in "Kwix": "but_05.png" for "Kwix\\but_05.png".
constexpr std::string_view fileName(const char* picture) {
    const std::string_view path(picture);
    return path.substr(path.rfind('\\') + 1);
}

// The size of the controls that show a picture of "Kwix"; zero when none does.
constexpr Size pictureSize(std::string_view file) {
    Size size;
    forEachRow([&](const auto& row) {
        if (row.picture && fileName(row.picture) == file) size = Size{row.rect.width(), row.rect.height()};
    });
    return size;
}

// A picture that serves several controls serves them at one size.
constexpr bool picturesHaveOneSize() {
    bool same = true;
    forEachRow([&](const auto& row) {
        if (!row.picture) return;
        const Size size = pictureSize(fileName(row.picture));
        same = same && size.width == row.rect.width() && size.height == row.rect.height();
    });
    return same;
}
static_assert(picturesHaveOneSize(), "a picture shown by several controls must fit all of them");

}  // namespace layouts

}  // namespace vantrel
