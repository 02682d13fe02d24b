# The `docs` target: the API reference of the public headers, as HTML under
# <build>/docs/html (index.html). Not part of `all`; defined only where Doxygen is found. Every
# Doxygen warning fails it (docs/Doxyfile.in), so an undocumented public symbol or a broken
# reference stops CI's `docs` configuration.
find_package(Doxygen QUIET)
if(NOT DOXYGEN_FOUND)
  message(STATUS "ZolSolutions: Doxygen not found, no `docs` target")
  return()
endif()
set(ZOL_DOCS_OUTPUT_DIR "${PROJECT_BINARY_DIR}/docs")
configure_file("${PROJECT_SOURCE_DIR}/docs/Doxyfile.in" "${PROJECT_BINARY_DIR}/Doxyfile" @ONLY)
add_custom_target(docs
  COMMAND Doxygen::doxygen "${PROJECT_BINARY_DIR}/Doxyfile"
  COMMAND "${CMAKE_COMMAND}" -E echo "API reference: ${ZOL_DOCS_OUTPUT_DIR}/html/index.html"
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "Doxygen: the API reference of include/zolsolutions"
  VERBATIM)
