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

# The window without a platform, for tests (testsupport/headless_window.h): recording
# controls and a window over the layout's procedures. Headers only.
add_library(kalvero0_headless_window INTERFACE)
kalvero0_export_folder(kalvero0_headless_window testsupport/headless_window.h)
kalvero0_export_folder(kalvero0_headless_window testsupport/recording_figure.h)
target_link_libraries(kalvero0_headless_window INTERFACE kalvero0_form_layout)

# The activities' tests that need no real widget: texts, validation, completion, help,
# on the headless window. The other tests of activities/ drive the real window
# (app/CMakeLists.txt).
set(KALVERO0_HEADLESS_ACTIVITIES_TESTS
  ${PROJECT_SOURCE_DIR}/activities/tests/completion_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/help_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/texts_test.cpp
  ${PROJECT_SOURCE_DIR}/activities/tests/validation_test.cpp)
set(KALVERO0_HEADLESS_LAYOUT_TESTS ${PROJECT_SOURCE_DIR}/layout/tests/form_headless_test.cpp)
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
