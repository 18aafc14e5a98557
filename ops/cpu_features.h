// What the processor offers beyond the baseline instruction set, asked once.
#pragma once

namespace kavora {

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

}  // namespace kavora
