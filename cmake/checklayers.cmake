# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the direction of the dependencies between the folders of src/:
#
#   base <- engine <- tape <- app <- cli
#                             app <- ui
#   convert, settings and about use engine and base at most; app uses them all;
#   the terminal (cli) and the desktop shell (ui) use every core folder, and
#   nothing uses them.
#
# Only ui/ may include a Qt header: the core and the terminal stay free of Qt.
# Within ui/ no two units may include each other, directly or around a circle
# (a unit is a header with its sources: mainwindow/mainwindow.h with
# mainwindow.cpp and mainwindow_keys.cpp).
#
# Run by CTest: cmake -DNUMARILL_SOURCE_DIR=<project root> -P cmake/checklayers.cmake
cmake_minimum_required(VERSION 3.25)

set(core base engine tape convert settings about app)
set(uses_base base)
set(uses_engine base engine)
set(uses_tape base engine tape)
set(uses_convert base engine convert)
set(uses_settings base engine settings)
set(uses_about base engine about)
set(uses_app ${core})
set(uses_cli ${core} cli)
set(uses_ui ${core} ui)

set(src "${NUMARILL_SOURCE_DIR}/src")
file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
list(SORT files)

# The unit of a file of ui/: its path without the extension and without a
# "_part" suffix, e.g. ui/mainwindow/mainwindow.
function(unit_of file out)
  string(REGEX REPLACE "(_[a-z0-9]+)?\\.(h|cpp)$" "" unit "${file}")
  set(${out} "${unit}" PARENT_SCOPE)
endfunction()

set(problems "")
set(units "")
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  if(NOT DEFINED uses_${folder})
    string(APPEND problems "  ${file}: the folder ${folder}/ has no place in the layers\n")
    continue()
  endif()
  file(STRINGS "${src}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
  if(folder STREQUAL "ui")
    unit_of("${file}" unit)
    list(APPEND units "${unit}")
    string(MAKE_C_IDENTIFIER "${unit}" id)
  endif()
  foreach(line IN LISTS includes)
    if(line MATCHES "<Q[A-Za-z]*>" AND NOT folder STREQUAL "ui")
      string(APPEND problems "  ${file}: only ui/ may include Qt (${line})\n")
    endif()
    if(line MATCHES "\"([a-z]+)/[^\"]*\"")
      set(used "${CMAKE_MATCH_1}")
      if(NOT used IN_LIST uses_${folder})
        string(APPEND problems "  ${file}: ${folder}/ may not use ${used}/ (${CMAKE_MATCH_0})\n")
      elseif(folder STREQUAL "ui" AND used STREQUAL "ui" AND line MATCHES "\"(ui/[^\"]*)\"")
        unit_of("${CMAKE_MATCH_1}" included)
        if(NOT included STREQUAL unit)
          list(APPEND deps_${id} "${included}")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

# The units that `unit` includes and that are still in `remaining`.
function(remaining_deps unit out)
  string(MAKE_C_IDENTIFIER "${unit}" id)
  set(found "")
  foreach(dep IN LISTS deps_${id})
    if(dep IN_LIST remaining)
      list(APPEND found "${dep}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Peel off units that include no remaining unit, then units that no remaining
# unit includes; what is left includes itself around a circle.
list(REMOVE_DUPLICATES units)
set(remaining ${units})
set(peeled TRUE)
while(peeled)
  set(peeled FALSE)
  set(included_by_remaining "")
  foreach(unit IN LISTS remaining)
    string(MAKE_C_IDENTIFIER "${unit}" id)
    list(APPEND included_by_remaining ${deps_${id}})
  endforeach()
  foreach(unit IN LISTS remaining)
    remaining_deps("${unit}" open_deps)
    if(NOT open_deps OR NOT unit IN_LIST included_by_remaining)
      list(REMOVE_ITEM remaining "${unit}")
      set(peeled TRUE)
    endif()
  endforeach()
endwhile()
foreach(unit IN LISTS remaining)
  remaining_deps("${unit}" shown)
  list(JOIN shown ", " shown)
  string(APPEND problems "  ${unit} is on a circle of includes: it includes ${shown}\n")
endforeach()

if(problems)
  message(FATAL_ERROR "Includes against the direction of the layers:\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} files of src/ keep to the layers")
