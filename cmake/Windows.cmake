# The Windows build (cross-compiled with MinGW-w64, cmake --preset windows):
# static libraries only, so the game is one executable; the system's wide
# character calls; and, once every target is defined, the window's
# executable made a windowed program with its icon, version information and
# manifest.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 SDL_MAIN_HANDLED)

# Each program's resources: its manifest and version information, and for
# the window's executable the game's icon too.
function(piledrop_windows_resources target description)
  set(PROGRAM_NAME ${target})
  set(PROGRAM_FILE ${target}.exe)
  set(PROGRAM_DESCRIPTION "${description}")
  set(PILEDROP_MANIFEST ${PROJECT_SOURCE_DIR}/cmake/windows/piledrop.manifest)
  set(PROGRAM_ICON_LINE "")
  if(ARGN)
    set(PROGRAM_ICON_LINE "1 ICON \"${ARGN}\"")
  endif()
  set(rc ${CMAKE_BINARY_DIR}/resources/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target} PROPERTIES
    OBJECT_DEPENDS "${PILEDROP_MANIFEST};${ARGN}")
endfunction()

function(piledrop_windows_targets)
  if(TARGET piledrop AND TARGET piledrop_sdl)
    # No console window of its own; it takes its starter's console, if any.
    set_target_properties(piledrop PROPERTIES WIN32_EXECUTABLE ON)
    piledrop_windows_resources(piledrop "PILEDROP v1.0" ${CMAKE_BINARY_DIR}/icons/piledrop.ico)
    add_dependencies(piledrop piledrop_ico)
  endif()
  if(TARGET piledrop-sim)
    piledrop_windows_resources(piledrop-sim "PILEDROP v1.0, driven by a keystroke script")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL piledrop_windows_targets)
