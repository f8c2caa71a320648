// The game's home screen: the level number between two arrows, the Play, Help,
// Credits and Exit buttons, the way to the user levels, toggles for sound, music
// and the level collections (the user's, the generated and the daily puzzle),
// the grade row of the generated collection, and the time of day, over a
// background picture. Below
// the buttons the flames burn, and a fast stroke across them starts the hidden
// credits line. The Menu state draws the clock, runs update and then animate once
// per frame (interactiveFrame does the three) and acts on the command it returns.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/Display.h"
#include "graphics/ImageInfo.h"
#include "graphics/SharedConstants.h"
#include "screens/CreditsScroller.h"
#include "screens/MenuLayout.h"
#include "ui/Button.h"
#include "ui/Clock.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"

namespace vantrel {

inline constexpr const char* MenuBackgroundFile = "Kwix\\level.jpg";
// Where the flame mask (the tyres picture) lies over the flames.
constexpr Rect FlameMaskPlacement{0, 252, 240, 270};

class MenuScreen : public Screen {
public:
    MenuScreen() = default;

    // One step (0..30) of the slide: the buttons move out to the sides in two
    // groups, the user-levels button to the left (or it stays hidden while the
    // maker's collection is selected), and the level number and the clock fade.
    bool transition(bool inward, int32_t step, FramePtr frame) override;
    // Press tracking, then the command of the pressed button; a firing arrow also
    // steps the level number (within the lowest and highest level, not redrawn).
    MenuCommand update(FramePtr frame);
    // The command a tap on the control gives; None for the toggles and the rest.
    MenuCommand commandOf(const Control& control) const;
    // The command of a key (GameKey), with the click of its button: Enter, Space
    // and A play, Left and Right step the level number as the arrows do, H and F1
    // help, C the credits, U the user levels while their button shows. L, M and S
    // flip the collection, music and sound toggles (drawn into the frame) and give
    // None, as a tap on a toggle does. Up and Down step the grade while its row shows.
    MenuCommand keyCommand(int32_t key, FramePtr frame);
    ~MenuScreen() override;
    // The background, the controls in order, level 1, range 1 to 60, the clock
    // going. False after a message when a picture or a font is missing.
    bool load() override;
    void release() override;

    // Every button but the arrows (the background carries their normal look; they
    // redraw themselves when pressed and released), the toggles, the level number
    // and the clock.
    void drawAll(FramePtr frame);
    // The time of day, redrawn when it has changed (once a second).
    void drawClock(FramePtr frame);

    // Palette step, flames fed with the stylus stirring them, the credits line.
    void animate(const ImageInfo& flameMask, FramePtr frame);
    // A whole interactive frame in the Menu state's order: clock, update, animate.
    MenuCommand interactiveFrame(const ImageInfo& flameMask, FramePtr frame);
    // Flames without feed, twice, as the states that slide the menu out run them.
    void starveFlames(const ImageInfo& flameMask, FramePtr frame);
    // Ends the credits line if it runs (leaving the menu).
    void stopCredits(FramePtr frame);

    void setLowestLevel(int32_t level) { lowestLevel = level; }
    void setHighestLevel(int32_t level) { highestLevel = level; }
    int32_t levelValue() const { return levelBox.getValue(); }
    void setLevel(int32_t value, bool redraw, FramePtr frame) { showLevel(value, redraw, frame); }
    // The collection holds no level: the number shows nothing (its value stays
    // the lowest level). Redrawn into the frame when one is given and it changed.
    void setNoLevels(bool none, FramePtr frame);
    bool noLevels() const { return noLevels_; }
    // The line of best results under the level number; empty hides it. A new
    // text is drawn into the frame when one is given (the background where an
    // earlier one was); without results the menu looks as it always has.
    void setBestResults(const std::string& text, FramePtr frame);
    const std::string& bestResults() const { return bestBox.text; }
    // The stars of the best win beside the best results (0 for none); the
    // picture is the stars' (screens/StarPictures.h), attached once loaded.
    void attachStars(const ImageInfo* stars) { starsPicture_ = stars; }
    void setBestStars(int32_t stars, FramePtr frame);
    int32_t bestStars() const { return bestStars_; }

    // The grade row: shown while the generated collection is selected, its arrows
    // and its text ("grade 3, 16-21 taps: 12 of 178 won"), and while the daily
    // puzzle is, its text alone; hidden, the background covers it and no tap
    // reaches its arrows.
    void showGradeRow(bool show, bool arrows, FramePtr frame);
    bool gradeRowShown() const { return gradeShown_; }
    void setGradeText(const std::string& text, FramePtr frame);
    const std::string& gradeText() const { return gradeBox.text; }

    // The toggle's value, and its look when a frame is given to redraw it.
    void setMusicToggle(bool on, FramePtr frame = nullptr) { setToggle(musicToggle, on, frame); }
    void setSoundToggle(bool on, FramePtr frame = nullptr) { setToggle(soundToggle, on, frame); }
    void setCollectionToggle(bool on, FramePtr frame = nullptr) { setToggle(collectionToggle, on, frame); }
    void setGeneratedToggle(bool on, FramePtr frame = nullptr) { setToggle(generatedToggle, on, frame); }
    void setDailyToggle(bool on, FramePtr frame = nullptr) { setToggle(dailyToggle, on, frame); }
    // On: the user collection is selected, the music is off, the sound is off.
    bool collectionToggleOn() const { return collectionToggle.toggleValue; }
    // On: the generated collection is selected; the daily puzzle is.
    bool generatedToggleOn() const { return generatedToggle.toggleValue; }
    bool dailyToggleOn() const { return dailyToggle.toggleValue; }
    bool musicToggleOn() const { return musicToggle.toggleValue; }
    bool soundToggleOn() const { return soundToggle.toggleValue; }

    // Shown: the button back at its home and drawn. Hidden: the background drawn
    // over its home and the button moved out of the screen, where no tap reaches it.
    void showUserLevelsButton(bool show, FramePtr frame);
    bool userLevelsButtonShown() const { return userLevelsButton.rect == userLevelsHome; }

    Button previousArrow;
    Button nextArrow;
    Button playButton;
    Button helpButton;
    Button creditsButton;
    Button exitButton;
    Button userLevelsButton;
    Button collectionToggle;
    Button musicToggle;
    Button soundToggle;
    Button generatedToggle;
    Button dailyToggle;
    Button previousGrade;
    Button nextGrade;
    TextBox levelBox;
    TextBox bestBox;
    TextBox gradeBox;
    Clock clock;
    CreditsScroller credits;

    int32_t lowestLevel = 1;
    int32_t highestLevel = 60;
    Rect userLevelsHome;

private:
    // The button a row of the layout makes; null for the level number and the clock.
    Button* buttonOf(MenuControl control);
    const Button* buttonOf(MenuControl control) const;
    static void setToggle(Button& toggle, bool on, FramePtr frame);
    // The number box takes the value; it shows it unless there are no levels.
    void showLevel(int32_t value, bool redraw, FramePtr frame);

    // The best results' line and stars, drawn over the background where they were.
    void drawBestLine(int32_t strength, FramePtr frame);

    bool noLevels_ = false;
    bool gradeShown_ = false;
    bool gradeArrows_ = false;
    int32_t bestStars_ = 0;
    const ImageInfo* starsPicture_ = nullptr;
};

}  // namespace vantrel
