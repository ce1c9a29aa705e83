# Include roots per layer of the runtime, lowest layer first. Every layer
# compiles against a root of its own: a folder in the build tree holding links
# to its own folder and the folders of the layers below it, and nothing else.
# Includes keep their spellings ("host/x.h", "engine/y.h"), and one that
# points upward names a file the root does not have, so it does not compile.
#
#   vexo_layer_include_roots(<source dir> <layer>...)
#
# sets VEXO_<layer>_INCLUDE_ROOT for each layer and checks the roots at
# configure time (see vexo_check_layer_roots).
function(vexo_layer_include_roots sourceDir)
  set(rootsDir ${CMAKE_BINARY_DIR}/include_roots)
  set(visible)
  foreach(layer IN LISTS ARGN)
    if(NOT IS_DIRECTORY ${sourceDir}/${layer})
      message(FATAL_ERROR "The runtime layer ${sourceDir}/${layer} is missing")
    endif()
    list(APPEND visible ${layer})
    set(root ${rootsDir}/${layer})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    foreach(folder IN LISTS visible)
      file(CREATE_LINK ${sourceDir}/${folder} ${root}/${folder} SYMBOLIC)
    endforeach()
    set(VEXO_${layer}_INCLUDE_ROOT ${root} PARENT_SCOPE)
  endforeach()
  vexo_check_layer_roots(${sourceDir} ${rootsDir} ${ARGN})
endfunction()

# Proves the roots hold before anything is built. From each layer's root
# every header of its own layer and of those below is found and no header of
# a layer above is; and a real include of a start-up header from the host's
# root fails to compile. A relative spelling ("../vexo/x.h") would reach
# upward from the including file's own folder, so none is allowed.
function(vexo_check_layer_roots sourceDir rootsDir)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(checkDir ${CMAKE_BINARY_DIR}/layer_checks)
  set(below)
  set(above ${ARGN})
  foreach(layer IN LISTS ARGN)
    list(REMOVE_AT above 0)
    list(APPEND below ${layer})
    set(probe "// From the ${layer} root: what it may include, and what it may not.\n")
    foreach(group below above)
      if(group STREQUAL "below")
        set(test "!")
        set(fault "is not found")
      else()
        set(test "")
        set(fault "is found")
      endif()
      foreach(other IN LISTS ${group})
        file(GLOB headers RELATIVE ${sourceDir} ${sourceDir}/${other}/*.h)
        foreach(header IN LISTS headers)
          string(APPEND probe "#if ${test}__has_include(\"${header}\")\n#error \"${header} ${fault}\"\n#endif\n")
        endforeach()
      endforeach()
    endforeach()
    file(WRITE ${checkDir}/${layer}_root.cpp "${probe}")
    try_compile(rootHolds ${checkDir}/${layer}_build ${checkDir}/${layer}_root.cpp
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${rootsDir}/${layer}"
      CXX_STANDARD 20
      OUTPUT_VARIABLE output)
    if(NOT rootHolds)
      message(FATAL_ERROR "The include root of the ${layer} layer is wrong:\n${output}")
    endif()
  endforeach()

  list(GET ARGN 0 lowest)
  list(GET ARGN -1 highest)
  file(GLOB topHeaders RELATIVE ${sourceDir} ${sourceDir}/${highest}/*.h)
  list(GET topHeaders 0 topHeader)
  file(WRITE ${checkDir}/upward_include.cpp "#include \"${topHeader}\"\n")
  try_compile(upwardCompiles ${checkDir}/upward_build ${checkDir}/upward_include.cpp
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${rootsDir}/${lowest}"
    CXX_STANDARD 20)
  if(upwardCompiles)
    message(FATAL_ERROR "\"${topHeader}\" compiles from the ${lowest} layer's include root")
  endif()

  file(GLOB_RECURSE code ${sourceDir}/*.h ${sourceDir}/*.cpp)
  foreach(file IN LISTS code)
    file(STRINGS ${file} relative REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    if(relative)
      message(FATAL_ERROR "${file} includes by a relative path: ${relative}")
    endif()
  endforeach()
endfunction()

# Compiles every header of a layer on its own, against the usage requirements
# of the layer's library only: a header that includes upward (which its own
# layer's sources might never include) fails here too, as does one that does
# not include what it needs.
#
#   vexo_check_layer_headers(<source dir> <layer> <library>)
function(vexo_check_layer_headers sourceDir layer library)
  set(checkDir ${CMAKE_BINARY_DIR}/layer_checks/${layer}_headers)
  file(GLOB headers RELATIVE ${sourceDir} ${sourceDir}/${layer}/*.h)
  set(units)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} unit)
    set(unit ${checkDir}/${unit}.cpp)
    set(content "#include \"${header}\"\n")
    if(EXISTS ${unit})
      file(READ ${unit} old)
    else()
      set(old "")
    endif()
    if(NOT old STREQUAL content)
      file(WRITE ${unit} "${content}")
    endif()
    list(APPEND units ${unit})
  endforeach()
  add_library(${library}_headers OBJECT ${units})
  target_link_libraries(${library}_headers PRIVATE ${library})
endfunction()

# Proves at configure time that a real include of header (a path under the
# source folder, as code spells it) does not compile from the layer's root,
# because the root does not hold it.
#
#   vexo_check_include_refused(<source dir> <layer> <header>)
function(vexo_check_include_refused sourceDir layer header)
  if(NOT EXISTS ${sourceDir}/${header})
    message(FATAL_ERROR "The include probe names ${header}, which is not in ${sourceDir}")
  endif()
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" probe)
  set(checkDir ${CMAKE_BINARY_DIR}/layer_checks)
  file(WRITE ${checkDir}/${probe}.cpp "#include \"${header}\"\n")
  try_compile(compiles ${checkDir}/${probe}_build ${checkDir}/${probe}.cpp
    CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${CMAKE_BINARY_DIR}/include_roots/${layer}"
    CXX_STANDARD 20
    OUTPUT_VARIABLE output)
  # GCC says "x.h: No such file or directory", Clang "'x.h' file not found".
  string(REGEX MATCH "${header}('|:) (No such file or directory|file not found)" notFound "${output}")
  if(compiles OR NOT notFound)
    message(FATAL_ERROR "\"${header}\" is not refused from the ${layer} layer's include root:\n${output}")
  endif()
endfunction()

# System headers sit on the compiler's own path, which no root can hide: the
# libraries that belong to upper layers are refused by name instead. Fails
# when a source of one of the layers includes a header matching the pattern
# (a regular expression of the spelling inside <...>).
#
#   vexo_refuse_library_includes(<source dir> <pattern> <layer>...)
function(vexo_refuse_library_includes sourceDir pattern)
  foreach(layer IN LISTS ARGN)
    file(GLOB_RECURSE layerCode ${sourceDir}/${layer}/*.h ${sourceDir}/${layer}/*.cpp)
    foreach(file IN LISTS layerCode)
      file(STRINGS ${file} included REGEX "^[ \t]*#[ \t]*include[ \t]*<(${pattern})")
      if(included)
        message(FATAL_ERROR "${file} of the ${layer} layer includes a library of a layer above it: ${included}")
      endif()
    endforeach()
  endforeach()
endfunction()
