# Run by `cmake --install`: writes PC_NAME from PC_TEMPLATE into the
# pkgconfig folder of PC_LIBDIR below DESTDIR and the prefix of this install
# (CMAKE_INSTALL_PREFIX is the --prefix given here), and lists it in the
# install manifest. The template may use @CMAKE_INSTALL_PREFIX@,
# @PC_VERSION@, @PC_LIBDIR_VALUE@ and @PC_INCLUDEDIR_VALUE@ (the folders,
# below ${prefix} when relative).
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${PC_${dir}}")
    set(PC_${dir}_VALUE "${PC_${dir}}")
  else()
    set(PC_${dir}_VALUE "\${prefix}/${PC_${dir}}")
  endif()
endforeach()
if(IS_ABSOLUTE "${PC_LIBDIR}")
  set(pc_folder "$ENV{DESTDIR}${PC_LIBDIR}/pkgconfig")
else()
  set(pc_folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${PC_LIBDIR}/pkgconfig")
endif()
message(STATUS "Installing: ${pc_folder}/${PC_NAME}")
configure_file("${PC_TEMPLATE}" "${pc_folder}/${PC_NAME}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${pc_folder}/${PC_NAME}")
