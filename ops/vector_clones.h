// Row kernels written as plain element-wise loops that the compiler
// vectorises, built three times: for AVX-512 (x86-64-v4), for AVX2 and for
// the baseline instruction set. The loader picks the version the processor
// supports when the program starts. Every element goes through the same
// operations in the same order in each version (no reductions, and no
// contraction into fused multiply-adds), so the results are the same bits.
//
// Under the thread sanitizer only the baseline version is built: the loader
// runs the resolver that picks a version while it relocates the program,
// before the sanitizer's runtime has started, and g++ instruments that
// resolver with the sanitizer's function-entry hook, which then crashes.
// The versions differ only in instructions, not in how rows are shared out
// between threads, so the sanitizer build still checks what it is for.
//
// Elsewhere than on x86 there is one version, for the baseline.
#pragma once

#include "ops/cpu_features.h"

#if defined(__SANITIZE_THREAD__) || !KAVORA_X86_VECTORS
#define KAVORA_VECTOR_CLONES
#else
#define KAVORA_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
