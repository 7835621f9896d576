# Writes OUT, a C++ source holding the bytes of DIR/figure1.txt .. figure8.txt.
# Run at build time so that an edited figure text is embedded again.
set(body "// Generated from figures/figure*.txt; do not edit.\n#include <string_view>\n\nnamespace figures::detail {\nnamespace {\n")
foreach(k RANGE 1 8)
  file(READ ${DIR}/figure${k}.txt hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # Break the array into lines of 24 bytes to keep the file readable.
  string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
  string(APPEND body "const unsigned char kFigure${k}[${size}] = {\n  ${bytes}\n};\n")
endforeach()
string(APPEND body "}  // namespace\n\nstd::string_view EmbeddedFigureText(int k) {\n  switch (k) {\n")
foreach(k RANGE 1 8)
  string(APPEND body "    case ${k}: return {reinterpret_cast<const char*>(kFigure${k}), sizeof kFigure${k}};\n")
endforeach()
string(APPEND body "    default: return {};\n  }\n}\n\n}  // namespace figures::detail\n")
file(WRITE ${OUT} "${body}")
