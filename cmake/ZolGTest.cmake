# GoogleTest and GoogleMock for the test suite, as GTest::gtest, GTest::gmock and GTest::gtest_main.
#
# By default the installed libraries (libgtest-dev, libgmock-dev), which Debian compiles against
# libstdc++ for the build machine. A build against another C++ standard library (clang's libc++)
# or for another machine (a cross build) sets ZOL_GTEST_FROM_SOURCE and compiles them here from the
# sources of Debian's googletest package; a cross build does so by default.
if(CMAKE_CROSSCOMPILING)
  set(zol_gtest_from_source_default ON)
else()
  set(zol_gtest_from_source_default OFF)
endif()
option(ZOL_GTEST_FROM_SOURCE "Build GoogleTest and GoogleMock from ZOL_GTEST_SOURCE_DIR"
  ${zol_gtest_from_source_default})
set(ZOL_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources (Debian: googletest)")

if(ZOL_GTEST_FROM_SOURCE)
  if(NOT EXISTS "${ZOL_GTEST_SOURCE_DIR}/CMakeLists.txt")
    message(FATAL_ERROR "ZOL_GTEST_FROM_SOURCE: no GoogleTest sources in ${ZOL_GTEST_SOURCE_DIR}")
  endif()
  # Only the test programs use them: nothing of theirs is installed with the library.
  set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with this project" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "Build GoogleMock" FORCE)
  set(gtest_system "")
  if(CMAKE_VERSION VERSION_GREATER_EQUAL 3.25)
    # Their headers as system headers, like the installed ones: our warning flags are for our code.
    set(gtest_system SYSTEM)
  endif()
  add_subdirectory("${ZOL_GTEST_SOURCE_DIR}" "${CMAKE_CURRENT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL
    ${gtest_system})
  foreach(target gtest gtest_main gmock gmock_main)
    # Someone else's code: its warnings are not ours to keep at zero.
    target_compile_options(${target} PRIVATE -w)
  endforeach()
else()
  find_package(GTest REQUIRED)
endif()
