# Level codes in the game: Share and Import on the user level screen, and a level
# opened from the command line's code.
add_test(NAME game_level_sharing
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/level_sharing.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-code> $<TARGET_FILE:vantrel-solve>)
set_tests_properties(game_level_sharing PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
