# Builds the libraries of the Windows build from their unpacked source
# packages (cmake -P, called by tools/windows-build.sh): static libraries of
# SDL2, libpng and GoogleTest, installed into PREFIX.
foreach(var SOURCES BUILD PREFIX JOBS TOOLCHAIN)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "windows-deps.cmake needs -D${var}=...")
  endif()
endforeach()

function(build_library name)
  file(GLOB tree LIST_DIRECTORIES true "${SOURCES}/${name}-*")
  list(FILTER tree EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT tree)
    message(FATAL_ERROR "no unpacked source of ${name} in ${SOURCES}")
  endif()
  message(STATUS "Building ${name} for Windows")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${tree} -B ${BUILD}/${name} -G "Unix Makefiles"
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DPILEDROP_WINDOWS_DEPS=${PREFIX}
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=${PREFIX}
      -DCMAKE_CROSSCOMPILING_EMULATOR= ${ARGN}
    OUTPUT_FILE ${BUILD}/${name}.configure.log ERROR_FILE ${BUILD}/${name}.configure.log
    RESULT_VARIABLE failed)
  if(NOT failed)
    execute_process(
      COMMAND ${CMAKE_COMMAND} --build ${BUILD}/${name} -j${JOBS} --target install
      OUTPUT_FILE ${BUILD}/${name}.build.log ERROR_FILE ${BUILD}/${name}.build.log
      RESULT_VARIABLE failed)
  endif()
  if(failed)
    file(READ ${BUILD}/${name}.configure.log log)
    if(EXISTS ${BUILD}/${name}.build.log)
      file(READ ${BUILD}/${name}.build.log build_log)
      string(APPEND log "${build_log}")
    endif()
    message(FATAL_ERROR "${name} did not build for Windows:\n${log}")
  endif()
endfunction()

file(MAKE_DIRECTORY ${BUILD})
build_library(libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF)
build_library(libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=OFF)
build_library(googletest -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=ON)
