#include "ops/reverse_pixels.h"

#include <array>
#include <cstddef>

#include "ops/cpu_features.h"

#if KAVORA_X86_VECTORS
#include <immintrin.h>
// The vector steps' instructions: SSSE3's byte shuffle.
#define KAVORA_REVERSE_STEPS __attribute__((target("ssse3")))
#elif KAVORA_WASM_VECTORS
#include <wasm_simd128.h>
#define KAVORA_REVERSE_STEPS
#endif

namespace kavora {
namespace {

void SwapColumnsOneByOne(std::uint8_t* row, int left, int right, int first, int last) {
  std::uint8_t* a = row + 3 * (left + first);
  std::uint8_t* b = row + 3 * (right - first);
  for (int i = first; i < last; ++i, a += 3, b -= 3) {
    std::uint8_t t0 = a[0], t1 = a[1], t2 = a[2];
    a[0] = b[0], a[1] = b[1], a[2] = b[2];
    b[0] = t0, b[1] = t1, b[2] = t2;
  }
}

#if KAVORA_X86_VECTORS || KAVORA_WASM_VECTORS
// Shuffle masks that reverse the order of 16 pixels (48 bytes in three
// vectors): mask[out][in] picks, for output vector out, the bytes that come
// from input vector in (0x80 elsewhere).
using ReverseMasks = std::array<std::array<std::array<std::uint8_t, 16>, 3>, 3>;

constexpr ReverseMasks MakeReverseMasks() {
  ReverseMasks masks{};
  for (std::size_t o = 0; o < 48; ++o) {
    std::size_t source = 3 * (15 - o / 3) + o % 3;
    for (std::size_t in = 0; in < 3; ++in)
      masks[o / 16][in][o % 16] = static_cast<std::uint8_t>(source / 16 == in ? source % 16 : 0x80);
  }
  return masks;
}

constexpr ReverseMasks kReverseMasks = MakeReverseMasks();
#endif

#if KAVORA_X86_VECTORS
struct Block {
  __m128i v[3];
};

__attribute__((target("ssse3"))) Block LoadReversed(const std::uint8_t* p) {
  __m128i in[3];
  for (int i = 0; i < 3; ++i) in[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
  Block out;
  for (std::size_t o = 0; o < 3; ++o) {
    __m128i v = _mm_setzero_si128();
    for (std::size_t i = 0; i < 3; ++i)
      v = _mm_or_si128(v, _mm_shuffle_epi8(in[i], _mm_loadu_si128(
                                                      reinterpret_cast<const __m128i*>(kReverseMasks[o][i].data()))));
    out.v[o] = v;
  }
  return out;
}

__attribute__((target("ssse3"))) void Store(std::uint8_t* p, const Block& b) {
  for (int i = 0; i < 3; ++i) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * i), b.v[i]);
}
#elif KAVORA_WASM_VECTORS
// The same steps in WebAssembly's vectors (a swizzle gives 0 for the
// masks' 0x80, as the x86 shuffle does).
struct Block {
  v128_t v[3];
};

Block LoadReversed(const std::uint8_t* p) {
  v128_t in[3];
  for (int i = 0; i < 3; ++i) in[i] = wasm_v128_load(p + 16 * i);
  Block out;
  for (std::size_t o = 0; o < 3; ++o) {
    v128_t v = wasm_i8x16_splat(0);
    for (std::size_t i = 0; i < 3; ++i)
      v = wasm_v128_or(v, wasm_i8x16_swizzle(in[i], wasm_v128_load(kReverseMasks[o][i].data())));
    out.v[o] = v;
  }
  return out;
}

void Store(std::uint8_t* p, const Block& b) {
  for (int i = 0; i < 3; ++i) wasm_v128_store(p + 16 * i, b.v[i]);
}
#endif

#if KAVORA_X86_VECTORS || KAVORA_WASM_VECTORS
// Sixteen pairs a step while both blocks of sixteen pixels stay apart;
// returns the first pair not done.
KAVORA_REVERSE_STEPS int SwapColumnBlocks(std::uint8_t* row, int left, int right, int first, int last) {
  int i = first;
  for (; i + 16 <= last && left + i + 15 < right - i - 15; i += 16) {
    std::uint8_t* a = row + 3 * (left + i);
    std::uint8_t* b = row + 3 * (right - i - 15);
    Block fromA = LoadReversed(a);
    Block fromB = LoadReversed(b);
    Store(a, fromB);
    Store(b, fromA);
  }
  return i;
}
#endif

}  // namespace

void SwapColumns(std::uint8_t* row, int left, int right, int first, int last) {
#if KAVORA_X86_VECTORS
  int done = HasSsse3() ? SwapColumnBlocks(row, left, right, first, last) : first;
#elif KAVORA_WASM_VECTORS
  int done = SwapColumnBlocks(row, left, right, first, last);
#else
  int done = first;
#endif
  SwapColumnsOneByOne(row, left, right, done, last);
}

}  // namespace kavora
