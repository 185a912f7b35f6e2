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
file(RELATIVE_PATH PILEDROP_PROGRAM_TO_DOC
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/piledrop ${CMAKE_INSTALL_FULL_DOCDIR})
file(RELATIVE_PATH PILEDROP_PROGRAM_TO_ICONS
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/piledrop ${CMAKE_INSTALL_FULL_DATADIR}/icons/hicolor)
if(TARGET piledrop_sdl AND NOT WIN32)
  foreach(target piledrop piledrop_sdl)
    target_compile_definitions(${target} PRIVATE
      PILEDROP_RELATIVE_DATA_DIR="${PILEDROP_PROGRAM_TO_DATA}"
      PILEDROP_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/piledrop"
      PILEDROP_RELATIVE_DOC_DIR="${PILEDROP_PROGRAM_TO_DOC}"
      PILEDROP_INSTALLED_DOC_DIR="${CMAKE_INSTALL_FULL_DOCDIR}"
      PILEDROP_RELATIVE_ICON_DIR="${PILEDROP_PROGRAM_TO_ICONS}")
  endforeach()
endif()

# The icons, drawn at build time from the play-field picture.
set(PILEDROP_ICON_SIZES 16 24 32 48 64 128 256)
set(PILEDROP_ICON_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
add_executable(piledrop-icons ${CMAKE_CURRENT_LIST_DIR}/../tools/icons/make_icons.cpp)
target_link_libraries(piledrop-icons PRIVATE piledrop_null piledrop_host_png)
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

# Windows has a zip of its own, with everything in one folder.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/windows/Package.cmake)
  return()
endif()

# The launcher, in games/ (Debian's place for games, /usr/games): from there
# to the program, as a relative path, so the installed tree can be moved.
set(PILEDROP_INSTALL_LAUNCHER_DIR games)
file(RELATIVE_PATH PILEDROP_LAUNCHER_TO_PROGRAM
  ${CMAKE_INSTALL_PREFIX}/${PILEDROP_INSTALL_LAUNCHER_DIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/piledrop/piledrop)
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/piledrop.sh.in ${CMAKE_BINARY_DIR}/install/piledrop @ONLY)

# The papers Debian wants with a package: the copyright file, machine
# readable, with the licence's text from LICENSE; the changelog; and the
# manual page piledrop(6), made from the text of "piledrop --help" (one
# source for both). Both compressed as Debian compresses them (gzip -9n: no
# name or time in the file, so every build gives the same bytes).
set(PILEDROP_SUMMARY "falling-block puzzle game")
set(CPACK_PACKAGE_CONTACT "The PILEDROP developers <piledrop@piledrop.example>")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(FIND "${licence}" "Permission is hereby granted" start)
string(SUBSTRING "${licence}" ${start} -1 licence)
string(STRIP "${licence}" licence)
# Each line of a field's text begins with a blank; an empty line is " .".
string(REPLACE "\n" "\n " licence " ${licence}")
string(REPLACE "\n \n" "\n .\n" licence "${licence}")
set(PILEDROP_LICENSE_TEXT "${licence}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/copyright.in ${CMAKE_BINARY_DIR}/install/copyright @ONLY)

set(PILEDROP_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/install/changelog)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/install/changelog.gz
  COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" sh ${PILEDROP_CHANGELOG} ${CMAKE_BINARY_DIR}/install/changelog.gz
  DEPENDS ${PILEDROP_CHANGELOG}
  VERBATIM)
set(PILEDROP_PAPERS ${CMAKE_BINARY_DIR}/install/changelog.gz)

if(TARGET piledrop_sdl_options)
  # The page's date: that of the release, the changelog's latest entry.
  file(STRINGS ${PILEDROP_CHANGELOG} signature REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE ".*, ([0-9]+ [A-Za-z]+ [0-9]+) .*" "\\1" release_date "${signature}")
  add_executable(piledrop-manpage ${CMAKE_CURRENT_LIST_DIR}/../tools/manpage/make_manpage.cpp)
  target_link_libraries(piledrop-manpage PRIVATE piledrop_sdl_options)
  set(page ${CMAKE_BINARY_DIR}/install/piledrop.6)
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND piledrop-manpage ${page} ${release_date} ${PILEDROP_SUMMARY}
      /usr/${CMAKE_INSTALL_DOCDIR}/README.TXT
    COMMAND sh -c "gzip -9n -f \"$1\"" sh ${page}
    DEPENDS piledrop-manpage ${PILEDROP_CHANGELOG}
    COMMENT "Writing the manual page from the help text"
    VERBATIM)
  list(APPEND PILEDROP_PAPERS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
add_custom_target(piledrop_papers ALL DEPENDS ${PILEDROP_PAPERS})

# The AppStream metainfo, with the pictures of docs/screenshots as they are
# published beside the project's home page.
set(PILEDROP_HOMEPAGE "https://piledrop.example" CACHE STRING "The project's home page, for the metainfo")
set(PILEDROP_SCREENSHOTS
  "title.png|The title picture"
  "play.png|A game in play, with the next piece and the status panel"
  "text-screen.png|The start-up log on the text screen, in the window"
  "integer-scale.png|Whole-number scaling with black borders"
  "help-keys.png|The help page of the key sets"
  "top-ten.png|The top ten")
set(PILEDROP_METAINFO_SCREENSHOTS "")
set(kind "default")
foreach(entry ${PILEDROP_SCREENSHOTS})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 picture)
  list(GET parts 1 caption)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/screenshots/${picture})
    message(FATAL_ERROR "docs/screenshots/${picture} is missing: the metainfo shows it")
  endif()
  string(APPEND PILEDROP_METAINFO_SCREENSHOTS
    "    <screenshot type=\"${kind}\">\n"
    "      <caption>${caption}</caption>\n"
    "      <image>${PILEDROP_HOMEPAGE}/screenshots/${picture}</image>\n"
    "    </screenshot>\n")
  set(kind "extra")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/install/org.piledrop.piledrop.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/install/org.piledrop.piledrop.metainfo.xml @ONLY)

install(TARGETS piledrop RUNTIME DESTINATION ${PILEDROP_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/piledrop DESTINATION ${PILEDROP_INSTALL_LAUNCHER_DIR})
install(FILES
  ${CMAKE_BINARY_DIR}/bin/PTITLE.PCX
  ${CMAKE_BINARY_DIR}/bin/QOL20M.PCX
  ${CMAKE_BINARY_DIR}/bin/FONTS16.PCX
  ${CMAKE_BINARY_DIR}/bin/PILEDROP.FNT
  DESTINATION ${PILEDROP_INSTALL_DATA_DIR})
install(FILES ${CMAKE_BINARY_DIR}/bin/README.TXT
  ${CMAKE_BINARY_DIR}/install/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/install/org.piledrop.piledrop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/install/org.piledrop.piledrop.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PILEDROP_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The Debian package: what "cmake --install" puts in place, under /usr.
# dpkg-shlibdeps finds the libraries it needs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME piledrop)
set(CPACK_PACKAGE_VENDOR "The PILEDROP developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PILEDROP_SUMMARY})
set(CPACK_PACKAGE_DESCRIPTION "Pieces of four cells in seven shapes fall into a well ten cells wide.
Fill whole rows to clear them; big clears earn missiles and megabombs
that fill the holes below them. The fall speeds up over 25 levels and
the best ten scores are kept.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PILEDROP_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
include(CPack)
