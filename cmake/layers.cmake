# The libraries stand in layers, lowest first; a library may use (link and
# include) only itself and the layers below its own:
#   kernel    platform_kernel: platform/kernel/ and platform/text/: memory,
#             files, text widths, the basic types
#   drawing   platform_gdi: platform/gdi/, surfaces, drawing, fonts, PNG
#   session   kavora-session: the session library, platform/session/
#   windows   platform_user: platform/user/, windows, messages, input,
#             menus, painting, and the interfaces it drives the backend
#             and the desktop through
#   rooms     platform_backend, platform_desktop, platform_controls,
#             platform_process, platform_script: platform/backend/,
#             desktop/, controls/, process/, script/, blind to each other
#   composed  platform_dialogs (dialogs/, on the controls) and platform_host
#             (platform/bridge/, the session's host side, on the script
#             player)
#   assembly  platform_assembly: platform/assembly/, the session put
#             together from backend, desktop, controls, link and programs
#   base      image, ops, ops/panel_math, ops/composite, HUETAB, XSHARE,
#             the log and the resources: no editor header at all
#   tools     tools/: each tool's own folder on the base and the platform,
#             out of reach of every other layer and of the other tools
#   core      editor/: the document state and what every command, panel and
#             window shares, and the command bodies the panels confirm
#   features  panels/ and effects/ windows and commands, side by side and
#             blind to each other
#   shell     app/: start-up, the main and display windows, the dispatch
#   program   the kavora executable
# Libraries on base may use one another (their own link order keeps them
# apart), and so may the targets of one tool's folder; elsewhere a library
# beside one's own is as out of reach as one above. A file listed by
# several libraries belongs to the lowest of them, and a folder's files
# belong to one layer (a file's folder tells its layer; the program's own
# main file stands in the shell's folder). kavora_layer() puts a target on
# a layer; the ctest test layer_check reads every layered target's files
# and links and fails on a step upwards or sideways, on a file of a
# platform or editor folder above base that no library lists, and on a
# folder holding files of two layers.
# The installed public headers (KAVORA_PUBLIC_HEADERS and the libraries'
# own, include/kavora/) are interfaces of plain C types that anyone may
# include; the check fails on a quoted #include in one of them.
#
# Apart from the layers, kavora_self_contained() marks a library that may
# include nothing but its own files (the session library: nothing of the
# backend, the desktop, drawing, fonts or controls, only the two
# header-only kernel files it lists); the check fails on
# any quoted #include of such a library that names a file it does not list.
set(KAVORA_LAYERS kernel drawing session windows rooms composed assembly base tools core features shell program)

function(kavora_self_contained target)
  set_property(GLOBAL APPEND PROPERTY KAVORA_SELF_CONTAINED_TARGETS ${target})
endfunction()

