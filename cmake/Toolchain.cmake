if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  message(FATAL_ERROR "GCC before 13 frees aggregate arguments of an awaited call twice. "
                      "Use Clang 19 or GCC 13 and later.")
endif()

set(CMAKE_CXX_STANDARD 23)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Designated initialisers leave optional fields out on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
add_compile_options(-fno-semantic-interposition -ffunction-sections -fdata-sections)
add_link_options(LINKER:--gc-sections LINKER:--as-needed)

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QUORVO_HAS_LLD)
if(QUORVO_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

set(QUORVO_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
if(QUORVO_SANITIZE)
  # Not for a target whose property QUORVO_UNSANITIZED is true.
  set(sanitized $<NOT:$<BOOL:$<TARGET_PROPERTY:QUORVO_UNSANITIZED>>>)
  add_compile_options("$<${sanitized}:-fsanitize=${QUORVO_SANITIZE};-fno-sanitize-recover=all>"
                      -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options("$<${sanitized}:-fsanitize=${QUORVO_SANITIZE}>")
endif()
