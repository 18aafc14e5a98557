# The kavora program: the start-up options, then the editor. The sample
# picture is drawn with it, for ./run.sh without a file. It imports every
# export of XSHARE (xshare_imports.cpp) and calls none.
add_executable(kavora ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/xshare_imports.cpp)
target_include_directories(kavora PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kavora PRIVATE kavora_shell xshare kavora_version)
add_dependencies(kavora kavora_sample)
kavora_layer(kavora program)
