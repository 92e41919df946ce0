# Prefers Clang when the user names no compiler. Runs before project().
if(NOT DEFINED CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
  find_program(QUORVO_CLANG NAMES clang++-19 clang++)
  if(QUORVO_CLANG)
    set(CMAKE_CXX_COMPILER ${QUORVO_CLANG})
  endif()
endif()
