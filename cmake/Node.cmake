set(node_modules ${PROJECT_SOURCE_DIR}/node_modules)
if(NOT EXISTS ${node_modules}/node-addon-api OR NOT EXISTS ${node_modules}/node-api-headers)
  message(FATAL_ERROR "The Node-API headers are missing. Run scripts/setup.")
endif()

add_library(node_api INTERFACE)
target_include_directories(node_api SYSTEM INTERFACE ${node_modules}/node-addon-api
                                                     ${node_modules}/node-api-headers/include)
# Every C++ exception becomes a JavaScript one, or is dropped when a terminated worker can take none.
target_compile_definitions(node_api INTERFACE NAPI_VERSION=8 NODE_ADDON_API_DISABLE_DEPRECATED
  NODE_ADDON_API_CPP_EXCEPTIONS NODE_ADDON_API_CPP_EXCEPTIONS_ALL NODE_API_SWALLOW_UNTHROWABLE_EXCEPTIONS)

# quorvo_addon(<name> SOURCES <file>... [EXPORTS <version script>] [LINK <target>...])
# <name>.node at the top of the build folder. By default it exports only the Node-API entry points.
function(quorvo_addon name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" EXPORTS "SOURCES;LINK")
  if(NOT arg_EXPORTS)
    set(arg_EXPORTS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/addon.map)
  endif()
  cmake_path(ABSOLUTE_PATH arg_EXPORTS)

  add_library(${name} SHARED ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX .node LINK_DEPENDS ${arg_EXPORTS}
                                           CXX_VISIBILITY_PRESET hidden
                                           LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
  target_link_libraries(${name} PRIVATE node_api ${arg_LINK})
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wexit-time-destructors>)
  # Without nodelete, a worker's end would unload the code under our running threads.
  # With Bsymbolic, nothing else in the process can stand in for a symbol that the add-on exports.
  target_link_options(${name} PRIVATE LINKER:-z,nodelete LINKER:-Bsymbolic
                                      LINKER:--version-script=${arg_EXPORTS})
endfunction()

# quorvo_link_whole(<target>)
# Keeps all of every static library that a target links, directly or not, whether it uses it or not.
function(quorvo_link_whole target)
  get_target_property(pending ${target} LINK_LIBRARIES)
  while(pending)
    list(POP_FRONT pending library)
    if(TARGET ${library} AND NOT library IN_LIST seen)
      list(APPEND seen ${library})
      get_target_property(type ${library} TYPE)
      if(type STREQUAL "STATIC_LIBRARY")
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
        get_property(linked TARGET ${library} PROPERTY LINK_LIBRARIES)
        list(APPEND pending ${linked})
      endif()
    endif()
  endwhile()
endfunction()

# quorvo_node_test(<name> [FOLDER <folder>])
# One test for each *.test.js below a folder, run on this build's add-ons and under its sanitizer, with a journal
# and a temporary folder of its own (tests/support/enclosed).
function(quorvo_node_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" FOLDER "")
  find_program(QUORVO_NODE node REQUIRED)

  set(environment QUORVO_BUILD_DIR=${PROJECT_BINARY_DIR})
  if(QUORVO_SANITIZE MATCHES "(a)ddress|(t)hread")
    set(runtime libclang_rt.${CMAKE_MATCH_1}${CMAKE_MATCH_2}san-${CMAKE_SYSTEM_PROCESSOR}.so)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND environment QUORVO_SANITIZER_RUNTIME=${runtime})
  endif()

  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER}/*.test.js)
  foreach(file IN LISTS files)
    cmake_path(GET file STEM stem)
    add_test(NAME ${name}.${stem}
             COMMAND enclosed -- ${QUORVO_NODE} --test-reporter=spec --test-reporter-destination=stdout
                     --test-reporter=${PROJECT_SOURCE_DIR}/tests/support/node/skipped.js
                     --test-reporter-destination=stdout ${file})
    # One file starts many processes, and under a sanitizer each of them takes seconds. A file all of whose
    # tests were skipped is skipped.
    set_tests_properties(${name}.${stem} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 900 SKIP_RETURN_CODE 77)
  endforeach()
endfunction()
