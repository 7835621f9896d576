# The layering check: fails when a file includes a header of a folder that its own
# folder may not use, or a Qt header where no Qt may be seen.
#   cmake -DSOURCE_DIR=<root> -P cmake/check_layers.cmake
# Run by CTest as the test "layering". A file belongs to the longest folder of the
# table that holds it; its tests/, bench/ and fuzz/ subfolders belong to that folder
# too and may also use the tests' support and the shipped figures as fixtures.
# Includes spell the path from the root ("figure/engine/figure.h"), or name a file
# of the same folder; a "../" include is refused. A source file in a folder missing
# from the table fails too: a new folder takes its place in the layers first.

# Each folder, what it may include besides itself.
set(allowed_base "")
set(allowed_figures "")
set(allowed_figure/engine "")
set(allowed_figure "")  # figure_control.h: the figure element as the window sees it
set(allowed_text/markup "base")  # the markup renderers and the surface they draw through
set(allowed_text "base;text/markup")
set(allowed_form "base;text/markup;figure")  # the window's base: state, the controls' and window's interfaces
# The Qt host's controls: the interfaces over Qt's widgets.
set(allowed_form/qt "base;text;text/markup;layout;form")
# form_*: the window's layout procedures, on the window's base and the activities.
set(allowed_layout "base;text/markup;form;activities;figure")
set(allowed_testsupport "base;text;text/markup;figure;form;activities;layout")
# The view's core: plain C++ over the engine, drawing through its own Canvas.
set(allowed_figure/view "figure/engine;figures")
# The Qt widget of the figure and the Qt implementation of the view's canvas.
set(allowed_figure/view/qt "base;figure;figure/engine;figures;figure/view")
set(allowed_figure/tools "figure;figure/engine;figures;figure/view")
# The Qt widgets of the tools, over the Qt figure widget.
set(allowed_figure/tools/qt "base;figure;figure/engine;figures;figure/view;figure/view/qt;figure/tools")
set(allowed_figure/cli "figure/engine;figures;figure/view;figure/view/qt")
set(allowed_activities "base;text/markup;figure;figure/engine;form")
set(allowed_app "base;text;text/markup;layout;figure;figure/engine;figures;figure/view;figure/view/qt;figure/tools;figure/tools/qt;activities;form;form/qt;packaging")
set(allowed_packaging "")  # the program's icon and the icon renderer
# The page is a host of the whole program, as app/ is for the desktop.
set(allowed_web "base;text/markup;form;layout;activities;figure;figure/engine;figures;figure/cli;figure/view;figure/tools;web/host")
# The page's window host, the same; its tests run the procedures on the headless window.
set(allowed_web/host ${allowed_web})
# What a folder's tests/, bench/ and fuzz/ may include besides: the window's tests
# run the real window and figure widgets, and reach their engines through the view's
# ToolHost.
set(tests_may_activities "figure/view;figure/view/qt;app;layout;text;form/qt")
set(tests_may_layout "app;text;form/qt")
set(tests_may_app "figure/view;figure/view/qt;form/qt")
# The widget's tests set its place in the window's units.
set(tests_may_figure/view/qt "base")
# Folders that see no Qt header at all, and folders whose own code sees none while
# their tests/ and bench/ may (the tests that drive the real window).
set(no_qt figures figure/engine figure figure/view text/markup figure/tools base form web web/host)
set(no_qt_outside_tests activities layout)

set(folders base figures figure/engine figure text/markup text layout form form/qt testsupport figure/view
            figure/view/qt figure/tools figure/tools/qt figure/cli activities app packaging web web/host)
set(test_parts tests bench fuzz)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers.cmake: -DSOURCE_DIR=<root of the sources> is required")
endif()

# The folder of the table that holds `path` (relative to the root), or "" if none.
function(folder_of path out)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${folder}/")
      string(LENGTH "${best}" best_n)
      if(n GREATER best_n)
        set(best ${folder})
      endif()
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Every source of the tree, build folders and hidden ones aside.
set(sources)
file(GLOB tops RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${top} OR top MATCHES "^(build|\\.)")
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.h ${SOURCE_DIR}/${top}/*.cpp)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

set(faults 0)
foreach(file IN LISTS sources)
  folder_of("${file}" folder)
  if(folder STREQUAL "")
    message("${file}: its folder is not in the layering table (cmake/check_layers.cmake)")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  set(may ${allowed_${folder}} ${folder})
  string(LENGTH "${folder}/" n)
  string(SUBSTRING "${file}" ${n} -1 rest)
  foreach(part IN LISTS test_parts)
    if(rest MATCHES "^${part}/")
      list(APPEND may testsupport figures ${tests_may_${folder}})
    endif()
  endforeach()
  list(FIND no_qt "${folder}" qt_banned)
  list(FIND no_qt_outside_tests "${folder}" qt_banned_outside_tests)
  if(qt_banned EQUAL -1 AND NOT qt_banned_outside_tests EQUAL -1
     AND NOT rest MATCHES "^(tests|bench|fuzz)/")
    set(qt_banned 0)
  endif()

  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header "${CMAKE_MATCH_1}")
      if(header MATCHES "(^|/)\\.\\./")
        message("${file}: #include \"${header}\": spell the path from the root")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      folder_of("${header}" target)
      if(target STREQUAL "")
        continue()  # a file of the same folder, or outside the project
      endif()
      list(FIND may "${target}" ok)
      if(ok EQUAL -1)
        message("${file}: #include \"${header}\": ${folder} may not use ${target}")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(NOT qt_banned EQUAL -1 AND line MATCHES "#[ \t]*include[ \t]*<(Q[^>]*|q[a-z_]*\\.h)>")
      message("${file}: #include <${CMAKE_MATCH_1}>: ${folder} sees no Qt")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(faults GREATER 0)
  message(FATAL_ERROR "layering: ${faults} fault(s) against the layers, in ${count} files")
endif()
message("layering: ${count} files, every include within its layer")
