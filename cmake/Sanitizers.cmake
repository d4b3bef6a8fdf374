if(BRIMVALE_SANITIZE)
  string(REPLACE ";" "," _san "${BRIMVALE_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_san})
  add_compile_definitions(BRIMVALE_SANITIZED=1)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 with the sanitizers at -O2 reports false "may be used uninitialized" inside libstdc++ (std::regex,
    # std::function moves); -Werror would make those fatal.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()
if(BRIMVALE_FUZZ)
  # clang 14 cannot emit the "function" check of UBSan for coroutine frames together with fuzzer coverage
  # ("Cannot represent a difference across sections"); that check adds nothing for C++ code.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
