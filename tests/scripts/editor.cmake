# The level editor played end to end through the headless runner.
add_test(NAME game_editor
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/editor.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve>)
set_tests_properties(game_editor PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
