# Installing like any desktop game: the binary, its asset pack, a menu entry, icons,
# AppStream metadata and a manual page; `make package` wraps the same tree in a .deb.
include(GNUInstallDirs)

set(FROSTA_APP_ID "com.quillorb.Frostaville")
set(FROSTA_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

# Debian keeps games in /usr/games: the package preset sets this to "games". The binary
# finds the pack at ../share/frostaville from its own folder either way.
set(FROSTA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the binary is installed")
install(TARGETS frostaville RUNTIME DESTINATION ${FROSTA_INSTALL_BINDIR})
if(NOT FROSTA_INSTALL_BINDIR STREQUAL CMAKE_INSTALL_BINDIR)
  # /usr/games is not on every PATH (root's lacks it): the command name stays in bin too.
  file(RELATIVE_PATH FROSTA_BIN_TO_GAME /${CMAKE_INSTALL_BINDIR}
       /${FROSTA_INSTALL_BINDIR}/frostaville)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
  file(CREATE_LINK ${FROSTA_BIN_TO_GAME} ${CMAKE_BINARY_DIR}/packaging/frostaville SYMBOLIC)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/frostaville DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${FROSTA_PACKAGING}/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME frostaville)
endif()
install(DIRECTORY ${FROSTA_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/frostaville)
# The font's licence goes with every copy of it.
foreach(fonts fonts coins/fonts)
  install(FILES ${FROSTA_PACKAGING}/DejaVu-fonts-LICENSE.txt
          DESTINATION ${CMAKE_INSTALL_DATADIR}/frostaville/${fonts})
endforeach()
install(DIRECTORY ${FROSTA_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${FROSTA_PACKAGING}/${FROSTA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${FROSTA_PACKAGING}/${FROSTA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FROSTA_PACKAGING}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants manual pages and the changelog compressed, without a time stamp (-n), so
# the package's bytes do not change with the build time.
find_program(GZIP gzip REQUIRED)
set(FROSTA_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/frostaville.6.gz)
set(FROSTA_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${FROSTA_MAN_PAGE} ${FROSTA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "${GZIP} -9nc '${FROSTA_PACKAGING}/frostaville.6' > '${FROSTA_MAN_PAGE}'"
  COMMAND sh -c "${GZIP} -9nc '${FROSTA_PACKAGING}/changelog' > '${FROSTA_CHANGELOG}'"
  DEPENDS ${FROSTA_PACKAGING}/frostaville.6 ${FROSTA_PACKAGING}/changelog
  VERBATIM)
add_custom_target(frostaville_packaging_docs ALL DEPENDS ${FROSTA_MAN_PAGE} ${FROSTA_CHANGELOG})
install(FILES ${FROSTA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${FROSTA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME frostaville)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quillorb)
set(CPACK_PACKAGE_CONTACT "Quillorb <support@quillorb.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "birthday-party game for young children")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Children prepare a birthday party in eight short activities played\n"
    "with the mouse: a birthday card and a phone call, baking, layering and\n"
    "decorating a cake, balloons, the cake delivery and the party table,\n"
    "which ends in a photo for the pictures folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The runtime dependencies come from the libraries the binary links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Store and privacy links open through xdg-open; without it they are only logged.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
include(CPack)
