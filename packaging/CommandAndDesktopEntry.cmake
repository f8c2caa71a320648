# Installs the command, a relative link to the program (so the installed tree can
# be moved as a whole) in bin, or in games for the prefix /usr, where Debian keeps
# games; then the desktop entry that starts it (VANTREL_APP_ID and
# VANTREL_PROGRAM_DIR are set before this runs). Exec names the command by its
# full path, quoted: a quoted argument escapes " ` $ and \ with a backslash, the
# file format then doubles every backslash, and % is doubled for the field codes.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(command_dir games)
else()
  set(command_dir bin)
endif()
set(command "${root}/${command_dir}/vantrel")
file(MAKE_DIRECTORY "${root}/${command_dir}")
file(REMOVE "${command}")
file(CREATE_LINK "../${VANTREL_PROGRAM_DIR}/vantrel" "${command}" SYMBOLIC)
message(STATUS "Installing: ${command}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${command}")

set(exec "${CMAKE_INSTALL_PREFIX}/${command_dir}/vantrel")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(desktop_file "${root}/share/applications/${VANTREL_APP_ID}.desktop")
file(WRITE "${desktop_file}" "[Desktop Entry]
Type=Application
Name=Vantrel
Comment=Steal the marked cars through the exits before the clock runs out
Exec=\"${exec}\"
Icon=vantrel
Terminal=false
Categories=Game;LogicGame;
")
message(STATUS "Installing: ${desktop_file}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${desktop_file}")
