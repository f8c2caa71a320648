# The game in the browser, built with Debian's emscripten (emcmake cmake): one
# program, vantrel.js and vantrel.wasm, with the game's data (drawn by the native
# build's generators, VANTREL_WEB_DATA names that build folder) packed beside it
# in vantrel.data, and the site around it: the page, its service worker, the
# web app manifest and the icons (web/make-site.mjs). No SDL in the browser: the
# web platform (platform/web) works on emscripten's HTML5 interface, and the
# pictures are decoded by the game's own decoder (stb_image).
#
#   emcmake cmake -S . -B build-web -DVANTREL_WEB_DATA=build
#   cmake --build build-web        # build-web/site: everything a web server serves
#
# scripts/build-web.sh does both.

set(VANTREL_WEB_DATA "" CACHE PATH "A native build folder holding the generated game data")
if(NOT VANTREL_WEB_DATA OR NOT EXISTS "${VANTREL_WEB_DATA}/Kwix" OR NOT EXISTS "${VANTREL_WEB_DATA}/Kwix_Level")
  message(FATAL_ERROR "VANTREL_WEB_DATA must name a native build folder with the game's data "
                      "(Kwix and Kwix_Level); scripts/build-web.sh builds it first")
endif()
get_filename_component(web_data "${VANTREL_WEB_DATA}" ABSOLUTE)

# Debian's stb headers, without the rest of the system's include folder (which
# holds the headers of the native C library, not emscripten's).
set(web_stb_include "${CMAKE_BINARY_DIR}/stb-include")
file(MAKE_DIRECTORY "${web_stb_include}")
if(NOT EXISTS "${web_stb_include}/stb/stb_image.h")
  if(NOT EXISTS /usr/include/stb/stb_image.h)
    message(FATAL_ERROR "stb_image.h is missing: install libstb-dev")
  endif()
  file(CREATE_LINK /usr/include/stb "${web_stb_include}/stb" SYMBOLIC)
endif()

set(web_sources)
foreach(folder base graphics data storage audio ui play screens app platform/web programs/web)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(APPEND web_sources ${found})
endforeach()
# Of the shared platform files only the picture decoder: the writer, the tools'
# platform and the headless backend stay native.
list(APPEND web_sources ${CMAKE_SOURCE_DIR}/platform/PictureDecoder.cpp)

add_executable(vantrel ${web_sources})
target_include_directories(vantrel PRIVATE ${CMAKE_SOURCE_DIR})
target_include_directories(vantrel SYSTEM PRIVATE ${web_stb_include})
# The game's SSE2 loops (the ripples, the music's mixing) become WebAssembly's
# 128-bit SIMD, which every browser of today runs.
target_compile_options(vantrel PRIVATE -O2 -msimd128 -msse2)

# Only what the game reads: its pictures, fonts, sounds and music, the item packs,
# bricks and the maker's levels.
set(web_staged_data "${CMAKE_BINARY_DIR}/data")
add_custom_command(
  OUTPUT ${web_staged_data}/stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_staged_data}/vantrel
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_staged_data}/vantrel/Kwix_UserLevel
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_data}/Kwix ${web_staged_data}/vantrel/Kwix
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_data}/Kwix_Level ${web_staged_data}/vantrel/Kwix_Level
  COMMAND ${CMAKE_COMMAND} -E touch ${web_staged_data}/stamp
  DEPENDS ${web_data}/Kwix ${web_data}/Kwix_Level
  COMMENT "Staging the game's data for the browser")
add_custom_target(vantrel_web_data DEPENDS ${web_staged_data}/stamp)
add_dependencies(vantrel vantrel_web_data)

set(web_exports _main _malloc _free _vantrelStart _vantrelSteps _vantrelStateName _vantrelMessageText
    _vantrelPasses _vantrelMessageAnswered _vantrelStoreRefused _vantrelAudioRender)
list(JOIN web_exports "," web_exports_list)
target_link_options(vantrel PRIVATE
  -O2
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=[${web_exports_list}]
  -sEXPORTED_RUNTIME_METHODS=[UTF8ToString,FS]
  --js-library ${CMAKE_SOURCE_DIR}/platform/web/library_vantrel.js
  --preload-file ${web_staged_data}/vantrel@/vantrel
  --exclude-file *.tmp*)
set_target_properties(vantrel PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/library_vantrel.js)

# The site: the page, the program and its data, the service worker that keeps
# them for play without the network, the manifest and the icons.
find_program(NODE_PROGRAM NAMES node nodejs REQUIRED)
add_custom_command(TARGET vantrel POST_BUILD
  COMMAND ${NODE_PROGRAM} ${CMAKE_SOURCE_DIR}/web/make-site.mjs
          --page ${CMAKE_SOURCE_DIR}/web --program ${CMAKE_BINARY_DIR} --icons ${web_data}/icons/hicolor
          --out ${CMAKE_BINARY_DIR}/site
  COMMENT "Putting the site together in ${CMAKE_BINARY_DIR}/site")
