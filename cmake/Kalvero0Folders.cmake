# Each library exports one folder of the tree, and only that folder: its include root
# in the build tree (build/include/<target>/) holds a link to the folder under its own
# path, so `#include "figure/engine/figure.h"` reads the same everywhere, and a file
# that includes a folder its target does not link fails to compile.
set(KALVERO0_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# kalvero0_export_folder(<target> <path>): <path> (a folder, or a single header) relative
# to the source root becomes visible to <target> and to whatever links it.
function(kalvero0_export_folder target path)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
    message(FATAL_ERROR "kalvero0_export_folder(${target}): ${path} does not exist")
  endif()
  set(root ${KALVERO0_INCLUDE_ROOT}/${target})
  set(link ${root}/${path})
  get_filename_component(parent ${link} DIRECTORY)
  # A folder that this target exported whole before and now exports only in part (or
  # the other way round): the old link on the way is removed, never what it points to.
  set(step ${parent})
  while(NOT step STREQUAL root AND NOT step STREQUAL "" AND NOT step STREQUAL "/")
    if(IS_SYMLINK ${step})
      file(REMOVE ${step})
    endif()
    get_filename_component(step ${step} DIRECTORY)
  endwhile()
  file(MAKE_DIRECTORY ${parent})
  if(IS_SYMLINK ${link} OR EXISTS ${link})
    file(REMOVE ${link})
  endif()
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${link} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
