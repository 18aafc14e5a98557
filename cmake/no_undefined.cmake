# A shared library resolves every symbol it uses within itself and what it
# links (-Wl,--no-undefined), except in the fuzzing build (KAVORA_FUZZ):
# there the sanitizers' and the fuzzer's hooks come from the runtime that
# is linked into each fuzzer program, not into the libraries.
function(kavora_no_undefined target)
  if(NOT KAVORA_FUZZ)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
