#include "ops/channel_tables_vbmi.h"

#include <immintrin.h>

#if KAVORA_X86_VECTORS
namespace kavora {
namespace {

constexpr int kVectorBytes = 64;

// One table in four registers: entries 0-127 and 128-255, two each.
struct TableRegisters {
  __m512i low0, low1, high0, high1;
};

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) TableRegisters LoadTable(const ChannelTable& table) {
  const std::uint8_t* t = table.data();
  return {_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128), _mm512_loadu_si512(t + 192)};
}

// The lanes of a vector that hold channel c when the vector starts phase
// bytes into a pixel.
constexpr __mmask64 ChannelLanes(int phase, int c) {
  __mmask64 lanes = 0;
  for (int j = 0; j < kVectorBytes; ++j)
    if ((phase + j) % 3 == c) lanes |= __mmask64{1} << j;
  return lanes;
}

// Puts table's entries for the lanes of x in result, where lanes says;
// high: the lanes whose byte is 128 or more.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) __m512i LookUp(__m512i result, __m512i x, __mmask64 lanes,
                                                                      __mmask64 high, const TableRegisters& t) {
  result = _mm512_mask_mov_epi8(result, lanes & ~high, _mm512_permutex2var_epi8(t.low0, x, t.low1));
  return _mm512_mask_mov_epi8(result, lanes & high, _mm512_permutex2var_epi8(t.high0, x, t.high1));
}

}  // namespace

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void ApplyChannelTablesVbmi(std::uint8_t* pixels, int count,
                                                                                   const ChannelTable& blue,
                                                                                   const ChannelTable& green,
                                                                                   const ChannelTable& red) {
  const TableRegisters tables[3] = {LoadTable(blue), LoadTable(green), LoadTable(red)};
  // 64 bytes are one more than a multiple of three, so the phase of the
  // vectors repeats every three.
  static constexpr __mmask64 kLanes[3][3] = {
      {ChannelLanes(0, 0), ChannelLanes(0, 1), ChannelLanes(0, 2)},
      {ChannelLanes(1, 0), ChannelLanes(1, 1), ChannelLanes(1, 2)},
      {ChannelLanes(2, 0), ChannelLanes(2, 1), ChannelLanes(2, 2)},
  };
  const long bytes = 3L * count;
  int phase = 0;
  for (long i = 0; i < bytes; i += kVectorBytes, phase = phase == 2 ? 0 : phase + 1) {
    const long left = bytes - i;
    const __mmask64 inside = left >= kVectorBytes ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
    const __m512i x = _mm512_maskz_loadu_epi8(inside, pixels + i);
    const __mmask64 high = _mm512_movepi8_mask(x);
    __m512i result = x;
    for (int c = 0; c < 3; ++c) result = LookUp(result, x, kLanes[phase][c], high, tables[c]);
    _mm512_mask_storeu_epi8(pixels + i, inside, result);
  }
}

}  // namespace kavora
#endif
