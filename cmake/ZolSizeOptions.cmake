# MinSizeRel is the size configuration: what a mobile host ships. On top of CMake's -Os it gives
#   - one section per function and per object, so that the linker drops what nothing reaches
#     (-ffunction-sections -fdata-sections, --gc-sections on libzolsolutions.so);
#   - hidden visibility for everything the library does not mark ZOLSOLUTIONS_API
#     (include/zolsolutions/ZolExport.hpp): calls inside the library bind directly and the
#     compiler may inline and drop what no host can reach; the version script
#     (src/bridge/exported-*symbols.map, ZOL_EXPORT_CXX_API) still decides what the shared library exports;
#   - interprocedural optimisation where the toolchain supports it (ZOL_SIZE_IPO), with gcc in one
#     partition: the library is small, and split it would carry private copies of the functions
#     that several partitions use;
#   - relative relocations packed (DT_RELR) where the linker offers it: the tables of names and
#     the vtables otherwise need 24 bytes of relocation per pointer. The loader must know DT_RELR
#     (glibc 2.36; on Android, bionic reads the standard tags from API level 30 only, so an app
#     whose minimum is lower gets unpacked relocations); glibc's loader is told of that need
#     (GLIBC_ABI_DT_RELR), so an older one refuses the library plainly instead of misloading it;
#   - calls to other libraries through the GOT instead of the PLT (-fno-plt): no PLT stubs, and
#     the imports are bound when the library is loaded;
#   - no page alignment between the read-only and the executable segments
#     (-z noseparate-code, which lld does by default): up to a page of padding less per boundary;
#   - calls between the library's own exported functions bound inside it (-Bsymbolic-functions):
#     no relocation and no GOT entry for each of them, and a host cannot interpose them;
#   - -Oz instead of -Os where the compiler has it (clang, gcc 12 and later).
#   - on 64-bit ARM, segments aligned for pages of at most 16 KiB (ZOL_SIZE_MAX_PAGE_SIZE), the
#     largest a phone has (Android 15 on 16 KiB pages; Apple's arm64): binutils aligns for 64 KiB
#     there, and pads the file with up to 64 KiB of zeros before the writable segment. A Linux
#     kernel on 64 KiB pages cannot map such a library: build for one with
#     -DZOL_SIZE_MAX_PAGE_SIZE=65536 (or empty, the linker's choice);
# Each compiler or linker flag is checked first (the linker ones with the host's own
# CMAKE_SHARED_LINKER_FLAGS, a -fuse-ld=gold say) and left out where it is not understood.
# Other configurations are left as they are. Nothing here turns a warning into an error.
#
#   zol_size_options_for_objects(<target>)  compile options of a target whose objects go into
#                                           the libraries (every layer)
#   zol_size_options_for_shared(<target>)   link options of libzolsolutions.so

include_guard(GLOBAL)
include(CheckCXXCompilerFlag)
include(CheckCXXSourceCompiles)
include(CheckIPOSupported)

