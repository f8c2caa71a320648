# What a new player meets, played end to end through the headless runner: the
# toggles, no levels of one's own, input during transitions, leaving the editor,
# the board's marks, the page of keys and texts kept in their boxes. The shots stay
# in build/screenshots for a look.
set(player_scripts_with_shots sound_toggles no_user_levels board_marks text_leftovers)
foreach(name ${player_scripts_with_shots})
  add_test(NAME game_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
            $<TARGET_FILE:vantrel-shotcompare>)
  set_tests_properties(game_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
foreach(name input_in_transitions editor_leaving keys_page)
  add_test(NAME game_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
  set_tests_properties(game_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
