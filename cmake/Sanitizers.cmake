# ZORVANE_SANITIZE: the sanitizers every target is built with (a -fsanitize= list; the asan preset
# sets address,undefined). No report is recovered from: the first one ends the process with a
# failure status, so a test that triggers one fails.
set(ZORVANE_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize= (empty: none)")

if(ZORVANE_SANITIZE)
  add_compile_options(-fsanitize=${ZORVANE_SANITIZE} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ZORVANE_SANITIZE})
  set(ZORVANE_LSAN_SUPPRESSIONS ${CMAKE_SOURCE_DIR}/scripts/sanitizers/lsan.supp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/SanitizerOptions.c.in
                 ${CMAKE_BINARY_DIR}/generated/SanitizerOptions.c @ONLY)
  add_library(zorvane_sanitizer_options OBJECT ${CMAKE_BINARY_DIR}/generated/SanitizerOptions.c)
endif()

# zorvane_sanitize_executables(<dir>): gives every program defined in or below dir the built-in
# run-time options, so a test, a program that a test starts, and a run by hand behave alike.
function(zorvane_sanitize_executables dir)
  if(NOT ZORVANE_SANITIZE)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_libraries(${target} PRIVATE zorvane_sanitizer_options)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    zorvane_sanitize_executables(${subdir})
  endforeach()
endfunction()
