# quorvo_library(<name> [FOLDER <folder>] [PUBLIC <target>...] [PRIVATE <target>...])
# A static library of every source file below a folder, by default the current one.
function(quorvo_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" FOLDER "PUBLIC;PRIVATE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  target_precompile_headers(${name} REUSE_FROM common_headers)
  # Our threads outlive the host's exit handlers, so nothing of ours may be destroyed by one.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:Clang>:-Wexit-time-destructors>)
endfunction()

# quorvo_test(<name> [FOLDER <folder>] LINK <target>...)
# A GoogleTest program of every *Test.cpp below a folder. Each test runs in a process of its own.
function(quorvo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" FOLDER LINK)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${arg_FOLDER}/*Test.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LINK} test_support test_main)
  target_precompile_headers(${name} REUSE_FROM test_headers)
  quorvo_enclose(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()

# quorvo_enclose(<target>)
# Runs each test of a GoogleTest program, and the listing of them, with a journal and a temporary folder of its
# own (tests/support/enclosed): gtest_discover_tests puts the target's emulator before the program.
function(quorvo_enclose target)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/enclosed;--")
  add_dependencies(${target} enclosed)
endfunction()
