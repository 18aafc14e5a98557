# The kavora program: the start-up options and, for now, the window layer's
# demonstration.
add_executable(kavora
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/platform_demo.cpp
)
target_include_directories(kavora PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kavora PRIVATE platform)
