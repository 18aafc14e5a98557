# cmake -DXGETTEXT=... -DOPTIONS=... -DROOT=... -DDIRS=... -DOUTPUT=... -P
# extract_texts.cmake: the marked texts of the sources below ROOT/DIRS as a
# .pot file (paths relative to ROOT, so that the file reads the same
# wherever the tree lies).
set(sources)
foreach(dir IN LISTS DIRS)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)
execute_process(COMMAND ${XGETTEXT} ${OPTIONS} -o ${OUTPUT} ${sources}
                WORKING_DIRECTORY ${ROOT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "xgettext failed (${result})")
endif()
