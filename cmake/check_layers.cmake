# The layer rule of src/: each layer includes only itself and the layers
# below it, so that the tree reads from the bottom up:
#
#   host      the operating system                    includes host
#   pc        the emulated PC every backend shares     includes pc, host
#   game      engine, graphics, store, frontend        includes the game, pc
#   sys/X     one backend per executable               includes sys/X, the game, pc, host
#
# Only host/ itself includes its halves for one operating system
# (host/posix/, host/windows/); nothing in src/ includes tools/.
#
#   cmake -DROOT=SOURCE_FOLDER -P check_layers.cmake
# Ends with an error naming every include that breaks the rule.
cmake_minimum_required(VERSION 3.20)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=SOURCE_FOLDER -P check_layers.cmake")
endif()

set(game_folders engine graphics store frontend)
set(allowed_host host)
set(allowed_pc pc host)
set(allowed_game ${game_folders} pc)

file(GLOB_RECURSE sources RELATIVE ${ROOT}/src
  ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/src/*.c ${ROOT}/src/*.mm)
set(broken "")
foreach(source ${sources})
  string(REGEX MATCH "^[^/]+" top "${source}")
  if(top STREQUAL "sys")
    string(REGEX MATCH "^sys/[^/]+" layer "${source}")
    set(allowed ${layer} ${game_folders} pc host)
  elseif(top IN_LIST game_folders)
    set(allowed ${allowed_game})
  elseif(DEFINED allowed_${top})
    set(allowed ${allowed_${top}})
  else()
    list(APPEND broken "${source}: in no layer (src/ holds host, pc, ${game_folders} and sys)")
    continue()
  endif()
  file(STRINGS ${ROOT}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    # A name without a folder is the file's neighbour (or a system header).
    if(NOT included MATCHES "/")
      continue()
    endif()
    set(ok FALSE)
    foreach(a ${allowed})
      string(LENGTH "${a}/" n)
      string(SUBSTRING "${included}" 0 ${n} head)
      if(head STREQUAL "${a}/")
        set(ok TRUE)
      endif()
    endforeach()
    if(ok AND included MATCHES "^host/(posix|windows)/" AND NOT top STREQUAL "host")
      set(ok FALSE)
    endif()
    if(NOT ok)
      list(APPEND broken "${source}: includes \"${included}\"")
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " lines)
  message(FATAL_ERROR "Includes that reach up or across the layers:\n  ${lines}")
endif()
