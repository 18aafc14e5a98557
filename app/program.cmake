# The kavora program: the start-up options, then the editor. The sample
# picture is drawn with it, for ./run.sh without a file. It imports every
# export of XSHARE (xshare_imports.cpp) and calls none.
add_executable(kavora ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/xshare_imports.cpp)
target_include_directories(kavora PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(kavora PRIVATE kavora_shell xshare kavora_version)
if(NOT EMSCRIPTEN)
  add_dependencies(kavora kavora_sample)
endif()
kavora_layer(kavora program)

# In a web page the program's main runs on a worker thread, where its modal
# loops block as they do natively, and the page's disk (KAVORA_WEB_DISK,
# made by scripts/build-web.sh) holds the fonts, their configuration and
# the sample picture. The page starts the program itself (callMain).
if(EMSCRIPTEN)
  set(KAVORA_WEB_DISK "" CACHE PATH "the folder preloaded as the web page's disk")
  kavora_web_program(kavora)
  target_link_options(kavora PRIVATE -sINVOKE_RUN=0 -sEXIT_RUNTIME -sFORCE_FILESYSTEM
    -sEXPORTED_RUNTIME_METHODS=FS,callMain,ccall -lidbfs.js --preload-file ${KAVORA_WEB_DISK}@/)
  # The disk is packed at the link: a changed disk links again.
  file(GLOB_RECURSE KAVORA_WEB_DISK_FILES CONFIGURE_DEPENDS ${KAVORA_WEB_DISK}/*)
  set_property(TARGET kavora APPEND PROPERTY LINK_DEPENDS ${KAVORA_WEB_DISK_FILES})
endif()
