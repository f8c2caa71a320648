# The last step of cmake --install (VANTREL_PROGRAM_DIR is set before it runs):
# writes the desktop entry for the prefix in use, lists every installed file for
# the uninstall script, and runs the setup library's install steps.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(program_dir "${root}/${VANTREL_PROGRAM_DIR}")

# Exec names the command by its full path, quoted: a quoted argument escapes
# " ` $ and \ with a backslash, the file format then doubles every backslash,
# and % is doubled for the field codes.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/vantrel")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
set(desktop_file "${root}/share/applications/vantrel.desktop")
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

# Paths relative to the prefix, the list itself included.
set(list_file "${program_dir}/installed-files")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${list_file}")
set(listed "")
foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  foreach(base "${root}/" "${CMAKE_INSTALL_PREFIX}/")
    string(FIND "${file}" "${base}" at)
    if(at EQUAL 0)
      string(LENGTH "${base}" length)
      string(SUBSTRING "${file}" ${length} -1 file)
      break()
    endif()
  endforeach()
  string(APPEND listed "${file}\n")
endforeach()
file(WRITE "${list_file}" "${listed}")
message(STATUS "Installing: ${list_file}")

# A staged install (DESTDIR) is not where the game will run: its package runs the
# steps when it is installed.
if("$ENV{DESTDIR}" STREQUAL "")
  execute_process(COMMAND "${program_dir}/vantrel-setup" install "${program_dir}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "vantrel-setup install failed")
  endif()
endif()
