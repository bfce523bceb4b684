# SPDX-License-Identifier: GPL-3.0-or-later
include_guard(GLOBAL)

# The publication date the About box shows.
set(NUMARILL_PUBLICATION_DATE "August, 2002" CACHE STRING "Publication date in the version information")
option(NUMARILL_PRERELEASE "Flag the programs' version information as a prerelease (beta)" OFF)

# numarill_embed_version_info(target) gives the executable `target` the
# project's version information: a VS_VERSIONINFO block generated at build time
# from PROJECT_VERSION, linked into the ELF section ".vs_version_info", where the
# About box finds it. Call it in the directory that defines the target; the
# generator target numarill_versioninfogen comes from src/about.
function(numarill_embed_version_info target)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(flags 0)
  if(NUMARILL_PRERELEASE)
    set(flags 2)
  endif()
  set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}_versioninfo.cpp")
  set(block "${CMAKE_CURRENT_BINARY_DIR}/${target}_versioninfo.bin")
  add_custom_command(
    OUTPUT "${source}" "${block}"
    COMMAND numarill_versioninfogen "${source}" "${block}" "${PROJECT_VERSION}"
            "${NUMARILL_PUBLICATION_DATE}" "${name}" "${name}" ${flags}
    DEPENDS numarill_versioninfogen
    COMMENT "Generating the version information of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE "${source}")
endfunction()
