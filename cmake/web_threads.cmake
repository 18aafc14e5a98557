# A program for a web page whose main runs on a worker thread (so that it
# may block, and the row walks' threads can start while it waits for them),
# in memory that grows from 256 MiB up to 2 GiB. The link's warning that
# growing memory shared between threads slows JavaScript's reads of it is
# left out: the page's JavaScript touches the memory only to show a frame.
function(kavora_web_program target)
  target_link_options(${target} PRIVATE -pthread -sPROXY_TO_PTHREAD -sALLOW_MEMORY_GROWTH
    -sMAXIMUM_MEMORY=2147483648 -sINITIAL_MEMORY=268435456 -Wno-pthreads-mem-growth)
endfunction()
