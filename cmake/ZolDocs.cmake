# The `docs` target: the API reference of the public headers, as HTML under
# <build>/docs/html (index.html), and that of the Java API under <build>/docs/java where the Java
# API is built. Not part of `all`; defined only where Doxygen or the JDK's javadoc is found. Every
# Doxygen warning fails it (docs/Doxyfile.in), and so does every javadoc warning (doclint on, all
# groups), so an undocumented public symbol or a broken reference stops CI's `docs` configuration.
find_package(Doxygen QUIET)
set(ZOL_DOCS_OUTPUT_DIR "${PROJECT_BINARY_DIR}/docs")
set(zol_docs_commands "")
if(DOXYGEN_FOUND)
  configure_file("${PROJECT_SOURCE_DIR}/docs/Doxyfile.in" "${PROJECT_BINARY_DIR}/Doxyfile" @ONLY)
  list(APPEND zol_docs_commands
    COMMAND Doxygen::doxygen "${PROJECT_BINARY_DIR}/Doxyfile"
    COMMAND "${CMAKE_COMMAND}" -E echo "API reference: ${ZOL_DOCS_OUTPUT_DIR}/html/index.html")
else()
  message(STATUS "ZolSolutions: Doxygen not found, no C and C++ API reference")
endif()
# The public API of com.zolsolutions only: the package-private glue is no one's reference.
# --release 8 checks the comments against the API level an app compiles with.
if(TARGET zolsolutions_java AND Java_JAVADOC_EXECUTABLE)
  list(APPEND zol_docs_commands
    COMMAND "${CMAKE_COMMAND}" -E rm -rf "${ZOL_DOCS_OUTPUT_DIR}/java"
    COMMAND "${Java_JAVADOC_EXECUTABLE}" --release 8 -encoding UTF-8 -public -quiet -notimestamp
      -Xdoclint:all -Werror -d "${ZOL_DOCS_OUTPUT_DIR}/java"
      -sourcepath "${PROJECT_SOURCE_DIR}/bindings/java/src/main/java" com.zolsolutions
    COMMAND "${CMAKE_COMMAND}" -E echo "Java API reference: ${ZOL_DOCS_OUTPUT_DIR}/java/index.html")
elseif(TARGET zolsolutions_java)
  message(STATUS "ZolSolutions: javadoc not found, no Java API reference")
endif()
if(zol_docs_commands STREQUAL "")
  message(STATUS "ZolSolutions: neither Doxygen nor javadoc found, no `docs` target")
  return()
endif()
add_custom_target(docs
  ${zol_docs_commands}
  WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
  COMMENT "The API reference: Doxygen over include/zolsolutions, javadoc over com.zolsolutions"
  VERBATIM)
