# What `cmake --install BUILD --prefix PREFIX` puts where (GNUInstallDirs;
# DESTDIR works, nothing outside PREFIX is written). The lists below are the
# one place that names what is installed:
#   KAVORA_INSTALLED_PROGRAMS   the programs a person runs, in bin
#   KAVORA_INSTALLED_HELPERS    the outside programs the editor starts by
#                               name, in the helper folder it looks in
#                               first (KAVORA_HELPER_DIR); targets or files
#   KAVORA_INSTALLED_LIBRARIES  shared libraries with a version in lib; the
#                               folder NAME/ holds NAME.h (installed as
#                               include/kavora/NAME.h, for C and C++) and
#                               NAME.pc.in (pkg-config)
#   KAVORA_PUBLIC_HEADERS       further headers of include/kavora (the
#                               session library's, the editor's protocol),
#                               set with the public headers' build copy in
#                               the top CMakeLists.txt
#   kavora-session              libkavora-session.so.1 with
#                               include/kavora/session.h and
#                               kavora-session.pc
set(KAVORA_INSTALLED_PROGRAMS kavora kavora-batch kavora-send)
set(KAVORA_INSTALLED_HELPERS
    xshareset ${PROJECT_SOURCE_DIR}/tools/jpeg/JPG2BMP.BAT ${PROJECT_SOURCE_DIR}/tools/jpeg/BMP2JPG.BAT)
set(KAVORA_INSTALLED_LIBRARIES huetab xshare)

# The installed programs and libraries find the libraries relative to
# themselves, so an installed tree works wherever it lies (also under
# DESTDIR, before it is moved). In the build tree they find them in the
# folders they are built in, named absolutely: CMake's own install-time
# rewrite pads the build tree's RUNPATH with an empty entry, which the
# loader reads as the current folder. So they are built with that RUNPATH
# as their install one, and the install rewrites it in place (the same
# rewrite CMake does), after removing an installed copy that no longer has
# the build tree's RUNPATH so that it is copied again.
set(KAVORA_BUILD_RUNPATH $<TARGET_FILE_DIR:kavora-session> $<TARGET_FILE_DIR:huetab> $<TARGET_FILE_DIR:xshare>)

# Installs target (KIND: RUNTIME or LIBRARY) into destination, its RUNPATH
# there being installed_rpath.
function(kavora_install_with_rpath target kind destination installed_rpath)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "${KAVORA_BUILD_RUNPATH}")
  set(file "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>")
  string(REPLACE ";" ":" build_rpath "${KAVORA_BUILD_RUNPATH}")
  install(CODE "
    if(EXISTS \"${file}\")
      file(RPATH_CHECK FILE \"${file}\" RPATH \"${build_rpath}\")
    endif()")
  install(TARGETS ${target} ${kind} DESTINATION ${destination})
  install(CODE "file(RPATH_CHANGE FILE \"${file}\" OLD_RPATH \"${build_rpath}\" NEW_RPATH \"${installed_rpath}\")")
endfunction()

# A program in destination: the libraries are in lib.
function(kavora_install_program target destination)
  file(RELATIVE_PATH to_lib /prefix/${destination} /prefix/${CMAKE_INSTALL_LIBDIR})
  kavora_install_with_rpath(${target} RUNTIME ${destination} "\\$ORIGIN/${to_lib}")
endfunction()

foreach(program IN LISTS KAVORA_INSTALLED_PROGRAMS)
  kavora_install_program(${program} ${CMAKE_INSTALL_BINDIR})
endforeach()

foreach(helper IN LISTS KAVORA_INSTALLED_HELPERS)
  if(TARGET ${helper})
    kavora_install_program(${helper} ${KAVORA_HELPER_DIR})
  else()
    install(PROGRAMS ${helper} DESTINATION ${KAVORA_HELPER_DIR})
  endif()
endforeach()

# A library in lib with its pkg-config file. The libraries find the session
# library beside themselves.
function(kavora_install_library library template)
  kavora_install_with_rpath(${library} LIBRARY ${CMAKE_INSTALL_LIBDIR} "\\$ORIGIN")
  # The .pc file is written at install time, for the prefix the install
  # really goes to (--prefix may differ from the configured one), straight
  # into the destination, so that two installs of one build do not share
  # a file.
  get_target_property(version ${library} VERSION)
  install(CODE "
    set(PC_TEMPLATE \"${template}\")
    set(PC_NAME \"${library}.pc\")
    set(PC_VERSION \"${version}\")
    set(PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
    set(PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/write_pkgconfig.cmake\")")
endfunction()

foreach(library IN LISTS KAVORA_INSTALLED_LIBRARIES)
  kavora_install_library(${library} ${PROJECT_SOURCE_DIR}/${library}/${library}.pc.in)
  install(FILES ${PROJECT_SOURCE_DIR}/${library}/${library}.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kavora)
endforeach()
kavora_install_library(kavora-session ${PROJECT_SOURCE_DIR}/platform/session/kavora-session.pc.in)

install(FILES ${KAVORA_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kavora)

install(FILES ${PROJECT_SOURCE_DIR}/resources/kavora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KAVORA_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS KAVORA_ICON_SIZES)
  install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/kavora.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/editor.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The manual pages, with the project's version filled in.
foreach(page IN ITEMS kavora kavora-batch kavora-send)
  set(VERSION ${PROJECT_VERSION})
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${page}.1 ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# One completion file for the three programs, under each one's name so that
# bash-completion finds it when the program is first completed.
foreach(program IN LISTS KAVORA_INSTALLED_PROGRAMS)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/kavora.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()
