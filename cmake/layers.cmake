# The editor's libraries stand in layers, lowest first; a library may use
# (link and include) only itself and the layers below its own:
#   base      image, ops, the panels' and effects' pure arithmetic, HUETAB,
#             the log and the resources: no editor header at all
#   core      editor/: the document state and what every command, panel and
#             window shares, and the command bodies the panels confirm
#   features  panels/ and effects/ windows and commands, side by side and
#             blind to each other
#   shell     app/: start-up, the main and display windows, the dispatch
#   program   the kavora executable
# Libraries on base may use one another (their own link order keeps them
# apart); above base, a library beside one's own is as out of reach as one
# above. kavora_layer() puts a target on a layer; the ctest test
# layer_check reads every layered target's files and links and fails on a
# step upwards or sideways, and on a file of a layered folder that no
# library lists.
#
# Apart from the layers, kavora_self_contained() marks a library that may
# include nothing but its own files (the session library: nothing of the
# backend, the desktop, drawing, fonts or controls); the check fails on
# any quoted #include of such a library that names a file it does not list.
set(KAVORA_LAYERS base core features shell program)

function(kavora_self_contained target)
  set_property(GLOBAL APPEND PROPERTY KAVORA_SELF_CONTAINED_TARGETS ${target})
endfunction()

# The absolute paths of a target's listed files.
function(kavora_target_files target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(files "")
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${dir})
    list(APPEND files ${path})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(kavora_layer target layer)
  list(FIND KAVORA_LAYERS ${layer} rank)
  if(rank LESS 0)
    message(FATAL_ERROR "kavora_layer(${target} ${layer}): the layers are ${KAVORA_LAYERS}")
  endif()
  set_property(GLOBAL APPEND PROPERTY KAVORA_LAYERED_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY KAVORA_LAYER_RANK ${rank})
endfunction()

# Writes what the check reads, after every folder has declared its targets,
# and adds the check to ctest.
function(kavora_add_layer_check)
  get_property(targets GLOBAL PROPERTY KAVORA_LAYERED_TARGETS)
  set(manifest "set(LAYER_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(LAYER_NAMES \"${KAVORA_LAYERS}\")\n")
  string(APPEND manifest "set(LAYER_TARGETS \"${targets}\")\n")
  foreach(target IN LISTS targets)
    get_target_property(rank ${target} KAVORA_LAYER_RANK)
    get_target_property(links ${target} LINK_LIBRARIES)
    kavora_target_files(${target} files)
    set(layered_links "")
    foreach(link IN LISTS links)
      if(link IN_LIST targets)
        list(APPEND layered_links ${link})
      endif()
    endforeach()
    string(APPEND manifest "set(LAYER_${target}_RANK ${rank})\n")
    string(APPEND manifest "set(LAYER_${target}_FILES \"${files}\")\n")
    string(APPEND manifest "set(LAYER_${target}_LINKS \"${layered_links}\")\n")
  endforeach()
  get_property(closed GLOBAL PROPERTY KAVORA_SELF_CONTAINED_TARGETS)
  string(APPEND manifest "set(CLOSED_TARGETS \"${closed}\")\n")
  foreach(target IN LISTS closed)
    kavora_target_files(${target} files)
    string(APPEND manifest "set(CLOSED_${target}_FILES \"${files}\")\n")
  endforeach()
  set(manifest_file ${PROJECT_BINARY_DIR}/layers_manifest.cmake)
  file(WRITE ${manifest_file} "${manifest}")
  add_test(NAME layer_check
           COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest_file} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)

  # The check on a fixture that crosses its layers in each way it knows: a
  # core library linking the shell, including a shell header, a header
  # that no library lists, and a self-contained library including a file
  # of another. The test passes when all four are reported.
  set(fixture ${PROJECT_SOURCE_DIR}/tests/layer_check)
  set(fixture_manifest ${PROJECT_BINARY_DIR}/layers_fixture_manifest.cmake)
  file(WRITE ${fixture_manifest}
       "set(LAYER_ROOT \"${fixture}\")\nset(LAYER_NAMES \"${KAVORA_LAYERS}\")\n"
       "set(LAYER_TARGETS \"low;high\")\n"
       "set(LAYER_low_RANK 1)\nset(LAYER_low_FILES \"${fixture}/core/low.cpp\")\nset(LAYER_low_LINKS \"high\")\n"
       "set(LAYER_high_RANK 3)\nset(LAYER_high_FILES \"${fixture}/shell/high.h\")\nset(LAYER_high_LINKS \"\")\n"
       "set(CLOSED_TARGETS \"closed\")\nset(CLOSED_closed_FILES \"${fixture}/closed/closed.cpp\")\n")
  add_test(NAME layer_check_finds_crossings
           COMMAND ${CMAKE_COMMAND} -DMANIFEST=${fixture_manifest} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  set_tests_properties(layer_check_finds_crossings PROPERTIES PASS_REGULAR_EXPRESSION
    "low \\(core\\) links high \\(shell\\).*core/low.cpp of low \\(core\\) includes shell/high.h of high \\(shell\\).*core/stray.h is listed by no library.*closed/closed.cpp of closed includes shell/high.h from outside it")
endfunction()
