# The generated levels written as files, solved and played (vantrel-levelgen --generated).
if(TARGET vantrel-levelgen)
  add_test(NAME levelgen_generated_levels
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/generated_levels.sh $<TARGET_FILE:vantrel-levelgen>
            ${CMAKE_BINARY_DIR} $<TARGET_FILE:vantrel-solve> $<TARGET_FILE:vantrel-headless>)
  set_tests_properties(levelgen_generated_levels PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
