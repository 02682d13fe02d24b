# The library is built as one object library per layer (src/CMakeLists.txt lists them, lowest
# first). A layer compiles against the public include/ tree and against an include root of its own
# in the build tree, ${PROJECT_BINARY_DIR}/zol-layers/<layer>, which holds symbolic links to exactly
# the src/ folders (and single files) that layer may see: its own and those of the layers it uses,
# transitively. `#include "util/ZolHash.hpp"` therefore keeps working where util lies below, and
# stops with "No such file" where it does not. tests/layers proves that for every layer.
#
#   zol_layer(<name> DIRS <src folders> [FILES <src files>] [USES <layers below>]
#             [LINK <external targets>])
#
# DIRS are the folders whose .cpp files the layer compiles (not recursive) and whose headers it
# owns. FILES are headers that belong to no layer of their own or that a layer is allowed to see
# by exception (say why next to it). A target that links a layer gets the objects of every layer
# below it too, so a test links just the layer it tests. `zolsolutions` is the union of them all.

set(ZOL_LAYER_ROOTS "${PROJECT_BINARY_DIR}/zol-layers")

# Links every path of `visible` (relative to src/) into `root`; a folder already linked covers
# everything beneath it.
function(zol_layer_make_root root visible)
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  list(SORT visible)
  set(linked "")
  foreach(path IN LISTS visible)
    set(covered FALSE)
    foreach(done IN LISTS linked)
      string(FIND "${path}/" "${done}/" at)
      if(at EQUAL 0)
        set(covered TRUE)
      endif()
    endforeach()
    if(covered)
      continue()
    endif()
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/src/${path}")
      message(FATAL_ERROR "zol_layer: src/${path} does not exist")
    endif()
    get_filename_component(parent "${root}/${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${path}" "${root}/${path}" SYMBOLIC)
    list(APPEND linked "${path}")
  endforeach()
endfunction()

function(zol_layer name)
  cmake_parse_arguments(LAYER "" "" "DIRS;FILES;USES;LINK" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS LAYER_DIRS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()

  # What the layers below bring: their folders, their objects, their external libraries.
  set(visible ${LAYER_DIRS} ${LAYER_FILES})
  set(below "")
  set(externals ${LAYER_LINK})
  foreach(used IN LISTS LAYER_USES)
    if(NOT TARGET ${used})
      message(FATAL_ERROR "zol_layer(${name}): ${used} must be declared before the layers above it")
    endif()
    get_target_property(used_visible ${used} ZOL_LAYER_VISIBLE)
    get_target_property(used_below ${used} ZOL_LAYER_BELOW)
    get_target_property(used_externals ${used} ZOL_LAYER_EXTERNALS)
    list(APPEND visible ${used_visible})
    list(APPEND below ${used} ${used_below})
    list(APPEND externals ${used_externals})
  endforeach()
  foreach(list_name visible below externals)
    list(REMOVE_DUPLICATES ${list_name})
    list(REMOVE_ITEM ${list_name} "used_visible-NOTFOUND" "used_below-NOTFOUND"
      "used_externals-NOTFOUND")
  endforeach()

  set(root "${ZOL_LAYER_ROOTS}/${name}")
  zol_layer_make_root("${root}" "${visible}")

  add_library(${name} OBJECT ${sources})
  target_include_directories(${name}
    PUBLIC "${PROJECT_SOURCE_DIR}/include"
    PRIVATE "${root}")
  target_compile_definitions(${name} PRIVATE ZOLSOLUTIONS_BUILDING)
  target_link_libraries(${name} PUBLIC ${externals})
  # Object libraries hand their objects only to a target that links them directly: the layers
  # below travel as objects, not as targets, so that no object reaches a link line twice.
  # $<TARGET_OBJECTS> orders no build, so the layers below are also made dependencies: a target
  # built on its own (`--target test_endpoint`) then finds their objects made.
  foreach(used IN LISTS below)
    target_link_libraries(${name} INTERFACE "$<TARGET_OBJECTS:${used}>")
    add_dependencies(${name} ${used})
  endforeach()
  set_target_properties(${name} PROPERTIES
    ZOL_LAYER_VISIBLE "${visible}"
    ZOL_LAYER_BELOW "${below}"
    ZOL_LAYER_EXTERNALS "${externals}"
    ZOL_LAYER_ROOT "${root}")
  set_property(GLOBAL APPEND PROPERTY ZOL_LAYERS ${name})
endfunction()
