# End-to-end plays of the game through the headless runner.
set(game_scripts game_flow play_pause_restart help_credits_exit startup_failures settings_and_recording
  layouts_play menu_music damaged_files all_levels)
foreach(name ${game_scripts})
  add_test(NAME game_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
            $<TARGET_FILE:vantrel-solve>)
  set_tests_properties(game_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
