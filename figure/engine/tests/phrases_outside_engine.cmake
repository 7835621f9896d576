# Fails when a source file outside the figure engine spells a phrase of the figure
# language (definition, attribute, parameter, test, options, key or frame lines):
# the tools and the activities write every line through figure/engine/lines.h.
# Tests, benchmarks, fuzz targets, test support and the figure texts may spell them;
# comments are not looked at.
# Run: cmake -DROOT=<source dir> -P phrases_outside_engine.cmake
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

# One alternative per line. The text is searched with "[", "]" and ";" written
# as <lb>, <rb> and <sc>, which CMake's lists leave alone.
string(CONCAT pattern
  "image de [^ ]+ (par|dans) la "
  "|rotation de centre [^ ]+ et d'angle"
  "|point d'intersection de [^ ]+ et "
  "|cercle de centre [^ ]+ (passant par|et de rayon)"
  "|Demi-droite <lb>"
  "|Segment <lb>"
  "|Droite \\("
  "|sur demi-droite"
  "|\" polygone "
  "|\" point libre"
  "|entier libre de"
  "|milieu du segment <lb>"
  "|projeté (orthogonal )?de"
  "|mesure de l'angle (géométrique|de vecteurs)"
  "|longueur du segment <lb>"
  "|distance à l'origine"
  "|par la transformation "
  "|Objet dessinable"
  "|Objet libre"
  "|particularités: "
  "|Paramètres pour"
  "|Teste égalité"
  "|Teste existence"
  "|tolérance: "
  "|Options interdites: "
  "|\\(touche "
  "|Position de Roxy"
  "|Début de <lb>"
  "|Fin de <lb>"
  "|point donné"
  "|réel donné"
  "|Description de l'interface"
)

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.cpp" "${ROOT}/*.h")
set(found "")
foreach(rel IN LISTS sources)
  if(rel MATCHES "^(build|\\.|figure/engine/|figures/|testsupport/)" OR
     rel MATCHES "(^|/)(tests|bench|fuzz)/")
    continue()
  endif()
  file(READ "${ROOT}/${rel}" text)
  string(REPLACE "[" "<lb>" text "${text}")
  string(REPLACE "]" "<rb>" text "${text}")
  string(REPLACE ";" "<sc>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    # A comment is not a phrase written: what follows "//" is left out.
    string(REGEX REPLACE "^[ \t]*//.*$" "" code "${line}")
    string(REGEX REPLACE "[ \t]//[^\"]*$" "" code "${code}")
    if(code MATCHES "${pattern}")
      string(REPLACE "<lb>" "[" shown "${line}")
      string(REPLACE "<rb>" "]" shown "${shown}")
      string(REPLACE "<sc>" ";" shown "${shown}")
      string(APPEND found "  ${rel}:${n}: ${shown}\n")
    endif()
  endforeach()
endforeach()

if(found)
  message(FATAL_ERROR "phrases of the figure language outside the engine:\n${found}")
endif()
message(STATUS "no phrase of the figure language outside the engine")
