# cpp-httplib for the loopback servers and the stand-in, as the target zol::httplib.
#
# By default Debian's libcpp-httplib-dev: a library compiled against libstdc++ with a
# declarations-only header. A build against another C++ standard library (clang's libc++) cannot
# link with it; there ZOL_HTTPLIB_SOURCE_DIR names a cpp-httplib source tree (the Debian source
# package, see scripts/fetch-httplib-source.sh) whose header-only httplib.h is split the way Debian
# splits it and compiled here, with the same features as Debian's build.
set(ZOL_HTTPLIB_SOURCE_DIR "" CACHE PATH
  "cpp-httplib source tree to compile in-tree instead of using the installed library")

if(ZOL_HTTPLIB_SOURCE_DIR)
  if(NOT EXISTS "${ZOL_HTTPLIB_SOURCE_DIR}/httplib.h" OR NOT EXISTS "${ZOL_HTTPLIB_SOURCE_DIR}/split.py")
    message(FATAL_ERROR "ZOL_HTTPLIB_SOURCE_DIR=${ZOL_HTTPLIB_SOURCE_DIR} has no httplib.h and split.py")
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  find_package(ZLIB REQUIRED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlienc libbrotlidec)

  set(split_dir "${CMAKE_CURRENT_BINARY_DIR}/cpp-httplib")
  add_custom_command(
    OUTPUT "${split_dir}/httplib.h" "${split_dir}/httplib.cc"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${split_dir}"
    COMMAND Python3::Interpreter "${ZOL_HTTPLIB_SOURCE_DIR}/split.py" --out "${split_dir}"
    # split.py leaves existing output alone unless the source is newer.
    COMMAND "${CMAKE_COMMAND}" -E touch "${split_dir}/httplib.h" "${split_dir}/httplib.cc"
    DEPENDS "${ZOL_HTTPLIB_SOURCE_DIR}/httplib.h" "${ZOL_HTTPLIB_SOURCE_DIR}/split.py"
    COMMENT "Splitting cpp-httplib into header and source"
    VERBATIM)
  add_library(zol_httplib STATIC "${split_dir}/httplib.cc" "${split_dir}/httplib.h")
  target_include_directories(zol_httplib SYSTEM PUBLIC "${split_dir}")
  target_compile_definitions(zol_httplib PUBLIC
    CPPHTTPLIB_OPENSSL_SUPPORT CPPHTTPLIB_ZLIB_SUPPORT CPPHTTPLIB_BROTLI_SUPPORT)
  target_link_libraries(zol_httplib PUBLIC OpenSSL::SSL OpenSSL::Crypto ZLIB::ZLIB PkgConfig::BROTLI
    Threads::Threads)
  # Someone else's code: its warnings are not ours to keep at zero.
  target_compile_options(zol_httplib PRIVATE -w)
  add_library(zol::httplib ALIAS zol_httplib)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  add_library(zol::httplib ALIAS PkgConfig::HTTPLIB)
endif()
