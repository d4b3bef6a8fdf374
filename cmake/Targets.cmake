# The targets are found by folder, so adding a source file never needs an edit here:
#   src/engine/**        -> brimvale_engine   (the stand-in engine; knows nothing of the app)
#   src/platform/**      -> brimvale_platform (phone and SDK stand-ins)
#   src/<layer>/**       -> brimvale_<layer>  (one library a layer; brimvale_app is all of them)
#   src/app/             -> brimvale_app_root (the composition root) + the brimvale executable (main.cpp), in
#                           its own CMakeLists.txt
#   tools/<name>/        -> executable <name>
#   tests/<dir>/*_test.cpp -> one GoogleTest executable per folder, test_<dir_with_underscores> (label: the top
#                           folder; an e2e/ folder's: e2e)
#   tests/support/       -> brimvale_test_support (on brimvale_app_root), linked into every test executable
#   bench/*_bench.cpp    -> one Google Benchmark executable each
#   **/*_fuzz.cpp        -> a libFuzzer target (BRIMVALE_FUZZ) or a corpus replayer (normal builds)
# Static libraries drop objects nobody references, so nothing may rely on self-registering
# static initialisers: registration functions are called explicitly at start-up.


function(_brimvale_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(FILTER files EXCLUDE REGEX "_fuzz\\.cpp$")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(_brimvale_library name)
  _brimvale_sources(srcs ${ARGN})
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PUBLIC
    BRIMVALE_VERSION="${PROJECT_VERSION}"
    BRIMVALE_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    BRIMVALE_PACKAGE_DIR="${BRIMVALE_PACKAGE_DIR}")
  target_link_libraries(${name} PRIVATE brimvale_warnings)
endfunction()

# One static library a layer, linked only to the layer below it (the layer table of docs/architecture.md; the
# layer test keeps the includes to it). brimvale_app is every layer together, for the executables.
set(BRIMVALE_LAYERS framework storage content paint ads_analytics ui app_shell)
set(BRIMVALE_FAMILIES paint_ui home daily_story_events picture_room devtools)

function(brimvale_add_libraries)
  _brimvale_library(brimvale_engine src/engine)
  target_link_libraries(brimvale_engine PUBLIC brimvale_deps)
  _brimvale_library(brimvale_platform src/platform)
  target_link_libraries(brimvale_platform PUBLIC brimvale_engine)
  set(below brimvale_platform)
  foreach(layer IN LISTS BRIMVALE_LAYERS)
    _brimvale_library(brimvale_${layer} src/${layer})
    target_link_libraries(brimvale_${layer} PUBLIC ${below})
    set(below brimvale_${layer})
  endforeach()
  add_library(brimvale_app INTERFACE)
  foreach(family IN LISTS BRIMVALE_FAMILIES)
    _brimvale_library(brimvale_${family} src/${family})
    target_link_libraries(brimvale_${family} PUBLIC ${below})
    target_link_libraries(brimvale_app INTERFACE brimvale_${family})
  endforeach()
endfunction()