set(zol_size_config "$<CONFIG:MinSizeRel>")
set(zol_size_gnu_like OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(zol_size_gnu_like ON)
endif()

# gcc writes fat LTO objects here: the static library keeps machine code beside the LTO form, so
# hosts link it with any linker or compiler version. clang 14 cannot, so its LTO objects are
# bitcode that only an LTO link with the same clang reads: off by default there.
set(zol_size_ipo_default OFF)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(zol_size_ipo_default ON)
endif()
option(ZOL_SIZE_IPO "Interprocedural optimisation in MinSizeRel, where supported"
  ${zol_size_ipo_default})

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(zol_size_max_page_size_default 16384)
else()
  set(zol_size_max_page_size_default "")
endif()
set(ZOL_SIZE_MAX_PAGE_SIZE "${zol_size_max_page_size_default}" CACHE STRING
  "MinSizeRel: the largest page size libzolsolutions.so's segments are aligned for (empty: the linker's own)")

set(ZOL_SIZE_IPO_ACTIVE OFF)
set(zol_size_config_built OFF)
if(CMAKE_CONFIGURATION_TYPES OR CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  set(zol_size_config_built ON)
endif()
if(ZOL_SIZE_IPO AND zol_size_config_built AND ZOL_SANITIZE STREQUAL "")
  check_ipo_supported(RESULT zol_ipo_supported OUTPUT zol_ipo_output LANGUAGES C CXX)
  if(zol_ipo_supported)
    set(ZOL_SIZE_IPO_ACTIVE ON)
    # Every target of this tree, so that the tests and tools link the LTO objects with the
    # compiler's own linker plugin; a host project's targets are not touched.
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
  else()
    message(STATUS "ZolSolutions: no interprocedural optimisation in MinSizeRel: ${zol_ipo_output}")
  endif()
endif()

function(zol_size_options_for_objects target)
  if(NOT zol_size_gnu_like)
    return()
  endif()
  target_compile_options(${target} PRIVATE
    "$<${zol_size_config}:-ffunction-sections;-fdata-sections;-fvisibility=hidden;-fvisibility-inlines-hidden>")
  if(ZOL_COMPILER_NO_PLT)
    target_compile_options(${target} PRIVATE "$<${zol_size_config}:-fno-plt>")
  endif()
  if(ZOL_COMPILER_OZ)
    target_compile_options(${target} PRIVATE "$<${zol_size_config}:-Oz>")
  endif()
  if(ZOL_SIZE_IPO_ACTIVE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE "$<${zol_size_config}:-ffat-lto-objects>")
  endif()
endfunction()

# Links a test program with the host's shared-library linker flags too: the flag must suit the
# linker libzolsolutions.so is linked with. A linker that only warns of the flag (binutils 2.40
# for aarch64: "-z pack-relative-relocs ignored") does not have it either.
function(zol_size_check_linker_flag flag result)
  set(CMAKE_EXE_LINKER_FLAGS
    "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS_MINSIZEREL}")
  set(CMAKE_REQUIRED_LINK_OPTIONS "${flag}")
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("int main() { return 0; }" ${result}
    FAIL_REGEX "[Ii]gnored" "[Uu]nknown" "[Uu]nrecogni[sz]ed" "[Nn]ot supported")
  if(${result})
    message(STATUS "ZolSolutions: linker flag ${flag}: yes")
  else()
    message(STATUS "ZolSolutions: linker flag ${flag}: no")
  endif()
endfunction()

if(zol_size_gnu_like AND zol_size_config_built)
  check_cxx_compiler_flag(-fno-plt ZOL_COMPILER_NO_PLT)
  check_cxx_compiler_flag(-Oz ZOL_COMPILER_OZ)
  if(NOT CMAKE_SYSTEM_NAME STREQUAL "Android" OR ANDROID_PLATFORM_LEVEL GREATER_EQUAL 30)
    zol_size_check_linker_flag("LINKER:-z,pack-relative-relocs" ZOL_LINKER_PACKS_RELATIVE_RELOCS)
  endif()
  zol_size_check_linker_flag("LINKER:-z,noseparate-code" ZOL_LINKER_NO_SEPARATE_CODE)
  zol_size_check_linker_flag("LINKER:-Bsymbolic-functions" ZOL_LINKER_SYMBOLIC_FUNCTIONS)
  if(ZOL_SIZE_MAX_PAGE_SIZE)
    zol_size_check_linker_flag("LINKER:-z,max-page-size=${ZOL_SIZE_MAX_PAGE_SIZE}"
      ZOL_LINKER_MAX_PAGE_SIZE)
  endif()
endif()

function(zol_size_options_for_shared target)
  if(NOT zol_size_gnu_like)
    return()
  endif()
  target_link_options(${target} PRIVATE "$<${zol_size_config}:LINKER:--gc-sections>")
  if(ZOL_LINKER_PACKS_RELATIVE_RELOCS)
    target_link_options(${target} PRIVATE "$<${zol_size_config}:LINKER:-z,pack-relative-relocs>")
  endif()
  if(ZOL_LINKER_NO_SEPARATE_CODE)
    target_link_options(${target} PRIVATE "$<${zol_size_config}:LINKER:-z,noseparate-code>")
  endif()
  if(ZOL_LINKER_SYMBOLIC_FUNCTIONS)
    target_link_options(${target} PRIVATE "$<${zol_size_config}:LINKER:-Bsymbolic-functions>")
  endif()
  if(ZOL_SIZE_MAX_PAGE_SIZE AND ZOL_LINKER_MAX_PAGE_SIZE)
    target_link_options(${target} PRIVATE
      "$<${zol_size_config}:LINKER:-z,max-page-size=${ZOL_SIZE_MAX_PAGE_SIZE}>")
  endif()
  if(ZOL_SIZE_IPO_ACTIVE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE "$<${zol_size_config}:-flto-partition=one>")
  endif()
  if(ZOL_COMPILER_OZ)
    # Where the code is generated at link time (LTO), the link is where -Oz is needed.
    target_link_options(${target} PRIVATE "$<${zol_size_config}:-Oz>")
  endif()
endfunction()
