# Fails when a file of the data model includes a header of the project from outside the data
# model, the number kinds, the libraries and the device paths, or a header of SDL, GTK+, GDK or
# VTE: the data model draws nothing and edits nothing.
# -DFILE_LIST=<file naming the checked files, one a line> -DSTAMP=<file touched when all pass>
file(STRINGS ${FILE_LIST} files)
set(wrong "")
foreach(file IN LISTS files)
  if(NOT file)
    continue()
  endif()
  file(STRINGS ${file} toolkit REGEX "^[ \t]*#[ \t]*include[ \t]*<(SDL|gtk/|gdk/|vte/)")
  foreach(line IN LISTS toolkit)
    string(APPEND wrong "\n  ${file}: ${line}")
  endforeach()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "^(Data|Numbers|libquillory|libvelkin|pnd)/" AND
       NOT header STREQUAL "DevicePaths.h")
      string(APPEND wrong "\n  ${file}: \"${header}\"")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "The data model includes what it may not use:${wrong}")
endif()
file(TOUCH ${STAMP})
