include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The static library and libzolsolutions.so (zolsolutions::zolsolutions_shared), whose C interface
# is include/zolsolutions/zolsolutions.h.
install(TARGETS zolsolutions zolsolutions_shared EXPORT ZolSolutionsTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/zolsolutions DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT ZolSolutionsTargets
  NAMESPACE zolsolutions::
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZolSolutions)
# Only a library built with its libcurl backend asks its consumers for libcurl.
if(ZOL_WITH_CURL)
  set(ZOL_NETWORK_DEPENDENCY "find_dependency(CURL)")
else()
  set(ZOL_NETWORK_DEPENDENCY "")
endif()
configure_package_config_file(cmake/ZolSolutionsConfig.cmake.in
  "${PROJECT_BINARY_DIR}/ZolSolutionsConfig.cmake"
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZolSolutions)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/ZolSolutionsConfigVersion.cmake"
  COMPATIBILITY SameMinorVersion)
install(FILES "${PROJECT_BINARY_DIR}/ZolSolutionsConfig.cmake"
  "${PROJECT_BINARY_DIR}/ZolSolutionsConfigVersion.cmake"
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZolSolutions)

# zolsolutions.pc, for C hosts and build systems other than CMake: `pkg-config --cflags --libs
# zolsolutions` links libzolsolutions.so; with --static it also names what the static library
# needs (the C++ runtime, threads, and libcurl where it is built with it). The paths are relative
# to the file itself, so the installed tree may be moved (or installed with --prefix).
set(zol_pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(ZOL_PC_PREFIX_FROM_PCFILEDIR "")
  set(ZOL_PC_INCLUDEDIR "${CMAKE_INSTALL_FULL_INCLUDEDIR}")
  set(ZOL_PC_LIBDIR "${CMAKE_INSTALL_FULL_LIBDIR}")
else()
  file(RELATIVE_PATH ZOL_PC_PREFIX_FROM_PCFILEDIR "/zol-prefix/${zol_pc_dir}" "/zol-prefix")
  string(REGEX REPLACE "/$" "" ZOL_PC_PREFIX_FROM_PCFILEDIR "${ZOL_PC_PREFIX_FROM_PCFILEDIR}")
  set(ZOL_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
  set(ZOL_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
# The C++ headers include nlohmann/json; a static link needs libcurl too where it is built in.
set(ZOL_PC_REQUIRES_PRIVATE "nlohmann_json")
if(ZOL_WITH_CURL)
  string(APPEND ZOL_PC_REQUIRES_PRIVATE " libcurl")
endif()
# The C++ runtime as the compiler links it (libstdc++ or libc++), which a C host's link lacks.
set(ZOL_PC_LIBS_PRIVATE "")
foreach(lib IN LISTS CMAKE_CXX_IMPLICIT_LINK_LIBRARIES)
  if(NOT lib IN_LIST CMAKE_C_IMPLICIT_LINK_LIBRARIES)
    string(APPEND ZOL_PC_LIBS_PRIVATE " -l${lib}")
  endif()
endforeach()
string(APPEND ZOL_PC_LIBS_PRIVATE " -pthread")
string(STRIP "${ZOL_PC_LIBS_PRIVATE}" ZOL_PC_LIBS_PRIVATE)
configure_file(cmake/zolsolutions.pc.in "${PROJECT_BINARY_DIR}/zolsolutions.pc" @ONLY)
install(FILES "${PROJECT_BINARY_DIR}/zolsolutions.pc" DESTINATION "${zol_pc_dir}")
