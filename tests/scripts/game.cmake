# End-to-end plays of the game through the headless runner.
set(game_scripts game_flow play_pause_restart help_credits_exit startup_failures settings_and_recording
  layouts_play menu_music damaged_files collection_switch last_moment clock_jumps hostile_files all_levels
  level_files settings_file)
foreach(name ${game_scripts})
  add_test(NAME game_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
            $<TARGET_FILE:vantrel-solve>)
  set_tests_properties(game_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()

# Plays whose screenshots are compared pixel for pixel; the shots stay in
# build/screenshots for a look.
foreach(name street_restored focus)
  add_test(NAME game_${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/${name}.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
            $<TARGET_FILE:vantrel-shotcompare>)
  set_tests_properties(game_${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()

# The game played with the keys alone; its shots of the board cursor stay in
# build/screenshots/keys.
add_test(NAME game_keys_only
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/keys_only.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve> $<TARGET_FILE:vantrel-shotcompare>)
set_tests_properties(game_keys_only PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# A maker level of 20 taps or more won by following hints alone; its shots of the
# hint's mark stay in build/screenshots/hint.
add_test(NAME game_hints_only
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/hints_only.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve>)
set_tests_properties(game_hints_only PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The hint sought over frames on the hardest maker level, with taps, undos, pauses,
# restarts and the menu while it is sought.
add_test(NAME game_hint_search
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/hint_search.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve>)
set_tests_properties(game_hint_search PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# Taps taken back to the start of a level, which is then won; its shots stay in
# build/screenshots/undo.
add_test(NAME game_undo
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/undo.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve> $<TARGET_FILE:vantrel-shotcompare>)
set_tests_properties(game_undo PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# The best results of a maker's level kept and shown in the menu; its shots stay
# in build/screenshots/best.
add_test(NAME game_best_results
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/best_results.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve> $<TARGET_FILE:vantrel-shotcompare>)
set_tests_properties(game_best_results PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")

# A recording made while playing, replayed by the runner to the same log.
add_test(NAME game_replay
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/replay.sh $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR}
          $<TARGET_FILE:vantrel-solve>)
set_tests_properties(game_replay PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
