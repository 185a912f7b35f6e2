# The Windows zip (cpack -G ZIP): one folder with the window's executable,
# the data files beside it, README.TXT and the licence. The executable
# links every library in, so no DLL comes with it.
set(PILEDROP_ICO ${CMAKE_BINARY_DIR}/icons/piledrop.ico)
add_custom_command(
  OUTPUT ${PILEDROP_ICO}
  COMMAND piledrop-icons --ico ${PILEDROP_ICO} ${PILEDROP_ICON_FILES}
  DEPENDS piledrop-icons ${PILEDROP_ICON_FILES}
  COMMENT "Packing the icons into the executable's icon file"
  VERBATIM)
add_custom_target(piledrop_ico ALL DEPENDS ${PILEDROP_ICO})
add_dependencies(piledrop_ico piledrop_icons)

install(TARGETS piledrop RUNTIME DESTINATION .)
install(FILES
  ${CMAKE_BINARY_DIR}/bin/PTITLE.PCX
  ${CMAKE_BINARY_DIR}/bin/QOL20M.PCX
  ${CMAKE_BINARY_DIR}/bin/FONTS16.PCX
  ${CMAKE_BINARY_DIR}/bin/PILEDROP.FNT
  ${CMAKE_BINARY_DIR}/bin/README.TXT
  DESTINATION .)
if(EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.TXT)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME piledrop)
set(CPACK_PACKAGE_VENDOR "The PILEDROP developers")
set(CPACK_PACKAGE_FILE_NAME piledrop-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
