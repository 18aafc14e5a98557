# The editor's shell as a library, so that the program and the application
# tests run the same code: start-up, the main and display windows, the
# command dispatch with the panel entries, and the commands the menu runs
# directly. It is the top layer: it opens the panels and runs the effects.
add_library(kavora_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_dispatch.cpp ${CMAKE_CURRENT_LIST_DIR}/command_dispatch.h
  ${CMAKE_CURRENT_LIST_DIR}/command_ids.h
  ${CMAKE_CURRENT_LIST_DIR}/editor.h
  ${CMAKE_CURRENT_LIST_DIR}/conversion_watch.cpp ${CMAKE_CURRENT_LIST_DIR}/conversion_watch.h
  ${CMAKE_CURRENT_LIST_DIR}/display_geometry.cpp ${CMAKE_CURRENT_LIST_DIR}/display_geometry.h
  ${CMAKE_CURRENT_LIST_DIR}/display_mouse.cpp ${CMAKE_CURRENT_LIST_DIR}/display_mouse.h
  ${CMAKE_CURRENT_LIST_DIR}/display_window.cpp ${CMAKE_CURRENT_LIST_DIR}/display_window.h
  ${CMAKE_CURRENT_LIST_DIR}/dither_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/dither_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/editor_entry.cpp ${CMAKE_CURRENT_LIST_DIR}/editor_entry.h
  ${CMAKE_CURRENT_LIST_DIR}/file_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/file_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/jpeg_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_frame_check.cpp ${CMAKE_CURRENT_LIST_DIR}/jpeg_frame_check.h
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp ${CMAKE_CURRENT_LIST_DIR}/main_window.h
  ${CMAKE_CURRENT_LIST_DIR}/new_document.cpp ${CMAKE_CURRENT_LIST_DIR}/new_document.h
  ${CMAKE_CURRENT_LIST_DIR}/open_failed_box.cpp ${CMAKE_CURRENT_LIST_DIR}/open_failed_box.h
  ${CMAKE_CURRENT_LIST_DIR}/panel_entries.cpp ${CMAKE_CURRENT_LIST_DIR}/panel_entries.h
  ${CMAKE_CURRENT_LIST_DIR}/point_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/point_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/resize_commands.cpp ${CMAKE_CURRENT_LIST_DIR}/resize_commands.h
  ${CMAKE_CURRENT_LIST_DIR}/screen_capture.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_capture.h
  ${CMAKE_CURRENT_LIST_DIR}/shared_memory_server.cpp ${CMAKE_CURRENT_LIST_DIR}/shared_memory_server.h
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp ${CMAKE_CURRENT_LIST_DIR}/startup.h
  ${CMAKE_CURRENT_LIST_DIR}/undo_paste.cpp ${CMAKE_CURRENT_LIST_DIR}/undo_paste.h
  ${CMAKE_CURRENT_LIST_DIR}/window_capture.cpp ${CMAKE_CURRENT_LIST_DIR}/window_capture.h
)
target_include_directories(kavora_shell PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kavora_shell PUBLIC
  kavora_panels_ui kavora_effects_ui kavora_editor_core debuglog debuglog_window kavora_resources)
kavora_layer(kavora_shell shell)
