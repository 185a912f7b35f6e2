# Installation for players: the game and its data files, README.TXT, a
# launcher that runs the game in the per-user game folder, a desktop entry,
# icons drawn from the game's own block tiles, and AppStream metainfo.
include(GNUInstallDirs)

set(PILEDROP_INSTALL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/piledrop)
set(PILEDROP_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/piledrop)

# The game looks for its data in the installed data folder too: first as
# found from where the program is (so the installed tree can be moved), then
# where it was installed.
file(RELATIVE_PATH PILEDROP_PROGRAM_TO_DATA
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/piledrop ${CMAKE_INSTALL_FULL_DATADIR}/piledrop)
if(TARGET piledrop)
  target_compile_definitions(piledrop PRIVATE
    PILEDROP_RELATIVE_DATA_DIR="${PILEDROP_PROGRAM_TO_DATA}"
    PILEDROP_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/piledrop")
endif()

# The icons, drawn at build time from the play-field picture.
set(PILEDROP_ICON_SIZES 16 24 32 48 64 128 256)
set(PILEDROP_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(piledrop-icons ${CMAKE_CURRENT_LIST_DIR}/../tools/icons/make_icons.cpp)
target_link_libraries(piledrop-icons PRIVATE piledrop_headless PNG::PNG)
set(PILEDROP_ICON_FILES)
foreach(size ${PILEDROP_ICON_SIZES})
  list(APPEND PILEDROP_ICON_FILES ${PILEDROP_ICON_DIR}/${size}x${size}/apps/piledrop.png)
endforeach()
if(TARGET piledrop_data)
  add_custom_command(
    OUTPUT ${PILEDROP_ICON_FILES}
    COMMAND piledrop-icons ${CMAKE_BINARY_DIR}/bin ${PILEDROP_ICON_DIR} ${PILEDROP_ICON_SIZES}
    DEPENDS piledrop-icons piledrop_data ${CMAKE_BINARY_DIR}/bin/QOL20M.PCX
    COMMENT "Drawing the icons from the game's tiles"
    VERBATIM)
  add_custom_target(piledrop_icons ALL DEPENDS ${PILEDROP_ICON_FILES})
endif()

# The launcher: from bin/ to the program, as a relative path, so the
# installed tree can be moved.
file(RELATIVE_PATH PILEDROP_LAUNCHER_TO_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/piledrop/piledrop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/piledrop.sh.in ${CMAKE_BINARY_DIR}/install/piledrop @ONLY)

install(TARGETS piledrop RUNTIME DESTINATION ${PILEDROP_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/piledrop DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES
  ${CMAKE_BINARY_DIR}/bin/PTITLE.PCX
  ${CMAKE_BINARY_DIR}/bin/QOL20M.PCX
  ${CMAKE_BINARY_DIR}/bin/FONTS16.PCX
  ${CMAKE_BINARY_DIR}/bin/PILEDROP.FNT
  DESTINATION ${PILEDROP_INSTALL_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/README.TXT DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/install/piledrop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/install/piledrop.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PILEDROP_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
