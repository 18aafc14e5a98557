// What the processor offers beyond the baseline instruction set, asked once.
// The x86 vector kernels are built only where KAVORA_X86_VECTORS is 1; on
// other processors neither is offered and the plain loops are the portable
// path.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define KAVORA_X86_VECTORS 1
#else
#define KAVORA_X86_VECTORS 0
#endif

// WebAssembly's 128-bit vectors, where the build has them (the web page's
// build, -msimd128): kernels written for them beside the plain loops, the
// same bits.
#if defined(__wasm_simd128__)
#define KAVORA_WASM_VECTORS 1
#else
#define KAVORA_WASM_VECTORS 0
#endif

namespace kavora {

#if KAVORA_X86_VECTORS
inline bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
}

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// AVX-512 with the subsets the eight-lane kernels use (F, VL, DQ, BW).
inline bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                          __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
  return has;
}

// AVX-512 F and BW with the byte permutes (VBMI).
inline bool HasAvx512Vbmi() {
  static const bool has =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return has;
}
#else
constexpr bool HasSsse3() { return false; }
constexpr bool HasAvx2() { return false; }
constexpr bool HasAvx512() { return false; }
constexpr bool HasAvx512Vbmi() { return false; }
#endif

}  // namespace kavora
