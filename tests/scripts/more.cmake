# Stars, the generated collection in the menu and the daily puzzle, played
# through the headless runner; the generated levels and the daily puzzle's come
# from vantrel-levelgen and are won with vantrel-solve's taps.
add_test(NAME game_stars
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/stars.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
set_tests_properties(game_stars PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
if(TARGET vantrel-levelgen)
  foreach(name generated_collection daily_puzzle)
    add_test(NAME game_${name}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
              $<TARGET_FILE:vantrel-solve> $<TARGET_FILE:vantrel-levelgen>)
    set_tests_properties(game_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endforeach()
endif()
