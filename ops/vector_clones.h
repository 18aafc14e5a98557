// Row kernels written as plain element-wise loops that the compiler
// vectorises, built three times: for AVX-512 (x86-64-v4), for AVX2 and for
// the baseline instruction set. The loader picks the version the processor
// supports when the program starts. Every element goes through the same
// operations in the same order in each version (no reductions, and no
// contraction into fused multiply-adds), so the results are the same bits.
#pragma once

#define KAVORA_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
