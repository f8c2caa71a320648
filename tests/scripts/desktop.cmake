# The desktop program's command line: --help and --version print and leave with
# status 0 without opening a window; anything else is refused with status 2.
add_test(NAME desktop_command_line
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/scripts/command_line.sh $<TARGET_FILE:vantrel> ${PROJECT_VERSION})
