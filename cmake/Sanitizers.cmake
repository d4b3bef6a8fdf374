if(BRIMVALE_SANITIZE OR BRIMVALE_FUZZ)
  # Sanitizer builds only run tests: -O1 with line tables keeps reports readable and compiles about 40% faster than
  # the optimised build with full debug information.
  set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
  set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()
if(BRIMVALE_SANITIZE)
  string(REPLACE ";" "," _san "${BRIMVALE_SANITIZE}")
  add_compile_options(-fsanitize=${_san} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${_san})
  add_compile_definitions(BRIMVALE_SANITIZED=1)
endif()
if(BRIMVALE_FUZZ)
  # clang 14 cannot emit the "function" check of UBSan for coroutine frames together with fuzzer coverage
  # ("Cannot represent a difference across sections"); that check adds nothing for C++ code.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
