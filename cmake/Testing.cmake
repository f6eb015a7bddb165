# Every tests/*.cpp file is its own GoogleTest executable, named after its folder and file
# (libquillory/tests/TypeTest.cpp -> libquillory_TypeTest), so one broken file blocks nobody else.

# Seconds a test may take; the sanitizer build's programs run several times slower.
set(ZORVANE_TEST_TIMEOUT 120 CACHE STRING "Time limit of each test, in seconds")
if(ZORVANE_BUILD_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ZORVANE_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

# A cross-compiled tree runs its test programs under CMAKE_CROSSCOMPILING_EMULATOR. A test whose
# program starts a further program of the target's architecture also needs the kernel to hand that
# one to the emulator (a binfmt handler). Where a probe program of the target cannot be started
# directly, CTest skips those tests and names them.
if(ZORVANE_BUILD_TESTS AND CMAKE_CROSSCOMPILING)
  file(WRITE ${CMAKE_BINARY_DIR}/generated/exec_probe.c "int main(void) { return 0; }\n")
  add_executable(zorvane_exec_probe ${CMAKE_BINARY_DIR}/generated/exec_probe.c)
  set_target_properties(zorvane_exec_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(ZORVANE_EXEC_PROBE ${CMAKE_BINARY_DIR}/zorvane_exec_probe)
endif()

# The test programs of a folder share one precompiled header (GoogleTest, the standard headers,
# glibmm and the headers its tests include most): made once with the first program's flags, which
# every program of the folder has too, as they link the same libraries. ccache caches no compile
# that reads a precompiled header unless its sloppiness allows it, and the header's paths differ
# from tree to tree, so a tree with ccache as its launcher keeps its cached test compiles instead.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(zorvane_test_pch_default OFF)
else()
  set(zorvane_test_pch_default ON)
endif()
option(ZORVANE_TEST_PCH "Precompile the headers the test programs share" ${zorvane_test_pch_default})

# The test programs' own sources are compiled for debugging rather than speed in an optimised
# tree: what they test is the libraries, built as the program is; the tests' bodies and the
# assertion templates they expand are most of a test compile, and -Og generates them in about
# half the time -O2 does. A sanitizer tree keeps its own flags.
if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$" AND NOT ZORVANE_SANITIZE)
  set(zorvane_test_optimize_default "-Og")
else()
  set(zorvane_test_optimize_default "")
endif()
set(ZORVANE_TEST_OPTIMIZE "${zorvane_test_optimize_default}" CACHE STRING
    "Optimisation flag of the test programs' own sources (empty: the tree's)")

# zorvane_add_tests(<prefix> LIBS <libs...> [PRECOMPILE <headers...>]
#                   [STARTING_TARGET_PROGRAMS <tests...>]): one executable per tests/*.cpp in or
# below the calling folder; the headers, as for target_precompile_headers, are precompiled once for
# all of them (see above); the named tests (Suite.Name) start programs built for the target, see
# above.
function(zorvane_add_tests prefix)
  if(NOT ZORVANE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS;PRECOMPILE;STARTING_TARGET_PROGRAMS" ${ARGN})
  set(pch_owner "")
  file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER test_sources INCLUDE REGEX "/tests/[^/]+\\.cpp$")
  foreach(source ${test_sources})
    get_filename_component(name ${source} NAME_WE)
    # Tests of a subfolder carry its path: zorvane/Data/Options/tests/X.cpp -> zorvane_Data_Options_X.
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${source})
    get_filename_component(rel_dir ${rel} DIRECTORY)
    string(REGEX REPLACE "/?tests$" "" rel_dir "${rel_dir}")
    string(REPLACE "/" "_" rel_dir "${rel_dir}")
    if(rel_dir)
      set(target ${prefix}_${rel_dir}_${name})
    else()
      set(target ${prefix}_${name})
    endif()
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    if(ZORVANE_TEST_OPTIMIZE)
      target_compile_options(${target} PRIVATE ${ZORVANE_TEST_OPTIMIZE})
    endif()
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ZORVANE_TEST_TIMEOUT})
    if(ZORVANE_TEST_PCH AND ARG_PRECOMPILE)
      if(pch_owner)
        target_precompile_headers(${target} REUSE_FROM ${pch_owner})
      else()
        target_precompile_headers(${target} PRIVATE ${ARG_PRECOMPILE})
        set(pch_owner ${target})
      endif()
    endif()
  endforeach()
  if(ARG_STARTING_TARGET_PROGRAMS AND CMAKE_CROSSCOMPILING)
    # Read by CTest after the discovered tests of this folder.
    set(skip_file ${CMAKE_CURRENT_BINARY_DIR}/starting_target_programs.cmake)
    set(ZORVANE_TARGET_PROGRAM_TESTS "")
    foreach(test ${ARG_STARTING_TARGET_PROGRAMS})
      string(APPEND ZORVANE_TARGET_PROGRAM_TESTS " [=[${test}]=]")
    endforeach()
    configure_file(${CMAKE_SOURCE_DIR}/cmake/StartingTargetPrograms.cmake.in ${skip_file} @ONLY)
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${skip_file})
  endif()
endfunction()

# zorvane_add_benchmarks(<prefix> LIBS <libs...>): one executable per bench/*.cpp, outside CTest.
function(zorvane_add_benchmarks prefix)
  if(NOT ZORVANE_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(source ${bench_sources})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${prefix}_${name} ${source})
    target_link_libraries(${prefix}_${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  endforeach()
endfunction()
