# Runs the data model's include check (cmake/CheckDataIncludes.cmake) on one small file for each
# include line below and fails unless it refuses exactly the ones marked so.
# -DCHECK=<the check script> -DWORK=<an empty folder of its own>
set(cases
    "refused|#include <gdk/gdk.h>"
    "refused|#include <gdk/gdkkeysyms.h>"
    "refused|#include <gtk/gtk.h>"
    "refused|  #  include <vte/vte.h>"
    "refused|#include <SDL/SDL.h>"
    "refused|#include <SDL.h>"
    "refused|#include \"Menus/Menu.h\""
    "refused|#include \"Editors/GdkColors.h\""
    "accepted|#include <pango/pango.h>"
    "accepted|#include <glib.h>"
    "accepted|#include <glibmm.h>"
    "accepted|#include \"Data/Color.h\""
    "accepted|#include \"libquillory/YamlObject.h\""
    "accepted|#include \"Data/Utility.h\""
    "accepted|#include \"DevicePaths.h\""
    "refused|#include \"Utility.h\""
    "accepted|// #include <gdk/gdk.h> is named in a comment only")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failed "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(GET parts 1 line)
  math(EXPR index "${index} + 1")
  set(source ${WORK}/case${index}.h)
  file(WRITE ${source} "#pragma once\n\n${line}\n")
  file(WRITE ${WORK}/files${index}.txt "${source}\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DFILE_LIST=${WORK}/files${index}.txt -DSTAMP=${WORK}/stamp${index}
            -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    set(got accepted)
  else()
    set(got refused)
  endif()
  if(NOT got STREQUAL expected)
    string(APPEND failed "\n  ${line}: ${got}, should be ${expected}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "The include check answers wrongly:${failed}")
endif()
