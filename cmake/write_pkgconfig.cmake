# Run by `cmake --install`: writes PC_OUTPUT from PC_TEMPLATE for the prefix
# of this install (CMAKE_INSTALL_PREFIX is the --prefix given here). The
# template may use @CMAKE_INSTALL_PREFIX@, @PC_VERSION@, @PC_LIBDIR_VALUE@
# and @PC_INCLUDEDIR_VALUE@ (the folders, below ${prefix} when relative).
foreach(dir IN ITEMS LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${PC_${dir}}")
    set(PC_${dir}_VALUE "${PC_${dir}}")
  else()
    set(PC_${dir}_VALUE "\${prefix}/${PC_${dir}}")
  endif()
endforeach()
configure_file("${PC_TEMPLATE}" "${PC_OUTPUT}" @ONLY)
