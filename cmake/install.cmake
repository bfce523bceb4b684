# SPDX-License-Identifier: GPL-3.0-or-later
include_guard(GLOBAL)
include(GNUInstallDirs)

# The installed layout (cmake --install; DESTDIR is honoured):
#   <prefix>/lib/numarill/          the programs and the files they read beside
#                                   themselves: convert.dat and the help folder
#   <prefix>/bin/numarill, numarill-cli
#                                   relative symbolic links to those programs, so
#                                   "beside the program" still holds through them
#   <prefix>/share/...              desktop entry, AppStream metainfo, icons in
#                                   the hicolor theme, the MIME type of tape files
#                                   and the manual pages
set(NUMARILL_INSTALL_PROGRAMDIR "lib/numarill"
    CACHE STRING "Folder under the prefix that holds the programs and their files")
set(NUMARILL_APP_ID "org.kestrin.Numarill")

set(numarill_resources "${PROJECT_SOURCE_DIR}/resources")
set(numarill_generated "${PROJECT_BINARY_DIR}/install")

# numarill_install_program(target) installs the program into the program folder
# and a relative link to it into the bin folder.
function(numarill_install_program target)
  # The programs link only system libraries: no run path of their own (Qt's
  # project setup would give them one relative to the program folder).
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "")
  install(TARGETS ${target} RUNTIME DESTINATION "${NUMARILL_INSTALL_PROGRAMDIR}")
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  file(RELATIVE_PATH link_target "/prefix/${CMAKE_INSTALL_BINDIR}"
       "/prefix/${NUMARILL_INSTALL_PROGRAMDIR}/${name}")
  install(CODE "
    set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bindir}\")
    message(STATUS \"Installing: \${bindir}/${name} -> ${link_target}\")
    file(CREATE_LINK \"${link_target}\" \"\${bindir}/${name}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${bindir}/${name}\")
  ")
endfunction()

configure_file("${numarill_resources}/man/numarill-cli.1.in" "${numarill_generated}/numarill-cli.1"
               @ONLY)
numarill_install_program(numarill-cli)
install(FILES "${numarill_resources}/convert.dat" DESTINATION "${NUMARILL_INSTALL_PROGRAMDIR}")
install(FILES "${numarill_generated}/numarill-cli.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

if(NUMARILL_BUILD_GUI)
  numarill_install_program(numarill)
  install(DIRECTORY "${numarill_resources}/help/"
          DESTINATION "${NUMARILL_INSTALL_PROGRAMDIR}/help"
          FILES_MATCHING PATTERN "*.html" PATTERN "*.css")

  configure_file("${numarill_resources}/man/numarill.1.in" "${numarill_generated}/numarill.1" @ONLY)
  configure_file("${numarill_resources}/desktop/${NUMARILL_APP_ID}.metainfo.xml.in"
                 "${numarill_generated}/${NUMARILL_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${numarill_generated}/numarill.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
  install(FILES "${numarill_resources}/desktop/${NUMARILL_APP_ID}.desktop"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
  install(FILES "${numarill_generated}/${NUMARILL_APP_ID}.metainfo.xml"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
  install(FILES "${numarill_resources}/desktop/${NUMARILL_APP_ID}.mime.xml"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/mime/packages"
          RENAME "${NUMARILL_APP_ID}.xml")
  foreach(size 16 32 48 64 128 256)
    install(FILES "${numarill_resources}/images/numarill-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps"
            RENAME "${NUMARILL_APP_ID}.png")
  endforeach()
  install(FILES "${numarill_resources}/images/numarill.svg"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
          RENAME "${NUMARILL_APP_ID}.svg")

  # Installed straight into a live system (no DESTDIR, as a package would use),
  # the caches of MIME types, desktop entries and icons are brought up to date so
  # that file managers open tape files in Numarill at once. Packages leave this to
  # the system's triggers.
  install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
      set(share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}\")
      find_program(update_mime update-mime-database)
      find_program(update_desktop update-desktop-database)
      find_program(update_icons gtk-update-icon-cache)
      if(update_mime)
        execute_process(COMMAND \"\${update_mime}\" \"\${share}/mime\")
      endif()
      if(update_desktop)
        execute_process(COMMAND \"\${update_desktop}\" -q \"\${share}/applications\")
      endif()
      if(update_icons)
        execute_process(COMMAND \"\${update_icons}\" -q -t \"\${share}/icons/hicolor\")
      endif()
    endif()
  ")
endif()
