# Project-wide compile options: warnings as the house rule, and floating
# point kept exactly as written (no contraction into fused multiply-add).
# The tree builds no outside code (its libraries come installed, their
# headers as system headers), so options for the whole tree are the
# project's own targets' options.
# -Wshadow: a name hiding another is a slip waiting to happen.
# -Wconversion: a narrowing is written out where its value provably fits.
# -Wsign-conversion: so is a change of sign (g++'s -Wconversion leaves it
# out for C++, clang's takes it in; both compilers check it).
add_compile_options(-Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -ffp-contract=off -fno-fast-math)
# -Wuseless-cast (g++ only, C++ only): a cast to the type the value already
# has says a conversion happens where none does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wuseless-cast>)
endif()

# Warnings fail the build where KAVORA_WERROR is on: in the presets the
# tests run with, not in a developer's debug build.
option(KAVORA_WERROR "Treat compiler warnings as errors" OFF)
if(KAVORA_WERROR)
  add_compile_options(-Werror)
endif()

# g++ 12 reports -Wrestrict inside libstdc++'s own string concatenation when
# it is inlined at -O2 (a known false positive of that compiler release);
# the warning stays on everywhere else.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
