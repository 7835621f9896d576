# The test and benchmark executables of the Qt folders, one of each per folder.
include(GoogleTest)

# kalvero0_qt_tests(<name> <prefix> LINK <libraries...> [SOURCES <files...>])
# The folder's tests/*.cpp (or the SOURCES given) as one executable over the Qt test
# main, linking the LINK libraries; its tests run on the offscreen platform as
# <prefix>.<Suite>.<Test>. Nothing is made when there is no source.
function(kalvero0_qt_tests name prefix)
  cmake_parse_arguments(arg "" "" "LINK;SOURCES" ${ARGN})
  if(NOT arg_SOURCES)
    file(GLOB arg_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(NOT arg_SOURCES)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK} kalvero0_qt_gtest_main Qt6::Test)
  gtest_discover_tests(${name} TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DBUS_SESSION_BUS_ADDRESS=disabled:")
endfunction()

# kalvero0_folder_bench(<name> LINK <libraries...>): the folder's bench/*.cpp as one
# Google Benchmark executable, when the benchmarks are built.
function(kalvero0_folder_bench name)
  cmake_parse_arguments(arg "" "" "LINK" ${ARGN})
  if(NOT KALVERO0_BENCHMARKS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(sources)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_LINK} benchmark::benchmark)
  endif()
endfunction()
