# vantrel-code end to end: the codes of level files, and the level files of codes,
# played in the game through the headless runner.
add_test(NAME tools_level_code
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/level_code.sh $<TARGET_FILE:vantrel-code> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-headless> $<TARGET_FILE:vantrel-solve>)
set_tests_properties(tools_level_code PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
