include_guard(GLOBAL)

# The help document the desktop program shows: HTML pages and their style sheet
# in resources/help.
set(NUMARILL_HELP_DIR "${CMAKE_CURRENT_LIST_DIR}/../resources/help"
    CACHE INTERNAL "The help document's folder")

# numarill_copy_help(target) keeps a copy of the help document in the folder
# "help" beside the executable `target`, refreshed whenever a page changes.
function(numarill_copy_help target)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  file(GLOB pages CONFIGURE_DEPENDS "${NUMARILL_HELP_DIR}/*.html" "${NUMARILL_HELP_DIR}/*.css")
  set(copies)
  foreach(page IN LISTS pages)
    get_filename_component(name "${page}" NAME)
    add_custom_command(
      OUTPUT "${dir}/help/${name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${page}" "${dir}/help/${name}"
      DEPENDS "${page}"
      VERBATIM)
    list(APPEND copies "${dir}/help/${name}")
  endforeach()
  add_custom_target(${target}_help ALL DEPENDS ${copies}
                    COMMENT "Copying the help document beside ${target}")
  add_dependencies(${target} ${target}_help)
endfunction()
