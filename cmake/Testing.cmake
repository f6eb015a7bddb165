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

# zorvane_add_tests(<prefix> LIBS <libs...>): one executable per tests/*.cpp in or below the calling folder.
function(zorvane_add_tests prefix)
  if(NOT ZORVANE_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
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
    gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ZORVANE_TEST_TIMEOUT})
  endforeach()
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
