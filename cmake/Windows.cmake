# The Windows build (cross-compiled with MinGW-w64, cmake --preset windows):
# static libraries only, so the game is one executable; the system's wide
# character calls; and, once every target is defined, the window's
# executable made a windowed program with its icon, version information and
# manifest.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 SDL_MAIN_HANDLED)

function(piledrop_windows_targets)
  if(TARGET piledrop AND TARGET piledrop_sdl)
    # No console window of its own; it takes its starter's console, if any.
    set_target_properties(piledrop PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL piledrop_windows_targets)
