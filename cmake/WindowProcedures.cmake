# The window's procedures as plain C++ libraries, for the desktop and the browser
# builds alike: the activities (activities/: texts, validation, completion, help) and
# the layout's procedures (layout/form_*: Form_Resize, window buttons, hover, start-up,
# selector, quitting), over the window's base (form/, kalvero0_form_base). They link
# no Qt; each host builds the controls and gives the window's primitives.
file(GLOB KALVERO0_ACTIVITIES_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/activities/*.cpp ${PROJECT_SOURCE_DIR}/activities/*.h)
add_library(kalvero0_activities STATIC ${KALVERO0_ACTIVITIES_SOURCES})
set_target_properties(kalvero0_activities PROPERTIES AUTOMOC OFF)
kalvero0_export_folder(kalvero0_activities activities)
target_link_libraries(kalvero0_activities PUBLIC kalvero0_form_base kalvero0_base kalvero0_markup
  kalvero0_engine)

file(GLOB KALVERO0_FORM_LAYOUT_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/layout/form_*.cpp ${PROJECT_SOURCE_DIR}/layout/form_*.h)
add_library(kalvero0_form_layout STATIC ${KALVERO0_FORM_LAYOUT_SOURCES})
set_target_properties(kalvero0_form_layout PROPERTIES AUTOMOC OFF)
kalvero0_export_folder(kalvero0_form_layout layout/form_layout.h)
target_link_libraries(kalvero0_form_layout PUBLIC kalvero0_activities kalvero0_layout kalvero0_base)

# The procedures' libraries link no Qt, directly or through what they link: a Qt
# target anywhere below them fails the configuration.
function(kalvero0_check_no_qt target path)
  if(NOT TARGET ${target})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  set(deps)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND deps ${interface})
  endif()
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND deps ${own})
    endif()
  endif()
  list(REMOVE_DUPLICATES deps)
  foreach(dep IN LISTS deps)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
    if(dep MATCHES "^Qt[0-9]*::")
      message(FATAL_ERROR "${path} -> ${dep}: the window's procedures link no Qt")
    endif()
    kalvero0_check_no_qt(${dep} "${path} -> ${dep}")
  endforeach()
endfunction()
foreach(target kalvero0_form_base kalvero0_activities kalvero0_form_layout)
  kalvero0_check_no_qt(${target} ${target})
endforeach()

# The window without a platform, for tests (testsupport/headless_window.h): recording
# controls and a window over the layout's procedures. Headers only.
add_library(kalvero0_headless_window INTERFACE)
kalvero0_export_folder(kalvero0_headless_window testsupport/headless_window.h)
kalvero0_export_folder(kalvero0_headless_window testsupport/recording_figure.h)
target_link_libraries(kalvero0_headless_window INTERFACE kalvero0_form_layout)

# The activities' tests that need no real widget: texts, validation, completion, help,
# and the right constructions over the engine alone, on the headless window. The other tests of activities/ drive the real window
# (app/CMakeLists.txt).
set(KALVERO0_HEADLESS_ACTIVITIES_TESTS
  ${PROJECT_SOURCE_DIR}/activities/tests/accessible_texts_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/completion_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/engine_headless_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/help_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/texts_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/validation_test.cpp)
set(KALVERO0_HEADLESS_LAYOUT_TESTS ${PROJECT_SOURCE_DIR}/layout/tests/form_headless_test.cpp
  ${PROJECT_SOURCE_DIR}/layout/tests/form_keyboard_test.cpp)
if(TARGET GTest::gtest)
  include(GoogleTest)
  add_executable(activities_headless_tests ${KALVERO0_HEADLESS_ACTIVITIES_TESTS})
  set_target_properties(activities_headless_tests PROPERTIES AUTOMOC OFF)
  target_link_libraries(activities_headless_tests PRIVATE kalvero0_headless_window kalvero0_figures
    GTest::gtest GTest::gtest_main)
  gtest_discover_tests(activities_headless_tests TEST_PREFIX "activities." DISCOVERY_TIMEOUT 60)

  # The layout's procedures that need no real widget.
  add_executable(form_layout_headless_tests ${KALVERO0_HEADLESS_LAYOUT_TESTS})
  set_target_properties(form_layout_headless_tests PROPERTIES AUTOMOC OFF)
  target_link_libraries(form_layout_headless_tests PRIVATE kalvero0_headless_window kalvero0_figures
    GTest::gtest GTest::gtest_main)
  gtest_discover_tests(form_layout_headless_tests TEST_PREFIX "layout." DISCOVERY_TIMEOUT 60)
endif()

# The procedures' own cost, on the headless window (activities/bench/headless_bench.cpp).
set(KALVERO0_HEADLESS_BENCH ${PROJECT_SOURCE_DIR}/activities/bench/headless_bench.cpp)
if(KALVERO0_BENCHMARKS AND TARGET benchmark::benchmark)
  add_executable(procedures_bench ${KALVERO0_HEADLESS_BENCH})
  set_target_properties(procedures_bench PROPERTIES AUTOMOC OFF)
  target_link_libraries(procedures_bench PRIVATE kalvero0_headless_window kalvero0_figures
    benchmark::benchmark benchmark::benchmark_main)
endif()
