include_guard(GLOBAL)

# The conversion data file the programs read from their own folder.
set(NUMARILL_CONVERT_DATA "${CMAKE_CURRENT_LIST_DIR}/../resources/convert.dat"
    CACHE INTERNAL "The shipped conversion data file")

# numarill_copy_convert_data(target) keeps a copy of the shipped convert.dat
# beside the executable `target`, refreshed whenever the file changes. Call it in
# the directory that defines the target.
function(numarill_copy_convert_data target)
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  add_custom_command(
    OUTPUT "${dir}/convert.dat"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${NUMARILL_CONVERT_DATA}" "${dir}/convert.dat"
    DEPENDS "${NUMARILL_CONVERT_DATA}"
    COMMENT "Copying convert.dat beside ${target}"
    VERBATIM)
  add_custom_target(${target}_convert_data ALL DEPENDS "${dir}/convert.dat")
  add_dependencies(${target} ${target}_convert_data)
endfunction()
