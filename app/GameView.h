// What the programs around the game may read of it while it runs: the state, the
// screens the player works with and the board. Read-only, and valid as long as
// the game it was taken from.
#pragma once

#include <cstdint>
#include <string>

#include "base/GameState.h"

namespace vantrel {

class GameScreen;
class HintMark;
class Level;
class MenuScreen;
class PauseScreen;
class UserLevelScreen;

// The wins the game has rated in stars this run, and the stars of the last one.
struct WinRatings {
    int32_t rated = 0;
    int32_t lastStars = 0;
};

class GameView {
public:
    GameView(const GameState& state, const MenuScreen& menu, const GameScreen& gameScreen,
             const PauseScreen& pauseScreen, const UserLevelScreen& userLevelScreen, const Level& level,
             const HintMark* hints = nullptr, const std::string* messageText = nullptr, WinRatings ratings = {})
        : ratings_(ratings),
          state_(state),
          menu_(menu),
          gameScreen_(gameScreen),
          pauseScreen_(pauseScreen),
          userLevelScreen_(userLevelScreen),
          level_(level),
          hints_(hints),
          messageText_(messageText) {}

    GameState state() const { return state_; }
    const MenuScreen& menu() const { return menu_; }
    const GameScreen& gameScreen() const { return gameScreen_; }
    const PauseScreen& pauseScreen() const { return pauseScreen_; }
    const UserLevelScreen& userLevelScreen() const { return userLevelScreen_; }
    // The level being played, edited or previewed.
    const Level& level() const { return level_; }
    // The hints given during play (null when the game keeps none).
    const HintMark* hints() const { return hints_; }
    // The text of the message screen typed last (mission, help, victory, ...).
    const std::string& messageText() const {
        static const std::string none;
        return messageText_ ? *messageText_ : none;
    }

    WinRatings ratings() const { return ratings_; }

private:
    WinRatings ratings_;
    const GameState& state_;
    const MenuScreen& menu_;
    const GameScreen& gameScreen_;
    const PauseScreen& pauseScreen_;
    const UserLevelScreen& userLevelScreen_;
    const Level& level_;
    const HintMark* hints_;
    const std::string* messageText_;
};

}  // namespace vantrel
