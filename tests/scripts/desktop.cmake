# The desktop program's command line: --help and --version print and leave with
# status 0 without opening a window; anything else is refused with status 2.
add_test(NAME desktop_command_line
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/command_line.sh $<TARGET_FILE:vantrel> ${PROJECT_VERSION})

# The desktop program's start and end: a replay saves nothing, a running copy that
# does not answer is reported, a lock folder taken by someone else is passed by.
add_test(NAME desktop_start
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/desktop_start.sh $<TARGET_FILE:vantrel>
          $<TARGET_FILE:vantrel-headless> ${CMAKE_BINARY_DIR})
