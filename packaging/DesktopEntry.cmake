# Writes the desktop entry for the prefix in use (VANTREL_APP_ID is set before it
# runs). Exec names the command by its full path, quoted: a quoted argument
# escapes " ` $ and \ with a backslash, the file format then doubles every
# backslash, and % is doubled for the field codes.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(exec "${CMAKE_INSTALL_PREFIX}/bin/vantrel")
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
