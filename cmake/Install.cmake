# The install tree (cmake --install BUILD --prefix P) and the Debian package (cpack -G DEB):
#   P/bin/liftshine                      the game; it finds its content in ../share/liftshine
#   P/lib/liftshine/                     the project's modules, when built as shared libraries
#   P/share/liftshine/                   scenes, levels, skeletons, sprites, data
#   P/share/applications, metainfo, icons/hicolor, man/man6, doc/liftshine
include(GNUInstallDirs)

set(LIFTSHINE_APP_ID io.liftshine.LiftShine)

install(TARGETS liftshine RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(liftshine_modules GLOBAL PROPERTY LIFTSHINE_MODULES)
if(LIFTSHINE_SHARED_MODULES)
  install(TARGETS ${liftshine_modules} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/liftshine)
  set_target_properties(liftshine PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/liftshine")
endif()

# Content: everything under assets/ but the generators that wrote it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/liftshine
  PATTERN "*.py" EXCLUDE PATTERN "__pycache__" EXCLUDE)

# Desktop integration: the menu entry, the software-centre description and the icon, as SVG and
# as PNG at the sizes desktops ask for (drawn by the game's own SVG loader).
install(FILES ${PROJECT_SOURCE_DIR}/data/${LIFTSHINE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${LIFTSHINE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon is part of the content too: the window shows it.
set(app_icon ${PROJECT_SOURCE_DIR}/assets/sprites/app_icon.svg)
install(FILES ${app_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${LIFTSHINE_APP_ID}.svg)
set(icon_pngs)
foreach(size 16 24 32 48 64 128 256 512)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${LIFTSHINE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:liftshine-svg2png> ${app_icon} ${png} ${size}
    DEPENDS liftshine-svg2png ${app_icon}
    COMMENT "Icon ${size}x${size}" VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(liftshine_icons ALL DEPENDS ${icon_pngs})

# The manual page, compressed as Debian keeps them (-n: no timestamp, so builds are reproducible).
set(man_gz ${CMAKE_CURRENT_BINARY_DIR}/liftshine.6.gz)
add_custom_command(OUTPUT ${man_gz}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/docs/man/liftshine.6 > ${man_gz}
  DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/liftshine.6 VERBATIM)
add_custom_target(liftshine_man ALL DEPENDS ${man_gz})
install(FILES ${man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs PATTERN "man" EXCLUDE)

# The Debian package: liftshine_<version>_amd64.deb, its library dependencies worked out from the
# binary by dpkg-shlibdeps; the font the text is drawn in comes from Debian's font package.
set(CPACK_PACKAGE_NAME liftshine)
set(CPACK_PACKAGE_VENDOR "The Lift & Shine developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual car-service game: wash, weld, pump and paint vehicles on a lift")
set(CPACK_PACKAGE_DESCRIPTION "A vehicle rides a lift and the player works on it with a chain of tools
(hose, foam, sponge, brushes, welder, hammer, scraper, blower, tyre pump, car-wash machines, grinder
and paint), picks waters, colours and parts, earns money and unlocks items over nine hand-made levels,
then plays on endlessly.")
set(CPACK_PACKAGE_CONTACT "The Lift & Shine developers <team@liftshine.example>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://liftshine.example/")
set(CPACK_STRIP_FILES ON)
include(CPack)
