# The program's identity, one place for every file that names it: the application
# id (desktop entry, icon, metainfo, single-instance lock), the package name and the
# version, which comes from project(). Included before the program's folders, so
# that the code sees the same values as a compile definition.
set(KALVERO0_APP_ID "fr.kalvero0.Kalvero0")
set(KALVERO0_ORG_DOMAIN "kalvero0.fr")
set(KALVERO0_PACKAGE "kalvero0")
set(KALVERO0_DISPLAY_NAME "Kalvero (0)")
# The title bar's hints to an X11 window manager.
find_package(PkgConfig REQUIRED)
pkg_check_modules(KALVERO0_XCB REQUIRED IMPORTED_TARGET xcb)
add_compile_definitions(
  KALVERO0_VERSION="${PROJECT_VERSION}"
  KALVERO0_APP_ID="${KALVERO0_APP_ID}"
  KALVERO0_ORG_DOMAIN="${KALVERO0_ORG_DOMAIN}")

# The icons and the installed files' sources.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR} ${PROJECT_BINARY_DIR}/packaging)
