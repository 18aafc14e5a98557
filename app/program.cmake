# The kavora program: the start-up options, then the editor. The sample
# picture is drawn with it, for ./run.sh without a file.
add_executable(kavora ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_include_directories(kavora PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kavora PRIVATE kavora_shell)
add_dependencies(kavora kavora_sample)
kavora_layer(kavora program)