function(brimvale_add_tools)
  file(GLOB tool_dirs LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tools/*)
  foreach(dir IN LISTS tool_dirs)
    if(IS_DIRECTORY ${dir})
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
      if(srcs)
        get_filename_component(tool ${dir} NAME)
        add_executable(${tool} ${srcs})
        target_link_libraries(${tool} PRIVATE brimvale_app brimvale_warnings)
      endif()
    endif()
  endforeach()
endfunction()

function(brimvale_add_tests)
  file(GLOB_RECURSE support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  if(NOT support)
    set(support ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(brimvale_test_support STATIC ${support})
  target_include_directories(brimvale_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests ${HTTPLIB_INCLUDE_DIR})
  target_link_libraries(brimvale_test_support PUBLIC brimvale_app_root GTest::gtest GTest::gmock ${HTTPLIB_LIBRARY}
    PRIVATE brimvale_warnings)

  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*_test.cpp)
  set(test_dirs)
  foreach(t IN LISTS tests)
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND test_dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES test_dirs)
  include(GoogleTest)
  foreach(d IN LISTS test_dirs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${d})
    string(REPLACE "/" "_" exe "test_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    # tests/tools/<tool>/ also compiles that tool's sources, all but its main.cpp.
    if(rel MATCHES "^tools/([^/]+)")
      set(tool_dir ${PROJECT_SOURCE_DIR}/tools/${CMAKE_MATCH_1})
      file(GLOB_RECURSE tool_srcs CONFIGURE_DEPENDS ${tool_dir}/*.cpp)
      list(FILTER tool_srcs EXCLUDE REGEX "/main\\.cpp$")
      list(APPEND srcs ${tool_srcs})
    endif()
    add_executable(${exe} ${srcs})
    target_link_libraries(${exe} PRIVATE brimvale_test_support brimvale_warnings)
    if(rel MATCHES "^tools/")
      target_include_directories(${exe} PRIVATE ${tool_dir})
    endif()
    if(NOT EXISTS ${d}/main.cpp)
      target_link_libraries(${exe} PRIVATE GTest::gtest_main)
    endif()
    string(REGEX MATCH "^[^/]+" top ${rel})
    set(props LABELS ${top} TIMEOUT 300)
    # tests/**/e2e/: runs of the real executable, labelled e2e (a pass may leave them out) and one at a time.
    if(rel MATCHES "(^|/)e2e$")
      set(props LABELS e2e RESOURCE_LOCK e2e TIMEOUT 300)
    endif()
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR} PROPERTIES ${props})
  endforeach()
endfunction()

function(brimvale_add_benchmarks)
  file(GLOB benches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(b IN LISTS benches)
    get_filename_component(name ${b} NAME_WE)
    add_executable(${name} ${b})
    target_link_libraries(${name} PRIVATE brimvale_app_root benchmark::benchmark PkgConfig::PIXMAN
      ${OpenCV_LIBS} brimvale_warnings)
    target_include_directories(${name} PRIVATE ${OpenCV_INCLUDE_DIRS})
  endforeach()
endfunction()

# Each fuzz target defines LLVMFuzzerTestOneInput. With BRIMVALE_FUZZ (clang) it links libFuzzer;
# otherwise it is built with a small replayer so that it compiles with the rest.
function(_brimvale_fuzz_targets out)
  file(GLOB_RECURSE f CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*_fuzz.cpp ${PROJECT_SOURCE_DIR}/tools/*_fuzz.cpp)
  set(${out} ${f} PARENT_SCOPE)
endfunction()

function(brimvale_add_fuzzers)
  _brimvale_fuzz_targets(targets)
  foreach(f IN LISTS targets)
    get_filename_component(name ${f} NAME_WE)
    add_executable(${name} ${f})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize=function)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    # A fuzz target links its own layer (and so the ones below), so building only the fuzz targets leaves the
    # layers above it unbuilt.
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
    set(layer_lib brimvale_app)
    if(rel MATCHES "^src/([^/]+)/")
      if(TARGET brimvale_${CMAKE_MATCH_1})
        set(layer_lib brimvale_${CMAKE_MATCH_1})
      endif()
    endif()
    target_link_libraries(${name} PRIVATE ${layer_lib})
  endforeach()
endfunction()

if(NOT BRIMVALE_FUZZ)
  function(brimvale_add_fuzz_replayers)
    _brimvale_fuzz_targets(targets)
    foreach(f IN LISTS targets)
      get_filename_component(name ${f} NAME_WE)
      add_executable(${name}_replay ${f} ${PROJECT_SOURCE_DIR}/cmake/fuzz_replay_main.cpp)
      target_link_libraries(${name}_replay PRIVATE brimvale_app brimvale_warnings)
    endforeach()
  endfunction()
endif()
