# SPDX-License-Identifier: GPL-3.0-or-later
include_guard(GLOBAL)

# The files the programs read from their own folder: the shipped conversion
# data, and the help document (HTML pages and their style sheet).
set(NUMARILL_CONVERT_DATA "${CMAKE_CURRENT_LIST_DIR}/../resources/convert.dat"
    CACHE INTERNAL "The shipped conversion data file")
set(NUMARILL_HELP_DIR "${CMAKE_CURRENT_LIST_DIR}/../resources/help"
    CACHE INTERNAL "The help document's folder")

# numarill_copy_beside(target what subfolder file...) keeps copies of the files
# beside the executable `target`, in `subfolder` of its folder ("" for the
# folder itself), refreshed whenever one of them changes. `what` names the build
# target that makes them (`target`_`what`). Call it in the directory that
# defines the target.
function(numarill_copy_beside target what subfolder)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(subfolder)
    string(APPEND dir "/${subfolder}")
  endif()
  set(copies)
  foreach(file IN LISTS ARGN)
    get_filename_component(name "${file}" NAME)
    add_custom_command(
      OUTPUT "${dir}/${name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${file}" "${dir}/${name}"
      DEPENDS "${file}"
      VERBATIM)
    list(APPEND copies "${dir}/${name}")
  endforeach()
  add_custom_target(${target}_${what} ALL DEPENDS ${copies}
                    COMMENT "Copying the ${what} files beside ${target}")
  add_dependencies(${target} ${target}_${what})
endfunction()

# numarill_copy_convert_data(target): convert.dat beside `target`.
function(numarill_copy_convert_data target)
  numarill_copy_beside(${target} convert_data "" "${NUMARILL_CONVERT_DATA}")
endfunction()

# numarill_copy_help(target): the help document in the folder "help" beside
# `target`.
function(numarill_copy_help target)
  file(GLOB pages CONFIGURE_DEPENDS "${NUMARILL_HELP_DIR}/*.html" "${NUMARILL_HELP_DIR}/*.css")
  numarill_copy_beside(${target} help help ${pages})
endfunction()
