# A short run of the runner's monkey (random play from a fixed seed).
add_test(NAME headless_monkey
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/monkey.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
set_tests_properties(headless_monkey PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
