# Installs the build into a scratch prefix and checks that the reference and
# the function data installed are the files the build generated, and that
# the install rules take them from the build folder, not from their copies
# in the tree.
#
#   cmake -DBUILD_DIR=build -DSOURCE_DIR=. -DGENERATED_DIR=build/generated
#         -DSCRATCH=dir -DWITH_IDE=ON|OFF -P installed-generated-files.cmake
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${SCRATCH}
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(pairs "share/doc/vexo/docs/reference.md=reference.md")
set(treeCopies docs/reference.md)
if(WITH_IDE)
  list(APPEND pairs "lib/vexo/functions.json=functions.json" "lib/vexo/keywords.txt=keywords.txt")
  list(APPEND treeCopies ide/resources/functions.json ide/keywords.txt)
endif()
foreach(pair IN LISTS pairs)
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 installedFile)
  list(GET pair 1 generatedFile)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${installedFile} ${GENERATED_DIR}/${generatedFile}
                  RESULT_VARIABLE different)
  if(NOT different EQUAL 0)
    message(FATAL_ERROR "${installedFile} is not the generated ${generatedFile}")
  endif()
endforeach()

file(READ ${BUILD_DIR}/packaging/cmake_install.cmake rules)
foreach(copy IN LISTS treeCopies)
  string(FIND "${rules}" "${SOURCE_DIR}/${copy}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the install rules take the tree's copy ${copy}")
  endif()
endforeach()
string(FIND "${rules}" "${GENERATED_DIR}/reference.md" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the install rules do not take ${GENERATED_DIR}/reference.md")
endif()
file(REMOVE_RECURSE ${SCRATCH})
