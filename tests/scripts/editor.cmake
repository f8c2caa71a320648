# The level editor played end to end through the headless runner.
add_test(NAME game_editor
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/editor.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve>)
set_tests_properties(game_editor PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
# The editor with empty user levels, no user level folder, presses on the board's
# edges and a delete backup that cannot be written.
add_test(NAME game_editor_keeps_work
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/editor_keeps_work.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
set_tests_properties(game_editor_keeps_work PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
