// What the processor offers beyond the baseline instruction set, asked once.
// The x86 vector kernels are built only where KAVORA_X86_VECTORS is 1; on
// other processors (WebAssembly included) neither is offered and the plain
// loops are the only path.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define KAVORA_X86_VECTORS 1
#else
#define KAVORA_X86_VECTORS 0
#endif

namespace kavora {

#if KAVORA_X86_VECTORS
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
constexpr bool HasAvx2() { return false; }
constexpr bool HasAvx512() { return false; }
constexpr bool HasAvx512Vbmi() { return false; }
#endif

}  // namespace kavora
