# Reading the standard library takes a small file most of its compile time, so that is done once.
# The lint works without these, and so still finds a missing include.
set(CMAKE_CXX_COMPILE_OPTIONS_PIE -fPIC) # Programs and libraries can then share them.

# quorvo_precompile(<name> [<header>...])
# A target for `target_precompile_headers(... REUSE_FROM <name>)`: what nearly every file includes, and more.
function(quorvo_precompile name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE fmt::fmt)
  target_precompile_headers(${name} PRIVATE
    <algorithm> <any> <atomic> <chrono> <condition_variable> <deque> <filesystem> <functional> <span> <thread>
    <fmt/format.h> ${PROJECT_SOURCE_DIR}/platform/dispatch/Job.h ${PROJECT_SOURCE_DIR}/platform/json/Value.h
    ${ARGN})
endfunction()

quorvo_precompile(common_headers)