# The absolute paths of a target's listed files.
function(kavora_target_files target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    set(sources "")
  endif()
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

# Puts every library and program that the folder dir declares on layer.
function(kavora_layer_folder dir layer)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
      kavora_layer(${target} ${layer})
    endif()
  endforeach()
endfunction()

# Writes what the check reads, after every folder has declared its targets,
# and adds the check to ctest.
function(kavora_add_layer_check)
  get_property(targets GLOBAL PROPERTY KAVORA_LAYERED_TARGETS)
  set(manifest "set(LAYER_ROOT \"${PROJECT_SOURCE_DIR}\")\nset(LAYER_NAMES \"${KAVORA_LAYERS}\")\n")
  string(APPEND manifest "set(LAYER_TARGETS \"${targets}\")\n")
  string(APPEND manifest "set(PUBLIC_HEADERS \"${KAVORA_PUBLIC_HEADERS};${PROJECT_SOURCE_DIR}/xshare/xshare.h;${PROJECT_SOURCE_DIR}/huetab/huetab.h\")\n")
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
    get_target_property(dir ${target} SOURCE_DIR)
    string(APPEND manifest "set(LAYER_${target}_RANK ${rank})\n")
    string(APPEND manifest "set(LAYER_${target}_DIR \"${dir}\")\n")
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

  # The folders' include picture (scripts/structure-graph.py), of the whole
  # tree and of the platform alone, every file's includes and not only the
  # libraries' lists: no arrow from a lower layer's folder to a higher one,
  # no circle, no folder on no layer.
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME structure_graph COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/structure-graph.py)
    add_test(NAME structure_graph_platform
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/structure-graph.py platform)
  endif()

  # The check on a fixture that crosses its layers in each way it knows: a
  # core library linking the shell, including a shell header, a header
  # that no library lists, a platform kernel file including a header of
  # the window layer, a window-layer file including the session's
  # assembly, a tool linking another tool, a folder holding files of the
  # session library and of the host's side, and a self-contained library
  # including a file of another. The test passes when all eight are
  # reported.
  set(fixture ${PROJECT_SOURCE_DIR}/tests/layer_check)
  set(fixture_manifest ${PROJECT_BINARY_DIR}/layers_fixture_manifest.cmake)
  foreach(layer IN ITEMS kernel session windows composed assembly tools core shell)
    list(FIND KAVORA_LAYERS ${layer} ${layer}_rank)
  endforeach()
  file(WRITE ${fixture_manifest}
       "set(LAYER_ROOT \"${fixture}\")\nset(LAYER_NAMES \"${KAVORA_LAYERS}\")\n"
       "set(LAYER_TARGETS \"low;high;kernel;session;windows;host;assembly;batch;send\")\n"
       "set(LAYER_low_RANK ${core_rank})\nset(LAYER_low_FILES \"${fixture}/core/low.cpp\")\nset(LAYER_low_LINKS \"high\")\n"
       "set(LAYER_high_RANK ${shell_rank})\nset(LAYER_high_FILES \"${fixture}/shell/high.h\")\nset(LAYER_high_LINKS \"\")\n"
       "set(LAYER_kernel_RANK ${kernel_rank})\nset(LAYER_kernel_FILES \"${fixture}/platform/kernel/file.cpp\")\n"
       "set(LAYER_session_RANK ${session_rank})\nset(LAYER_session_FILES \"${fixture}/platform/bridge/joining.h\")\n"
       "set(LAYER_windows_RANK ${windows_rank})\nset(LAYER_windows_FILES \"${fixture}/platform/user/window.h;${fixture}/platform/user/window.cpp\")\n"
       "set(LAYER_host_RANK ${composed_rank})\nset(LAYER_host_FILES \"${fixture}/platform/bridge/hosting.cpp\")\n"
       "set(LAYER_assembly_RANK ${assembly_rank})\nset(LAYER_assembly_FILES \"${fixture}/platform/assembly/assembled.h\")\n"
       "set(LAYER_batch_RANK ${tools_rank})\nset(LAYER_batch_DIR \"${fixture}/tools/batch\")\nset(LAYER_batch_LINKS \"send\")\n"
       "set(LAYER_send_RANK ${tools_rank})\nset(LAYER_send_DIR \"${fixture}/tools/send\")\n"
       "set(CLOSED_TARGETS \"closed\")\nset(CLOSED_closed_FILES \"${fixture}/closed/closed.cpp\")\n")
  add_test(NAME layer_check_finds_crossings
           COMMAND ${CMAKE_COMMAND} -DMANIFEST=${fixture_manifest} -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake)
  set_tests_properties(layer_check_finds_crossings PROPERTIES PASS_REGULAR_EXPRESSION
    "low \\(core\\) links high \\(shell\\).*core/low.cpp of low \\(core\\) includes shell/high.h of high \\(shell\\).*platform/kernel/file.cpp of kernel \\(kernel\\) includes platform/user/window.h of windows \\(windows\\).*platform/user/window.cpp of windows \\(windows\\) includes platform/assembly/assembled.h of assembly \\(assembly\\).*batch \\(tools\\) links send \\(tools\\).*core/stray.h is listed by no library.*platform/bridge/ holds files of the layers session and composed.*closed/closed.cpp of closed includes shell/high.h from outside it")
endfunction()
