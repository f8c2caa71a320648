# End-to-end checks of the headless runner itself.
add_test(NAME headless_layouts_match
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layouts_match.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
add_test(NAME headless_script_errors
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/script_errors.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
set_tests_properties(headless_layouts_match headless_script_errors PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
