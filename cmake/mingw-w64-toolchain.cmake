# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the POSIX
# thread model, for std::thread and std::mutex), against the libraries that
# tools/windows-build.sh builds into build-windows/deps. Programs built here
# run under Wine: ctest runs the tests through it, and the build runs the
# data generator through it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

get_filename_component(PILEDROP_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(PILEDROP_WINDOWS_DEPS "${PILEDROP_SOURCE_ROOT}/build-windows/deps/prefix"
    CACHE PATH "Where tools/windows-build.sh installed SDL2, libpng and GoogleTest for Windows")

set(CMAKE_FIND_ROOT_PATH ${PILEDROP_WINDOWS_DEPS} /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only the libraries built for Windows are seen by pkg-config, with what a
# static link of them needs.
set(PKG_CONFIG_EXECUTABLE "${PILEDROP_SOURCE_ROOT}/tools/windows/pkg-config.sh" CACHE FILEPATH "")
set(ENV{PILEDROP_WINDOWS_DEPS} "${PILEDROP_WINDOWS_DEPS}")
# Every library is linked in, the compiler's own too: the game is one
# executable that needs no DLL beside it.
set(ZLIB_LIBRARY /usr/${triplet}/lib/libz.a CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR /usr/${triplet}/include CACHE PATH "")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR "${PILEDROP_SOURCE_ROOT}/tools/windows/wine.sh")
