# What `cmake --install` puts where, and the Debian package CPack makes of it
# (`cpack -G DEB` in the build folder). Included after the program's folders.
include(GNUInstallDirs)

set(KALVERO0_HOMEPAGE "https://kalvero0.fr")
set(KALVERO0_MAINTAINER "Kalvero0 developers <kalvero0@kalvero0.fr>")
set(KALVERO0_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${KALVERO0_PACKAGE})
set(pkg ${CMAKE_CURRENT_LIST_DIR})
set(gen ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS kalvero0 kalvero0-figure RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Desktop entry, icons, metainfo.
install(FILES ${pkg}/${KALVERO0_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${pkg}/icon/${KALVERO0_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNG sizes are installed where they are rendered (packaging/CMakeLists.txt).
# Its releases and the package's changelog are written by hand for each version; the
# packaging test checks that both begin with the project's version.
install(FILES ${pkg}/${KALVERO0_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the package's changelog, compressed as Debian wants them.
set(compressed)
foreach(source ${pkg}/man/kalvero0.1 ${pkg}/man/kalvero0-figure.1 ${pkg}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${gen}/${name}.gz
    COMMAND sh -c "gzip -9nc '${source}' > '${gen}/${name}.gz'"
    DEPENDS ${source} VERBATIM)
  list(APPEND compressed ${gen}/${name}.gz)
endforeach()
add_custom_target(kalvero0_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${gen}/kalvero0.1.gz ${gen}/kalvero0-figure.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The README, the guides, the licence.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/enseignant.md
              ${PROJECT_SOURCE_DIR}/docs/figures.md ${pkg}/copyright ${gen}/changelog.gz
        DESTINATION ${KALVERO0_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${KALVERO0_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kalvero0")
set(CPACK_PACKAGE_CONTACT ${KALVERO0_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "geometric rotations for pupils aged 12 to 14 (French)")
# CPack writes the summary as the first line of the description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A teaching program in French for pupils who learn geometric rotations: a
presentation and seven construction activities (images of two points by a
rotation, a square, an equilateral triangle, a rhombus, a regular decagon and a
regular pentagon), each in a dynamic figure that the pupil moves and builds in,
checked against the right construction when the pupil validates.
.
The package also holds kalvero0-figure, which checks and renders figure texts
from the command line, and a guide for teachers in French.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KALVERO0_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KALVERO0_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's faces, which no library link names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)

# The command lines, the files the desktop reads, the installed program on a real
# X server with a window manager and on the accessibility bus.
add_test(NAME packaging.command_lines
  COMMAND bash ${pkg}/tests/command_lines.sh $<TARGET_FILE:kalvero0> $<TARGET_FILE:kalvero0-figure>
          ${PROJECT_VERSION})
add_test(NAME packaging.metadata
  COMMAND bash ${pkg}/tests/metadata.sh ${pkg} ${KALVERO0_APP_ID} ${PROJECT_VERSION})
add_test(NAME packaging.installed_window
  COMMAND bash ${pkg}/tests/installed_window.sh ${PROJECT_BINARY_DIR})
set_tests_properties(packaging.installed_window PROPERTIES TIMEOUT 300)
# The installed program read and pressed as a screen reader does, over AT-SPI.
add_test(NAME packaging.screen_reader
  COMMAND bash ${pkg}/tests/screen_reader.sh ${PROJECT_BINARY_DIR})
set_tests_properties(packaging.screen_reader PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
add_test(NAME packaging.guide_example
  COMMAND bash ${pkg}/tests/guide_example.sh $<TARGET_FILE:kalvero0-figure>
          ${PROJECT_SOURCE_DIR}/docs/exemple)
