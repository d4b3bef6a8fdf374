# Every target of ours builds warning-free with g++ at every optimisation level. The scripts and CI turn
# BRIMVALE_WERROR on to keep it that way; a hand-made build (another compiler version, another level) reports
# warnings without stopping. The clang build (fuzzing only) keeps the warnings but does not fail on them.
option(BRIMVALE_WERROR "Fail the build on a compiler warning (g++)" OFF)
add_library(brimvale_warnings INTERFACE)
target_compile_options(brimvale_warnings INTERFACE -Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  if(BRIMVALE_WERROR)
    target_compile_options(brimvale_warnings INTERFACE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 at -O3 reports overlapping copies inside libstdc++'s own string concatenation ("'" + s + "'") that
    # cannot happen (a known false positive of that release, gone in 13); every other level builds with it on.
    target_compile_options(brimvale_warnings INTERFACE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
  if(BRIMVALE_SANITIZE)
    # Sanitizer instrumentation at -O1 makes g++'s flow analysis report uninitialised values, buffer sizes and bounds that
    # are not (inside <regex>, <functional> and vector::resize); the plain build keeps both warnings.
    target_compile_options(brimvale_warnings INTERFACE -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
  endif()
endif()
