# The editor's shell as a library, so that the program and the application
# tests run the same code: start-up, main and display windows, commands.
add_library(kavora_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_dispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursor_shape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_mouse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dither_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/document.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/editor_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filter_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/floating_drag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/floating_region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pending_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/point_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/popup_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/region_command_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resize_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selection_outline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_memory_server.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tone_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_paste.cpp
)
target_include_directories(kavora_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kavora_shell PUBLIC
  platform kavora_image kavora_ops kavora_effects_ops debuglog debuglog_window kavora_resources)
target_link_libraries(kavora_shell PUBLIC kavora_panels_ui)
target_link_libraries(kavora_shell PUBLIC kavora_effects_ui kavora_distribution_ui)
