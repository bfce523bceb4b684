# Checks the direction of the dependencies between the folders of src/:
#
#   base <- engine <- tape <- app <- cli
#   convert, settings and about use engine and base at most; app uses them all.
#
# A core file may include only headers of the folders its own folder may use.
# Shell files may use every core folder and are not checked: the files that
# include a Qt header or are named as the widgets are (a "u" at the end of the
# unit name: mainu.cpp, tapeu_model.h, formposu.cpp, ...), and any file that
# includes one of their headers, such as the desktop program's main.cpp. That a
# core file includes no Qt header the build itself shows: numarill_core does
# not see Qt.
#
# Run by CTest: cmake -DNUMARILL_SOURCE_DIR=<project root> -P cmake/checklayers.cmake
cmake_minimum_required(VERSION 3.25)

set(uses_base base)
set(uses_engine base engine)
set(uses_tape base engine tape)
set(uses_convert base engine convert)
set(uses_settings base engine settings)
set(uses_about base engine about)
set(uses_app base engine tape convert settings about app)
set(uses_cli base engine tape convert settings about app cli)

set(shell_name "u(_[a-z0-9]+)?$")
set(src "${NUMARILL_SOURCE_DIR}/src")
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
list(SORT files)

# The shell: first by name or a Qt header, then the files that include a shell
# header.
set(shell_files "")
set(shell_headers "")
foreach(file IN LISTS files)
  get_filename_component(unit "${file}" NAME_WE)
  file(STRINGS "${src}/${file}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
  if(unit MATCHES "${shell_name}" OR qt_includes)
    list(APPEND shell_files "${file}")
    get_filename_component(header "${file}" NAME)
    list(APPEND shell_headers "${header}")
  endif()
endforeach()

set(problems "")
foreach(file IN LISTS files)
  if(file IN_LIST shell_files)
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" folder "${file}")
  file(STRINGS "${src}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
  set(shell FALSE)
  foreach(line IN LISTS includes)
    if(line MATCHES "\"([^\"]*/)?([^\"/]+)\"" AND CMAKE_MATCH_2 IN_LIST shell_headers)
      set(shell TRUE)
    endif()
  endforeach()
  if(shell)
    continue()
  endif()

  if(NOT DEFINED uses_${folder})
    string(APPEND problems "  ${file}: the folder ${folder}/ has no place in the layers\n")
    continue()
  endif()
  foreach(line IN LISTS includes)
    if(line MATCHES "\"([a-z]+)/[^\"]*\"" AND NOT CMAKE_MATCH_1 IN_LIST uses_${folder})
      string(APPEND problems
             "  ${file}: ${folder}/ may not use ${CMAKE_MATCH_1}/ (${CMAKE_MATCH_0})\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the direction of the layers:\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files of src/ keep to the layers")
