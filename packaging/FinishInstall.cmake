# The last step of cmake --install (VANTREL_PROGRAM_DIR is set before it runs):
# lists every installed file for the uninstall script, and runs the setup
# library's install steps.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(program_dir "${root}/${VANTREL_PROGRAM_DIR}")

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
